#pragma once

#include "platform/SoundPlayer.h"

#include <QString>

#include <memory>

namespace vantro {

// Plays the alert sound, and any other shipped sound, once; each sound takes the
// place of the one before it, which stops.
class MyMusicPlayer {
public:
    static MyMusicPlayer &instance();

    // The alert sound "alert", on the shared instance.
    static void playDefaultSound();
    // The shipped WAV sound of that name; a missing one plays nothing (and still
    // stops the sound before it).
    void playFile(const QString &name);

    // The player of the last sound, null when it was missing.
    const SoundPlayer::Player *avAudioPlayer() const { return m_avAudioPlayer.get(); }

    // Stops and forgets the last sound: before the application object goes away,
    // and between tests.
    static void reset();

private:
    MyMusicPlayer() = default;

    std::unique_ptr<SoundPlayer::Player> m_avAudioPlayer;
};

} // namespace vantro
