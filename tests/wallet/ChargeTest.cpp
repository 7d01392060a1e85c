/*
 * Walks a top-up from the amount screen through the confirmation to the payment clients, with
 * fakes in place of the WeChat and Alipay apps. The fixture pushes the amount screen; confirmFor
 * enters a sum and waits until the confirmation can be tapped; pay then sends the order to the
 * service, whose reply is handed to the channel ticked. Tests look at the order bodies, at what
 * the fakes received and at the overlay. Delays run on a manual clock, so a test decides exactly
 * when an answer or the return to the amount screen happens.
 */
#include "WalletScreenTest.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "support/ManualClock.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "wallet/ChargeConfirmVC.h"
#include "wallet/ChargeMethodCell.h"
#include "wallet/ChargeTextCell.h"
#include "wallet/ChargeVC.h"

#include <QLabel>

#include <atomic>

using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

const QString kOrder = QStringLiteral("usrFee/addPay.shtml");

class Charge : public WalletScreenTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because push needs the navigation stack it sets up. The stack
        // is then the root and the amount screen, and a confirmation becomes the third entry.
        WalletScreenTest::SetUp();
        amount = push(std::make_shared<ChargeVC>());
    }

    // The confirmation for this many yuan, as the amount screen opens it.
    std::shared_ptr<ChargeConfirmVC> confirmFor(int yuan)
    {
        // The tile is reset before the text is set, since tapping a tile clears the field.
        amount->tileTapped(0);
        amount->tfOther()->setText(QString::number(yuan));
        QTest::mouseClick(amount->btnCharge(), Qt::LeftButton);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. On failure confirm is null, hence the check below. Waiting for the transition to
        // end keeps later taps and pops from meeting a screen still moving.
        EXPECT_TRUE(waitUntil([&] { return bool(topAs<ChargeConfirmVC>()) && !nav->isInTransition(); }));
        confirm = topAs<ChargeConfirmVC>();
        if (confirm) {
            // Row {1, 1} is the second payment channel; once its cell exists, tapRow can click on
            // it.
            EXPECT_TRUE(waitUntil([&] {
                layoutIfNeeded(confirm->view());
                return confirm->tableView()->cellForRowAtIndexPath({1, 1}) != nullptr;
            }));
        }
        return confirm;
    }

    // Section 0 holds the order's details and section 1 the channels: row 0 WeChat, row 1 Alipay.
    // Needs a confirmation opened by confirmFor.
    void tapRow(int section, int row)
    {
        layoutIfNeeded(confirm->view());
        clickOn(confirm->tableView()->cellForRowAtIndexPath({section, row}));
    }

    void pay() { QTest::mouseClick(confirm->btnCharge(), Qt::LeftButton); }

    std::vector<RecordedRequest> orders() const { return service().requestsTo(kOrder); }

    std::shared_ptr<ChargeVC> amount;
    // Also keeps a popped confirmation alive until the next confirmFor, so an answer that arrives
    // late can still meet a living screen.
    std::shared_ptr<ChargeConfirmVC> confirm;
};

