/*
 * Exercises the login screen through its widgets: layout, input checks, the request it sends, what
 * it saves, and the ways it closes. The fixture opens it over the home screen with openLogin() and
 * counts in `continued` how often the action waiting for a login ran. Replies come from a sample
 * service, a canned reply or a login held back until the test releases it. Absences are checked
 * after the event loop has run a while longer, so that a stray request or callback has time to
 * appear.
 */
#include "LoginScreenTest.h"

#include "account/ForgetPwdOneVC.h"
#include "account/RegisterOneVC.h"
#include "orders/MainVC.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/NavigationBar.h"
#include "session/OMLoginInfo.h"
#include "support/ConsoleCapture.h"
#include "support/FakePushClient.h"
#include "support/FakeReachability.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"
#include "ui/Button.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <atomic>
#include <optional>

using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

// A login that waits at the service until the test lets it answer.
class HeldLogin {
public:
    // Replaces the service's login handler. The handler holds its own share of the flag, so it
    // stays valid even if it outlives this object.
    explicit HeldLogin(sandbox::StandIn &service)
    {
        service.handle(QStringLiteral("usr/login.shtml"), [&service, open = m_open](const RecordedRequest &) {
            // Blocks the service's thread in steps of 5 ms until the test releases it. The second
            // condition lets the service stop although release() was never called.
            while (!*open && service.sleepUnlessStopping(std::chrono::milliseconds(5))) {
            }
            return Reply::json(R"({"success":true,"token":"T-HELD","mobile":"13800138000"})");
        });
    }
    void release() { *m_open = true; }

private:
    // Atomic, because the test's thread sets it while a service thread reads it.
    std::shared_ptr<std::atomic<bool>> m_open = std::make_shared<std::atomic<bool>>(false);
};

// A click handed to the view itself, wherever the window would send it by then.
void clickDirectly(QWidget *view)
{
    const QPointF centre = QRectF(view->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, view->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, view->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        {});
    QCoreApplication::sendEvent(view, &release);
}

qreal centreY(const QWidget *view)
{
    // y() is relative to the parent, so two views compare if they share one. Halving as a real
    // number keeps the half pixel of odd heights, which QRect::center() would round off.
    return view->y() + view->height() / 2.0;
}

} // namespace

// Checks the screen as it first appears: its own navigation stack, its texts, and the geometry its
// constraints give on a 375-pixel-wide view.
TEST_F(LoginScreen, OpensInAStackOfItsOwnOverTheHomeScreenWithItsViewsLaidOut)
{
    ASSERT_TRUE(openLogin());
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(login->view()->objectName(), "LoginMainVC");
    EXPECT_TRUE(login->view()->isVisible());
    EXPECT_EQ(login->navigationController()->viewControllers().size(), 1u);
    EXPECT_EQ(login->navigationController()->navigationBar()->title(), "登录");
    ASSERT_TRUE(login->leftBarItem());
    EXPECT_EQ(login->leftBarItem()->view()->objectName(), "bt_back");   // also as the first screen

    auto *account = login->findChild<TextField *>("tfAccount");
    auto *password = login->findChild<TextField *>("tfPassword");
    auto *button = login->findChild<Button *>("btnLogin");
    auto *lbRegister = login->findChild<QLabel *>("lbRegister");
    auto *lbForget = login->findChild<QLabel *>("lbForget");
    QWidget *ivRegister = login->findChild<QWidget *>("ivRegister");
    QWidget *ivForget = login->findChild<QWidget *>("ivForget");
    ASSERT_TRUE(account && password && button && lbRegister && lbForget && ivRegister && ivForget);
    EXPECT_EQ(account->placeholderText(), "请输入您的手机号");
    EXPECT_EQ(account->keyboardType(), TextField::KeyboardType::PhonePad);
    EXPECT_EQ(password->placeholderText(), "请输入密码");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(button->title(), "登 录");
    EXPECT_EQ(button->titleColor(), QColor(255, 255, 255));
    EXPECT_EQ(lbRegister->text(), "新用户注册");
    EXPECT_EQ(lbForget->text(), "忘记密码?");

    // The constraints must be applied before any geometry is read.
    layoutIfNeeded(login->view());
    EXPECT_EQ(account->geometry(), QRect(10, 22, 355, 37));
    EXPECT_EQ(password->geometry(), QRect(10, 69, 355, 37));
    EXPECT_EQ(button->geometry(), QRect(10, 135, 355, 37));
    EXPECT_EQ(ivRegister->x(), 22);
    EXPECT_FALSE(ivRegister->size().isEmpty());
    // The button ends at 135 + 37 = 172, and the row of links is centred 25 below that.
    EXPECT_NEAR(centreY(ivRegister), 172 + 25, 0.5);
    EXPECT_EQ(lbRegister->x(), ivRegister->geometry().right() + 1 + 5);
    EXPECT_EQ(lbRegister->size(), lbRegister->sizeHint());
    // right() is the last pixel inside the label, so + 1 gives its outer edge: 27 pixels from the
    // right side of the view.
    EXPECT_EQ(lbForget->geometry().right() + 1, 375 - 27);
    EXPECT_EQ(ivForget->geometry().right() + 1, lbForget->x() - 5);
    for (QWidget *v : {static_cast<QWidget *>(lbRegister), static_cast<QWidget *>(lbForget), ivForget})
        EXPECT_NEAR(centreY(v), centreY(ivRegister), 0.5) << v->objectName().toStdString();
}

