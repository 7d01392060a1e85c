#include "app/AppDelegate.h"
#include "app/FirstFrameReport.h"
#include "platform/Camera.h"
#include "platform/Platform.h"
#include "platform/SystemNoteStore.h"
#include "platform/linux/LinuxMapLocationService.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LinuxPositionSettings.h"
#include "platform/ui/Window.h"
#include "session/MyMusicPlayer.h"
#include "support/BlankPng.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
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

// What the program loads only on first use: the module, and the library it holds.
struct Late {
    const char *module;
    const char *library;
};
constexpr Late kQr{"libvantro_qr", "libZXing"};
constexpr Late kNotes{"libvantro_notes", "libQt6Sql"};
constexpr Late kPosition{"libvantro_position", "libQt6Positioning"};

// Under the sanitizers the compiler links every library it is given, also those this
// binary does not use, and they are mapped from the start: then only the modules tell.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kLinksEveryLibrary = true;
#else
constexpr bool kLinksEveryLibrary = false;
#endif

void expectMapped(const Late &late, bool expected)
{
    EXPECT_EQ(mapped(late.module), expected) << late.module;
    if (!kLinksEveryLibrary) {
        EXPECT_EQ(mapped(late.library), expected) << late.library;
    }
}

// Run in a child process, so that nothing another test did has loaded the modules (see
// below). This binary uses none of their libraries itself.
TEST(LateModules, DISABLED_ChildLaunchesToTheFirstFrameThenUsesEach)
{
    for (const Late &late : {kQr, kNotes, kPosition})
        ASSERT_TRUE(kLinksEveryLibrary || !mapped(late.library)) << late.library;
    installLinuxPlatform();
    {
        AppDelegate delegate;
        FirstFrameReport report;
        delegate.application_didFinishLaunchingWithOptions({});
        report.watch(delegate.window());
        QApplication::exec();       // until the first frame is painted
        for (const Late &late : {kQr, kNotes, kPosition})
            expectMapped(late, false);

        // The ticket scanner reads its first frame.
        Camera &camera = *Platform::get().camera;
        bool read = false;
        QObject::connect(&camera, &Camera::codesRecognised, [&] { read = true; });
        camera.start();
        ASSERT_TRUE(test::waitUntil([&] { return read; }));
        camera.stop();
        expectMapped(kQr, true);

        // The message centre lists the notes.
        EXPECT_TRUE(Platform::get().notes->notesFor(QStringLiteral("T-A")).isEmpty());
        expectMapped(kNotes, true);

        // An NMEA log starts.
        LinuxMapLocationService location(LinuxPositionSettings::parse(qEnvironmentVariable("LATE_MODULES_NMEA")));
        location.startUserLocationService();
        expectMapped(kPosition, true);
        location.stopUserLocationService();
        delegate.stopKeepAliveLoop();
    }
    MyMusicPlayer::reset();
    shutdownLinuxPlatform();
}

TEST(LateModules, TheFirstFrameLeavesZxingQtSqlAndQtPositioningUnloadedUntilFirstUsed)
{
    QTemporaryDir home, config, data, cache, files;
    // A frame to read; what it holds is the scanner tests' business.
    const QString ticket = QDir(files.path()).filePath(QStringLiteral("ticket.png"));
    QFile picture(ticket);
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(test::blankPng(640, 360));
    picture.close();
    const QString nmea = QDir(files.path()).filePath(QStringLiteral("drive.nmea"));
    QFile log(nmea);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    env.insert(QStringLiteral("VANTRO_CAMERA"), QStringLiteral("file:") + ticket);
    env.insert(QStringLiteral("LATE_MODULES_NMEA"), QStringLiteral("nmea:") + nmea);
    env.remove(QStringLiteral("VANTRO_POSITION"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=LateModules.DISABLED_ChildLaunchesToTheFirstFrameThenUsesEach"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("first frame"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
