/*
 * Joins two folder names to one temporary root; the getters create nothing, so the constructor has
 * to make both folders first.
 */
#include "support/TempFilePaths.h"

#include <QDir>

namespace vantro::test {

TempFilePaths::TempFilePaths()
{
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("Library"));
    root.mkpath(QStringLiteral("Documents"));
}

QString TempFilePaths::libraryDir() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("Library"));
}

QString TempFilePaths::documentsDir() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("Documents"));
}

} // namespace vantro::test
