/*
 * Checks how long the progress overlay shows, what replaces it, and which clicks reach the screen
 * below. Time moves only when a test advances the manual clock, so each duration is checked to the
 * millisecond without waiting. A button under the middle of the window counts the clicks it gets:
 * the overlay must let them through, while a visible child of the window's top layer must hold
 * them back.
 */
#include "ScreenLayerTest.h"

#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ProgressOverlayView.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <QPushButton>

using namespace vantro;
using namespace vantro::test;

namespace {

class OverlayTest : public ScreenLayerTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since its set-up must be done before a->view() is used.
        ScreenLayerTest::SetUp();
        // The view owns the button as its parent, so this pointer is good only as long as that
        // view lives.
        button = new QPushButton(QStringLiteral("确定"), a->view());
        button->setGeometry(120, 300, 135, 44);   // under the middle of the window
        button->show();
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }

    QPushButton *button = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(OverlayTest, AMessageClosesAfterHalfASecondPlusSixtyMillisecondsPerCodeUnitAtMostFive)
{
    // For example, six code units give 500 + 6 x 60 = 860 ms. 75 units reach 5000 exactly, and 76
    // would give 5060 but are held to 5000.
    struct Case {
        QString text;
        int ms;
    } cases[] = {
        {"", 500},
        {QStringLiteral("好"), 560},
        {QStringLiteral("请输入手机号"), 860},
        {QString(25, QChar('x')), 2000},
        {QString(75, QChar('x')), 5000},
        {QString(76, QChar('x')), 5000},
        {QString(400, QChar('x')), 5000},
        {QStringLiteral("\U0001F697"), 620},   // one character, two UTF-16 code units
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(ProgressOverlay::displayDurationMs(c.text), c.ms);
        ProgressOverlay::showError(c.text);
        EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Error);
        EXPECT_EQ(ProgressOverlay::text(), c.text);
        // One millisecond before the end the message must still show, and with the next it must be
        // gone. Each case so leaves the overlay closed for the one after it.
        clock().advance(c.ms - 1);
        EXPECT_TRUE(ProgressOverlay::isShowing());
        clock().advance(1);
        EXPECT_FALSE(ProgressOverlay::isShowing());
        EXPECT_EQ(ProgressOverlay::text(), QString());
    }
}

TEST_F(OverlayTest, EachCallReplacesWhatShowsAndAnOldTimerLeavesTheNewMessage)
{
    ProgressOverlay::showError(QStringLiteral("服务器异常,请重试"));
    clock().advance(1000);
    ProgressOverlay::showSuccess(QStringLiteral("支付成功"));
    // The second message has been up for only 40 ms here, so a timer left over from the first
    // would be caught closing it.
    clock().advance(1040 - 1000);       // the first text's 0.5 + 0.06 x 9 s are over
    EXPECT_EQ(ProgressOverlay::text(), QStringLiteral("支付成功"));
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Success);

    ProgressOverlay::show();
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Spinner);
    EXPECT_EQ(ProgressOverlay::text(), QString());
    clock().advance(60'000);
    EXPECT_TRUE(ProgressOverlay::isShowing());   // the spinner waits for dismiss
    ProgressOverlay::dismiss();
    EXPECT_FALSE(ProgressOverlay::isShowing());
    EXPECT_FALSE(window->progressOverlay()->isVisible());
}

TEST_F(OverlayTest, TouchesPassThroughTheOverlayToTheScreenBeneath)
{
    // The plus turns each lambda into a plain function pointer. Two lambdas have different types
    // and could not share one list.
    for (auto show : {+[] { ProgressOverlay::show(); }, +[] { ProgressOverlay::showError(QStringLiteral("请输入密码")); }}) {
        show();
        ASSERT_TRUE(window->progressOverlay()->isVisible());
        // Without this check a click could succeed merely because the overlay does not cover the
        // button.
        ASSERT_TRUE(window->progressOverlay()->geometry().contains(button->mapTo(window.get(), button->rect().center())));
        const int before = clicks;
        clickOn(button);
        EXPECT_EQ(clicks, before + 1);
    }
}

TEST_F(OverlayTest, AViewInTheTopLayerTakesAllInputUntilItGoes)
{
    auto *box = new QWidget(window->topLayer());
    box->setGeometry(window->topLayer()->rect());
    EXPECT_FALSE(window->isTopLayerActive());   // made, not yet shown
    box->show();
    EXPECT_TRUE(window->isTopLayerActive());
    clickOn(button);
    EXPECT_EQ(clicks, 0);

    box->hide();
    EXPECT_FALSE(window->isTopLayerActive());
    clickOn(button);
    EXPECT_EQ(clicks, 1);

    box->show();
    // Deleting the box while it is visible must free the input too, without a hide() before it.
    delete box;
    EXPECT_FALSE(window->isTopLayerActive());
    clickOn(button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(OverlayTest, WithoutAMainWindowTheOverlayCallsDoNothing)
{
    window.reset();
    EXPECT_EQ(Window::main(), nullptr);
    ProgressOverlay::showError(QStringLiteral("请输入手机号"));
    EXPECT_FALSE(ProgressOverlay::isShowing());
    // There is nothing to dismiss and no window to ask; the call must simply return.
    ProgressOverlay::dismiss();
}