// The checks run in the order number missing, number malformed, password missing, and the first
// that fails is shown. Nothing is sent and the typed number stays.
TEST_F(LoginScreen, InputChecksStopAtTheFirstFailure)
{
    struct Case {
        QString mobile, password, shown;
    } cases[] = {
        {"", "", "请输入手机号"},
        {"", "123456", "请输入手机号"},
        {"1380013800", "", "请输入正确的手机号"},       // ten digits
        {"138001380001", "123456", "请输入正确的手机号"},  // twelve
        {"23800138000", "123456", "请输入正确的手机号"},
        {"13800138000", "", "请输入密码"},
    };
    ASSERT_TRUE(openLogin());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mobile.toStdString() + " / " + c.password.toStdString());
        // Clears the message of the previous case, so the error read below comes from this tap.
        ProgressOverlay::dismiss();
        logInAs(c.mobile, c.password);
        EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Error);
        EXPECT_EQ(ProgressOverlay::text(), c.shown);
        EXPECT_EQ(field("tfAccount")->text(), c.mobile);
    }
    // Gives a request sent by mistake time to reach the service before the requests are counted.
    spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_TRUE(loginRequests().empty());
    EXPECT_EQ(presentedLogin(), login);
}

// Follows one successful login to its end: the form, the saved name and password, the session, the
// push identifier, and the screen closing with the waiting action run once.
TEST_F(LoginScreen, SendsTheFormSavesTheLoginAndClosesOnce)
{
    // Set before the login, since the identifier is sent to the service as a consequence of it.
    push().setRegistrationID("RID-1");
    ASSERT_TRUE(openLogin());
    logInAs(kMobile, kPassword);
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Spinner);
    ASSERT_TRUE(waitUntil([this] { return continued > 0; }));
    settle();

    const auto requests = loginRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The form's fields go out in alphabetical order of their names.
    EXPECT_EQ(requests[0].body, "pwd=123456&type=1&usrName=13800138000");

    EXPECT_EQ(prefs().value("Username").toString(), kMobile);
    EXPECT_EQ(prefs().value("AutoLogin"), QVariant(true));
    EXPECT_FALSE(prefs().hasUnsyncedChanges());   // written through
    EXPECT_EQ(credentials().password(), kPassword);

    ASSERT_TRUE(UserAction::isLogin());
    const QString token = UserAction::currUser()->token;
    EXPECT_EQ(sample.mobileOfToken(token), kMobile);
    EXPECT_EQ(UserAction::currUser()->driver_name, "王师傅");
    // The push identifier goes up under the new session.
    ASSERT_TRUE(waitUntil([this] { return !sample.pushRegistrationOf(kMobile).isEmpty(); }));
    EXPECT_EQ(sample.pushRegistrationOf(kMobile), "RID-1");
    // Sent with the token this login returned, which shows that the session was in place before
    // the push request was made.
    EXPECT_EQ(service().requestsTo("usr/setEqNo.shtml").at(0).field("token"), token);

    EXPECT_TRUE(window()->presentedViewControllers().empty());
    EXPECT_EQ(window()->topViewController(), app->ncRoot());
    EXPECT_FALSE(ProgressOverlay::isShowing());
    // The count was above zero already; another 50 ms would reveal a second run.
    spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(console().contains("取消登录"));

    // The next time the login shows, it holds the saved login.
    UserAction::instance().setUserLoginInfo(nullptr);
    ASSERT_TRUE(openLogin());
    EXPECT_EQ(field("tfAccount")->text(), kMobile);
    EXPECT_EQ(field("tfPassword")->text(), kPassword);
}

