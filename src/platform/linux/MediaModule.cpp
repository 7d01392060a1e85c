#include "platform/linux/MediaModule.h"

#include "platform/Console.h"
#include "platform/linux/MediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace vantro {

MediaModule &MediaModule::shared()
{
    static MediaModule module([] {
        QStringList candidates{QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kFileName))};
#ifdef VANTRO_MEDIA_MODULE_DIR
        candidates << QDir(QStringLiteral(VANTRO_MEDIA_MODULE_DIR)).filePath(QLatin1String(kFileName));
#endif
        return candidates;
    }());
    return module;
}

MediaModule::MediaModule(QStringList candidates) : m_candidates(std::move(candidates)) {}

MediaBackend *MediaModule::backend()
{
    if (std::exchange(m_tried, true))
        return m_backend;
    QStringList problems;
    for (const QString &path : std::as_const(m_candidates)) {
        if (!QFileInfo::exists(path)) {
            problems << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        // Never unloaded: the backend and what it made live until the process ends.
        QLibrary library(path);
        const auto entry = reinterpret_cast<MediaBackendEntry>(library.resolve(kMediaBackendEntry));
        if (entry && (m_backend = entry()))
            return m_backend;
        problems << library.errorString();
    }
    qCWarning(lcConsole).noquote() << "no camera and no sounds: the media module could not be loaded:"
                                   << problems.join(QLatin1String("; "));
    return nullptr;
}

} // namespace vantro
