#pragma once

#include "platform/linux/MediaBackend.h"

namespace vantro {

// The media module's backend: the cameras and sound effects of Qt Multimedia.
class QtMediaBackend : public MediaBackend {
public:
    std::optional<VideoInput> firstVideoInput() override;
    std::unique_ptr<VideoCapture> startVideo(FrameHandler frame) override;
    std::unique_ptr<SoundPlayer::Player> soundEffect(const QString &name, const QString &path) override;
};

} // namespace vantro
