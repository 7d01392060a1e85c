#pragma once

#include "platform/SoundPlayer.h"

namespace vantro {

// Sounds from the resources under ":/sounds/", played with Qt's sound effect (WAV).
class LinuxSoundPlayer : public SoundPlayer {
public:
    static QString resourcePath(const QString &name, const QString &type);

    std::unique_ptr<Player> playerForResource(const QString &name, const QString &type) override;
};

} // namespace vantro
