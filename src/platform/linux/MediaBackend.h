#pragma once

#include "platform/SoundPlayer.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vantro {

// What the media module (Qt Multimedia, loaded on first use) gives the Linux platform:
// the video inputs and sound effects. Main thread only.
class MediaBackend {
public:
    struct VideoInput {
        QString id;
        QString description;
    };

    // A running capture; destroying it stops it.
    class VideoCapture {
    public:
        virtual ~VideoCapture() = default;
    };

    using FrameHandler = std::function<void(const QImage &frame)>;

    virtual ~MediaBackend() = default;

    // The machine's first video input; none without a camera.
    virtual std::optional<VideoInput> firstVideoInput() = 0;
    // Capturing from the first input, each frame handed to frame on the main thread;
    // nullptr without an input.
    virtual std::unique_ptr<VideoCapture> startVideo(FrameHandler frame) = 0;
    // A player of the WAV at that resource path.
    virtual std::unique_ptr<SoundPlayer::Player> soundEffect(const QString &name, const QString &path) = 0;
};

// The name of the module's one exported function, which returns its backend (owned by
// the module, alive until the process ends).
inline constexpr char kMediaBackendEntry[] = "vantro_media_backend";
using MediaBackendEntry = MediaBackend *(*)();

} // namespace vantro
