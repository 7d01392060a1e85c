#include "app/AppDelegate.h"
#include "app/FirstFrameReport.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxCameraDialog.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LinuxSoundPlayer.h"
#include "platform/linux/LinuxVideoCamera.h"
#include "platform/linux/MediaModule.h"
#include "platform/ui/Window.h"
#include "session/MyMusicPlayer.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

using namespace vantro;

namespace {

// Whether a library whose file name holds name is mapped into this process.
bool mapped(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

TEST(MediaModule, WithoutTheModuleThereIsNoCameraAndNoSoundAndTheConsoleSaysWhyOnce)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath(QLatin1String(MediaModule::kFileName)));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a shared library");
    junk.close();
    struct Case {
        const char *what;
        QString path;
    } cases[] = {
        {"missing", dir.filePath(QStringLiteral("nosuch/libvantro_media.so"))},
        {"not a library", junk.fileName()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::ConsoleCapture console;
        MediaModule module({c.path});

        LinuxVideoCamera camera(module);
        EXPECT_FALSE(camera.defaultInput());
        camera.start();
        EXPECT_FALSE(camera.isRunning());
        EXPECT_FALSE(LinuxCameraDialog::hasCamera(module));
        LinuxSoundPlayer sound(module);
        EXPECT_EQ(sound.playerForResource(QStringLiteral("alert"), QStringLiteral("wav")), nullptr);

        ASSERT_EQ(console.notes().size(), 1) << console.notes().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(console.notes().first().contains(QStringLiteral("no camera and no sounds")));
        EXPECT_TRUE(console.notes().first().contains(c.path));
    }
}

// Run in a child process, so that nothing another test did has loaded the module (see below).
TEST(MediaModule, DISABLED_ChildLaunchesToTheFirstFrameThenAsksForTheCamera)
{
    ASSERT_FALSE(mapped("libQt6Multimedia"));
    installLinuxPlatform();
    {
        AppDelegate delegate;
        FirstFrameReport report;
        delegate.application_didFinishLaunchingWithOptions({});
        report.watch(delegate.window());
        QApplication::exec();       // until the first frame is painted
        EXPECT_FALSE(mapped("libvantro_media"));
        EXPECT_FALSE(mapped("libQt6Multimedia"));

        Platform::get().camera->defaultInput();
        EXPECT_TRUE(mapped("libvantro_media"));
        EXPECT_TRUE(mapped("libQt6Multimedia"));
        delegate.stopKeepAliveLoop();
    }
    MyMusicPlayer::reset();
    shutdownLinuxPlatform();
}

TEST(MediaModule, TheFirstFrameLeavesQtMultimediaUnloadedUntilTheCameraIsAskedFor)
{
    QTemporaryDir home, config, data, cache;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    env.remove(QStringLiteral("VANTRO_CAMERA"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=MediaModule.DISABLED_ChildLaunchesToTheFirstFrameThenAsksForTheCamera"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("first frame"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
