#pragma once

#include "platform/FilePaths.h"

namespace vantro {

// The application's folders under its XDG data folder
// (QStandardPaths::AppLocalDataLocation, ~/.local/share/<organisation>/<application>):
// "Library" for what the user does not see (the log folder lives there) and
// "Documents". Both are made when the object is.
class XdgFilePaths : public FilePaths {
public:
    XdgFilePaths();

    QString libraryDir() const override { return m_library; }
    QString documentsDir() const override { return m_documents; }

private:
    QString m_library;
    QString m_documents;
};

} // namespace vantro
