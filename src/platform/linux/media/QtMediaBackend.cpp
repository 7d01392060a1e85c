/*
 * Answers for cameras and sounds by asking Qt Multimedia anew on each call and keeping nothing
 * between calls. Captures and players go to the caller as owned objects, while the backend itself
 * is one static instance lent out through the C entry at the end.
 */
#include "platform/linux/media/QtMediaBackend.h"

#include "platform/linux/media/QtSoundEffectPlayer.h"
#include "platform/linux/media/QtVideoCapture.h"

#include <QCameraDevice>
#include <QMediaDevices>

#include <type_traits>

namespace vantro {

std::optional<MediaBackend::VideoInput> QtMediaBackend::firstVideoInput()
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty())
        return std::nullopt;
    return VideoInput{QString::fromUtf8(inputs.first().id()), inputs.first().description()};
}

std::unique_ptr<MediaBackend::VideoCapture> QtMediaBackend::startVideo(FrameHandler frame)
{
    // The list is read again here, so the camera opened is the first one at this moment; with none
    // there, the caller gets null.
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty())
        return nullptr;
    return std::make_unique<QtVideoCapture>(inputs.first(), std::move(frame));
}

std::unique_ptr<SoundPlayer::Player> QtMediaBackend::soundEffect(const QString &name, const QString &path)
{
    return std::make_unique<QtSoundEffectPlayer>(name, path);
}

} // namespace vantro

extern "C" __attribute__((visibility("default"))) vantro::MediaBackend *vantro_media_backend()
{
    static vantro::QtMediaBackend backend;
    return &backend;
}

// The entry has the type the platform resolves it as.
static_assert(std::is_same_v<decltype(&vantro_media_backend), vantro::MediaBackendEntry>);