TEST_F(Charge, TheAmountIsATileOrTheTypedWholeYuanFrom1To200)
{
    EXPECT_EQ(amount->title(), "手机充值");
    // The last input wins, whether tile or text. "12.9" counts as 12 and "-5" as no amount, while
    // 123456789012, which does not fit a 32-bit int, must still be reported as too large instead
    // of wrapping to some accepted sum. The limit binds tiles as well: 300 is refused.
    struct Case {
        const char *name;
        std::function<void(ChargeVC &)> input;
        int sum;                // the confirmation's; 0: the message instead
        const char *message;
    } cases[] = {
        {"tile 100, then 5 typed", [](ChargeVC &s) { s.tileTapped(100); s.tfOther()->setText("5"); }, 5, ""},
        {"5 typed, then tile 20", [](ChargeVC &s) { s.tfOther()->setText("5"); s.tileTapped(20); }, 20, ""},
        {"5 typed and deleted", [](ChargeVC &s) { s.tfOther()->setText("5"); s.tfOther()->setText(""); }, 0,
         "请选择或者输入大于0的金额数目"},
        {"200", [](ChargeVC &s) { s.tfOther()->setText("200"); }, 200, ""},
        {"201", [](ChargeVC &s) { s.tfOther()->setText("201"); }, 0, "请输入不大于200的金额数目"},
        {"twelve digits", [](ChargeVC &s) { s.tfOther()->setText("123456789012"); }, 0, "请输入不大于200的金额数目"},
        {"12.9", [](ChargeVC &s) { s.tfOther()->setText("12.9"); }, 12, ""},
        {"no digits", [](ChargeVC &s) { s.tfOther()->setText("abc"); }, 0, "请选择或者输入大于0的金额数目"},
        {"-5", [](ChargeVC &s) { s.tfOther()->setText("-5"); }, 0, "请选择或者输入大于0的金额数目"},
        {"tile 300", [](ChargeVC &s) { s.tileTapped(300); }, 0, "请输入不大于200的金额数目"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no message, an empty field and no lit tile, so nothing carries
        // over from the one before.
        ProgressOverlay::dismiss();
        amount->tfOther()->setText("");
        amount->tileTapped(0);
        c.input(*amount);
        QTest::mouseClick(amount->btnCharge(), Qt::LeftButton);
        if (c.sum) {
            ASSERT_TRUE(waitUntil([&] { return bool(topAs<ChargeConfirmVC>()) && !nav->isInTransition(); }));
            EXPECT_EQ(topAs<ChargeConfirmVC>()->chargeSum(), c.sum);
            nav->popViewControllerAnimated(false);
        } else {
            EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, c.message));
            // A refused amount must leave the driver on this screen, with no confirmation pushed.
            EXPECT_EQ(nav->topViewController(), amount);
        }
    }
}

TEST_F(Charge, ATappedTileIsLitAndClearsTheField)
{
    amount->tfOther()->setText("5");
    clickOn(amount->tile(50));
    // The index is the tile's value in yuan, not its position; 0 means that no tile is lit.
    EXPECT_EQ(amount->currChargeIndex, 50);
    EXPECT_EQ(amount->tfOther()->text(), "");
    // Typing again puts the tile out.
    QTest::keyClicks(amount->tfOther(), "7");
    EXPECT_EQ(amount->currChargeIndex, 0);
}

TEST_F(Charge, ADoubleTapOnTheAmountScreenOpensOneConfirmation)
{
    amount->tfOther()->setText("50");
    QTest::mouseClick(amount->btnCharge(), Qt::LeftButton);
    QTest::mouseClick(amount->btnCharge(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return bool(topAs<ChargeConfirmVC>()) && !nav->isInTransition(); }));
    // Gives a second push time to happen before the stack is counted: root, amount and one
    // confirmation make three.
    spinEventLoop(std::chrono::milliseconds(20));
    EXPECT_EQ(nav->viewControllers().size(), 3u);
}

TEST_F(Charge, TheConfirmationShowsTheDriverTheAmountAndTheTickedChannel)
{
    confirmFor(50);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title(), "订单支付");
    // The cast is unchecked: section 0 has to hold text cells, and confirmFor must have waited for
    // the layout.
    const auto value = [&](int row) {
        return static_cast<ChargeTextCell *>(confirm->tableView()->cellForRowAtIndexPath({0, row}))->lbValue()->text();
    };
    EXPECT_EQ(value(0), "豫A12345");
    EXPECT_EQ(value(1), "13800138000");
    EXPECT_EQ(value(2), "50.00元");
    const auto ticked = [&](int row) {
        return static_cast<ChargeMethodCell *>(confirm->tableView()->cellForRowAtIndexPath({1, row}))->isChecked();
    };
    EXPECT_TRUE(ticked(0));
    EXPECT_FALSE(ticked(1));
    tapRow(1, 1);
    EXPECT_EQ(confirm->currSelectedIndex, 1);
    EXPECT_TRUE(ticked(1));
    EXPECT_FALSE(ticked(0));
    tapRow(0, 2);   // only deselects
    EXPECT_EQ(confirm->currSelectedIndex, 1);
}

