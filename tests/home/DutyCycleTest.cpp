/*
 * Follows the driver from the launch through the silent login, going on and off duty and logging
 * out, and also checks the layout and the idle timer. What is saved and scripted before launch()
 * decides the path: the login's reply gives token and seats, and the flag in the driver info says
 * whether duty is restored. isCenterOn holds the duty state and updateButtonUI() brings the
 * buttons in line with it, so a test that sets the state by hand calls both. The map answers on
 * the manual clock, so a test that needs its answer advances that clock.
 */
#include "HomeScreenTest.h"

#include "driver_centre/DriverSetVC.h"
#include "driver_centre/MenuVC.h"
#include "platform/ui/BarButtonItem.h"
#include "session/OMLoginInfo.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace vantro;
using namespace vantro::test;
using sandbox::Reply;

namespace {

// The token and the seats turn up again in the requests that follow the login: "token=T-AUTO" and
// "seats=4" are expected there.
const char *kLogin = R"({"success":true,"token":"T-AUTO","mobile":"13800138000","seats":4})";

} // namespace

TEST_F(HomeScreen, LaysOutTheBannerListAndButtonsAndShowsTheOffDutyDisplay)
{
    launch();
    EXPECT_EQ(home->view()->objectName(), "MainVC");
    EXPECT_EQ(home->title(), "");
    ASSERT_TRUE(home->leftBarItem() && home->rightBarItem());
    EXPECT_EQ(home->leftBarItem()->view()->objectName(), "bt_me");
    EXPECT_EQ(home->rightBarItem()->view()->objectName(), "bt_set");

    const int width = home->view()->width();
    const int height = home->view()->height();
    // The banner's height follows from the width: a view 375 wide gives 198.05, rounded to 198.
    EXPECT_EQ(home->ivAd()->geometry(), QRect(0, 0, width, qRound(width * 0.528125)));
    // The table fills what is left between the banner and the lowest 120 of the view, which are
    // kept for the line and the buttons.
    EXPECT_EQ(home->tableView()->geometry(), QRect(0, home->ivAd()->height(), width, height - 120 - home->ivAd()->height()));
    // QRect::bottom() is the last row inside the rectangle, so the first one below it is one more.
    // The same holds for right() further down.
    EXPECT_EQ(home->vLine()->y(), home->tableView()->geometry().bottom() + 1);
    const qreal buttonsY = home->vLine()->y() + 0.5 + 60;
    for (QWidget *button : {static_cast<QWidget *>(home->ivLeft()), static_cast<QWidget *>(home->ivCenter()),
                            static_cast<QWidget *>(home->ivRight())})
        EXPECT_NEAR(button->y() + button->height() / 2.0, buttonsY, 1.0) << button->objectName().toStdString();
    EXPECT_EQ(home->ivLeft()->x(), 30);
    EXPECT_EQ(home->ivRight()->geometry().right() + 1, width - 30);
    EXPECT_NEAR(home->ivCenter()->x() + home->ivCenter()->width() / 2.0, width / 2.0, 1.0);

    EXPECT_FALSE(home->ivLeft()->isVisible());
    EXPECT_FALSE(home->ivRight()->isVisible());
    EXPECT_FALSE(home->ivCenter()->isAnimating());
    EXPECT_FALSE(home->isCenterOn);
}

// Flag 1 in the driver info leaves the driver off duty, while the test with flag 0 ends on duty.
TEST_F(HomeScreen, TheSilentLoginSendsTheSavedLoginThenLoadsRestoresAndUploads)
{
    saveLogin();
    push().setRegistrationID("RID-1");
    service().reply("usr/autologin.shtml", Reply::json(kLogin));
    service().reply("dri/getDriInfo.shtml", Reply::json(R"({"success":true,"flag":1})"));
    service().reply("usr/setEqNo.shtml", Reply::success());
    launch();
    // Sent in one turn, they may reach the service in any order.
    ASSERT_TRUE(waitForRequests("usr/setEqNo.shtml", 1));
    ASSERT_TRUE(waitForRequests("dri/getDriInfo.shtml", 1));
    ASSERT_TRUE(waitForRequests("dri/unComplete.shtml", 1));
    const auto sent = service().requestsTo("usr/autologin.shtml");
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so the order of the fields counts as well as their values.
    EXPECT_EQ(sent[0].body, "pwd=123456&type=1&usrName=13800138000");
    EXPECT_TRUE(UserAction::isLogin());
    // The last list request is the one looked at, because it must carry the token that the login
    // has just brought.
    EXPECT_EQ(service().requestsTo("dri/unComplete.shtml").back().field("token"), "T-AUTO");
    EXPECT_EQ(service().requestsTo("dri/getDriInfo.shtml")[0].field("token"), "T-AUTO");
    EXPECT_FALSE(home->isCenterOn);
}

