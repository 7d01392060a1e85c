#pragma once

#include <QString>

namespace vantro {

// The application's private folders.
class FilePaths {
public:
    virtual ~FilePaths() = default;
    virtual QString libraryDir() const = 0;     // data the user does not see
    virtual QString documentsDir() const = 0;

    // libraryDir() + "/tmp", for files that live while one job runs (the document
    // photos of an upload): made owner-only (0700) when missing and made so again when
    // found wider. Empty when it cannot be had, or when something other than a folder
    // of ours stands there (a symbolic link is never followed).
    QString temporaryDir() const;
    // Removes everything in the temporary folder: nothing there outlives the run that
    // wrote it.
    void emptyTemporaryDir() const;
};

} // namespace vantro
