/*
 * Drives the two password-reset screens by typing and clicking, then compares the recorded request
 * bodies, the messages, the countdown and the saved login with what is expected. The fixture logs
 * the session out and scripts success for the three paths; a test scripts a path again before the
 * tap that is to be refused. openSecond() goes through the first screen, so the app itself carries
 * the number and code over, and reset() makes one submission and waits for its end. The countdown,
 * alert and overlay are reached without a screen, so their state outlives a step until a test
 * clears it.
 */
#include "AccountScreensTest.h"

#include "account/ForgetPwdOneVC.h"
#include "account/ForgetPwdTwoVC.h"
#include "session/UserAction.h"
#include "support/FakeReachability.h"
#include "support/LogFileReader.h"
#include "ui/ResendUtil.h"
#include "ui/TextField.h"

using namespace vantro;
using namespace vantro::test;
using sandbox::Reply;

namespace {

// A path is the key both for script(), which sets its answer, and for sent(), which lists the
// requests recorded for it.
const QString kSend = QStringLiteral("cli/sendSms.shtml");
const QString kCheck = QStringLiteral("usr/validateSmsCode.shtml");
const QString kReset = QStringLiteral("usr/resetPwd.shtml");

// The reset's screens over a first screen, as the login screen's link pushes them,
// with nobody logged in.
class PasswordReset : public AccountScreensTest {
protected:
    void SetUp() override
    {
        AccountScreensTest::SetUp();
        // Has to follow the base SetUp, which leaves a session logged in; in the other order the
        // requests would carry a token and the exact body comparisons would fail.
        UserAction::instance().setUserLoginInfo(nullptr);
        script(kSend, Reply::success());
        script(kCheck, Reply::success());
        script(kReset, Reply::success());
    }

    // Needs the check path to answer success and adds one request to it per call. The first screen
    // does not test the number on the way, so a row may carry an empty or a ten-digit one to the
    // second screen.
    std::shared_ptr<ForgetPwdTwoVC> openSecond(const QString &mobile, const QString &code = QStringLiteral("482913"))
    {
        first = push<ForgetPwdOneVC>();
        first->tfMobile()->setText(mobile);
        first->tfSmsCode()->setText(code);
        clickOn(first->btnNext());
        // EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer. When the wait fails the cast below gives null, which
        // the callers test for.
        EXPECT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<ForgetPwdTwoVC>(top()) != nullptr; }));
        settle();
        return std::dynamic_pointer_cast<ForgetPwdTwoVC>(top());
    }

    // sentAfter is the test's running total of reset requests, not the number this call sends. A
    // failed ASSERT leaves this helper alone, so the callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void reset(ForgetPwdTwoVC &screen, const QString &pwd, const QString &pwdC, size_t sentAfter)
    {
        screen.tfPwd()->setText(pwd);
        screen.tfPwdC()->setText(pwdC);
        clickOn(screen.btnDone());
        // Both conditions are needed: a request is recorded on arrival, while the screen is still
        // waiting for its answer.
        ASSERT_TRUE(waitUntil([&] { return sent(kReset).size() == sentAfter && !screen.isResetting(); }));
        settle();
    }

    // Set by openSecond(), null before; lets a test recognise the screen that a pop uncovers.
    std::shared_ptr<ForgetPwdOneVC> first;
};

} // namespace

TEST_F(PasswordReset, TheCodeIsAskedForAWellFormedNumberAndTheCountdownStartsAtTheTap)
{
    const auto screen = push<ForgetPwdOneVC>();
    EXPECT_EQ(screen->title(), "验证手机");
    EXPECT_TRUE(screen->tfSmsCode()->isSecureTextEntry());
    EXPECT_EQ(screen->lbCount()->text(), "60秒后重新发送");
    // The two malformed numbers fail for different reasons: 23800138000 has eleven digits but
    // begins with 2, 1380013800 begins with 1 but has ten.
    struct Case {
        QString mobile;
        const char *error;
    } cases[] = {{"", "请输入手机号"}, {"23800138000", "请输入有效的手机号"}, {"1380013800", "请输入有效的手机号"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mobile.toStdString());
        screen->tfMobile()->setText(c.mobile);
        clickOn(screen->btnResend());
        EXPECT_EQ(overlayError(), c.error);
    }
    // Has to be looked at before the first good number is tapped, after which a sent request and a
    // running countdown are expected.
    EXPECT_TRUE(sent(kSend).empty());
    EXPECT_FALSE(ResendUtil::instance().isCounting());

    // Raised before the tap, so the answer cannot arrive yet and the hidden button and new text
    // below can come from the tap alone.
    held = true;
    screen->tfMobile()->setText("13800138000");
    clickOn(screen->btnResend());
    EXPECT_FALSE(screen->btnResend()->isVisible()) << "hidden before the reply";
    EXPECT_EQ(screen->lbCount()->text(), "60秒后重发");
    held = false;
    ASSERT_TRUE(waitUntil([&] { return sent(kSend).size() == 1 && !screen->isSendingCode(); }));
    EXPECT_EQ(sent(kSend).back().body, "mobile=13800138000&type=1") << "no session, no token";
    EXPECT_EQ(alertText(), "验证码发送成功");
    EXPECT_EQ(ResendUtil::instance().secondsLeft(), 60);
}