// The number, the password and the flag are all needed. Each case takes away one of them and keeps
// the other two.
TEST_F(HomeScreen, WithoutAWholeSavedLoginNothingIsSent)
{
    struct Case {
        const char *name;
        QString mobile, password;
        bool autoLogin;
    } cases[] = {
        {"flag off", "13800138000", "123456", false},
        {"no number", "", "123456", true},
        {"no password", "13800138000", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        saveLogin(c.mobile, c.password, c.autoLogin);
        launch();
        // Gives a login request the time to appear before its absence is checked.
        spinEventLoop(std::chrono::milliseconds(50));
        EXPECT_EQ(requests("usr/autologin.shtml"), 0u);
        EXPECT_FALSE(UserAction::isLogin());
        EXPECT_FALSE(home->ivLeft()->isVisible());
        // The next case needs a launch of its own, since the saved login is read when the program
        // starts.
        closeApp();
    }
}

TEST_F(HomeScreen, ASilentLoginRefusedShowsItsWordAndKeepsTheSavedLogin)
{
    saveLogin();
    // The banner's reply closes the overlay: the refusal is answered once that has happened.
    auto bannerDone = std::make_shared<std::atomic<bool>>(false);
    // The handler holds its reply back until the test sets the flag. It has to run beside the
    // test's own loop for that, hence the atomic, and the shared pointer keeps the flag alive for
    // as long as the handler does. When the service stops, sleepUnlessStopping() returns false and
    // ends the wait.
    service().handle("usr/autologin.shtml", [this, bannerDone](const sandbox::RecordedRequest &) {
        while (!*bannerDone && service().sleepUnlessStopping(std::chrono::milliseconds(5))) {
        }
        return Reply::json(R"({"success":false,"msg":"密码已修改"})");
    });
    launch();
    // Both conditions are needed: the overlay may also be hidden before the banner has been asked
    // for, and the error must not be closed by the banner's reply.
    ASSERT_TRUE(waitUntil([this] {
        return requests("sys/getAd.shtml") == 1 && ProgressOverlay::mode() == ProgressOverlay::Mode::Hidden;
    }));
    *bannerDone = true;
    ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
    EXPECT_EQ(ProgressOverlay::text(), "密码已修改");
    EXPECT_FALSE(UserAction::isLogin());
    // A refusal leaves number and password as they were, so the next launch can try again.
    EXPECT_EQ(prefs().value("Username").toString(), "13800138000");
    EXPECT_EQ(credentials().password(), "123456");
}

TEST_F(HomeScreen, ARestoreOnDutyAnnouncesThePositionAndSeatsThenReportsOnce)
{
    saveLogin();
    service().reply("usr/autologin.shtml", Reply::json(kLogin));
    // Flag 0 is the on-duty answer. It alone sets off the announcement and the position report, as
    // nobody taps a button here.
    service().reply("dri/getDriInfo.shtml", Reply::json(R"({"success":true,"flag":0})"));
    service().reply("dri/find.shtml", Reply::success());
    service().reply("dri/repLoc.shtml", Reply::success());
    service().reply("usr/setEqNo.shtml", Reply::success());
    launch();
    // The on-duty display shows at once, before the announcement's reply.
    ASSERT_TRUE(waitUntil([this] { return home->isCenterOn; }));
    EXPECT_TRUE(home->ivCenter()->isAnimating());
    EXPECT_TRUE(home->ivLeft()->isVisible());
    // The map answers the position on the platform clock's next turn.
    ASSERT_TRUE(waitUntil([this] {
        clock().advance(0);
        return requests("dri/repLoc.shtml") >= 1;
    }));
    const auto find = service().requestsTo("dri/find.shtml");
    ASSERT_EQ(find.size(), 1u);
    // The seats come from the login's reply, and x and y from the position that the fake map
    // gives.
    EXPECT_EQ(find[0].body, "radio=5000&seats=4&token=T-AUTO&x=34.7466&y=113.6253");
    ASSERT_TRUE(LocationManager::instance().userLocation());
    // The first report has been seen already; these 50 ms are there for a second one, which must
    // not follow.
    spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_EQ(requests("dri/repLoc.shtml"), 1u);
    // Twelve pictures in 1.2 seconds show each one for a tenth of a second.
    EXPECT_EQ(home->ivCenter()->animationImages().size(), 12);
    EXPECT_DOUBLE_EQ(home->ivCenter()->animationDuration(), 1.2);
}

TEST_F(HomeScreen, GoingOnDutyNeedsALoginAndAPosition)
{
    launch();
    tap(home->ivCenter());
    // The call goes round the button and comes before settle(), while the login screen is still
    // being pushed. The stack must hold just home and one login screen.
    home->onClickChuChe();      // a second tap before the push has ended opens nothing more
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginMainVC>(top()));
    EXPECT_EQ(delegate->ncRoot()->viewControllers().size(), 2u);
    delegate->ncRoot()->popViewControllerAnimated(false);
    settle();

    logIn();
    // An empty position makes the map's answer a failure. The answer still needs the clock to be
    // advanced, and nothing may be announced after it.
    map->setPosition(std::nullopt);
    tap(home->ivCenter());
    clock().advance(0);
    ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
    EXPECT_EQ(ProgressOverlay::text(), "定位失败,请重试");
    EXPECT_EQ(requests("dri/find.shtml"), 0u);
    EXPECT_FALSE(home->isCenterOn);
}

