/*
 * Drives the Alipay and WeChat wrappers from the paying side: a payment starts with a pair of
 * callbacks, the fake client answers, and the callbacks append a line to the fixture's list of
 * results. The cases compare that whole list, so a result that is missing, doubled or given to the
 * wrong pair shows up alike. WeChat needs its registration step before a payment can be sent,
 * while Alipay payments here need none.
 */
#include "PaymentTest.h"

#include "platform/PaymentReturnUrl.h"
#include "wallet/OMWeixinPayOrder.h"

#include <gtest/gtest.h>

using namespace vantro;
using namespace vantro::test;

namespace {

class PaymentChannels : public PaymentTest {
protected:
    // The name is copied into both callbacks and prefixes the line they add, so two overlapping
    // payments can be told apart: a payment named "second" yields "second.ok" or "second.fail".
    void payByAlipay(const QString &order, const QString &name = QStringLiteral("alipay"))
    {
        AlipayUtil::sharedUtil().payOrder(
            order, [this, name](const std::optional<QString> &m) { told << name + ".ok " + text(m); },
            [this, name](const std::optional<QString> &m) { told << name + ".fail " + text(m); });
    }
    // WeChat's callbacks take a fixed message and an optional detail, so a line reads outcome,
    // message, detail, with "none" for an absent detail.
    void payByWechat(const OMWeixinPayOrder &order)
    {
        WechatPayutil::sharedUtil().payWith(
            order, [this](const QString &m, const std::optional<QString> &d) { told << "wechat.ok " + m + " " + text(d); },
            [this](const QString &m, const std::optional<QString> &d) { told << "wechat.fail " + m + " " + text(d); });
    }
    static OMWeixinPayOrder sampleOrder(qint64 timestamp)
    {
        OMWeixinPayOrder order;
        order.appid = QStringLiteral("wx8a3c5e7f9b1d2460");
        order.partnerid = QStringLiteral("1900000109");
        order.prepayid = QStringLiteral("wx201412101630480281750c890475924233");
        order.package = QStringLiteral("Sign=WXPay");
        order.noncestr = QStringLiteral("5K8264ILTKCH16CQ");
        order.timestamp = timestamp;
        order.sign = QStringLiteral("C380BEC2BFD727A4B6845133519F3AD6");
        return order;
    }
};

TEST_F(PaymentChannels, AlipayGetsTheOrderTextAsSignedAndTheProgramsScheme)
{
    // Quotes, '&', '+', '/' and '=' are characters that URL encoding would alter, so equality
    // below shows that the signed text is passed on byte for byte.
    const QString order = QStringLiteral("partner=\"vantro\"&out_trade_no=\"VT1\"&total_fee=\"50.00\"&sign=a+b/c==&sign_type=RSA");
    payByAlipay(order);
    ASSERT_EQ(alipay->payCalls.size(), 1u);
    EXPECT_EQ(alipay->payCalls[0].orderStr, order);
    EXPECT_EQ(alipay->payCalls[0].fromScheme, "com.kelmar.vantro");
}

TEST_F(PaymentChannels, OneResultPerAlipayPayment)
{
    payByAlipay("o");
    alipay->answerByCallback({{"resultStatus", "9000"}}, 0, 0);
    EXPECT_EQ(told, QStringList{"alipay.ok '支付成功'"});

    // The same payment's return URL afterwards, a replay of it, one with nothing pending.
    const QUrl paid = PaymentReturnUrl::alipayUrl({{"resultStatus", "9000"}});
    // A result nobody waits for is still accepted with true; that it was dropped shows only in the
    // unchanged list.
    EXPECT_TRUE(AlipayUtil::sharedUtil().handleOpenURL(paid));
    EXPECT_TRUE(AlipayUtil::sharedUtil().handleOpenURL(paid));
    // Status 6001 would add a fail line if the first payment's pair were still held, so this
    // covers the failure callback as well as the success one.
    EXPECT_TRUE(AlipayUtil::sharedUtil().handleOpenURL(PaymentReturnUrl::alipayUrl({{"resultStatus", "6001"}})));
    EXPECT_EQ(told, QStringList{"alipay.ok '支付成功'"});

    // A new payment hears its own result again.
    payByAlipay("o2");
    EXPECT_TRUE(AlipayUtil::sharedUtil().handleOpenURL(
        PaymentReturnUrl::alipayUrl({{"resultStatus", "6001"}, {"memo", QStringLiteral("用户中途取消")}})));
    EXPECT_EQ(told, (QStringList{"alipay.ok '支付成功'", "alipay.fail '用户中途取消'"}));
}

TEST_F(PaymentChannels, ASecondAlipayPaymentTakesThePendingPair)
{
    payByAlipay("first", "first");
    payByAlipay("second", "second");
    // One answer follows two payments. The first pair hears nothing at all, not even a failure,
    // because starting the second payment replaced it.
    alipay->answerByCallback({{"resultStatus", 9000}}, 0, 0);
    EXPECT_EQ(told, QStringList{"second.ok '支付成功'"});
}

TEST_F(PaymentChannels, WechatGetsThePayRequestWithTheTimeStampsLow32Bits)
{
    WechatPayutil::registerAtLoad();
    // The request's time stamp has 32 bits, the order's 64. 4294967295 is the largest value that
    // passes unchanged; adding 4294967296 to 1735689600 only sets higher bits, so 1735689600 is
    // sent.
    struct Case {
        qint64 timestamp;
        std::uint32_t sent;
    } cases[] = {
        {1735689600, 1735689600u},
        {4294967295LL, 4294967295u},
        {4294967296LL + 1735689600, 1735689600u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.timestamp);
        // The fake client collects requests across the loop; without clearing, the size check and
        // index 0 would refer to the first row.
        wechat->sentRequests.clear();
        payByWechat(sampleOrder(c.timestamp));
        ASSERT_EQ(wechat->sentRequests.size(), 1u);
        const WechatClient::PayReq &req = wechat->sentRequests[0];
        EXPECT_EQ(req.openID, "wx8a3c5e7f9b1d2460");
        EXPECT_EQ(req.partnerId, "1900000109");
        EXPECT_EQ(req.prepayId, "wx201412101630480281750c890475924233");
        EXPECT_EQ(req.nonceStr, "5K8264ILTKCH16CQ");
        EXPECT_EQ(req.package, "Sign=WXPay");
        EXPECT_EQ(req.sign, "C380BEC2BFD727A4B6845133519F3AD6");
        EXPECT_EQ(req.timeStamp, c.sent);
    }
}

TEST_F(PaymentChannels, OneResultPerWechatPayment)
{
    WechatPayutil::registerAtLoad();
    payByWechat(sampleOrder(1735689600));
    EXPECT_TRUE(wechat->answerByReturnUrl({WechatClient::Resp::Type::Pay, 0, std::nullopt}));
    EXPECT_TRUE(wechat->answerByReturnUrl({WechatClient::Resp::Type::Pay, 0, std::nullopt}));
    // The last return is a failure, so a pair kept after the first result would add a
    // "wechat.fail" line here.
    EXPECT_TRUE(wechat->answerByReturnUrl({WechatClient::Resp::Type::Pay, -1, std::nullopt}));
    EXPECT_EQ(told, QStringList{"wechat.ok 支付成功 none"});
}

TEST_F(PaymentChannels, AWechatRequestThatCouldNotBeSentFailsAtOnce)
{
    // Not registered, then WeChat missing: the client sends neither.
    payByWechat(sampleOrder(1));
    // Checked with no answer given in between, so the fail callback has already run when payWith
    // returns.
    EXPECT_EQ(told, QStringList{"wechat.fail 支付失败 none"});

    WechatPayutil::registerAtLoad();
    wechat->installed = false;
    // Both failures give the same line; without clearing, the second could not be told from the
    // first.
    told.clear();
    payByWechat(sampleOrder(1));
    EXPECT_EQ(told, QStringList{"wechat.fail 支付失败 none"});
    // Nothing is left pending for a stray return.
    wechat->installed = true;
    // With WeChat installed again the client accepts the return, so the unchanged list means the
    // failed attempt let go of its callbacks, not that the return was refused.
    EXPECT_TRUE(wechat->answerByReturnUrl({WechatClient::Resp::Type::Pay, 0, std::nullopt}));
    EXPECT_EQ(told, QStringList{"wechat.fail 支付失败 none"});
}

} // namespace
