/*
 * Pins down when the hu delay helpers run their callback, using the manual clock so that no test
 * waits real seconds. Each test counts or records the callback and moves the clock to either side
 * of the due time.
 */
#include "support/ManualClock.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"
#include "ui/hu.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <thread>

namespace vantro {
namespace {

class Delay : public test::PlatformTest {};

TEST_F(Delay, RunsAfterTheDelayCutToWholeSeconds)
{
    struct Case {
        // The fraction is dropped, not rounded: 3.99 runs after 3000 ms, and -0.5 becomes no
        // delay.
        float delay;
        qint64 runsAfterMs;
    } cases[] = {
        {0.9f, 0}, {2.5f, 2000}, {-0.5f, 0}, {0.0f, 0}, {1.0f, 1000}, {3.99f, 3000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.delay);
        int runs = 0;
        hu::hw_delayWith(c.delay, [&] { ++runs; });
        EXPECT_EQ(runs, 0);   // never before it returns, not even for no delay
        if (c.runsAfterMs > 0) {
            // For 2.5 the clock stops at 1999 ms with nothing run, and the last millisecond below
            // brings the callback.
            clock().advance(c.runsAfterMs - 1);
            EXPECT_EQ(runs, 0);
        }
        clock().advance(c.runsAfterMs > 0 ? 1 : 0);
        EXPECT_EQ(runs, 1);
        clock().advance(10000);
        EXPECT_EQ(runs, 1);   // once
    }
}

TEST_F(Delay, OneSecondForm)
{
    int runs = 0;
    hu::hw_delay1SecondDo([&] { ++runs; });
    clock().advance(999);
    EXPECT_EQ(runs, 0);
    clock().advance(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(Delay, RunsOnTheMainThreadWhenAskedFromAnother)
{
    QThread *ranOn = nullptr;
    // Joining first proves that the callback does not need the asking thread to stay alive.
    std::thread worker([&] { hu::hw_delayWith(2.0f, [&] { ranOn = QThread::currentThread(); }); });
    worker.join();
    // The request reaches the main thread at its next turn; then the clock runs it.
    ASSERT_TRUE(test::waitUntil([&] { return clock().pendingSingleShots() == 1; }));
    clock().advance(2000);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

} // namespace
} // namespace vantro