TEST_F(HomeScreen, GoingOffDutyIsRefusedWhileABookingIsOpen)
{
    launch();
    logIn();
    home->isCenterOn = true;
    // Shows ivRight, the button tapped below, which is hidden while off duty.
    home->updateButtonUI();
    // Here the list has count 1 and no data, so a guard that looked at the number of rows would
    // let the driver go.
    loadRows(rows({}, 1));   // a count without rows still guards

    tap(home->ivRight());
    EXPECT_EQ(boxText(), "当前还有未完成的订单,不可以收车");
    spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_EQ(requests("dri/stop.shtml"), 0u);
    EXPECT_TRUE(home->isCenterOn);
    QTAlertViewUtil::instance().dismiss();

    // With the bookings done it is sent, and the off-duty display follows.
    service().reply("dri/stop.shtml", Reply::success());
    // Only the count differs from the reply before, 0 instead of 1, and that is enough to let the
    // request through.
    loadRows(rows({}, 0));
    tap(home->ivRight());
    ASSERT_TRUE(waitUntil([this] { return !home->isCenterOn; }));
    EXPECT_EQ(service().requestsTo("dri/stop.shtml").at(0).body, "token=T-SESSION");
    EXPECT_FALSE(home->ivRight()->isVisible());
    EXPECT_FALSE(ProgressOverlay::isShowing());
}

TEST_F(HomeScreen, LogoutFromTheDriverSettingsPopsShowsOffDutyAndKeepsTheRows)
{
    launch();
    logIn();
    home->isCenterOn = true;
    home->updateButtonUI();
    loadRows(rows({row("B1")}));
    tap(home->rightBarItem()->view());
    settle();
    auto settings = std::dynamic_pointer_cast<DriverSetVC>(top());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title(), "司机设置");
    auto *logout = settings->findChild<Button *>("btnLogout");
    ASSERT_TRUE(logout);
    EXPECT_EQ(logout->title(), "退出登录");
    // Waited for so that this request is already part of the number taken next. If it came later,
    // the last check would blame the logout for it.
    ASSERT_TRUE(waitForRequests("sys/getAd.shtml", 2));   // the settings' own banner
    const size_t sent = service().requestCount();

    tap(logout);
    settle();
    EXPECT_EQ(top(), home);
    EXPECT_FALSE(UserAction::isLogin());
    EXPECT_FALSE(home->isCenterOn);
    EXPECT_FALSE(home->ivLeft()->isVisible());
    EXPECT_FALSE(home->ivCenter()->isAnimating());
    // Unlike stopWork(), the logout changes the duty display but leaves the loaded rows in the
    // table.
    EXPECT_EQ(home->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(size_t(service().requestCount()), sent);   // the reappearance reloads nothing logged out
}

TEST_F(HomeScreen, TheBarButtonsOpenOneScreenForADoubleTap)
{
    struct Case {
        const char *name;
        bool right;
        QString title;
    } cases[] = {{"left", false, "个人中心"}, {"right", true, "司机设置"}};
    launch();
    logIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tap((c.right ? home->rightBarItem() : home->leftBarItem())->view());
        // The second tap of a double tap, before the first one's push has run.
        c.right ? home->showScanVC() : home->showProfileMenu();
        settle();
        // One screen above home is expected. With two pushes the stack would hold three.
        ASSERT_EQ(delegate->ncRoot()->viewControllers().size(), 2u);
        EXPECT_EQ(top()->title(), c.title);
        delegate->ncRoot()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(HomeScreen, TheScreenStaysLitOnlyWhileItIsShown)
{
    launch();
    EXPECT_TRUE(appState->isIdleTimerDisabled());
    // Any other screen on top will do: the idle timer must be allowed again once home is covered,
    // and held off again when it returns.
    delegate->ncRoot()->pushViewController(std::make_shared<MenuVC>(), false);
    settle();
    EXPECT_FALSE(appState->isIdleTimerDisabled());
    delegate->ncRoot()->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(appState->isIdleTimerDisabled());
}
