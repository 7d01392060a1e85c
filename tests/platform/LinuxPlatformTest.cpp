/*
 * Installs the real Linux platform and checks what its services do from the outside. One test
 * shows that installing never turns the event loop and that the credential store answers within
 * its own time limit; the other that VANTRO_CAMERA picks the camera. Each installation is paired
 * with a shutdown before the next.
 */
#include "platform/Camera.h"
#include "platform/CredentialStore.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxFileCamera.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LinuxVideoCamera.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

#include <sys/stat.h>

using namespace vantro;

TEST(LinuxPlatform, InstallingWaitsForNoSecretStoreAndTheSavedPasswordComesWithinTheBound)
{
    // The mask can only be read by setting it, so it is set to 0 and put back at once. Restoring
    // it again after the shutdown keeps any change made in between from later tests.
    const mode_t umaskBefore = ::umask(0);
    ::umask(umaskBefore);

    // A nested event loop would run this before the installation returns, and the
    // first frame would wait as long as the secret store does.
    bool loopTurned = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] { loopTurned = true; });
    installLinuxPlatform();
    EXPECT_FALSE(loopTurned);

    bool answered = false;
    Platform::get().credentials->whenLoaded([&] { answered = true; });
    // The 2000 ms on top of the store's own limit leave room for a slow machine.
    EXPECT_TRUE(test::waitUntil([&] { return answered; },
                                std::chrono::milliseconds(CredentialStore::kLoadTimeoutMs + 2000)));

    shutdownLinuxPlatform();
    ::umask(umaskBefore);
}

TEST(LinuxPlatform, TheCameraIsTheImageFileThatVantroCameraNamesElseTheMachines)
{
    struct Case {
        const char *setting;
        QString path;   // empty: the video input
    } cases[] = {
        {"file:/tmp/ticket.png", QStringLiteral("/tmp/ticket.png")},
        {"", {}},
        {"/tmp/ticket.png", {}},
    };
    // The variable is set before each installation. Only the value with the "file:" prefix gives a
    // file camera; a bare path counts as no file at all.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        qputenv("VANTRO_CAMERA", c.setting);
        installLinuxPlatform();
        const std::shared_ptr<Camera> camera = Platform::get().camera.shared();
        if (c.path.isEmpty()) {
            EXPECT_TRUE(std::dynamic_pointer_cast<LinuxVideoCamera>(camera));
        } else {
            const auto file = std::dynamic_pointer_cast<LinuxFileCamera>(camera);
            ASSERT_TRUE(file);
            EXPECT_EQ(file->path(), c.path);
        }
        shutdownLinuxPlatform();
    }
    qunsetenv("VANTRO_CAMERA");
}
