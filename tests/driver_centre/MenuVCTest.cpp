/*
 * Drives the personal centre's menu above the home screen: one test taps its buttons and checks
 * the screens they open, the other checks the button grid's geometry for several screen sizes. The
 * fixture logs in and pushes a fresh menu before each test. Both tests walk a table of cases, with
 * a trace naming the case that failed. The menu is reused across the cases of a test, so a pass
 * that opens a screen must pop it and settle before the next tap.
 */
#include "DriverCentreTest.h"

#include "account/AuthVC.h"
#include "account/ModifyPhoneOneVC.h"
#include "account/ModifyPwdVC.h"
#include "driver_centre/FeedbackVC.h"
#include "driver_centre/HelpMainVC.h"
#include "driver_centre/MenuVC.h"
#include "driver_centre/MessageListVC.h"
#include "driver_centre/ShareUserVC.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/Images.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "wallet/MyBagMainVC.h"

#include <functional>

using namespace vantro;
using namespace vantro::test;

namespace {

class PersonalCentre : public DriverCentreTest {
protected:
    void SetUp() override
    {
        // The login comes before the push, so the menu is built and shown for a user who is
        // already logged in.
        DriverCentreTest::SetUp();
        logIn();
        menu = push<MenuVC>();
    }

    std::shared_ptr<MenuVC> menu;
};

TEST_F(PersonalCentre, EachEntryOpensItsOwnScreenOnceForADoubleTap)
{
    EXPECT_EQ(menu->title(), "个人中心");
    EXPECT_EQ(ViewLayer::backgroundColor(menu->view()), QColor(45, 193, 165));
    struct Case {
        const char *name;
        const char *image;
        // The cast's pointer turns into a bool: null, meaning another class, fails the case.
        std::function<bool(const ViewController *)> isTarget;
        const char *title;
        void (MenuVC::*action)();
    } cases[] = {
        {"btnAuthProfile", "icon_s_01", [](auto *vc) { return dynamic_cast<const AuthVC *>(vc); }, "认证资料", &MenuVC::btnAuthProfileOnClicked},
        // The wallet, though the button's name says otherwise.
        {"btnSystemSetting", "icon_s_09", [](auto *vc) { return dynamic_cast<const MyBagMainVC *>(vc); }, "我的钱包", &MenuVC::btnSystemSettingOnClicked},
        {"btnRecommend", "icon_s_03", [](auto *vc) { return dynamic_cast<const ShareUserVC *>(vc); }, "推荐用户", &MenuVC::btnRecommendOnClicked},
        {"btnSystemMessage", "icon_s_04", [](auto *vc) { return dynamic_cast<const MessageListVC *>(vc); }, "消息中心", &MenuVC::btnSystemMessageOnClicked},
        {"btnUpdatePassword", "icon_s_05", [](auto *vc) { return dynamic_cast<const ModifyPwdVC *>(vc); }, "修改密码", &MenuVC::btnUpdatePasswordOnClicked},
        {"btnUpdateMobile", "icon_s_06", [](auto *vc) { return dynamic_cast<const ModifyPhoneOneVC *>(vc); }, "修改手机号", &MenuVC::btnUpdateMobileOnClicked},
        {"btnFeedback", "icon_s_07", [](auto *vc) { return dynamic_cast<const FeedbackVC *>(vc); }, "意见反馈", &MenuVC::btnFeedbackOnClicked},
        {"btnGuide", "icon_s_08", [](auto *vc) { return dynamic_cast<const HelpMainVC *>(vc); }, "帮助", &MenuVC::btnGuideOnClicked},
    };
    // Holds the last opened screen alive after its pop. Without that, a new screen could be
    // allocated at the freed address and compare equal to the old one.
    std::shared_ptr<ViewController> previous;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *button = menu->view()->findChild<Button *>(QString::fromLatin1(c.name));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->image().toImage(), imageNamed(QString::fromLatin1(c.image)).toImage());
        // The device-independent size is the pixel size divided by the pixel ratio: a 200-pixel
        // image at ratio 2 asks for a button 100 wide.
        EXPECT_EQ(button->size(), imageNamed(QString::fromLatin1(c.image)).deviceIndependentSize().toSize());
        // A double tap; then once more after coming back: a new screen each time.
        for (int round = 0; round < 2; ++round) {
            clickOn(button);
            (menu.get()->*c.action)();   // the second tap of a double tap, before the push has landed
            // Both taps are made before this wait, so a menu that accepted the second would have
            // pushed two screens. The stack must hold three: home, menu and one target; four would
            // mean a double push.
            settle();
            ASSERT_EQ(nav->viewControllers().size(), 3u);
            ASSERT_TRUE(c.isTarget(top().get()));
            EXPECT_EQ(top()->title(), QString::fromUtf8(c.title));
            // The meta-object's class name may carry a namespace; the section after the last "::"
            // is kept, so "a::B" gives "B".
            EXPECT_EQ(top()->view()->objectName(), QString::fromLatin1(top()->metaObject()->className()).section("::", -1))
                << "the root view carries its class name";
            EXPECT_NE(top(), previous);
            previous = top();
            nav->popViewControllerAnimated(false);
            settle();
        }
    }
}

TEST_F(PersonalCentre, TheGridFollowsTheScreensSize)
{
    // From 568 up the expected gaps fit (height - 524) / 5: 667 gives 143 / 5 = 28.6. At 480 that
    // would be negative, and 0 is expected. The 320-wide case repeats 8.8, as the gap depends on
    // the height alone.
    struct Case {
        qreal width, height;
        qreal gap;      // above each row
    } cases[] = {{375, 480, 0}, {375, 568, 8.8}, {375, 667, 28.6}, {375, 736, 42.4}, {320, 568, 8.8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.width).arg(c.height).toStdString());
        EXPECT_NEAR(MenuVC::rowGap(c.height), c.gap, 1e-9);
        menu->layoutGrid(c.width, c.height);
        // The view is 64 shorter than the screen height given to layoutGrid: 504 for a height of
        // 568.
        menu->view()->resize(int(c.width), int(c.height - 64));
        layoutIfNeeded(menu->view());
        // Listed from top to bottom, left button first; the running bottom edge below relies on
        // this order.
        Button *rows[4][2] = {{menu->btnAuthProfile(), menu->btnSystemSetting()},
                              {menu->btnRecommend(), menu->btnSystemMessage()},
                              {menu->btnUpdatePassword(), menu->btnUpdateMobile()},
                              {menu->btnFeedback(), menu->btnGuide()}};
        qreal bottomAbove = 0;
        for (auto &row : rows) {
            const QRectF left = row[0]->geometry();
            const QRectF right = row[1]->geometry();
            // Columns are centred on the quarter points, 93.75 and 281.25 for a width of 375.
            // Widgets sit on whole pixels, hence the tolerances.
            EXPECT_NEAR(left.center().x(), c.width / 4, 0.6);
            EXPECT_NEAR(right.center().x(), c.width * 3 / 4, 0.6);
            EXPECT_NEAR(left.top(), bottomAbove + c.gap, 1.0);
            EXPECT_NEAR(right.center().y(), left.center().y(), 0.6);
            // Taken from the button as laid out and not from the expected values, so rounding
            // doesn't add up over the rows.
            bottomAbove = left.top() + left.height();
        }
    }
}

} // namespace