// The countdown belongs to the tap and not to its result. The first screen of the mobile change
// works the other way round: there a refusal leaves the button visible.
TEST_F(PasswordReset, ARefusedOrUnsentCodeKeepsTheCountdownRunning)
{
    const auto screen = push<ForgetPwdOneVC>();
    screen->tfMobile()->setText("13800138000");
    script(kSend, refused("发送太频繁"));
    clickOn(screen->btnResend());
    ASSERT_TRUE(waitUntil([&] { return sent(kSend).size() == 1 && !screen->isSendingCode(); }));
    EXPECT_EQ(alertText(), "发送太频繁");
    EXPECT_FALSE(screen->btnResend()->isVisible());
    EXPECT_TRUE(ResendUtil::instance().isCounting());

    // The refused tap left the countdown running and the button hidden, so it is stopped here to
    // make the button tappable again.
    ResendUtil::instance().stop();
    QTAlertViewUtil::instance().dismiss();
    reachability().setReachable(false);
    clickOn(screen->btnResend());
    EXPECT_EQ(overlayError(), "当前网络不可用");
    EXPECT_FALSE(screen->btnResend()->isVisible());
    EXPECT_TRUE(screen->lbCount()->isVisible());
    EXPECT_EQ(ResendUtil::instance().secondsLeft(), 60);
    // Still the one of the first half: the offline tap started a countdown but sent nothing.
    EXPECT_EQ(sent(kSend).size(), 1u);
}

TEST_F(PasswordReset, TheCheckNeedsOnlyACodeAndCarriesBothTexts)
{
    const auto screen = push<ForgetPwdOneVC>();
    clickOn(screen->btnNext());
    EXPECT_EQ(overlayError(), "请输入验证码");

    // The service's text differs from the one expected below, which shows that the screen puts its
    // own message in place of the service's. No number has been typed at this point, and the check
    // is sent all the same.
    script(kCheck, refused("验证码错误"));
    screen->tfSmsCode()->setText("000000");
    clickOn(screen->btnNext());
    ASSERT_TRUE(waitUntil([&] { return sent(kCheck).size() == 1 && !screen->isChecking(); }));
    EXPECT_EQ(alertText(), "无效验证码");
    EXPECT_EQ(top(), screen);
    QTAlertViewUtil::instance().dismiss();

    // Without the new script the next check would be refused too and the second screen would never
    // come.
    script(kCheck, Reply::success());
    screen->tfMobile()->setText("13800138001");
    screen->tfSmsCode()->setText("482913");
    clickOn(screen->btnNext());
    ASSERT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<ForgetPwdTwoVC>(top()) != nullptr; }));
    EXPECT_EQ(sent(kCheck).back().body, "code=482913&mobile=13800138001");
    const auto second = std::dynamic_pointer_cast<ForgetPwdTwoVC>(top());
    EXPECT_EQ(second->title(), "设置密码");
    EXPECT_EQ(second->mobile(), "13800138001");
    EXPECT_EQ(second->smsCode(), "482913");
}

