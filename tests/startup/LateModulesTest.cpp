#include "platform/Camera.h"
#include "platform/Platform.h"
#include "platform/SystemNoteStore.h"
#include "platform/linux/LinuxMapLocationService.h"
#include "platform/linux/LinuxPositionSettings.h"
#include "support/BlankPng.h"
#include "support/ChildLaunch.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

using namespace vantro;

namespace {

using test::isMapped;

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
    EXPECT_EQ(isMapped(late.module), expected) << late.module;
    if (!kLinksEveryLibrary) {
        EXPECT_EQ(isMapped(late.library), expected) << late.library;
    }
}

// Run in a child process, so that nothing another test did has loaded the modules (see
// below). This binary uses none of their libraries itself.
TEST(LateModules, DISABLED_ChildLaunchesToTheFirstFrameThenUsesEach)
{
    for (const Late &late : {kQr, kNotes, kPosition})
        ASSERT_TRUE(kLinksEveryLibrary || !isMapped(late.library)) << late.library;
    test::launchToFirstFrame([] {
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
    });
}

TEST(LateModules, TheFirstFrameLeavesZxingQtSqlAndQtPositioningUnloadedUntilFirstUsed)
{
    QTemporaryDir files;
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
    QProcessEnvironment env;
    env.insert(QStringLiteral("VANTRO_CAMERA"), QStringLiteral("file:") + ticket);
    env.insert(QStringLiteral("LATE_MODULES_NMEA"), QStringLiteral("nmea:") + nmea);
    test::expectChildPasses(QStringLiteral("LateModules.DISABLED_ChildLaunchesToTheFirstFrameThenUsesEach"), env,
                            {QStringLiteral("VANTRO_POSITION")});
}

} // namespace
