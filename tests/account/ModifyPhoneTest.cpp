/*
 * Takes the two screens of the mobile number change through their checks, requests and replies
 * with a session logged in, and compares the recorded bodies, the messages, the session's number
 * and the saved login. The first screen confirms a code for the present number; the second
 * confirms one for the new number and then sends the change. A full run therefore makes two
 * requests to the check path and one to the change path. openSecond() has already used the first
 * of the two, so later counts on that path start from one.
 */
#include "AccountScreensTest.h"

#include "account/ModifyPhoneOneVC.h"
#include "account/ModifyPhoneTwoVC.h"
#include "platform/AppSettings.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "support/FakeReachability.h"
#include "support/FakeUrlOpener.h"
#include "ui/ResendUtil.h"
#include "ui/TextField.h"

#include <QFontMetrics>

using namespace vantro;
using namespace vantro::test;
using sandbox::Reply;

namespace {

const QString kSend = QStringLiteral("usr/resetPwdSms.shtml");
// Used by both screens, so the counts on this path add up across them.
const QString kCheck = QStringLiteral("usr/validateSmsCode.shtml");
const QString kChange = QStringLiteral("usr/changeDriMobile.shtml");

class MobileChange : public AccountScreensTest {
protected:
    void SetUp() override
    {
        AccountScreensTest::SetUp();
        script(kSend, Reply::success());
        script(kCheck, Reply::success());
        script(kChange, Reply::success());
    }

    // static_cast checks nothing: this holds as long as the fixture has installed a FakeUrlOpener
    // as the platform's opener.
    FakeUrlOpener &urls() const { return static_cast<FakeUrlOpener &>(*Platform::get().urls); }

    // The first screen, its code confirmed: the second screen on top.
    std::shared_ptr<ModifyPhoneTwoVC> openSecond()
    {
        first = push<ModifyPhoneOneVC>();
        // Any text will do as the code, since the scripted answer does not look at it. The check
        // path must still answer success when this is called.
        first->tfSmsCode()->setText("123456");
        clickOn(first->btnNextStep());
        EXPECT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<ModifyPhoneTwoVC>(top()) != nullptr; }));
        settle();
        return std::dynamic_pointer_cast<ModifyPhoneTwoVC>(top());
    }

    // count is the test's total for the path so far. idle asks the screen's own busy flag, because
    // a request is recorded before its reply has been handled and the count alone would let the
    // checks run too early. A failed wait ends this helper, while the calling test goes on.
    void waitSent(const QString &path, size_t count, const std::function<bool()> &idle)
    {
        ASSERT_TRUE(waitUntil([&] { return sent(path).size() == count && idle(); }));
        settle();
    }

    // Filled by openSecond(), so that a test can reach the screen beneath the second one.
    std::shared_ptr<ModifyPhoneOneVC> first;
};

} // namespace

TEST_F(MobileChange, TheFirstScreenNamesTheSessionsNumberOnTwoLinesAndOffersTheServiceCall)
{
    // The number and the tel scheme are in place before the screen is pushed, as its label and its
    // call depend on them.
    AppSettings::current().ServicePhoneNumber = "0371-65550100";
    urls().setInstalledSchemes({"tel"});
    const auto screen = push<ModifyPhoneOneVC>();
    EXPECT_EQ(screen->view()->objectName(), "ModifyPhoneOneVC");
    EXPECT_EQ(screen->title(), "修改手机号");
    // The carriage return of the text breaks the line; Qt's labels break at a line feed.
    EXPECT_EQ(screen->lbTopMsg()->text(), "验证码将发送到当前登录\n手机号:13800138000");
    const QFontMetrics metrics(screen->lbTopMsg()->font());
    // The break is checked by size as well as by text: the label must be tall enough for two lines
    // and narrower than the whole message set on one.
    EXPECT_GE(screen->lbTopMsg()->height(), 2 * metrics.height());
    EXPECT_LT(screen->lbTopMsg()->width(), metrics.horizontalAdvance("验证码将发送到当前登录手机号:13800138000"));
    EXPECT_EQ(screen->lbService()->text(), "客服电话 0371-65550100");
    EXPECT_FALSE(screen->lbCount()->isVisible());
    EXPECT_TRUE(screen->btnResend()->isVisible());

    clickOn(screen->lbService());   // on the bar: the bar's tap
    EXPECT_EQ(alertText(), "呼叫此号码?");
    tapAlertCancel();
    EXPECT_TRUE(urls().opened.isEmpty());
    EXPECT_EQ(top(), screen);
    // The bar itself asks the same question as the label on it; this time the call is confirmed.
    clickOn(screen->vBottom());
    tapAlertDone();
    // The hyphen is dropped for dialling: 0371-65550100 becomes tel:037165550100.
    EXPECT_EQ(urls().opened, QList<QUrl>{QUrl("tel:037165550100")});
}

