/*
 * Pins down the hand-driven clock that other tests rely on in place of real time. Time stands
 * still until advance() or runAll() is called, and due callbacks then run inside that call, in
 * order of due time. Timers end when their handle stops or dies, or when their context object is
 * destroyed.
 */
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <memory>

using namespace vantro;
using vantro::test::ManualClock;

TEST(ManualClock, FiresTimersInTimeOrderOnlyWhenAdvanced)
{
    ManualClock clock;
    const QDateTime start = clock.now();
    QStringList fired;
    QDateTime firedAt;
    clock.singleShot(500, nullptr, [&] { fired << "500"; });
    clock.singleShot(100, nullptr, [&] { fired << "100"; firedAt = clock.now(); });
    clock.singleShot(100, nullptr, [&] { fired << "100b"; });
    clock.singleShot(0, nullptr, [&] { fired << "0"; });
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_EQ(clock.pending(), 4);

    // Even a delay of 0 waits for an advance; advancing by 0 is enough to run it.
    clock.advance(0);
    EXPECT_EQ(fired, QStringList{"0"});
    // The two timers due at 100 run in the order they were made, and the one due at 500 is still 1
    // ms away.
    clock.advance(499);
    EXPECT_EQ(fired, (QStringList{"0", "100", "100b"}));
    EXPECT_EQ(firedAt, start.addMSecs(100));        // the callback sees its own due time
    clock.advance(1);
    EXPECT_EQ(fired.last(), "500");
    EXPECT_EQ(clock.now(), start.addMSecs(500));
    EXPECT_EQ(clock.pending(), 0);
}

TEST(ManualClock, RepeatingTimerFiresEveryIntervalUntilItsHandleStopsOrDies)
{
    ManualClock clock;
    int ticks = 0;
    auto timer = clock.repeating(300'000, nullptr, [&] { ++ticks; });
    clock.advance(299'999);
    EXPECT_EQ(ticks, 0);
    clock.advance(1);
    EXPECT_EQ(ticks, 1);
    clock.advance(900'000);
    // Three more intervals fit into 900,000 ms, and each gives its own tick: 1 + 3 = 4.
    EXPECT_EQ(ticks, 4);

    timer->stop();
    clock.advance(900'000);
    EXPECT_EQ(ticks, 4);

    int other = 0;
    {
        // The handle dies at the end of this block, which has to cancel the timer just as stop()
        // does.
        auto dropped = clock.repeating(1000, nullptr, [&] { ++other; });
    }
    clock.advance(5000);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(clock.pending(), 0);
}

TEST(ManualClock, DropsCallbacksOfDeadContextsAndRunsTimersMadeWhileFiring)
{
    ManualClock clock;
    auto context = std::make_unique<QObject>();
    int deadCalls = 0;
    clock.singleShot(10, context.get(), [&] { ++deadCalls; });
    auto timer = clock.repeating(10, context.get(), [&] { ++deadCalls; });
    context.reset();

    QStringList fired;
    clock.singleShot(10, nullptr, [&] {
        fired << "first";
        clock.singleShot(0, nullptr, [&] { fired << "chained"; });
        timer->stop();                          // stopping a dead one is harmless
    });
    clock.advance(10);
    EXPECT_EQ(deadCalls, 0);
    // The chained timer is made at time 10 with no delay, so it is due at 10 as well and runs
    // within the same advance.
    EXPECT_EQ(fired, (QStringList{"first", "chained"}));
}

TEST(ManualClock, RunAllFiresSingleShotsAndTheRepeatingTicksOnTheWay)
{
    ManualClock clock;
    int ticks = 0;
    bool done = false;
    auto timer = clock.repeating(1000, nullptr, [&] { ++ticks; });
    clock.singleShot(3500, nullptr, [&] { done = true; });
    EXPECT_EQ(clock.msUntilNext(), 1000);
    clock.runAll();
    EXPECT_TRUE(done);
    // Ticks fall at 1000, 2000 and 3000; the single shot at 3500 ends the run before the fourth at
    // 4000. The repeating timer stays pending, so it cannot keep runAll() going for ever.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(clock.pendingRepeating(), 1);
}
