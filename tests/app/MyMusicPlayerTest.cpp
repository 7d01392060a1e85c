/*
 * Checks the alert sound from both ends. MyMusicPlayer runs against a fake player that records
 * which files were requested, played and stopped, and the shipped file is read byte by byte and
 * then loaded through the real Linux player.
 */
#include "platform/Platform.h"
#include "platform/linux/LinuxSoundPlayer.h"
#include "platform/linux/MediaModule.h"
#include "session/MyMusicPlayer.h"
#include "support/FakeSoundPlayer.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vantro;
using namespace vantro::test;

namespace {

class AlertSound : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // MyMusicPlayer is reached through instance(), so the fake is handed to it by way of the
        // platform.
        Platform::get().sound = sound;
    }

    std::shared_ptr<FakeSoundPlayer> sound = std::make_shared<FakeSoundPlayer>();
};

TEST_F(AlertSound, TheDefaultSoundPlaysTheAlertOnce)
{
    MyMusicPlayer::playDefaultSound();
    EXPECT_EQ(sound->record().requested, QStringList{"alert.wav"});
    EXPECT_EQ(sound->record().played, QStringList{"alert"});
    ASSERT_TRUE(MyMusicPlayer::instance().avAudioPlayer());
    EXPECT_EQ(MyMusicPlayer::instance().avAudioPlayer()->name(), "alert");
}

TEST_F(AlertSound, EachSoundStopsTheOneBefore)
{
    // Adds "ding" to the sounds the fake can supply; a name it does not know yields no player, as
    // in the next test.
    sound->shipped << QStringLiteral("ding");
    MyMusicPlayer::playDefaultSound();
    MyMusicPlayer::instance().playFile(QStringLiteral("ding"));
    EXPECT_EQ(sound->record().played, (QStringList{"alert", "ding"}));
    EXPECT_EQ(sound->record().stopped, QStringList{"alert"});
}

TEST_F(AlertSound, AMissingSoundPlaysNothing)
{
    MyMusicPlayer::playDefaultSound();
    MyMusicPlayer::instance().playFile(QStringLiteral("nosuch"));
    EXPECT_EQ(sound->record().requested, (QStringList{"alert.wav", "nosuch.wav"}));
    EXPECT_EQ(sound->record().played, QStringList{"alert"});
    // The sound before is stopped even though the new one cannot be found, and no player is kept
    // afterwards.
    EXPECT_EQ(sound->record().stopped, QStringList{"alert"});
    EXPECT_EQ(MyMusicPlayer::instance().avAudioPlayer(), nullptr);
}

// The shipped chime: a short mono 16-bit WAV that the platform's sound effect plays.
TEST(ShippedSounds, TheAlertIsAShortWav)
{
    QFile file(LinuxSoundPlayer::resourcePath(QStringLiteral("alert"), QStringLiteral("wav")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // The reads below use the fixed offsets of a plain 44-byte WAV header, so the file must be
    // longer than that.
    ASSERT_GT(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(wav.mid(8, 4), "WAVE");
    // WAV numbers are little-endian: the bytes 44 AC (hex) give 0xAC44 = 44100. The quint8 casts
    // keep bytes above 127 from turning negative.
    const auto u16 = [&](int at) { return quint16(quint8(wav[at]) | quint8(wav[at + 1]) << 8); };
    const auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    EXPECT_EQ(u16(20), 1);      // PCM
    EXPECT_EQ(u16(22), 1);      // mono
    EXPECT_EQ(u16(34), 16);     // bits
    // Data bytes divided by sample rate times 2 bytes per mono 16-bit sample; 44100 bytes at 44100
    // Hz would last 0.5 s.
    const double seconds = double(u32(40)) / (u32(24) * 2);
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 0.6);

    LinuxSoundPlayer player(MediaModule::shared());
    EXPECT_NE(player.playerForResource(QStringLiteral("alert"), QStringLiteral("wav")), nullptr);
    EXPECT_EQ(player.playerForResource(QStringLiteral("alert"), QStringLiteral("mp3")), nullptr);
    EXPECT_EQ(player.playerForResource(QStringLiteral("nosuch"), QStringLiteral("wav")), nullptr);
    // A name that contains a path is refused, even one that ends in a shipped sound's name.
    EXPECT_EQ(player.playerForResource(QStringLiteral("../sounds/alert"), QStringLiteral("wav")), nullptr);
}

} // namespace