// On this screen the countdown goes with an accepted request. After a refusal, or without a
// network, the button stays visible and can be tapped again at once.
TEST_F(MobileChange, TheFirstScreensCodeGoesToTheSessionsNumberAndItsRepliesShow)
{
    const auto screen = push<ModifyPhoneOneVC>();
    clickOn(screen->btnResend());   // nothing typed: nothing to check
    waitSent(kSend, 1, [&] { return !screen->isSendingCode(); });
    EXPECT_EQ(sent(kSend).back().body, "mobile=13800138000&token=T-SESSION&type=1");
    EXPECT_EQ(overlaySuccess(), "验证码发送成功");
    EXPECT_FALSE(screen->btnResend()->isVisible());
    EXPECT_TRUE(screen->lbCount()->isVisible());
    // Ends the countdown of the accepted request, which would keep the button hidden from the next
    // tap.
    ResendUtil::instance().stop();

    script(kSend, refused("发送太频繁"));
    clickOn(screen->btnResend());
    waitSent(kSend, 2, [&] { return !screen->isSendingCode(); });
    EXPECT_EQ(alertText(), "发送太频繁");
    EXPECT_TRUE(screen->btnResend()->isVisible()) << "no countdown";
    QTAlertViewUtil::instance().dismiss();

    reachability().setReachable(false);
    clickOn(screen->btnResend());
    EXPECT_EQ(overlayError(), "当前网络不可用");
    EXPECT_TRUE(screen->btnResend()->isVisible());
    // No request went out, so no reply will come to lower the flag; it has to be down already.
    EXPECT_FALSE(screen->isSendingCode());
}

TEST_F(MobileChange, TheFirstScreensCheckLeadsOnOnlyWithAConfirmedCode)
{
    const auto screen = push<ModifyPhoneOneVC>();
    clickOn(screen->btnNextStep());
    EXPECT_EQ(overlayError(), "请输入验证码");
    EXPECT_TRUE(sent(kCheck).empty());

    // The alert expected below has another wording, so it is the screen's own message and not the
    // service's.
    script(kCheck, refused("验证码错误"));
    screen->tfSmsCode()->setText("000000");
    clickOn(screen->btnNextStep());
    waitSent(kCheck, 1, [&] { return !screen->isChecking(); });
    EXPECT_EQ(alertText(), "无效验证码");
    EXPECT_EQ(top(), screen);
    QTAlertViewUtil::instance().dismiss();

    script(kCheck, Reply::success());
    screen->tfSmsCode()->setText("482913");
    clickOn(screen->btnNextStep());
    waitSent(kCheck, 2, [&] { return !screen->isChecking(); });
    EXPECT_EQ(sent(kCheck).back().body, "code=482913&mobile=13800138000&token=T-SESSION");
    // The lowered flag does not by itself prove that the second screen has been pushed, so that is
    // waited for separately.
    ASSERT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<ModifyPhoneTwoVC>(top()) != nullptr; }));
}

TEST_F(MobileChange, TheSecondScreensChecksRunInOrder)
{
    const auto screen = openSecond();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->view()->objectName(), "ModifyPhoneTwoVC");
    // The resend button checks the number alone, the commit button the number first and then the
    // code, hence two messages per row. A null resendError marks the row whose number is good,
    // where a tap on resend would really send.
    struct Case {
        const char *name;
        QString mobile, code;
        const char *resendError, *commitError;
    } cases[] = {
        {"nothing", "", "", "请输入手机号", "请输入手机号"},
        {"no number, a code", "", "123456", "请输入手机号", "请输入手机号"},
        {"2 and ten digits", "23900139000", "123456", "请输入有效的手机号", "请输入有效的手机号"},
        {"ten digits", "1390013900", "123456", "请输入有效的手机号", "请输入有效的手机号"},
        {"no code", "13900139000", "", nullptr, "请输入验证码"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        screen->tfNewMobile()->setText(c.mobile);
        screen->tfSmsCode()->setText(c.code);
        if (c.resendError) {
            ProgressOverlay::dismiss();
            clickOn(screen->btnResend());
            EXPECT_EQ(overlayError(), c.resendError);
        }
        // Four of the five rows expect the same text from both buttons, so a message left by the
        // resend tap would pass for the commit's.
        ProgressOverlay::dismiss();
        clickOn(screen->btnCommit());
        EXPECT_EQ(overlayError(), c.commitError);
    }
    EXPECT_TRUE(sent(kSend).empty());
    EXPECT_EQ(sent(kCheck).size(), 1u) << "the first screen's only";
    EXPECT_TRUE(sent(kChange).empty());

    // The second screen sends its code to the number typed here; the first sends to the session's
    // number.
    screen->tfNewMobile()->setText("13900139000");
    clickOn(screen->btnResend());
    waitSent(kSend, 1, [&] { return !screen->isSendingCode(); });
    EXPECT_EQ(sent(kSend).back().body, "mobile=13900139000&token=T-SESSION&type=1");
    EXPECT_EQ(overlaySuccess(), "验证码发送成功");
    EXPECT_FALSE(screen->btnResend()->isVisible());
}

