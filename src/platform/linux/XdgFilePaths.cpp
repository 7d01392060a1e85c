/*
 * Works out the application's data folders once, at construction, and creates them; the cache
 * folder is looked up on each call and not created here.
 */
#include "platform/linux/XdgFilePaths.h"

#include "platform/Console.h"

#include <QDir>
#include <QStandardPaths>

namespace vantro {

XdgFilePaths::XdgFilePaths()
{
    m_base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QDir base(m_base);
    m_library = base.filePath(QStringLiteral("Library"));
    m_documents = base.filePath(QStringLiteral("Documents"));
    // mkpath() also succeeds for an existing folder, so later runs stay quiet. After a failure the
    // path is kept all the same.
    for (const QString &dir : {m_library, m_documents})
        if (!QDir().mkpath(dir))
            consoleNote(QStringLiteral("could not create %1").arg(dir));
}

QString XdgFilePaths::cacheDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

} // namespace vantro
