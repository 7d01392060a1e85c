/*
 * Finds a sound among the Qt resources and has the media backend make its player; null means no
 * such sound or no backend.
 */
#include "platform/linux/LinuxSoundPlayer.h"

#include "platform/linux/MediaBackend.h"
#include "platform/linux/MediaModule.h"

#include <QFile>

namespace vantro {

QString LinuxSoundPlayer::resourcePath(const QString &name, const QString &type)
{
    // Only the type is lower-cased: "ding" and "WAV" give ":/sounds/ding.wav".
    return QStringLiteral(":/sounds/%1.%2").arg(name, type.toLower());
}

LinuxSoundPlayer::LinuxSoundPlayer(MediaModule &module) : m_module(module) {}

std::unique_ptr<SoundPlayer::Player> LinuxSoundPlayer::playerForResource(const QString &name, const QString &type)
{
    const QString path = resourcePath(name, type);
    // Tested before backend() is called, so an unknown name doesn't load the module.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QFile::exists(path))
        return nullptr;
    MediaBackend *media = m_module.backend();
    return media ? media->soundEffect(name, path) : nullptr;
}

} // namespace vantro
