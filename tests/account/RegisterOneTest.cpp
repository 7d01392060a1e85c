/*
 * Drives the first registration screen with clicks and typed text against a scripted service,
 * covering its local checks, the code request with its countdown, the code check that leads to
 * step two, and the agreement article. The fixture pushes a new screen for each test, and results
 * are read from the overlay, the alert, the top of the stack and the recorded requests. A reply
 * has to be scripted before the click that asks for it. Tests that need a pending request set held
 * first, act while the request waits, then clear held to let the answer through.
 */
#include "RegistrationTest.h"

#include "account/RegisterOneVC.h"
#include "account/RegisterTwoVC.h"
#include "driver_centre/HelpDetailVC.h"
#include "driver_centre/OMHelpMenuData.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "support/ManualClock.h"

using namespace vantro;
using namespace vantro::test;
using namespace std::chrono_literals;
using sandbox::Reply;

namespace {

class RegisterOne : public RegistrationTest {
protected:
    void SetUp() override
    {
        RegistrationTest::SetUp();
        screen = push(std::make_shared<RegisterOneVC>());
    }

    // The agreement label is a toggle, so agree ticks the box only on a screen where it is still
    // unticked; a second call with true would clear it again.
    void fill(const QString &mobile, const QString &code, bool agree)
    {
        typeInto(screen->tfMobile(), mobile);
        typeInto(screen->tfSmsCode(), code);
        if (agree)
            clickOn(screen->lbAgree());
    }

    // The state is read from the picture on show, compared by its pixels, so this works only while
    // the ticked and unticked pictures differ.
    bool ticked() const
    {
        return screen->ivAgree()->image().toImage() == imageNamed(QStringLiteral("icon_dx_b")).toImage();
    }

    // This pointer keeps the screen alive after it has been popped, so its widgets can still be
    // read then.
    std::shared_ptr<RegisterOneVC> screen;
};

TEST_F(RegisterOne, EachCheckStopsWithItsTextAndSendsNothing)
{
    // Each row breaks one rule while the fields checked before it are good, which fixes the order
    // for btnNext: number, code, agreement. The bad numbers have 10 digits, 12 digits, 11 digits
    // starting with 2, and 5 digits; 13800138000, with 11 starting with 1, passes.
    struct Case {
        const char *button;
        const char *mobile;
        const char *code;
        bool agree;
        const char *text;
    } const cases[] = {
        {"btnResend", "", "", false, "请输入手机号"},
        {"btnResend", "1380013800", "", false, "请输入有效的手机号"},
        {"btnResend", "138001380001", "", false, "请输入有效的手机号"},
        {"btnResend", "23800138000", "", false, "请输入有效的手机号"},
        {"btnResend", "12345", "", false, "请输入有效的手机号"},
        {"btnNext", "", "123456", true, "请输入手机号"},
        {"btnNext", "1380013800", "123456", true, "请输入有效的手机号"},
        {"btnNext", "13800138000", "", true, "请输入验证码"},
        {"btnNext", "13800138000", "123456", false, "请同意拼车协议"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.mobile + " " + c.text);
        // A new screen per row starts with empty fields and an unticked box. It goes on top of the
        // previous row's screen, so top() has to be compared with this one.
        screen = push(std::make_shared<RegisterOneVC>());
        fill(QString::fromUtf8(c.mobile), QString::fromUtf8(c.code), c.agree);
        clickOn(child(screen, c.button));
        EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, QString::fromUtf8(c.text))) << ProgressOverlay::text().toStdString();
        // The count runs on through the loop, so zero means that neither this row nor an earlier
        // one reached the service.
        EXPECT_EQ(service().requestCount(), 0);
        EXPECT_EQ(top(), screen);
    }
}

