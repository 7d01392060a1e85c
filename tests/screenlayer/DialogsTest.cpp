/*
 * Taps through alerts, action sheets and popup menus on a live window and checks which index or
 * item comes back and when the dialog leaves. Each dialog is shown by a static call that takes its
 * callbacks and is held in a QPointer where its end matters, because it is destroyed some time
 * after the tap. The tests therefore check the result at once and wait for the pointer to turn
 * null.
 */
#include "ScreenLayerTest.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/PopupMenu.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

using namespace vantro;
using namespace vantro::test;

TEST_F(ScreenLayerTest, AnAlertHandsBackTheTappedIndexAfterItHasGone)
{
    const QStringList buttons{QStringLiteral("取消"), QStringLiteral("确定"), QStringLiteral("稍后")};
    for (int tapped = 0; tapped < buttons.size(); ++tapped) {
        SCOPED_TRACE(tapped);
        // Starts at -1, which is no button's index, so a callback that never ran cannot pass for a
        // tap on button 0.
        int got = -1;
        bool goneFirst = false;
        QPointer<AlertController> alert = AlertController::showAlert(
            QStringLiteral("版本有更新"), QStringLiteral("有新版本可用"), buttons, [&](int index) {
                got = index;
                // Read inside the callback, this shows that the alert has already left the top
                // layer when the handler runs.
                goneFirst = !window->isTopLayerActive();
            });
        ASSERT_TRUE(alert);
        EXPECT_TRUE(window->isTopLayerActive());
        EXPECT_EQ(alert->findChild<QLabel *>("alertTitle")->text(), QStringLiteral("版本有更新"));
        EXPECT_EQ(alert->findChild<QLabel *>("alertMessage")->text(), QStringLiteral("有新版本可用"));
        QPushButton *button = alert->findChild<QPushButton *>(QStringLiteral("alertButton%1").arg(tapped));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), buttons.at(tapped));
        clickOn(button);
        EXPECT_EQ(got, tapped);
        EXPECT_TRUE(goneFirst);
        // The alert object outlives its callback and goes once events are processed, hence a wait
        // and not a plain check.
        EXPECT_TRUE(waitUntil([&] { return alert.isNull(); }));
    }
}

TEST_F(ScreenLayerTest, AnAlertBlocksTheScreenBeneath)
{
    auto *beneath = new QPushButton("x", a->view());
    beneath->setGeometry(0, 600, 375, 60);
    beneath->show();
    int clicks = 0;
    QObject::connect(beneath, &QPushButton::clicked, [&] { ++clicks; });
    int got = -1;
    AlertController::showAlert(QStringLiteral("从微信启动"), QStringLiteral("这是从微信启动的消息"),
                               {QStringLiteral("OK")}, [&](int index) { got = index; });
    // The alert lies above, so the button beneath must not receive this tap. As got stays -1, the
    // tap does not answer the alert either.
    clickOn(beneath);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(got, -1);
}

// With a cancel button the other titles count from 1, so tapping 2 in the first case picks the
// second map. Without one they count from 0 and cancelButtonIndex() is -1. A tap outside stands
// for cancel and hands back 0, or does nothing if there is no cancel button.
TEST_F(ScreenLayerTest, AnActionSheetCountsTheCancelButtonAsZero)
{
    struct Case {
        QString cancel;
        QStringList others;
        int tap;            // button index, or -1 for a tap outside
        int expected;       // index handed back, -1 for none
    } cases[] = {
        {QStringLiteral("取消"), {QStringLiteral("百度地图"), QStringLiteral("iOS自带地图")}, 2, 2},
        {QStringLiteral("取消"), {QStringLiteral("拍照"), QStringLiteral("相册")}, 1, 1},
        {QStringLiteral("取消"), {QStringLiteral("拍照"), QStringLiteral("相册")}, 0, 0},
        {QStringLiteral("取消"), {QStringLiteral("拍照")}, -1, 0},
        {QString(), {QStringLiteral("拍照"), QStringLiteral("相册")}, 0, 0},
        {QString(), {QStringLiteral("拍照")}, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.others.size() << " tap " << c.tap);
        int got = -1;
        QPointer<ActionSheet> sheet = ActionSheet::showSheet(a->view(), QStringLiteral("选择导航程序"), c.cancel,
                                                             c.others, [&](int index) { got = index; });
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->cancelButtonIndex(), c.cancel.isEmpty() ? -1 : 0);
        EXPECT_EQ(sheet->numberOfButtons(), c.others.size() + (c.cancel.isEmpty() ? 0 : 1));
        if (c.tap >= 0) {
            EXPECT_EQ(sheet->buttonTitle(c.tap), c.cancel.isEmpty() ? c.others.at(c.tap)
                                                 : c.tap == 0       ? c.cancel
                                                                    : c.others.at(c.tap - 1));
            clickOn(sheet->button(c.tap));
        } else {
            // Near the top of the window and halfway across its width of 375, away from the
            // sheet's buttons.
            clickAt(QPoint(187, 20));
        }
        EXPECT_EQ(got, c.expected);
        // A sheet without a cancel button survives the tap outside. It is closed by its first
        // button so that the waits below succeed and the next case starts with a free screen.
        if (c.expected < 0) {
            EXPECT_TRUE(sheet->isVisible());
            sheet->button(0)->click();
        }
        EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }));
        EXPECT_FALSE(window->isTopLayerActive());
    }
}

TEST_F(ScreenLayerTest, APopupMenuRunsTheTappedItemOrClosesOnATapOutside)
{
    QStringList ran;
    // Builds a new list for each menu, while all the actions write to the same ran list, which
    // therefore grows through the whole test.
    auto items = [&] {
        return std::vector<PopupMenuItem>{{QStringLiteral("选择其他乘客"), {}, [&] { ran << "other"; }},
                                          {QStringLiteral("第二项"), {}, [&] { ran << "second"; }}};
    };
    // The anchor sits 30 from the right edge, so the card has to be placed to fit inside the
    // window and below the top of the view.
    QPointer<PopupMenu> menu = PopupMenu::showMenu(a->view(), QRect(Window::screenWidth() - 30, 0, 1, 1), items());
    ASSERT_TRUE(menu);
    EXPECT_EQ(PopupMenu::current(), menu);
    EXPECT_TRUE(window->rect().contains(menu->cardGeometry()));
    EXPECT_GT(menu->cardGeometry().top(), a->view()->mapTo(window.get(), QPoint(0, 0)).y());
    clickOn(menu->itemButton(0));
    EXPECT_EQ(ran, QStringList{"other"});
    EXPECT_TRUE(waitUntil([&] { return menu.isNull(); }));

    menu = PopupMenu::showMenu(a->view(), QRect(10, 10, 20, 20), items());
    clickAt(QPoint(187, 600));
    // Still the single entry from before: the tap outside closed the menu without running an item.
    EXPECT_EQ(ran, QStringList{"other"});
    EXPECT_TRUE(waitUntil([&] { return menu.isNull(); }));
    EXPECT_EQ(PopupMenu::current(), nullptr);

    // Opening a second menu closes the first.
    QPointer<PopupMenu> first = PopupMenu::showMenu(a->view(), QRect(10, 10, 20, 20), items());
    QPointer<PopupMenu> second = PopupMenu::showMenu(a->view(), QRect(10, 10, 20, 20), items());
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));
    clickOn(second->itemButton(1));
    // The inner parentheses keep the macro from taking the comma in the braces as one between its
    // own arguments.
    EXPECT_EQ(ran, (QStringList{"other", "second"}));
}
