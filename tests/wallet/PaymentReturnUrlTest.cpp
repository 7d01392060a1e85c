/*
 * Checks the translation between payment results and the application's return URLs in both
 * directions. Tables of literal URLs pin what the two parsers accept and what they yield, with an
 * empty optional standing for a URL that is not theirs. The round-trip tests build a URL from a
 * result and feed it straight back to the parser. Alipay returns use the host safepay and WeChat
 * ones the host pay, so each table also hands its parser the other's host and a foreign scheme.
 */
#include "platform/PaymentReturnUrl.h"

#include <gtest/gtest.h>

#include <QUrl>

using namespace vantro;

namespace {

QUrl url(const char *text)
{
    return QUrl(QString::fromUtf8(text));
}

TEST(PaymentReturnUrl, AnAlipayReturnCarriesItsResultAsTexts)
{
    struct Case {
        const char *url;
        // No value means the URL is no Alipay return at all. That differs from an empty map, which
        // the bare safepay URL gives: a return without fields.
        std::optional<QVariantMap> result;
    } cases[] = {
        {"com.kelmar.vantro://safepay/?resultStatus=9000&memo=&result=%7B%22ok%22%3Atrue%7D",
         QVariantMap{{"resultStatus", "9000"}, {"memo", ""}, {"result", "{\"ok\":true}"}}},
        {"com.kelmar.vantro://safepay/?resultStatus=6001&memo=%E7%94%A8%E6%88%B7%E4%B8%AD%E9%80%94%E5%8F%96%E6%B6%88",
         QVariantMap{{"resultStatus", "6001"}, {"memo", QStringLiteral("用户中途取消")}}},
        // "&" and "=" inside a value, and a "+" that stays a "+".
        {"com.kelmar.vantro://safepay/?memo=a%26b%3Dc+d", QVariantMap{{"memo", "a&b=c+d"}}},
        {"com.kelmar.vantro://safepay/", QVariantMap{}},
        {"com.kelmar.vantro://pay/?resultStatus=9000", std::nullopt},
        {"other.app://safepay/?resultStatus=9000", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const auto result = PaymentReturnUrl::alipayResult(url(c.url));
        // ASSERT leaves the test on a mismatch, so c.result is dereferenced below only when both
        // sides hold a map.
        ASSERT_EQ(result.has_value(), c.result.has_value());
        if (result) {
            // The whole maps are compared, so an extra or missing key fails too: memo= in the
            // first row has to come through as a key with an empty text.
            EXPECT_EQ(*result, *c.result);
        }
    }
}

TEST(PaymentReturnUrl, AnAlipayResultGoesThereAndBack)
{
    // The status goes in as the number 4000 and is compared as text afterwards, since a URL query
    // carries only text. The memo's spaces, & and = would break the query if they went in
    // unescaped.
    const QVariantMap result{{"resultStatus", 4000}, {"memo", QStringLiteral("订单支付失败 & 重试=1")}, {"result", ""}};
    const QUrl made = PaymentReturnUrl::alipayUrl(result);
    EXPECT_EQ(made.scheme(), "com.kelmar.vantro");
    EXPECT_EQ(made.host(), "safepay");
    const auto back = PaymentReturnUrl::alipayResult(made);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value("resultStatus").toString(), "4000");
    EXPECT_EQ(back->value("memo").toString(), QStringLiteral("订单支付失败 & 重试=1"));
    // value() would give an empty text for a missing key as well, so only contains() shows that
    // the empty field was written.
    EXPECT_TRUE(back->contains("result"));
}

TEST(PaymentReturnUrl, AWechatReturnCarriesAResponseOrARequest)
{
    using Resp = WechatClient::Resp;
    using Req = WechatClient::Req;
    struct Case {
        const char *url;
        // Empty for another host or scheme, and for a query with neither errCode nor req, such as
        // errStr=x alone. Without resp the message counts as a pay response; resp=auth gives
        // Type::Other.
        std::optional<PaymentReturnUrl::WechatMessage> message;
    } cases[] = {
        {"com.kelmar.vantro://pay/?errCode=0", Resp{Resp::Type::Pay, 0, std::nullopt}},
        {"com.kelmar.vantro://pay/?errCode=-2&errStr=%E7%94%A8%E6%88%B7%E5%8F%96%E6%B6%88",
         Resp{Resp::Type::Pay, -2, QStringLiteral("用户取消")}},
        {"com.kelmar.vantro://pay/?errCode=-1&errStr=", Resp{Resp::Type::Pay, -1, QStringLiteral("")}},
        {"com.kelmar.vantro://pay/?resp=pay&errCode=0", Resp{Resp::Type::Pay, 0, std::nullopt}},
        {"com.kelmar.vantro://pay/?resp=auth&errCode=0", Resp{Resp::Type::Other, 0, std::nullopt}},
        {"com.kelmar.vantro://pay/?req=launch", Req{Req::Type::LaunchFromWechat}},
        {"com.kelmar.vantro://pay/?req=show", Req{Req::Type::Other}},
        {"com.kelmar.vantro://pay/?errStr=x", std::nullopt},
        {"com.kelmar.vantro://safepay/?errCode=0", std::nullopt},
        {"wx123://pay/?errCode=0", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const auto message = PaymentReturnUrl::wechatMessage(url(c.url));
        ASSERT_EQ(message.has_value(), c.message.has_value());
        if (!message)
            continue;
        // Both sides must hold the same alternative, or the std::get calls below would throw.
        ASSERT_EQ(message->index(), c.message->index());
        if (const auto *resp = std::get_if<Resp>(&*message)) {
            const auto &want = std::get<Resp>(*c.message);
            EXPECT_EQ(resp->type, want.type);
            EXPECT_EQ(resp->errCode, want.errCode);
            // As optionals, an absent text and an empty one differ: errStr= must give an empty
            // text, no errStr at all must give nullopt.
            EXPECT_EQ(resp->errStr, want.errStr);
        } else {
            EXPECT_EQ(std::get<Req>(*message).type, std::get<Req>(*c.message).type);
        }
    }
}

TEST(PaymentReturnUrl, WechatMessagesGoThereAndBack)
{
    WechatClient::Resp resp;
    resp.errCode = -2;
    resp.errStr = QStringLiteral("用户取消 & 返回");
    const auto back = PaymentReturnUrl::wechatMessage(PaymentReturnUrl::wechatUrl(resp));
    ASSERT_TRUE(back);
    // get_if gives null for a request, so a response that came back as the wrong kind stops the
    // test here.
    const auto *got = std::get_if<WechatClient::Resp>(&*back);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->errCode, -2);
    EXPECT_EQ(got->errStr, resp.errStr);

    const auto launch = PaymentReturnUrl::wechatMessage(
        PaymentReturnUrl::wechatUrl(WechatClient::Req{WechatClient::Req::Type::LaunchFromWechat}));
    ASSERT_TRUE(launch);
    ASSERT_TRUE(std::holds_alternative<WechatClient::Req>(*launch));
    EXPECT_EQ(std::get<WechatClient::Req>(*launch).type, WechatClient::Req::Type::LaunchFromWechat);
}

} // namespace
