#pragma once

#include <QString>

namespace vantro {

// The application's private folders.
class FilePaths {
public:
    virtual ~FilePaths() = default;
    virtual QString libraryDir() const = 0;     // data the user does not see
    virtual QString documentsDir() const = 0;
};

} // namespace vantro
