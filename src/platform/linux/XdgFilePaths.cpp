#include "platform/linux/XdgFilePaths.h"

#include "platform/Console.h"

#include <QDir>
#include <QStandardPaths>

namespace vantro {

XdgFilePaths::XdgFilePaths()
{
    const QDir base(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    m_library = base.filePath(QStringLiteral("Library"));
    m_documents = base.filePath(QStringLiteral("Documents"));
    for (const QString &dir : {m_library, m_documents})
        if (!QDir().mkpath(dir))
            consoleNote(QStringLiteral("could not create %1").arg(dir));
}

} // namespace vantro
