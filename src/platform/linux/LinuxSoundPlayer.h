#pragma once

#include "platform/SoundPlayer.h"

namespace vantro {

class MediaModule;

// Sounds from the resources under ":/sounds/", played with Qt's sound effect (WAV) from
// the media module, which loads the first time a sound is asked for; without the module
// there are no sounds.
class LinuxSoundPlayer : public SoundPlayer {
public:
    static QString resourcePath(const QString &name, const QString &type);

    explicit LinuxSoundPlayer(MediaModule &module);

    std::unique_ptr<Player> playerForResource(const QString &name, const QString &type) override;

private:
    MediaModule &m_module;
};

} // namespace vantro
