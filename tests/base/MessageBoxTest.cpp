/*
 * Tests the message box that QTAlertViewUtil lays over the whole window: its geometry and dimming,
 * its two buttons and their callbacks, replacement by a newer box, and the blocking of the screens
 * beneath. The util is a single shared instance, and the base fixture dismisses its box after each
 * test. Tests show a box through the util, find its parts by object name and click them like a
 * user. On a click the box closes first and its callback runs afterwards, and several tests depend
 * on that order.
 */
#include "BaseScreenTest.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationBar.h"
#include "ui/Button.h"
#include "ui/QTAlertView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vantro;
using namespace vantro::test;

namespace {

class MessageBoxTest : public BaseScreenTest {
protected:
    // Refers to the one shared instance, so the static showMessage() and the calls on util act on
    // the same box.
    QTAlertViewUtil &util = QTAlertViewUtil::instance();

    // Asks the util each time, because the current box changes when a new one is shown. The
    // helpers below dereference the result, so a box must have been shown before they are used.
    QTAlertView *box() const { return util.alertView(); }
    Button *done() const { return box()->findChild<Button *>("btnDone"); }
    Button *cancel() const { return box()->findChild<Button *>("btnCancel"); }
    // Positions inside the box are relative to their parents; mapping them to the window lets
    // parts from different levels be compared.
    QRect inWindow(QWidget *w) const { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); }
    QRect card() const { return inWindow(box()->findChild<ImageView *>("ivBg")); }
};

} // namespace

TEST_F(MessageBoxTest, TheBoxCoversTheWholeWindowAboveTheBarWithItsCardInTheMiddle)
{
    auto b = push("B");
    // Both callbacks are empty here, yet both buttons appear; an absent callback does not hide its
    // button.
    util.showAlertViewWithMessage(QStringLiteral("确定拨打电话?"), {}, {});
    ASSERT_TRUE(box());
    EXPECT_TRUE(util.isShowing());
    EXPECT_EQ(box()->objectName(), "QTAlertView");
    EXPECT_EQ(box()->parentWidget(), window->topLayer());
    EXPECT_TRUE(box()->isVisible());
    EXPECT_TRUE(window->isTopLayerActive());
    EXPECT_EQ(inWindow(box()), QRect(0, 0, 375, 667));
    EXPECT_EQ(box()->findChild<QLabel *>("lbMessage")->text(), QStringLiteral("确定拨打电话?"));

    const QPixmap bg = imageNamed("qt_bg");
    const QPixmap icon = imageNamed("qt_icon");
    ASSERT_FALSE(bg.isNull());
    ASSERT_FALSE(icon.isNull());
    const QSize cardSize = bg.deviceIndependentSize().toSize();
    EXPECT_EQ(card().size(), cardSize);
    // Both centres are rounded by QRect in the same way, so an odd size cannot make them differ by
    // half a pixel.
    EXPECT_EQ(card().center(), QRect(0, 0, 375, 667).center());
    const QRect iconRect = inWindow(box()->findChild<ImageView *>("ivIcon"));
    EXPECT_EQ(iconRect.topLeft(), card().topLeft() + QPoint(15, 40));
    EXPECT_EQ(iconRect.size(), icon.deviceIndependentSize().toSize());
    const QRect message = inWindow(box()->findChild<QLabel *>("lbMessage"));
    // One past the icon's last pixel, plus a gap of 10.
    EXPECT_EQ(message.left(), iconRect.right() + 1 + 10);
    EXPECT_EQ(message.top(), card().top() + 30);
    EXPECT_EQ(message.right(), card().right() - 20);
    EXPECT_EQ(message.bottom(), card().bottom() - 40);

    // Two buttons: done left of the middle, cancel right of it, both 8 above the card's bottom.
    EXPECT_EQ(inWindow(done()).right() + 1, qRound(375 / 2.0 - 20));
    // 187.5 + 20 = 207.5, which rounds to 208; the done button's right edge lies at 167.5, rounded
    // to 168.
    EXPECT_EQ(inWindow(cancel()).left(), qRound(375 / 2.0 + 20));
    EXPECT_EQ(inWindow(done()).bottom(), card().bottom() - 8);
    EXPECT_EQ(inWindow(cancel()).bottom(), card().bottom() - 8);
    EXPECT_EQ(done()->image().toImage(), imageNamed("qt_ok").toImage());
    EXPECT_EQ(cancel()->image().toImage(), imageNamed("qt_cancel").toImage());
    EXPECT_TRUE(done()->text().isEmpty());
    EXPECT_TRUE(cancel()->text().isEmpty());

    // Dimmed black at 60 % over the bar, which lies outside the card.
    const QImage shot = window->grab().toImage();
    // Grabbing the bar by itself leaves out the box above it and so gives the undimmed colour.
    // Black at 60 % lets 40 % through: a red of 200 would be seen as 80, and the tolerance of 2
    // takes up rounding.
    const QColor barUnder = nav->navigationBar()->grab().toImage().pixelColor(5, 5);
    const QColor seen = shot.pixelColor(5, 5);
    EXPECT_NEAR(seen.red(), barUnder.red() * 0.4, 2);
    EXPECT_NEAR(seen.green(), barUnder.green() * 0.4, 2);
}

