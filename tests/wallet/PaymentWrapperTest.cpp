/*
 * Checks how an answer from the Alipay or WeChat client becomes callback texts, without starting a
 * payment. A case hangs a callback pair on the wrapper with listenToAlipay or listenToWechat, then
 * feeds in a result by return URL, by reportResult or straight to the receiver. Delayed answers
 * run on the fixture's clock and arrive only when a test advances it. The WeChat client accepts
 * returns only after registerAtLoad.
 */
#include "PaymentTest.h"

#include "platform/AppSettings.h"
#include "platform/PaymentReturnUrl.h"
#include "platform/ui/AlertController.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace vantro;
using namespace vantro::test;

namespace {

using AlipayResults = PaymentTest;

TEST_F(AlipayResults, OnlyStatus9000IsPaidWhetherNumberOrText)
{
    // Only a status that converts to the number 9000 counts as paid, and it gets the fixed success
    // text whatever the memo. A missing status or "abc" fails like any other code. On failure the
    // memo is handed over as it is: absent gives none, empty gives ''.
    struct Case {
        const char *name;
        QVariantMap result;
        QString told;
    } cases[] = {
        {"number", {{"resultStatus", 9000}, {"memo", ""}}, "alipay.ok '支付成功'"},
        {"text", {{"resultStatus", "9000"}}, "alipay.ok '支付成功'"},
        {"cancelled", {{"resultStatus", "6001"}, {"memo", QStringLiteral("用户中途取消")}}, "alipay.fail '用户中途取消'"},
        {"processing", {{"resultStatus", 8000}, {"memo", QStringLiteral("正在处理中")}}, "alipay.fail '正在处理中'"},
        {"no memo", {{"resultStatus", "4000"}}, "alipay.fail none"},
        {"empty memo", {{"resultStatus", "4000"}, {"memo", ""}}, "alipay.fail ''"},
        {"no status", {{"memo", "x"}}, "alipay.fail 'x'"},
        {"not a number", {{"resultStatus", "abc"}}, "alipay.fail none"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        // The pair is hung anew before each of the two deliveries, since one pair hears one
        // result.
        listenToAlipay();
        EXPECT_TRUE(AlipayUtil::sharedUtil().handleOpenURL(PaymentReturnUrl::alipayUrl(c.result)));
        EXPECT_EQ(told, QStringList{c.told});
        // The same through a payment's own callback, with the status as given (not as text).
        listenToAlipay();
        AlipayUtil::sharedUtil().reportResult(c.result);
        EXPECT_EQ(told, (QStringList{c.told, c.told}));
    }
}

TEST_F(AlipayResults, AReturnUrlReachesTheWrapperThroughTheOpenUrlEvent)
{
    listenToAlipay();
    // With a delay of 1500 ms the answer is merely scheduled, so there is no acceptance to return
    // yet and the call gives false. Without a delay, as in the next test, it gives true.
    EXPECT_FALSE(alipay->answerByReturnUrl({{"resultStatus", "9000"}}, 1500));
    clock().advance(1499);
    EXPECT_TRUE(told.isEmpty());
    // Steps of 1499 and 1 ms pin the delivery to exactly 1500 ms.
    clock().advance(1);
    EXPECT_EQ(told, QStringList{"alipay.ok '支付成功'"});
    EXPECT_EQ(openedFrom, QStringList{"com.alipay.iphoneclient"});
    ASSERT_EQ(alipay->processedUrls.size(), 1);
    // Return URLs are routed by their host; "safepay" is the one that WalletScreenTest's handler
    // passes to AlipayUtil.
    EXPECT_EQ(alipay->processedUrls[0].host(), "safepay");
}

TEST_F(AlipayResults, ThePairHeldWhenTheResultArrivesHearsOfIt)
{
    listenToAlipay("first");
    listenToAlipay("second");
    EXPECT_TRUE(alipay->answerByReturnUrl({{"resultStatus", "6001"}, {"memo", "m"}}));
    EXPECT_EQ(told, QStringList{"second.fail 'm'"});
}

TEST_F(AlipayResults, AReturnWithNothingPendingIsAcceptedAndDropped)
{
    EXPECT_TRUE(alipay->sendReturnUrl(QUrl("com.kelmar.vantro://safepay/?resultStatus=9000")));
    EXPECT_TRUE(told.isEmpty());
}

using WechatResults = PaymentTest;

TEST_F(WechatResults, APayResponseRunsOneCallbackWithItsTexts)
{
    WechatPayutil::registerAtLoad();
    struct Case {
        int errCode;
        std::optional<QString> errStr;
        QString told;
        QString note;
    };
    // The error code alone decides between the callbacks: 0 succeeds and drops the text, -1 and -2
    // fail and pass it on as the detail. A missing text stays absent for the callback but is
    // written as (null) in the console note.
    const Case cases[] = {
        {0, std::nullopt, "wechat.ok 支付成功 none", "支付成功－PaySuccess，retcode = 0"},
        // A success passes no detail even where WeChat sent a text.
        {0, QStringLiteral(""), "wechat.ok 支付成功 none", "支付成功－PaySuccess，retcode = 0"},
        {-2, QStringLiteral("用户取消"), "wechat.fail 支付失败 '用户取消'", "错误，retcode = -2, retstr = 用户取消"},
        {-1, std::nullopt, "wechat.fail 支付失败 none", "错误，retcode = -1, retstr = (null)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        told.clear();
        // The notes are compared as a whole list, so those of the previous row have to go first.
        console->clear();
        listenToWechat();
        EXPECT_TRUE(wechat->answerByReturnUrl({WechatClient::Resp::Type::Pay, c.errCode, c.errStr}));
        EXPECT_EQ(told, QStringList{c.told});
        EXPECT_EQ(console->notes(), QStringList{c.note});
    }
    // The list grows by one per return, and only its first entry is read. value(0) gives an empty
    // string instead of asserting when nothing was recorded.
    EXPECT_EQ(openedFrom.value(0), "com.tencent.xin");
}

TEST_F(WechatResults, OtherResponsesAndRequestsCauseNothing)
{
    listenToWechat();
    WechatPayutil::registerAtLoad();
    // As a Pay response, code -2 would report a failure to the waiting pair, so the silence here
    // is due to the type alone.
    EXPECT_TRUE(wechat->answerByReturnUrl({WechatClient::Resp::Type::Other, -2, QStringLiteral("x")}));
    EXPECT_TRUE(wechat->sendRequestUrl({WechatClient::Req::Type::Other}));
    EXPECT_TRUE(told.isEmpty());
    EXPECT_FALSE(window->isTopLayerActive());
}

TEST_F(WechatResults, TheLaunchRequestShowsAPlatformAlert)
{
    WechatPayutil::registerAtLoad();
    EXPECT_TRUE(wechat->sendRequestUrl({WechatClient::Req::Type::LaunchFromWechat}));
    auto *alert = window->findChild<AlertController *>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), QStringLiteral("从微信启动"));
    EXPECT_EQ(alert->message(), QStringLiteral("这是从微信启动的消息"));
    EXPECT_EQ(alert->buttonTitles(), QStringList{"OK"});
    // QPointer turns null when the alert is destroyed, which makes the deletion something to wait
    // for; the raw pointer would dangle after the click.
    QPointer<AlertController> gone(alert);
    QTest::mouseClick(alert->button(0), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return gone.isNull(); }));
    EXPECT_FALSE(window->isTopLayerActive());
}

