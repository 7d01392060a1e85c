#include "platform/Clock.h"
#include "platform/Platform.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

using namespace vantro;

namespace {

// A service that was never installed stops the program at its first use, naming it,
// rather than being skipped quietly by whoever reached for it.
TEST(PlatformServiceDeathTest, AServiceUsedBeforeItWasInstalledStopsTheProgramWithItsName)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Platform platform;
    EXPECT_FALSE(platform.clock.isInstalled());
    EXPECT_DEATH(platform.clock->now(), "platform's clock service is used but was never installed");
    EXPECT_DEATH(static_cast<void>(std::shared_ptr<Clock>(platform.clock)), "clock service");

    platform.clock = std::make_shared<test::ManualClock>();
    EXPECT_TRUE(platform.clock.isInstalled());
    EXPECT_TRUE(platform.clock->now().isValid());
    platform.clock.reset();
    EXPECT_FALSE(platform.clock.isInstalled());
}

} // namespace
