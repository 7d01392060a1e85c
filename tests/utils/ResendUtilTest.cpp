/*
 * Runs the one shared ResendUtil through its sixty-second countdown on a clock moved by hand, and
 * reads the outcome from real widgets. A test binds the views of an SmsScreen, starts the count
 * with reset() and advances the clock. The instance outlives every test, so the fixture stops it
 * and drops its views before each one.
 */
#include "support/ManualClock.h"
#include "support/PlatformTest.h"
#include "ui/ResendUtil.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace vantro {
namespace {

QString secondsText(int seconds)
{
    // The label starts with a different wording, so finding this text at 60 proves that reset()
    // wrote it.
    return QStringLiteral("%1秒后重发").arg(seconds);
}

// One screen's views: the resend button and the countdown label in a shown window.
struct SmsScreen {
    SmsScreen()
    {
        btnResend = new QPushButton(QStringLiteral("获取验证码"), &window);
        lbCountDown = new QLabel(QStringLiteral("60秒后重新发送"), &window);
        // isVisible() is true only when the ancestors are shown too, so without this waiting() and
        // idle() would both stay false.
        window.show();
    }
    // What a screen does when it loads.
    void bind() const
    {
        // Stop comes before the setters because it acts on the views still bound: the earlier
        // screen gets its button back.
        ResendUtil::instance().stop();
        ResendUtil::instance().setLbCountDown(lbCountDown);
        ResendUtil::instance().setBtnResend(btnResend);
    }
    bool waiting() const { return lbCountDown->isVisible() && !btnResend->isVisible(); }
    bool idle() const { return !lbCountDown->isVisible() && btnResend->isVisible(); }

    // Owns both views as their parent, so the two pointers below end with it.
    QWidget window;
    QPushButton *btnResend;
    QLabel *lbCountDown;
};

class Countdown : public test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        util().stop();
        util().setBtnResend(nullptr);
        util().setLbCountDown(nullptr);
    }
    void TearDown() override
    {
        // The countdown's repeating timer sits on the test's clock, so it is cancelled before the
        // base fixture's own teardown.
        util().stop();
        PlatformTest::TearDown();
    }
    static ResendUtil &util() { return ResendUtil::instance(); }
};

TEST_F(Countdown, ShowsTheSecondsLeftTickByTickThenGivesTheButtonBack)
{
    SmsScreen screen;
    screen.bind();
    EXPECT_TRUE(screen.btnResend->isVisible());     // the label waits under it until the first code

    util().reset();
    for (int elapsed = 0; elapsed < 60; ++elapsed) {
        EXPECT_EQ(screen.lbCountDown->text(), secondsText(60 - elapsed)) << "at " << elapsed << " s";
        EXPECT_TRUE(screen.waiting()) << "at " << elapsed << " s";
        // Splitting the second into 999 ms and 1 ms pins each tick to the whole second: the text
        // is still 60 at 999 ms and becomes 59 at 1000 ms.
        clock().advance(999);
        EXPECT_EQ(screen.lbCountDown->text(), secondsText(60 - elapsed)) << "just before " << elapsed + 1 << " s";
        clock().advance(1);
    }
    EXPECT_TRUE(screen.idle());
    EXPECT_EQ(screen.lbCountDown->text(), secondsText(1));     // the last text stays behind the hidden label
    EXPECT_FALSE(util().isCounting());
    EXPECT_EQ(util().secondsLeft(), 0);
    EXPECT_EQ(clock().pendingRepeating(), 0);
}

TEST_F(Countdown, ResetDuringACountdownStartsAgainAtSixty)
{
    SmsScreen screen;
    screen.bind();
    util().reset();
    clock().advance(25'000);
    EXPECT_EQ(screen.lbCountDown->text(), secondsText(35));

    util().reset();
    EXPECT_EQ(screen.lbCountDown->text(), secondsText(60));
    EXPECT_EQ(clock().pendingRepeating(), 1);       // the first countdown's timer is gone
    clock().advance(1000);
    EXPECT_EQ(screen.lbCountDown->text(), secondsText(59));
    // One second and 58 more make 59 since the second reset, so one is left. A surviving first
    // timer would have brought the end sooner.
    clock().advance(58'000);
    EXPECT_TRUE(screen.waiting());
    EXPECT_EQ(screen.lbCountDown->text(), secondsText(1));
    clock().advance(1000);
    EXPECT_TRUE(screen.idle());
}

TEST_F(Countdown, StopEndsItAtOnceAndIdleStopChangesNothing)
{
    SmsScreen screen;
    screen.bind();
    util().stop();
    EXPECT_TRUE(screen.idle());

    util().reset();
    clock().advance(3000);
    util().stop();
    EXPECT_TRUE(screen.idle());
    EXPECT_FALSE(util().isCounting());
    // The text stood at 60 - 3 = 57 when stopped; a timer still running would have brought it to
    // 47.
    clock().advance(10'000);
    EXPECT_EQ(screen.lbCountDown->text(), secondsText(57));    // no tick after the stop
}

TEST_F(Countdown, TheNextScreenTakesTheCountdownOver)
{
    SmsScreen first;
    first.bind();
    util().reset();
    clock().advance(5000);

    SmsScreen second;
    second.bind();                  // its stop ends the first screen's countdown
    EXPECT_TRUE(first.idle());
    EXPECT_TRUE(second.btnResend->isVisible());

    util().reset();
    clock().advance(1000);
    EXPECT_EQ(second.lbCountDown->text(), secondsText(59));
    EXPECT_EQ(first.lbCountDown->text(), secondsText(55));     // the old views are left alone
    EXPECT_TRUE(first.idle());
}

TEST_F(Countdown, BindingNewViewsMidCountdownMovesTheTicks)
{
    SmsScreen first;
    first.bind();
    util().reset();
    clock().advance(2000);

    SmsScreen second;
    // The setters are called without bind(), whose stop would end the count. The tick at 3 s
    // therefore writes 57 to the new label, while the old one keeps the 58 from 2 s.
    util().setLbCountDown(second.lbCountDown);
    util().setBtnResend(second.btnResend);
    clock().advance(1000);
    EXPECT_EQ(second.lbCountDown->text(), secondsText(57));
    EXPECT_EQ(first.lbCountDown->text(), secondsText(58));
    clock().advance(57'000);
    EXPECT_TRUE(second.idle());
    EXPECT_TRUE(first.waiting());   // hidden and shown by nobody any more
}

TEST_F(Countdown, OutlivesTheScreenThatStartedIt)
{
    // Held by pointer so that the window and its views can be destroyed in mid-count. The ticks
    // that follow must not touch the deleted widgets, and the count goes on: 60 - 10 - 30 = 20.
    auto screen = std::make_unique<SmsScreen>();
    screen->bind();
    util().reset();
    clock().advance(10'000);
    screen.reset();                 // the screen closes; its views go with it

    clock().advance(30'000);
    EXPECT_TRUE(util().isCounting());
    EXPECT_EQ(util().secondsLeft(), 20);
    clock().advance(20'000);
    EXPECT_FALSE(util().isCounting());

    util().reset();                 // and runs without any views at all
    EXPECT_EQ(util().secondsLeft(), 60);
}

} // namespace
} // namespace vantro