TEST_F(PasswordReset, TheNewPasswordsChecksRunInOrder)
{
    script(kReset, refused("验证码错误"));   // a sent one leaves the screen as it is
    // A row expects the message of the first check that fails, so with both fields empty the
    // password is asked for and not the confirmation. Two passwords that differ get the length
    // message: Abcdef and abcdef both have six characters and still end in 请输入6-16位密码.
    struct Case {
        const char *name;
        QString mobile, pwd, pwdC;
        const char *error;   // nullptr: sent
    } cases[] = {
        {"both empty", "13800138000", "", "", "请输入密码"},
        {"no confirmation", "13800138000", "abcdef", "", "请输入确认密码"},
        {"no password", "13800138000", "", "abcdef", "请输入密码"},
        {"5 characters", "13800138000", "abcde", "abcde", "请输入6-16位密码"},
        {"17 characters", "13800138000", QString(17, 'a'), QString(17, 'a'), "请输入6-16位密码"},
        {"letter case differs", "13800138000", "Abcdef", "abcdef", "请输入6-16位密码"},
        {"an empty carried number", "", "abcdef", "abcdef", "您输入的手机号码不正确,请重新输入"},
        {"ten digits carried", "1380013800", "abcdef", "abcdef", "您输入的手机号码不正确,请重新输入"},
        {"2 and ten digits carried", "23800138000", "abcdef", "abcdef", "您输入的手机号码不正确,请重新输入"},
        {"6 characters", "13800138000", "abcdef", "abcdef", nullptr},
        {"16 characters", "13800138000", QString(16, 'a'), QString(16, 'a'), nullptr},
    };
    size_t sends = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A row that was sent leaves its alert up, and each row leaves the second screen on top;
        // both go before the next one starts.
        QTAlertViewUtil::instance().dismiss();
        nav->popToRootViewControllerAnimated(false);
        settle();
        const auto screen = openSecond(c.mobile);
        ASSERT_TRUE(screen);
        // An overlay left from the way here would otherwise be what overlayError() reads.
        ProgressOverlay::dismiss();
        if (c.error) {
            screen->tfPwd()->setText(c.pwd);
            screen->tfPwdC()->setText(c.pwdC);
            clickOn(screen->btnDone());
            EXPECT_EQ(overlayError(), c.error);
            continue;
        }
        // The total grows just in rows that send: 1 for the six-character row, 2 for the
        // sixteen-character one.
        ASSERT_NO_FATAL_FAILURE(reset(*screen, c.pwd, c.pwdC, ++sends));
        EXPECT_EQ(alertText(), "验证码错误");
        EXPECT_EQ(top(), screen);
    }
    // A rejected row that had sent its request anyway would lift the count above 2.
    EXPECT_EQ(sent(kReset).size(), sends);
}

TEST_F(PasswordReset, AnAcceptedResetGoesToTheFirstScreenAndTheSavedPasswordOfThatNumberFollows)
{
    // The saved password is replaced if the saved number is the one being reset: with 13800138001
    // saved, 123456 stays. An empty saved password stays empty even though the number matches.
    struct Case {
        const char *name;
        QString savedMobile, savedPassword, expected;
    } cases[] = {
        {"saved for this number", "13800138000", "123456", "n3wpass"},
        {"saved for another number", "13800138001", "123456", "123456"},
        {"none saved", "13800138000", "", ""},
    };
    size_t sends = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each row, since an accepted reset may have changed the saved password.
        prefs().setValue("Username", c.savedMobile);
        credentials().setPassword(c.savedPassword);
        const auto screen = openSecond("13800138000", "482913");
        ASSERT_TRUE(screen);
        ASSERT_NO_FATAL_FAILURE(reset(*screen, "n3wpass", "n3wpass", ++sends));
        // The new password goes twice, as npwd and as pwd, next to the code and number carried
        // from the first screen.
        EXPECT_EQ(sent(kReset).back().body, "code=482913&mobile=13800138000&npwd=n3wpass&pwd=n3wpass&type=1");
        EXPECT_EQ(alertText(), "密码更新成功");
        EXPECT_EQ(credentials().password(), c.expected);
        EXPECT_EQ(prefs().value("Username").toString(), c.savedMobile);
        tapAlertDone();
        settle();
        EXPECT_EQ(top(), home);
    }
    EXPECT_FALSE(LogFileReader::contains("n3wpass")) << "the password stays out of the log";
    EXPECT_FALSE(LogFileReader::contains("482913")) << "so does the code";
    // Gives the two checks above their weight: an empty log would pass them as well.
    EXPECT_TRUE(LogFileReader::contains("usr/resetPwd.shtml"));
}

TEST_F(PasswordReset, ARefusedResetShowsTheServicesMessageAndALateOneMovesNoScreen)
{
    auto screen = openSecond("13800138000");
    ASSERT_TRUE(screen);
    script(kReset, refused("验证码已过期"));
    ASSERT_NO_FATAL_FAILURE(reset(*screen, "abcdef", "abcdef", 1));
    EXPECT_EQ(alertText(), "验证码已过期");
    EXPECT_EQ(credentials().password(), "123456");
    QTAlertViewUtil::instance().dismiss();

    script(kReset, Reply::success());
    held = true;
    // The fields still hold the pair typed by reset(), so the tap alone sends it a second time.
    clickOn(screen->btnDone());
    ASSERT_TRUE(waitUntil([&] { return sent(kReset).size() == 2; }));
    nav->popViewControllerAnimated(false);
    settle();
    // The test gives up its own pointer too, so that it does not keep the popped screen alive when
    // the answer comes.
    screen.reset();
    held = false;
    ASSERT_TRUE(waitForAnswers(kReset, 2));
    EXPECT_EQ(alertText(), "密码更新成功");
    tapAlertDone();
    settle();
    // An accepted reset normally ends at home; finding the first screen here shows that the late
    // answer left the stack alone.
    EXPECT_EQ(top(), first);
}
