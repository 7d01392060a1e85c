#include "DriverCentreTest.h"

#include "driver_centre/FeedbackVC.h"
#include "driver_centre/ShareUserVC.h"
#include "platform/FormEncoding.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextView.h"
#include "ui/TextField.h"

#include <QLabel>
#include <QLineEdit>

#include <atomic>

using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

const QString kAdvice = QStringLiteral("usr/addAdvice.shtml");
const QString kInvest = QStringLiteral("usr/sendInvest.shtml");

// Both forms pushed over a first screen and a "personal centre" in its place, against
// scripted replies that a test may hold back.
class FormScreens : public DriverCentreTest {
protected:
    void SetUp() override
    {
        DriverCentreTest::SetUp();
        logIn();
        menu = push(std::make_shared<ViewController>());
        for (const QString &path : {kAdvice, kInvest}) {
            service().handle(path, [this, path](const RecordedRequest &) {
                while (held && service().sleepUnlessStopping(std::chrono::milliseconds(5))) {
                }
                return path == kAdvice ? adviceReply : investReply;
            });
        }
    }

    void TearDown() override
    {
        held = false;
        DriverCentreTest::TearDown();
    }

    std::vector<RecordedRequest> sent(const QString &path) const { return service().requestsTo(path); }

    // Taps the button and waits until the reply has been taken in.
    template <class Screen>
    void submit(Screen &screen, const QString &path, size_t sentAfter)
    {
        clickOn(screen.btnDone());
        ASSERT_TRUE(waitUntil([&] { return sent(path).size() == sentAfter && !screen.isSending(); }));
        settle();
    }

    QString overlayError() const
    {
        return ProgressOverlay::mode() == ProgressOverlay::Mode::Error ? ProgressOverlay::text() : QString();
    }

    std::shared_ptr<ViewController> menu;
    std::atomic<bool> held{false};
    Reply adviceReply = Reply::success();
    Reply investReply = Reply::success();
};

TEST_F(FormScreens, TheCounterCountsWhatIsTypedPastTheLimit)
{
    const auto feedback = push<FeedbackVC>();
    EXPECT_EQ(feedback->title(), "意见反馈");
    TextView *input = feedback->tvInput();
    EXPECT_EQ(feedback->lbCount()->text(), "0/500");
    EXPECT_TRUE(feedback->lbPlacehold()->isVisible());
    EXPECT_EQ(feedback->lbPlacehold()->text(), "留下您宝贵意见?(500字)");

    QTest::keyClicks(input, "a");
    EXPECT_EQ(feedback->lbCount()->text(), "1/500");
    EXPECT_FALSE(feedback->lbPlacehold()->isVisible());
    QTest::keyClick(input, Qt::Key_Backspace);
    EXPECT_EQ(feedback->lbCount()->text(), "0/500");
    EXPECT_TRUE(feedback->lbPlacehold()->isVisible());

    struct Case {
        QString text;
        const char *count;
    } cases[] = {
        {QString(501, 'x'), "501/500"},
        {QStringLiteral("😀"), "2/500"},     // UTF-16 code units
        {QStringLiteral("意见"), "2/500"},
    };
    for (const Case &c : cases) {
        input->setText(c.text);
        EXPECT_EQ(feedback->lbCount()->text(), c.count);
    }
}

TEST_F(FormScreens, AnOpinionIsCheckedThenSentAsTyped)
{
    const auto feedback = push<FeedbackVC>();
    struct Case {
        const char *name;
        QString text;
        QString error;      // empty: sent
    } cases[] = {
        {"empty", QString(), "请输入反馈内容"},
        {"501 characters", QString(501, 'x'), "反馈内容请少于500字"},
        {"500 characters", QString(500, 'x'), {}},
        {"blanks only", QStringLiteral("   "), {}},
        {"250 faces, 500 units", QString(QStringLiteral("😀")).repeated(250), {}},
        {"the form's own characters", QStringLiteral("a&b=c+d%e\n第二行 "), {}},
    };
    size_t sends = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressOverlay::dismiss();
        feedback->tvInput()->setText(c.text);
        if (!c.error.isEmpty()) {
            clickOn(feedback->btnDone());
            EXPECT_EQ(overlayError(), c.error);
            EXPECT_FALSE(feedback->isSending());
            continue;
        }
        adviceReply = Reply::json(R"({"success":false})");    // stays on the screen
        ASSERT_NO_FATAL_FAILURE(submit(*feedback, kAdvice, ++sends));
        const RecordedRequest request = sent(kAdvice).back();
        EXPECT_EQ(request.body, "advice=" + FormEncoding::percentEncode(c.text, false) + "&token=T-SESSION");
        EXPECT_EQ(request.form.size(), 2);
        EXPECT_EQ(request.field("advice"), c.text) << "one field, byte for byte";
    }
    EXPECT_EQ(sent(kAdvice).size(), sends);
}