// Whatever the service's objection, the screen stays with its input and nothing is stored. A reply
// without a message, or one that can't be parsed, gives an error with empty text.
TEST_F(LoginScreen, ARefusalShowsTheServicesWordAndKeepsTheScreen)
{
    struct Case {
        const char *name;
        std::optional<Reply> reply;   // none: the sample service, with a wrong password
        QString shown;
    } cases[] = {
        {"wrong password", std::nullopt, "用户名或密码错误"},
        {"refusal without msg", Reply::json(R"({"success":false,"code":3})"), ""},
        {"reply that is not JSON", Reply::json("<html>busy</html>"), ""},
    };
    ASSERT_TRUE(openLogin());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply)
            service().reply("usr/login.shtml", *c.reply);
        const size_t before = loginRequests().size();
        logInAs(kMobile, "654321");
        // The tap itself replaces an earlier error with the spinner, so this waits for the new
        // reply and not for the message of the case before.
        ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
        EXPECT_EQ(ProgressOverlay::text(), c.shown);
        EXPECT_EQ(loginRequests().size(), before + 1);
        EXPECT_EQ(field("tfAccount")->text(), kMobile);
        EXPECT_EQ(field("tfPassword")->text(), "654321");
    }
    settle();
    EXPECT_EQ(presentedLogin(), login);
    EXPECT_FALSE(UserAction::isLogin());
    EXPECT_TRUE(prefs().values().isEmpty());
    EXPECT_EQ(credentials().writes(), 0);
    EXPECT_EQ(continued, 0);
}

// Each failure is tried twice. The second attempt must be sent as well, which shows that a failed
// request leaves the button usable.
TEST_F(LoginScreen, RequestFailuresShowTheirMessageAndALaterTapSendsAgain)
{
    struct Case {
        const char *name;
        bool reachable;
        QString shown;
        size_t sent;   // login requests that reach the service per tap
    } cases[] = {
        {"no network", false, "当前网络不可用", 0},
        {"HTTP 500", true, "服务器异常,请重试", 1},
    };
    // The body alone would be a valid login; the status 500 must outweigh it.
    service().reply("usr/login.shtml", Reply::json(R"({"success":true,"token":"T-500"})", 500));
    ASSERT_TRUE(openLogin());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reachability().setReachable(c.reachable);
        // The count starts afresh for each case: without network it stays 0, with HTTP 500 it is 1
        // after the first tap and 2 after the second.
        service().clearRequests();
        for (int attempt = 1; attempt <= 2; ++attempt) {
            ProgressOverlay::dismiss();
            logInAs(kMobile, kPassword);
            ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
            EXPECT_EQ(ProgressOverlay::text(), c.shown);
            EXPECT_EQ(loginRequests().size(), c.sent * size_t(attempt));
        }
    }
    EXPECT_FALSE(UserAction::isLogin());
    EXPECT_TRUE(prefs().values().isEmpty());
    EXPECT_EQ(presentedLogin(), login);
    EXPECT_EQ(continued, 0);
}

// While a login is under way the button does nothing, so one login means one request and one
// continuation however often the driver taps.
TEST_F(LoginScreen, ASecondTapWhileTheLoginRunsSendsNothing)
{
    HeldLogin held(service());
    ASSERT_TRUE(openLogin());
    logInAs(kMobile, kPassword);
    // The service has the request and is holding it, so the two taps below surely fall within the
    // running login.
    ASSERT_TRUE(waitUntil([this] { return loginRequests().size() == 1; }));
    tap("btnLogin");
    tap("btnLogin");
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Spinner);

    held.release();
    ASSERT_TRUE(waitUntil([this] { return continued > 0; }));
    settle();
    spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(loginRequests().size(), 1u);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(window()->presentedViewControllers().empty());
}

// Leaving by back writes the cancel block's note once. The waiting action does not run, and the
// typed number is not stored.
TEST_F(LoginScreen, BackRunsOnlyTheCancelBlock)
{
    ASSERT_TRUE(openLogin());
    type("tfAccount", kMobile);
    tap(login->leftBarItem()->view());
    settle();
    EXPECT_TRUE(window()->presentedViewControllers().empty());
    EXPECT_EQ(window()->topViewController(), app->ncRoot());
    EXPECT_EQ(console().notes().count("取消登录"), 1);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(prefs().values().isEmpty());
}