TEST_F(MessageBoxTest, ShowMessageHasTheDoneButtonCentredAndItOnlyClosesTheBox)
{
    QTAlertViewUtil::showMessage(QStringLiteral("操作成功"));
    ASSERT_TRUE(util.isShowing());
    // isHidden() is true only for a widget that was hidden itself, so this differs from a button
    // that is merely invisible because its box is not shown.
    EXPECT_TRUE(cancel()->isHidden());
    EXPECT_TRUE(done()->isVisible());
    EXPECT_NEAR(inWindow(done()).center().x() + 0.5, 375 / 2.0, 1.0);
    EXPECT_EQ(inWindow(done()).bottom(), card().bottom() - 8);

    clickOn(done());
    EXPECT_FALSE(util.isShowing());
    EXPECT_FALSE(window->isTopLayerActive());
    // box() still returns the closed box, so a non-null pointer does not mean that a box is
    // showing; isShowing() tells that.
    EXPECT_EQ(box()->parentWidget(), nullptr) << "removed, but kept until the next box";
    EXPECT_FALSE(box()->isVisible());
}

TEST_F(MessageBoxTest, EachButtonClosesTheBoxFirstAndThenRunsItsCallback)
{
    struct Case {
        const char *what;
        bool tapCancel;
        bool withCancelCallback;
    } cases[] = {
        {"done", false, true},
        {"cancel", true, true},
        {"cancel without a callback", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList ran;
        // Both flags start as true, so they end up false only if a callback ran and found the box
        // and its layer already gone.
        bool showingInCallback = true;
        bool layerInCallback = true;
        auto note = [&](const QString &which) {
            ran << which;
            showingInCallback = util.isShowing();
            layerInCallback = window->isTopLayerActive();
        };
        util.showAlertViewWithMessage(QStringLiteral("确定乘客已上车?"), [&] { note("done"); },
                                      c.withCancelCallback ? QTAlertViewUtil::Callback([&] { note("cancel"); })
                                                           : QTAlertViewUtil::Callback());
        ASSERT_TRUE(cancel()->isVisible()) << "the cancel button shows with or without a callback";
        clickOn(c.tapCancel ? cancel() : done());
        EXPECT_FALSE(util.isShowing());
        if (c.tapCancel && !c.withCancelCallback) {
            EXPECT_TRUE(ran.isEmpty());
            // No callback ran, so the flags still hold their starting values and must not be
            // checked.
            continue;
        }
        EXPECT_EQ(ran, QStringList{c.tapCancel ? "cancel" : "done"});
        EXPECT_FALSE(showingInCallback);
        EXPECT_FALSE(layerInCallback);
    }
}

TEST_F(MessageBoxTest, TheLatestBoxReplacesTheOneShownWhoseCallbacksNeverRun)
{
    QStringList ran;
    util.showAlertViewWithMessage(QStringLiteral("第一"), [&] { ran << "first done"; }, [&] { ran << "first cancel"; });
    // QPointer turns null when its object is deleted, so the old box can be watched without a
    // dangling pointer, whenever it is freed.
    QPointer<QTAlertView> first = box();
    QPointer<Button> firstDone = done();
    util.showAlertViewWithMessage(QStringLiteral("第二"), [&] { ran << "second done"; });
    QPointer<QTAlertView> second = box();

    ASSERT_NE(first, second);
    EXPECT_TRUE(util.isShowing());
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    // Looks at direct children only: the top layer must hold the new box and nothing left of the
    // old one.
    EXPECT_EQ(window->topLayer()->findChildren<QTAlertView *>(QString(), Qt::FindDirectChildrenOnly),
              QList<QTAlertView *>{second.data()});
    if (firstDone)
        firstDone->click();   // even a late tap on the old box runs nothing of it
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(util.isShowing());

    clickOn(done());
    EXPECT_EQ(ran, QStringList{"second done"});
    // The old box is freed by way of the event loop and not necessarily at once, so the test waits
    // for it.
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); })) << "the replaced box is freed";
}