TEST_F(WechatResults, TheClientRefusesReturnsUntilTheApplicationRegistered)
{
    // The pair is hung once for the whole test. The refused return has to leave it in place,
    // because the accepted return at the end reports to this same pair.
    listenToWechat();
    EXPECT_FALSE(wechat->answerByReturnUrl({WechatClient::Resp::Type::Pay, 0, std::nullopt}));
    EXPECT_TRUE(told.isEmpty());

    // Set before registerAtLoad, which reads the id at that moment; the recorded registration must
    // carry this value.
    AppSettings::current().WechatAppId = QStringLiteral("wx5f1c0ffee");
    WechatPayutil::registerAtLoad();
    EXPECT_EQ(wechat->registrations, (QList<QPair<QString, QString>>{{"wx5f1c0ffee", "iOS"}}));
    EXPECT_TRUE(wechat->answerByReturnUrl({WechatClient::Resp::Type::Pay, 0, std::nullopt}));
    EXPECT_EQ(told, QStringList{"wechat.ok 支付成功 none"});
}

TEST_F(WechatResults, AResponseHandedStraightToTheReceiverCountsTheSame)
{
    listenToWechat();
    // Bypasses the return URL and the open-URL event: the wrapper receives the response directly
    // as the client's receiver, 200 ms later on the test clock.
    wechat->answerReceiver(&WechatPayutil::sharedUtil(), {WechatClient::Resp::Type::Pay, -2, QStringLiteral("用户取消")},
                           200);
    EXPECT_TRUE(told.isEmpty());
    clock().advance(200);
    EXPECT_EQ(told, QStringList{"wechat.fail 支付失败 '用户取消'"});
}

} // namespace
