/*
 * Checks that camera and sound turn into "nothing there" when the media module cannot be loaded,
 * and that a launch leaves Qt Multimedia unmapped until the camera is asked for. The first test
 * sends several users through one broken module per round and expects them to share one console
 * note. The launch check is a pair: a disabled test holds the assertions, and an enabled one runs
 * it by name in a child process.
 */
#include "platform/Platform.h"
#include "platform/linux/LinuxCameraDialog.h"
#include "platform/linux/LinuxSoundPlayer.h"
#include "platform/linux/LinuxVideoCamera.h"
#include "platform/linux/MediaModule.h"
#include "support/BrokenModules.h"
#include "support/ChildLaunch.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace vantro;

namespace {

using test::isMapped;

TEST(MediaModule, WithoutTheModuleThereIsNoCameraAndNoSoundAndTheConsoleSaysWhyOnce)
{
    QTemporaryDir dir;
    for (const test::BrokenModule &c : test::brokenModules(dir.path(), MediaModule::kFileName)) {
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

        // Four calls have needed the module by now, yet one note is expected: a failed load is
        // reported once per module. The assertion must stop the test here, because first() below
        // needs a non-empty list.
        ASSERT_EQ(console.notes().size(), 1) << console.notes().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(console.notes().first().contains(QStringLiteral("no camera and no sounds")));
        EXPECT_TRUE(console.notes().first().contains(c.path));
    }
}

// Run in a child process, so that nothing another test did has loaded the module (see below).
TEST(MediaModule, DISABLED_ChildLaunchesToTheFirstFrameThenAsksForTheCamera)
{
    // Were the library mapped already, finding it mapped after the camera call would prove
    // nothing.
    ASSERT_FALSE(isMapped("libQt6Multimedia"));
    test::launchToFirstFrame([] {
        EXPECT_FALSE(isMapped("libvantro_media"));
        EXPECT_FALSE(isMapped("libQt6Multimedia"));

        Platform::get().camera->defaultInput();
        EXPECT_TRUE(isMapped("libvantro_media"));
        EXPECT_TRUE(isMapped("libQt6Multimedia"));
    });
}

TEST(MediaModule, TheFirstFrameLeavesQtMultimediaUnloadedUntilTheCameraIsAskedFor)
{
    // The string has to match the disabled test's full name.
    test::expectChildPasses(QStringLiteral("MediaModule.DISABLED_ChildLaunchesToTheFirstFrameThenAsksForTheCamera"), {},
                            {QStringLiteral("VANTRO_CAMERA")});
}

} // namespace