TEST_F(MessageBoxTest, ABoxShownFromInsideADoneCallbackStays)
{
    // The callback shows a second box while the click on the first is still being handled. Since
    // the first closes before its callback runs, its closing cannot take the second one down.
    util.showAlertViewWithMessage(QStringLiteral("已到达目的地"), [] {
        QTAlertViewUtil::showMessage(QStringLiteral("行程已完成"));
    });
    QPointer<QTAlertView> first = box();
    clickOn(done());
    ASSERT_TRUE(util.isShowing());
    ASSERT_NE(box(), first.data());
    EXPECT_EQ(box()->findChild<QLabel *>("lbMessage")->text(), QStringLiteral("行程已完成"));
    EXPECT_TRUE(box()->isVisible());
    EXPECT_TRUE(window->isTopLayerActive());
    spinEventLoop(std::chrono::milliseconds(50));   // the first box goes; the second stays
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(util.isShowing());
    EXPECT_TRUE(box()->isVisible());
}

TEST_F(MessageBoxTest, ALongMessageWrapsInsideTheCardWithoutWideningIt)
{
    const QString message = QStringLiteral("您的账户余额不足,无法继续接单,请尽快充值。充值后可继续接收新的订单,"
                                           "如有疑问请联系客服,我们将竭诚为您服务。");
    util.showAlertViewWithMessage(message, {});
    QLabel *label = box()->findChild<QLabel *>("lbMessage");
    EXPECT_EQ(card().size(), imageNamed("qt_bg").deviceIndependentSize().toSize());
    EXPECT_TRUE(label->wordWrap());
    EXPECT_TRUE(card().contains(inWindow(label)));
    const QFontMetrics fm(label->font());
    EXPECT_GT(fm.horizontalAdvance(message), label->width()) << "needs more than one line";
    // The height of 10000 leaves the text free to grow, so the result is the height it needs when
    // wrapped at the label's width.
    const int needed = fm.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, message).height();
    // Makes sure the sample text is long enough to prove something: at least three lines.
    EXPECT_GE(needed, 3 * fm.height());
    EXPECT_LE(needed, label->height()) << "every line fits the message's area";
    EXPECT_EQ(label->font().pixelSize(), 15);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(MessageBoxTest, WhileItShowsTheScreensBeneathTakeNoClicksAndNoKeys)
{
    auto b = screen("B");
    QPushButton *beneath = nullptr;
    QLineEdit *field = nullptr;
    // Runs at the end of the probe's viewDidLoad, when view() exists. The lambda takes b by
    // reference; a copy would make the screen hold a shared pointer to itself and keep it from
    // being freed.
    b->onLoad = [&] {
        beneath = new QPushButton(QStringLiteral("下一步"), b->view());
        beneath->setGeometry(0, 500, 375, 60);
        field = new QLineEdit(b->view());
        field->setGeometry(0, 100, 375, 40);
    };
    nav->pushViewController(b, false);
    settle();
    int clicks = 0;
    QObject::connect(beneath, &QPushButton::clicked, [&] { ++clicks; });
    window->activateWindow();
    // A widget gets the keyboard focus only in an active window; without this wait the focus check
    // below would be unreliable.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));

    util.showAlertViewWithMessage(QStringLiteral("确定开始行程?"), {}, {});
    EXPECT_FALSE(field->hasFocus());
    clickOn(beneath);
    clickOn(nav->navigationBar()->leftItem()->view());
    clickOn(field);
    // Keys go to the widget that has the focus, or to the window if none has. The text is typed
    // again after Tab, since Tab could have moved the focus back into the field beneath.
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), "abc");
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), "abc");
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(nav->topViewController(), b) << "the back button beneath took no tap";
    EXPECT_TRUE(util.isShowing());

    clickOn(cancel());
    // The same click now counts, which shows that the earlier zero came from the box and not from
    // a click that missed the button.
    clickOn(beneath);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MessageBoxTest, WithoutAWindowNothingShows)
{
    // With the window gone, showing a message must do nothing: no crash, and no box reported as
    // showing.
    window.reset();
    EXPECT_FALSE(util.isShowing());
    QTAlertViewUtil::showMessage(QStringLiteral("无窗口"));
    EXPECT_FALSE(util.isShowing());
}