TEST_F(MobileChange, TheConfirmedNumberIsSentAndTheSessionAndSavedLoginFollowIt)
{
    const auto screen = openSecond();
    ASSERT_TRUE(screen);
    screen->tfNewMobile()->setText("13900139000");
    screen->tfSmsCode()->setText("654321");
    // One commit makes two requests, the check and then the change. Holding the first answer opens
    // the gap in which the field is edited.
    held = true;
    clickOn(screen->btnCommit());
    // Two, because openSecond() has already sent the first screen's check.
    ASSERT_TRUE(waitUntil([&] { return sent(kCheck).size() == 2; }));
    screen->tfNewMobile()->setText("13700137000");   // edited while the code is checked
    held = false;
    // The change is sent after the check is answered, so its count and the lowered flag together
    // mark the end of the whole commit.
    waitSent(kChange, 1, [&] { return !screen->isCommitting(); });
    EXPECT_EQ(sent(kCheck).back().body, "code=654321&mobile=13900139000&token=T-SESSION");
    EXPECT_EQ(sent(kChange).back().body, "mobile=13900139000&token=T-SESSION") << "the number whose code was confirmed";
    EXPECT_EQ(alertText(), "修改手机号成功");
    // Session and saved login take the new number while the saved password stays, so the next
    // login pairs 13900139000 with the old password.
    EXPECT_EQ(UserAction::currUser()->mobile, "13900139000");
    EXPECT_EQ(prefs().value("Username").toString(), "13900139000");
    EXPECT_EQ(credentials().password(), "123456");
    tapAlertDone();
    settle();
    EXPECT_EQ(top(), home);

    // A newly opened screen shows whether the session itself was updated and not merely the labels
    // of the old one.
    const auto again = push<ModifyPhoneOneVC>();
    EXPECT_EQ(again->lbTopMsg()->text(), "验证码将发送到当前登录\n手机号:13900139000");
    clickOn(again->btnResend());
    // The first code request of this test: openSecond() types a code without asking for one.
    waitSent(kSend, 1, [&] { return !again->isSendingCode(); });
    EXPECT_EQ(sent(kSend).back().field("mobile"), "13900139000") << "the next change's code goes to the new number";
}

TEST_F(MobileChange, ASavedLoginOfAnotherNumberStays)
{
    // The session's number is 13800138000, so this saved login is another one and the change must
    // not overwrite it.
    prefs().setValue("Username", "13800138001");
    const auto screen = openSecond();
    ASSERT_TRUE(screen);
    screen->tfNewMobile()->setText("13900139000");
    screen->tfSmsCode()->setText("654321");
    clickOn(screen->btnCommit());
    waitSent(kChange, 1, [&] { return !screen->isCommitting(); });
    EXPECT_EQ(alertText(), "修改手机号成功");
    EXPECT_EQ(prefs().value("Username").toString(), "13800138001");
}