TEST_F(Charge, EachChannelGetsTheServicesSignedOrder)
{
    confirmFor(50);
    pay();   // WeChat Pay, ticked at the start
    ASSERT_TRUE(waitUntil([&] { return wechat->sentRequests.size() == 1u; }));
    // The whole body is compared, so field order counts too. The service's type runs against the
    // row order: row 0, WeChat, is type 2 and row 1, Alipay, is type 1.
    EXPECT_EQ(orders()[0].body, "amount=50&token=" + token.toUtf8() + "&type=2");
    // A reference into the fake's vector, valid only until another request is added to it.
    const WechatClient::PayReq &req = wechat->sentRequests[0];
    EXPECT_EQ(req.openID, AppSettings::current().WechatAppId);
    EXPECT_FALSE(req.prepayId.isEmpty());
    EXPECT_FALSE(req.sign.isEmpty());
    EXPECT_GT(req.timeStamp, 1700000000u);

    // No answer from WeChat: its payment is still under way; a new confirmation starts free.
    nav->popViewControllerAnimated(false);
    confirmFor(20);
    tapRow(1, 1);
    pay();
    ASSERT_TRUE(waitUntil([&] { return alipay->payCalls.size() == 1u; }));
    EXPECT_EQ(orders()[1].body, "amount=20&token=" + token.toUtf8() + "&type=1");
    const QString order = alipay->payCalls[0].orderStr;
    EXPECT_EQ(order, confirm->testAlipay);
    // The service, not the screen, writes the fee: 20 yuan becomes "20.00" and stands directly
    // before the signature.
    EXPECT_TRUE(order.contains("total_fee=\"20.00\"&sign="));
    EXPECT_TRUE(order.contains("&sign_type="));
    EXPECT_EQ(alipay->payCalls[0].fromScheme, "com.kelmar.vantro");
}

