/*
 * Checks the real clock against the event loop with timers of 1 ms. A callback whose context has
 * died is skipped, and a repeating timer goes on until its handle is destroyed.
 */
#include "platform/linux/QtClock.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QObject>

#include <chrono>
#include <memory>

using vantro::QtClock;
using namespace std::chrono_literals;

TEST(QtClock, TimersSkipDeadContextsAndRepeatUntilTheirHandleGoes)
{
    QtClock clock;
    auto dead = std::make_unique<QObject>();
    QObject alive;
    bool deadCalled = false;
    bool aliveCalled = false;
    clock.singleShot(1, dead.get(), [&] { deadCalled = true; });
    // Has the same delay as the dead context's timer and is set after it, so its call marks the
    // point where the other would have been due.
    clock.singleShot(1, &alive, [&] { aliveCalled = true; });
    dead.reset();
    ASSERT_TRUE(vantro::test::waitUntil([&] { return aliveCalled; }));
    EXPECT_FALSE(deadCalled);

    int ticks = 0;
    auto timer = clock.repeating(1, nullptr, [&] { ++ticks; });
    ASSERT_TRUE(vantro::test::waitUntil([&] { return ticks >= 3; }));
    timer.reset();
    const int stoppedAt = ticks;
    // Fifty intervals' worth of event loop, in which a surviving timer would tick again.
    vantro::test::spinEventLoop(50ms);
    EXPECT_EQ(ticks, stoppedAt);
}