TEST_F(RegisterOne, OnlyTheLabelTicksTheAgreementAndATickedCodeIsChecked)
{
    fill(QStringLiteral("13800138000"), QStringLiteral("482913"), false);
    EXPECT_FALSE(ticked());
    clickOn(screen->ivAgree());
    EXPECT_FALSE(ticked()) << "the tick image takes no taps";
    clickOn(screen->lbAgree());
    EXPECT_TRUE(ticked());
    clickOn(screen->lbAgree());
    EXPECT_FALSE(ticked());
    // Two taps cancel out for the check as well as for the picture: number and code are good, so
    // the agreement is what stops this click.
    clickOn(screen->btnNext());
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, QStringLiteral("请同意拼车协议")));

    // A code may be checked without one asked for here.
    service().reply(QStringLiteral("usr/validateSmsCode.shtml"), Reply::json(R"({"success":false,"msg":"验证码错误"})"));
    // The third tap ticks the box again, and the same texts now get past the local checks to the
    // service.
    clickOn(screen->lbAgree());
    clickOn(screen->btnNext());
    ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
    EXPECT_EQ(alertText(), QStringLiteral("无效验证码")) << "not the service's msg";
    EXPECT_FALSE(ProgressOverlay::isShowing());
    const auto requests = service().requestsTo(QStringLiteral("usr/validateSmsCode.shtml"));
    // Exactly one request also shows that the click with the box unticked sent nothing.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "code=482913&mobile=13800138000");
    EXPECT_EQ(top(), screen);
}

TEST_F(RegisterOne, AnAcceptedCodeRequestStartsTheCountdownAndARefusedOneShowsTheMessage)
{
    // The refusal comes first because it must leave the button visible and start no countdown; the
    // second request is made with that same button.
    service().reply(QStringLiteral("cli/sendSms.shtml"), Reply::json(R"({"success":false,"msg":"发送太频繁"})"));
    typeInto(screen->tfMobile(), QStringLiteral("13800138000"));
    clickOn(screen->btnResend());
    ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
    EXPECT_EQ(alertText(), QStringLiteral("发送太频繁"));
    EXPECT_FALSE(screen->btnResend()->isHidden());
    EXPECT_TRUE(screen->lbCount()->isHidden());
    tapAlertDone();

    service().reply(QStringLiteral("cli/sendSms.shtml"), Reply::success());
    clickOn(screen->btnResend());
    ASSERT_TRUE(waitUntil([&] { return overlayShows(ProgressOverlay::Mode::Success, QStringLiteral("验证码发送成功")); }));
    EXPECT_TRUE(screen->btnResend()->isHidden());
    EXPECT_FALSE(screen->lbCount()->isHidden());
    EXPECT_EQ(screen->lbCount()->text(), QStringLiteral("60秒后重发"));
    // The manual clock moves the countdown without real waiting. One second turns 60 into 59, and
    // 59 more complete the 60 seconds, when the button takes the label's place again.
    clock().advance(1s);
    EXPECT_EQ(screen->lbCount()->text(), QStringLiteral("59秒后重发"));
    clock().advance(59s);
    EXPECT_FALSE(screen->btnResend()->isHidden());
    EXPECT_TRUE(screen->lbCount()->isHidden());

    const auto requests = service().requestsTo(QStringLiteral("cli/sendSms.shtml"));
    // Both attempts are recorded, the refused one at index 0 and the accepted one at index 1.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, "mobile=13800138000&type=1") << "no token while nobody is logged in";
}

