#include "session/MyMusicPlayer.h"

#include "platform/Platform.h"

namespace vantro {

MyMusicPlayer &MyMusicPlayer::instance()
{
    static MyMusicPlayer player;
    return player;
}

void MyMusicPlayer::playDefaultSound()
{
    instance().playFile(QStringLiteral("alert"));
}

void MyMusicPlayer::playFile(const QString &name)
{
    // Qt's sound effect plays WAV, so the sounds ship as WAV.
    m_avAudioPlayer.reset();
    m_avAudioPlayer = Platform::get().sound->playerForResource(name, QStringLiteral("wav"));
    if (m_avAudioPlayer)
        m_avAudioPlayer->play();
}

void MyMusicPlayer::reset()
{
    instance().m_avAudioPlayer.reset();
}

} // namespace vantro
