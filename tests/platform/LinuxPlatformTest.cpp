#include "platform/CredentialStore.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

#include <sys/stat.h>

using namespace vantro;

TEST(LinuxPlatform, InstallingWaitsForNoSecretStoreAndTheSavedPasswordComesWithinTheBound)
{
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
    EXPECT_TRUE(test::waitUntil([&] { return answered; },
                                std::chrono::milliseconds(CredentialStore::kLoadTimeoutMs + 2000)));

    shutdownLinuxPlatform();
    ::umask(umaskBefore);
}