TEST_F(RegisterOne, StepTwoGetsTheTextsSentThoughTheFieldsChangedMeanwhile)
{
    held = true;
    script(QStringLiteral("usr/validateSmsCode.shtml"), Reply::success());
    fill(QStringLiteral("13800138000"), QStringLiteral("482913"), true);
    clickOn(screen->btnNext());
    // The request must have arrived before the fields are overwritten, or the new texts could be
    // the ones sent.
    ASSERT_TRUE(waitUntil([&] { return service().requestCount() == 1; }));
    screen->tfMobile()->setText(QStringLiteral("13900139000"));
    screen->tfSmsCode()->setText(QStringLiteral("000000"));
    held = false;
    ASSERT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<RegisterTwoVC>(top()) != nullptr; }));
    const auto two = std::dynamic_pointer_cast<RegisterTwoVC>(top());
    // Step two has to carry the pair the service accepted. Reading the fields again when the reply
    // comes would pass on 13900139000 and 000000, which were never checked.
    EXPECT_EQ(two->mobile, QStringLiteral("13800138000"));
    EXPECT_EQ(two->smsCode, QStringLiteral("482913"));
    EXPECT_FALSE(ProgressOverlay::isShowing());
}

TEST_F(RegisterOne, TheAgreementOpensOnlyWithAnArticleToShow)
{
    // The article opens only if success is true, count is not 0 and data holds an item. Each
    // failing row breaks one or two of these; the refused row has both a count and an item.
    struct Case {
        const char *what;
        const char *reply;
        bool opens;
    } const cases[] = {
        {"count 1 with its article", R"({"success":true,"count":1,"data":[{"id":7,"title":"协议","content":"<p>条款</p>"}]})", true},
        {"count 0", R"({"success":true,"count":0,"data":[]})", false},
        {"count 1 but no data", R"({"success":true,"count":1,"data":[]})", false},
        {"count 1 and data missing", R"({"success":true,"count":1})", false},
        {"refused", R"({"success":false,"count":1,"data":[{"id":7}]})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        service().reply(QStringLiteral("sys/getNewHelp.shtml"), Reply::json(c.reply));
        clickOn(screen->lbRule());
        // Either outcome ends the wait: an alert, or another screen on top with the window's and
        // the stack's transitions finished, so that the pop below doesn't start in the middle of a
        // push.
        ASSERT_TRUE(waitUntil([&] { return alertShowing() || (top() != screen && settledNow()); }));
        EXPECT_FALSE(ProgressOverlay::isShowing());
        if (c.opens) {
            const auto article = std::dynamic_pointer_cast<HelpDetailVC>(top());
            ASSERT_TRUE(article);
            EXPECT_EQ(article->strTitle, QStringLiteral("拼车用户协议"));
            EXPECT_EQ(article->title(), QStringLiteral("拼车用户协议"));
            ASSERT_TRUE(article->helpData);
            EXPECT_EQ(article->helpData->content, QStringLiteral("<p>条款</p>"));
            // Later rows tap the label of the same screen, so it has to be back on top and at
            // rest.
            nav->popViewControllerAnimated(false);
            settle();
        } else {
            EXPECT_EQ(alertText(), QStringLiteral("后台配置有问题, 请联系管理员"));
            EXPECT_EQ(top(), screen);
            tapAlertDone();
        }
    }
    const auto requests = service().requestsTo(QStringLiteral("sys/getNewHelp.shtml"));
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].body, "id=7&level=2&type=0");
}

TEST_F(RegisterOne, ACodeReplyAfterLeavingStillShowsAndRestartsTheCountdown)
{
    held = true;
    script(QStringLiteral("cli/sendSms.shtml"), Reply::success());
    typeInto(screen->tfMobile(), QStringLiteral("13800138000"));
    clickOn(screen->btnResend());
    ASSERT_TRUE(waitUntil([&] { return service().requestCount() == 1; }));
    // The screen leaves the stack while its request is still held, so the reply reaches a screen
    // that no longer shows.
    nav->popViewControllerAnimated(false);
    settle();
    held = false;
    ASSERT_TRUE(waitUntil([&] { return overlayShows(ProgressOverlay::Mode::Success, QStringLiteral("验证码发送成功")); }));
    EXPECT_TRUE(screen->btnResend()->isHidden());
    EXPECT_EQ(screen->lbCount()->text(), QStringLiteral("60秒后重发"));
}

} // namespace