// Leaving does not undo a login already sent: the reply still logs the driver in, but the action
// that waited for the screen must no longer run.
TEST_F(LoginScreen, BackWhileTheLoginRunsNeverContinues)
{
    HeldLogin held(service());
    ASSERT_TRUE(openLogin());
    logInAs(kMobile, kPassword);
    ASSERT_TRUE(waitUntil([this] { return loginRequests().size() == 1; }));
    tap(login->leftBarItem()->view());
    settle();
    EXPECT_TRUE(window()->presentedViewControllers().empty());

    held.release();
    // Waits until the reply has been handled; before that, an unchanged `continued` would prove
    // nothing.
    ASSERT_TRUE(waitUntil([] { return UserAction::isLogin(); }));   // the service did log him in
    spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(console().notes().count("取消登录"), 1);
}

// Pushed instead of presented, the screen must remove itself from the home stack, both after a
// login and by back. It is created directly here, with its own succeedBlock instead of the
// fixture's counter.
TEST_F(LoginScreen, PushedOntoTheHomeStackItClosesByPopping)
{
    struct Case {
        const char *name;
        bool logsIn;
    } cases[] = {{"back", false}, {"login", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case or an earlier test step may have left a session; each case starts
        // logged out.
        UserAction::instance().setUserLoginInfo(nullptr);
        login = std::make_shared<LoginMainVC>();
        int runs = 0;
        login->succeedBlock = [&runs] { ++runs; };
        app->ncRoot()->pushViewController(login, true);
        settle();
        ASSERT_EQ(app->ncRoot()->topViewController(), login);
        if (c.logsIn)
            logInAs(kMobile, kPassword);
        else
            tap(login->leftBarItem()->view());
        ASSERT_TRUE(waitUntil([this] { return app->ncRoot()->viewControllers().size() == 1; }));
        settle();
        EXPECT_TRUE(std::dynamic_pointer_cast<MainVC>(app->ncRoot()->topViewController()));
        EXPECT_TRUE(window()->presentedViewControllers().empty());
        EXPECT_EQ(UserAction::isLogin(), c.logsIn);
        EXPECT_EQ(runs, c.logsIn ? 1 : 0);
    }
}

// Typed text is replaced by the saved login when the driver returns from either screen, so the
// fields are refilled each time the login screen appears and not just when it is made.
TEST_F(LoginScreen, TheLinksPushRegistrationAndResetAndTheReturnRefillsTheFields)
{
    prefs().setValue("Username", "13900139000");
    credentials().setPassword("saved-pw");
    ASSERT_TRUE(openLogin());
    const auto stack = login->navigationController().get();

    struct Case {
        const char *link;
        QString className, title;
    } cases[] = {
        {"lbRegister", "RegisterOneVC", "司机注册"},
        {"lbForget", "ForgetPwdOneVC", "验证手机"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        // Values unlike the saved ones, so that the return shows whether the fields were really
        // refilled.
        type("tfAccount", "13700137000");
        type("tfPassword", "typed");
        tap(c.link);
        settle();
        ASSERT_EQ(stack->viewControllers().size(), 2u);
        const auto next = stack->topViewController();
        EXPECT_EQ(next->view()->objectName(), c.className);
        EXPECT_EQ(stack->navigationBar()->title(), c.title);

        tap(next->leftBarItem()->view());
        settle();
        EXPECT_EQ(stack->topViewController(), login);
        EXPECT_EQ(field("tfAccount")->text(), "13900139000");
        EXPECT_EQ(field("tfPassword")->text(), "saved-pw");
    }
    // The pictures beside the links do not react.
    tap("ivRegister");
    tap("ivForget");
    settle();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

// Two taps before the event loop turns must not stack the same screen twice: the login plus one
// screen makes 2.
TEST_F(LoginScreen, ADoubleTapOnALinkPushesOneScreen)
{
    ASSERT_TRUE(openLogin());
    const auto stack = login->navigationController().get();
    struct Case {
        const char *link;
        QString className;
    } cases[] = {
        {"lbRegister", "RegisterOneVC"},
        {"lbForget", "ForgetPwdOneVC"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        // Both taps reach the link before the first one's push has run.
        auto *label = login->findChild<QLabel *>(QString::fromLatin1(c.link));
        ASSERT_TRUE(label);
        clickDirectly(label);
        clickDirectly(label);
        settle();
        ASSERT_EQ(stack->viewControllers().size(), 2u);
        EXPECT_EQ(stack->topViewController()->view()->objectName(), c.className);
        // Returns to the login without an animation, so the next link starts from a stack of one.
        stack->popToRootViewControllerAnimated(false);
        settle();
        ASSERT_EQ(stack->topViewController(), login);
    }
}

// A saved password without a number is not filled in; a saved number without a password is.
TEST_F(LoginScreen, PrefillNeedsASavedMobileNumber)
{
    struct Case {
        QString savedMobile, savedPassword;
        QString account, password;
    } cases[] = {
        {"", "saved-pw", "", ""},
        {"13900139000", "", "13900139000", ""},
        {"13900139000", "saved-pw", "13900139000", "saved-pw"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.savedMobile + " / " + c.savedPassword).toStdString());
        // Stored before the screen opens, since it reads them when it appears. Closing it at the
        // end of the case makes the next one read them anew.
        prefs().setValue("Username", c.savedMobile);
        credentials().setPassword(c.savedPassword);
        ASSERT_TRUE(openLogin());
        EXPECT_EQ(field("tfAccount")->text(), c.account);
        EXPECT_EQ(field("tfPassword")->text(), c.password);
        tap(login->leftBarItem()->view());
        settle();
        ASSERT_FALSE(presentedLogin());
    }
}

// With a session present the action runs inside the call itself, before the event loop turns, and
// no screen is presented or pushed.
TEST_F(LoginScreen, TheCheckWithADriverLoggedInContinuesAtOnceAndShowsNothing)
{
    logIn();
    UserAction::loginIfNeedWhenSucceed([this] { ++continued; });
    EXPECT_EQ(continued, 1);
    settle();
    EXPECT_TRUE(window()->presentedViewControllers().empty());
    EXPECT_EQ(window()->topViewController(), app->ncRoot());
    EXPECT_EQ(app->ncRoot()->viewControllers().size(), 1u);
}

// Reading the password may take a while, so the number appears first and the password is filled in
// by a callback. That callback must cope with a screen that has gone meanwhile.
TEST_F(LoginScreen, ThePasswordIsRefilledOnceTheSecretStoresReadHasEnded)
{
    prefs().setValue("Username", "13900139000");
    credentials().setPassword("saved-pw");
    credentials().holdLoading();    // the secret store has not answered yet

    // The screen shows at once; the password follows the read.
    ASSERT_TRUE(openLogin());
    EXPECT_TRUE(login->view()->isVisible());
    EXPECT_EQ(field("tfAccount")->text(), "13900139000");
    EXPECT_EQ(field("tfPassword")->text(), "");
    credentials().endLoading();
    // Filled in within endLoading(), without a wait.
    EXPECT_EQ(field("tfPassword")->text(), "saved-pw");

    // A screen gone before the read ends is left alone.
    credentials().holdLoading();
    tap(login->leftBarItem()->view());
    settle();
    ASSERT_FALSE(presentedLogin());
    // The first screen has nothing waiting, so the one counted below belongs to the screen opened
    // next.
    ASSERT_EQ(credentials().waiting(), 0u);
    ASSERT_TRUE(openLogin());
    ASSERT_EQ(credentials().waiting(), 1u);
    tap(login->leftBarItem()->view());
    settle();
    const std::weak_ptr<LoginMainVC> gone = login;
    // Drops the test's own reference. The weak pointer then proves that nothing else, the waiting
    // callback included, keeps the screen alive.
    login.reset();
    ASSERT_TRUE(gone.expired());
    // Runs the callback with its screen destroyed; the test passes if that touches nothing.
    credentials().endLoading();
}

// Splits a tap in two: the press while the screen lives, the release after it was destroyed but
// before its label is. The tap's handler must then do nothing.
TEST_F(LoginScreen, ATapOnALinkThatEndsAfterTheScreenHasGoneDoesNothing)
{
    for (const char *link : {"lbRegister", "lbForget"}) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(openLogin());
        // Watches the label, which outlives the screen for a moment and is needed for the second
        // half of the tap.
        const QPointer<QLabel> label = login->findChild<QLabel *>(QString::fromLatin1(link));
        ASSERT_TRUE(label);
        const QPointF centre = QRectF(label->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, label->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, {});
        QCoreApplication::sendEvent(label, &press);

        // The driver leaves by back meanwhile; the screen goes, its views a moment later.
        tap(login->leftBarItem()->view());
        settle();
        {
            const std::weak_ptr<LoginMainVC> gone = login;   // would keep the screen's memory while it lives
            login.reset();
            ASSERT_TRUE(gone.expired());
        }
        ASSERT_TRUE(label) << "the views go after the screen";

        QMouseEvent release(QEvent::MouseButtonRelease, centre, label->mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, {});
        QCoreApplication::sendEvent(label, &release);
        // The label goes as well once the event loop runs on, so the screen's views do not linger.
        EXPECT_TRUE(waitUntil([&] { return label.isNull(); }));
        EXPECT_TRUE(window()->presentedViewControllers().empty());
    }
}