// The replies go wrong one stage later each time: the code request, the check, the change refused,
// the change failing with status 500. After the last one the typed number is still in its field.
TEST_F(MobileChange, RefusalsOfTheSecondScreenKeepItAndTheSession)
{
    const auto screen = openSecond();
    ASSERT_TRUE(screen);
    screen->tfNewMobile()->setText("13900139000");
    screen->tfSmsCode()->setText("654321");

    script(kSend, refused("发送太频繁"));
    clickOn(screen->btnResend());
    waitSent(kSend, 1, [&] { return !screen->isSendingCode(); });
    EXPECT_EQ(alertText(), "发送太频繁");
    EXPECT_TRUE(screen->btnResend()->isVisible());
    QTAlertViewUtil::instance().dismiss();

    script(kCheck, refused("验证码错误"));
    clickOn(screen->btnCommit());
    // The first screen's check and this one. Its refusal ends the commit, so nothing reaches the
    // change path.
    waitSent(kCheck, 2, [&] { return !screen->isCommitting(); });
    EXPECT_EQ(alertText(), "无效验证码");
    EXPECT_TRUE(sent(kChange).empty());
    QTAlertViewUtil::instance().dismiss();

    script(kCheck, Reply::success());
    script(kChange, refused("该手机号已注册"));
    clickOn(screen->btnCommit());
    // The first request to the change path although it is the second tap on commit, since the
    // first tap ended at the check.
    waitSent(kChange, 1, [&] { return !screen->isCommitting(); });
    EXPECT_EQ(alertText(), "该手机号已注册");
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(UserAction::currUser()->mobile, "13800138000");
    EXPECT_EQ(prefs().value("Username").toString(), "13800138000");
    QTAlertViewUtil::instance().dismiss();

    // A refusal brings the service's message in the alert; a failed request brings a general text
    // in the overlay.
    script(kChange, Reply::json("oops", 500));
    clickOn(screen->btnCommit());
    waitSent(kChange, 2, [&] { return !screen->isCommitting(); });
    EXPECT_EQ(overlayError(), "服务器异常,请重试");
    EXPECT_EQ(screen->tfNewMobile()->text(), "13900139000");
}

TEST_F(MobileChange, WithTheSessionGoneEachButtonSendsNothingAndAsksForALogin)
{
    const auto two = openSecond();
    ASSERT_TRUE(two);
    // The fields of both screens are filled so that an empty one cannot be what stops a tap.
    two->tfNewMobile()->setText("13900139000");
    two->tfSmsCode()->setText("654321");
    first->tfSmsCode()->setText("123456");
    // openSecond() has sent a request already, so the total is compared with this value and not
    // with zero.
    const int before = service().requestCount();
    struct Case {
        const char *name;
        // Calls the handler directly, because the first screen lies beneath the second and a click
        // could not reach its buttons.
        std::function<void()> tap;
    } cases[] = {
        {"first screen's code", [&] { first->btnResendOnClicked(); }},
        {"first screen's next", [&] { first->btnNextStepOnClicked(); }},
        {"second screen's code", [&] { two->btnResendOnClicked(); }},
        {"second screen's commit", [&] { two->btnCommitOnClicked(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated so that each row starts without a session, whatever the login screen of the row
        // before it did.
        UserAction::instance().setUserLoginInfo(nullptr);
        c.tap();
        settle();
        const auto login = presentedLogin();
        ASSERT_TRUE(login);
        // The login screen must be gone before the next row, or presentedLogin() could find this
        // one again.
        login->goback();
        ASSERT_TRUE(waitUntil([&] { return window->presentedViewControllers().empty(); }));
    }
    EXPECT_EQ(service().requestCount(), before);
}

TEST_F(MobileChange, ALateReplyShowsItsMessageButMovesNoScreenAndTheChangeStillGoes)
{
    auto screen = openSecond();
    ASSERT_TRUE(screen);
    screen->tfNewMobile()->setText("13900139000");
    screen->tfSmsCode()->setText("654321");
    held = true;
    clickOn(screen->btnCommit());
    ASSERT_TRUE(waitUntil([&] { return sent(kCheck).size() == 2; }));
    // The screen goes while its check is still unanswered and the change has not been sent, yet
    // the change must follow once the check is confirmed.
    nav->popViewControllerAnimated(false);
    settle();
    screen.reset();
    held = false;
    // The screen's busy flag can no longer be asked once the pointer is given up, so the wait is
    // for the answer itself.
    ASSERT_TRUE(waitForAnswers(kChange, 1));
    EXPECT_EQ(sent(kChange).back().field("mobile"), "13900139000");
    EXPECT_EQ(alertText(), "修改手机号成功");
    tapAlertDone();
    settle();
    EXPECT_EQ(top(), first) << "the pop asked for does nothing";
}

// The countdown is shared, and opening the second screen has tied it to that screen. After the
// return it runs for a code sent from the first screen, whose button and label no longer follow
// it.
TEST_F(MobileChange, AfterGoingBackTheCountdownNoLongerDrivesTheFirstScreen)
{
    const auto screen = openSecond();
    ASSERT_TRUE(screen);
    nav->popViewControllerAnimated(false);
    settle();
    clickOn(first->btnResend());
    waitSent(kSend, 1, [&] { return !first->isSendingCode(); });
    EXPECT_TRUE(ResendUtil::instance().isCounting());
    EXPECT_TRUE(first->btnResend()->isVisible()) << "the countdown is the second screen's";
    EXPECT_FALSE(first->lbCount()->isVisible());
}