TEST_F(FormScreens, AnOpinionsRepliesAndTheSecondTapWhileItIsOnItsWay)
{
    const auto feedback = push<FeedbackVC>();
    feedback->tvInput()->setText(QStringLiteral("很好"));

    // A refusal says nothing; a failure says what failed; the text stays for another try.
    adviceReply = Reply::json(R"({"success":false,"msg":"稍后再试"})");
    ASSERT_NO_FATAL_FAILURE(submit(*feedback, kAdvice, 1));
    EXPECT_FALSE(alertShowing());
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);
    adviceReply = Reply::json("{}", 500);
    ASSERT_NO_FATAL_FAILURE(submit(*feedback, kAdvice, 2));
    EXPECT_EQ(overlayError(), "服务器异常,请重试");
    EXPECT_EQ(feedback->tvInput()->text(), "很好");
    EXPECT_EQ(top(), feedback);

    // Two taps while the first is on its way: one opinion.
    adviceReply = Reply::success();
    held = true;
    clickOn(feedback->btnDone());
    ASSERT_TRUE(waitUntil([&] { return sent(kAdvice).size() == 3; }));
    clickOn(feedback->btnDone());
    feedback->btnDoneOnClicked();
    held = false;
    ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
    EXPECT_EQ(alertText(), "提交成功");
    EXPECT_FALSE(alertHasCancel());
    EXPECT_EQ(sent(kAdvice).size(), 3u);
    tapAlertDone();
    settle();
    EXPECT_EQ(top(), menu) << "back to the personal centre";
}

TEST_F(FormScreens, AReferralIsCheckedAndSentWithItsSegmentsType)
{
    const auto share = push<ShareUserVC>();
    EXPECT_EQ(share->title(), "推荐用户");
    EXPECT_EQ(share->segmentedControl()->selectedSegmentIndex(), 0);
    EXPECT_EQ(share->tfMobile()->placeholderText(), "请输入推荐乘客手机号");
    EXPECT_EQ(share->lbContent()->text(), "提交号码后, 系统会向你推荐的用户发送短信");

    struct Case {
        const char *name;
        QString mobile;
        QString error;
    } cases[] = {
        {"empty", QString(), "请输入手机号"},
        {"10 digits", QStringLiteral("1380013800"), "请输入有效的手机号"},
        {"12 digits", QStringLiteral("138001380000"), "请输入有效的手机号"},
        {"not a 1 first", QStringLiteral("23800138000"), "请输入有效的手机号"},
        {"a blank before", QStringLiteral(" 13900000001"), "请输入有效的手机号"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressOverlay::dismiss();
        share->tfMobile()->setText(c.mobile);
        clickOn(share->btnDone());
        EXPECT_EQ(overlayError(), c.error);
    }
    EXPECT_TRUE(sent(kInvest).empty());

    investReply = Reply::json(R"({"success":false,"msg":"不能推荐自己的手机号"})");
    share->tfMobile()->setText(QStringLiteral("13900000001"));
    ASSERT_NO_FATAL_FAILURE(submit(*share, kInvest, 1));
    EXPECT_EQ(sent(kInvest).back().body, "mobile=13900000001&token=T-SESSION&type=0");
    EXPECT_FALSE(alertShowing()) << "a refusal says nothing";
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);

    // Tapping the other segment keeps the number and changes the placeholder and the type.
    const QRect driver = share->segmentedControl()->rectForSegment(1);
    QTest::mouseClick(share->segmentedControl(), Qt::LeftButton, {}, driver.center());
    EXPECT_EQ(share->segmentedControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(share->tfMobile()->placeholderText(), "请输入推荐司机手机号");
    EXPECT_EQ(share->tfMobile()->text(), "13900000001");
    ASSERT_NO_FATAL_FAILURE(submit(*share, kInvest, 2));
    EXPECT_EQ(sent(kInvest).back().body, "mobile=13900000001&token=T-SESSION&type=1");

    investReply = Reply::json("{}", 503);
    ASSERT_NO_FATAL_FAILURE(submit(*share, kInvest, 3));
    EXPECT_EQ(overlayError(), "服务器异常,请重试");
    EXPECT_EQ(top(), share);
}

TEST_F(FormScreens, ASuccessfulReferralLandsOnTheFirstScreenAndADoubleTapSendsOnce)
{
    const auto share = push<ShareUserVC>();
    share->tfMobile()->setText(QStringLiteral("13900000001"));
    held = true;
    clickOn(share->btnDone());
    ASSERT_TRUE(waitUntil([&] { return sent(kInvest).size() == 1; }));
    clickOn(share->btnDone());
    share->btnDoneOnClicked();
    held = false;
    ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
    EXPECT_EQ(alertText(), "推荐成功");
    EXPECT_EQ(sent(kInvest).size(), 1u) << "one text message to the stranger";
    tapAlertDone();
    settle();
    EXPECT_EQ(top(), home) << "the home screen, not the personal centre";
}

} // namespace