TEST_F(Charge, AnOrderTheServiceDidNotMakeWholeReachesNoClient)
{
    // channel is the row to tick. If a refusal carries both msg and message, msg is shown; with
    // neither, the general text appears. An empty field counts as missing, as with sign for Alipay
    // and prepayid for WeChat, so success:true alone is not enough to start a payment.
    struct Case {
        const char *name;
        int channel;
        Reply reply;
        const char *message;
    } cases[] = {
        {"refused with msg", 0, Reply::json(R"({"success":false,"msg":"充值暂停","message":"x"})"), "充值暂停"},
        {"refused with message", 1, Reply::json(R"({"success":false,"message":"渠道维护"})"), "渠道维护"},
        {"refused with neither", 0, Reply::json(R"({"success":false})"), "服务器异常,请重试"},
        {"not JSON", 1, Reply{200, "<html>busy</html>", "text/html", {}, {}}, "服务器异常,请重试"},
        {"Alipay fields missing", 1, Reply::json(R"({"success":true,"data":"d","sign":""})"), "服务器异常,请重试"},
        {"WeChat fields missing", 0,
         Reply::json(R"({"success":true,"appid":"wx","partnerid":"p","prepayid":"","package":"k","noncestr":"n","timestamp":"1","sign":"s"})"),
         "服务器异常,请重试"},
        {"a server error", 0, Reply::json("{}", 502), "服务器异常,请重试"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().reply(kOrder, c.reply);
        confirmFor(50);
        if (c.channel == 1)
            tapRow(1, 1);
        pay();
        EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, c.message));
        EXPECT_TRUE(alipay->payCalls.empty());
        EXPECT_TRUE(wechat->sentRequests.empty());
        // The button is free again after a refusal.
        ProgressOverlay::dismiss();
        // The second tap must send a new order, which proves that the refusal released the button.
        // Waiting for its error as well keeps that late message out of the next case.
        const size_t before = orders().size();
        pay();
        ASSERT_TRUE(waitUntil([&] { return orders().size() == before + 1; }));
        ASSERT_TRUE(waitUntil([&] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
        nav->popViewControllerAnimated(false);
    }
}

TEST_F(Charge, TheChannelTickedAtTheTapGetsTheOrderAndADoubleTapMakesOne)
{
    std::atomic<bool> hold{true};
    // Keeps the order unanswered until hold is cleared, so the second tap and the change of
    // channel both fall while it is under way. The reply is then a real signed order for the
    // sample driver.
    service().handle(kOrder, [&](const RecordedRequest &request) {
        while (hold && service().sleepUnlessStopping(std::chrono::milliseconds(5))) {
        }
        return wallets().addPay(request, QString::fromLatin1(sandbox::Wallets::sampleMobile));
    });
    confirmFor(50);
    pay();
    pay();
    ASSERT_TRUE(waitUntil([&] { return orders().size() == 1u; }));
    tapRow(1, 1);   // Alipay, while WeChat's order is on its way
    hold = false;
    // The order was made for WeChat, and its reply must go there although Alipay is ticked by now.
    ASSERT_TRUE(waitUntil([&] { return wechat->sentRequests.size() == 1u; }));
    ASSERT_TRUE(waitForAnswers(kOrder, 1));
    EXPECT_TRUE(alipay->payCalls.empty());
    EXPECT_EQ(orders().size(), 1u);
    EXPECT_TRUE(orders()[0].body.endsWith("&type=2"));
}

TEST_F(Charge, APaymentsOutcomeIsShownAndASuccessReturnsToTheAmountOneSecondLater)
{
    // WeChat cancelled: its first text, and the driver may pay again.
    wechat->script = {true, {WechatClient::Resp::Type::Pay, -2, QStringLiteral("用户取消")}, 0};
    confirmFor(50);
    pay();
    // WeChat's own text, 用户取消, is not shown; the fixed failure text is. Alipay's failure below
    // shows its memo instead.
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, "支付失败"));

    // Alipay failed with its memo; then paid.
    tapRow(1, 1);
    alipay->script = {FakeAlipayClient::AnswerBy::Callback, {{"resultStatus", "4000"}, {"memo", "订单支付失败"}}, 0};
    pay();
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, "订单支付失败"));
    // This time the result comes back through the return URL instead of the callback, and must
    // lead to the same outcome.
    alipay->script = {FakeAlipayClient::AnswerBy::ReturnUrl, {{"resultStatus", "9000"}}, 0};
    pay();
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Success, "支付成功"));
    // 999 ms is the last moment before the return and one more completes the second, so these two
    // steps pin the delay to exactly 1000 ms.
    clock().advance(999);
    EXPECT_EQ(nav->topViewController(), confirm);
    clock().advance(1);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == amount && !nav->isInTransition(); }));
    EXPECT_EQ(amount->tfOther()->text(), "50");
}

TEST_F(Charge, ALateSuccessAfterLeavingPopsNothing)
{
    // The status is the number 9000 here and the string "9000" in the test above; both mean paid.
    // The answer arrives 500 ms later by the manual clock, after the screen has been left.
    alipay->script = {FakeAlipayClient::AnswerBy::Callback, {{"resultStatus", 9000}}, 500};
    confirmFor(50);
    tapRow(1, 1);
    pay();
    ASSERT_TRUE(waitUntil([&] { return alipay->payCalls.size() == 1u; }));
    nav->popViewControllerAnimated(false);
    clock().advance(500);
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Success, "支付成功"));
    // Runs past the one-second return. A pop made without checking which screen is on top would
    // remove the amount screen here.
    clock().advance(1000);
    spinEventLoop(std::chrono::milliseconds(20));
    EXPECT_EQ(nav->topViewController(), amount);
}

} // namespace
