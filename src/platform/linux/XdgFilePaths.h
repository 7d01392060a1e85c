#pragma once

#include "platform/FilePaths.h"

namespace vantro {

// The application's folders under its XDG data folder
// (QStandardPaths::AppLocalDataLocation, ~/.local/share/<organisation>/<application>):
// "Library" for what the user does not see (the log folder lives there) and
// "Documents". Both are made when the object is. The application's cache
// (QStandardPaths::CacheLocation) is its own as well.
class XdgFilePaths : public FilePaths {
public:
    XdgFilePaths();

    QString libraryDir() const override { return m_library; }
    QString documentsDir() const override { return m_documents; }

    QString appDataDir() const { return m_base; }   // holds the two folders
    static QString cacheDir();

private:
    QString m_base;
    QString m_library;
    QString m_documents;
};

} // namespace vantro
