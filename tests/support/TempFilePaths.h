#pragma once

#include "platform/FilePaths.h"

#include <QTemporaryDir>

namespace vantro::test {

// The library and documents folders inside a fresh temporary folder that goes
// away with the object. Both folders exist from the start.
class TempFilePaths : public FilePaths {
public:
    TempFilePaths();

    QString libraryDir() const override;
    QString documentsDir() const override;

    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace vantro::test
