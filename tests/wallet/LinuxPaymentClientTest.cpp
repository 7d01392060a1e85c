/*
 * Runs the real Linux payment clients against local HTTP servers that play the payment apps. A
 * client posts an order to /payapp/, the app answers with a set outcome, and the result travels
 * back as a URL opened in this application, or through the pay callback when that way is closed.
 * The listeners write each result into told and its source into openedFrom, which the tests wait
 * on and compare. Clients must be released before the server they talk to stops.
 */
#include "PaymentTest.h"

#include "platform/AppSettings.h"
#include "platform/linux/LinuxAlipayClient.h"
#include "platform/linux/LinuxWechatClient.h"
#include "sandbox/PayApp.h"
#include "sandbox/StandIn.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace vantro;
using namespace vantro::test;

namespace {

// The clients of this machine against the stand-in payment apps on loopback; the
// return comes back through the application's open-URL event and the shell's routing.
class LinuxPaymentClients : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        // The payment app is mounted before the server starts, and the address is read only once
        // start() has succeeded. If it fails, the ASSERT ends SetUp and the test body does not
        // run.
        payApp.mount(standIn);
        ASSERT_TRUE(standIn.start());
        AppSettings::current().ServerBaseURL = standIn.serviceUrl();
        Platform::get().alipay = linuxAlipay;
        Platform::get().wechat = linuxWechat;
    }

    void TearDown() override
    {
        // Their connections close first, so that the stand-in need not wait them out.
        Platform::get().alipay.reset();
        Platform::get().wechat.reset();
        // Platform and the fixture each own a reference, so a client is destroyed, and its
        // connections with it, only when both have let go.
        linuxAlipay.reset();
        linuxWechat.reset();
        standIn.stop();
        // Objects passed to deleteLater wait for an event loop that no longer runs here; this
        // deletes them now, before the base class takes down its part.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PaymentTest::TearDown();
    }

    std::vector<sandbox::RecordedRequest> ordersTo(const char *app) const
    {
        // The recorded requests cover everything sent to the server, so they are filtered by the
        // app's path.
        std::vector<sandbox::RecordedRequest> orders;
        for (const auto &r : standIn.requests())
            if (r.path == QStringLiteral("/payapp/") + QLatin1String(app))
                orders.push_back(r);
        return orders;
    }

    sandbox::StandIn standIn;
    sandbox::PayApp payApp;
    std::shared_ptr<LinuxAlipayClient> linuxAlipay = std::make_shared<LinuxAlipayClient>();
    std::shared_ptr<LinuxWechatClient> linuxWechat = std::make_shared<LinuxWechatClient>();
    QList<QVariantMap> payCallbacks;
};

TEST_F(LinuxPaymentClients, AnAlipayOrderIsPaidAndReturnsThroughTheOpenUrlEvent)
{
    listenToAlipay();
    // The order is full of characters that a form must escape: a bare & would cut the field short
    // and a bare + would be read as a space. The comparison with field("order") below shows that
    // it arrives unchanged.
    const QString order = QStringLiteral("partner=\"2088\"&subject=\"充值\"&total_fee=\"0.01\"&sign=ab+c/d==&sign_type=RSA");
    linuxAlipay->payOrder(order, kAppUrlScheme, [this](const QVariantMap &r) { payCallbacks << r; });
    ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{"alipay.ok '支付成功'"});
    EXPECT_EQ(openedFrom, QStringList{"com.alipay.iphoneclient"});
    // A result is delivered once: as it came by URL, the pay callback stays silent.
    EXPECT_TRUE(payCallbacks.isEmpty());

    const auto orders = ordersTo(sandbox::PayApp::kAlipay);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].method, "POST");
    EXPECT_EQ(orders[0].field("order"), order);
    EXPECT_EQ(orders[0].field("scheme"), "com.kelmar.vantro");
}

TEST_F(LinuxPaymentClients, AnAlipayRefusalCarriesTheAppsMemo)
{
    listenToAlipay();
    // The memo holds spaces and an &, which must survive being packed into the return URL's query.
    payApp.setAlipayOutcome({QStringLiteral("6001"), QStringLiteral("用户中途取消 & 返回"), std::nullopt});
    linuxAlipay->payOrder(QStringLiteral("o"), kAppUrlScheme, {});
    ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{"alipay.fail '用户中途取消 & 返回'"});
}

TEST_F(LinuxPaymentClients, WithoutAShellToReturnToTheResultGoesToThePayCallback)
{
    // With no handler for opened URLs the result cannot return that way, so the callback becomes
    // the only route.
    app->setOpenUrlHandler({});
    linuxAlipay->payOrder(QStringLiteral("o"), kAppUrlScheme, [this](const QVariantMap &r) { payCallbacks << r; });
    ASSERT_TRUE(waitUntil([&] { return !payCallbacks.isEmpty(); }));
    EXPECT_EQ(payCallbacks[0].value("resultStatus").toString(), "9000");
}

TEST_F(LinuxPaymentClients, AnUnreachableAlipayAppReportsAFailureToThePayCallback)
{
    listenToAlipay();
    // Nothing listens at the address any more, so the post fails. No app opens a URL either, and
    // the failure reaches AlipayUtil only because the callback passes it on.
    standIn.stop();
    linuxAlipay->payOrder(QStringLiteral("o"), kAppUrlScheme, [](const QVariantMap &r) {
        AlipayUtil::sharedUtil().reportResult(r);
    });
    ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{"alipay.fail '网络连接出错'"});
    EXPECT_TRUE(openedFrom.isEmpty());
}

TEST_F(LinuxPaymentClients, AWechatPayRequestCarriesItsFieldsAndReturnsToTheReceiver)
{
    listenToWechat();
    AppSettings::current().WechatAppId = QStringLiteral("wx5f1c0ffee");
    // Must follow the setting of the app id and precede sendReq, which returns false for a client
    // that has not been registered.
    WechatPayutil::registerAtLoad();
    payApp.setWechatOutcome({-2, QStringLiteral("用户取消")});
    WechatClient::PayReq req;
    req.openID = QStringLiteral("wx5f1c0ffee");
    req.partnerId = QStringLiteral("1900000109");
    req.prepayId = QStringLiteral("wx201410272009395522657a690389285100");
    req.nonceStr = QStringLiteral("5K8264ILTKCH16CQ2502SI8ZNMTM67VS");
    // 4294967295 is the largest unsigned 32-bit value; a signed conversion on the way would send
    // -1.
    req.timeStamp = 4294967295u;
    req.package = QStringLiteral("Sign=WXPay");
    req.sign = QStringLiteral("C380BEC2BFD727A4B6845133519F3AD6");
    ASSERT_TRUE(linuxWechat->sendReq(req));
    ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{"wechat.fail 支付失败 '用户取消'"});
    EXPECT_EQ(openedFrom, QStringList{"com.tencent.xin"});

    const auto orders = ordersTo(sandbox::PayApp::kWechat);
    ASSERT_EQ(orders.size(), 1u);
    const auto &o = orders[0];
    EXPECT_EQ(o.field("appid"), req.openID);
    EXPECT_EQ(o.field("partnerid"), req.partnerId);
    EXPECT_EQ(o.field("prepayid"), req.prepayId);
    EXPECT_EQ(o.field("noncestr"), req.nonceStr);
    EXPECT_EQ(o.field("timestamp"), "4294967295");
    EXPECT_EQ(o.field("package"), req.package);
    EXPECT_EQ(o.field("sign"), req.sign);
    EXPECT_EQ(o.field("scheme"), "com.kelmar.vantro");

    // Without this the next wait would end at once on the first payment's result.
    told.clear();
    listenToWechat();   // one result per payment: the next one sets its own pair
    payApp.setWechatOutcome({});
    ASSERT_TRUE(linuxWechat->sendReq(req));
    ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{"wechat.ok 支付成功 none"});
}

TEST_F(LinuxPaymentClients, WechatSendsNothingBeforeRegistrationOrWithoutTheApp)
{
    // Nothing is registered yet, so both sending and reading a return are refused, even though the
    // URL is well formed.
    EXPECT_FALSE(linuxWechat->sendReq({}));
    EXPECT_FALSE(linuxWechat->handleOpenURL(QUrl("com.kelmar.vantro://pay/?errCode=0"), &WechatPayutil::sharedUtil()));
    // false makes a client whose app is not installed. Registering it does not help: sendReq still
    // refuses.
    LinuxWechatClient missing(false);
    missing.registerApp(QStringLiteral("wx1"), QStringLiteral("iOS"));
    EXPECT_FALSE(missing.isWXAppInstalled());
    EXPECT_FALSE(missing.sendReq({}));
    // A request would arrive with some delay, so the empty list means something only after a short
    // wait.
    spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_TRUE(ordersTo(sandbox::PayApp::kWechat).empty());
}

TEST_F(LinuxPaymentClients, TheClientsReadOnlyTheirOwnReturns)
{
    // Registered first, so that the refusals below come from the URLs and not from a missing
    // registration.
    WechatPayutil::registerAtLoad();
    listenToAlipay();
    listenToWechat();
    QList<QVariantMap> results;
    // Both apps return under the same scheme, and the host tells them apart. A pay URL is not
    // Alipay's although it carries resultStatus, and a safepay URL is not WeChat's although it
    // carries errCode. The right host without errCode is refused as well.
    linuxAlipay->processOrderWithPaymentResult(QUrl("com.kelmar.vantro://pay/?resultStatus=9000"),
                                               [&](const QVariantMap &r) { results << r; });
    EXPECT_TRUE(results.isEmpty());
    EXPECT_FALSE(linuxWechat->handleOpenURL(QUrl("com.kelmar.vantro://safepay/?errCode=0"), &WechatPayutil::sharedUtil()));
    EXPECT_FALSE(linuxWechat->handleOpenURL(QUrl("com.kelmar.vantro://pay/?nothing=1"), &WechatPayutil::sharedUtil()));
    EXPECT_TRUE(told.isEmpty());
}

} // namespace

// An order goes to the payment app's address and nowhere else: a redirect is not followed.
TEST_F(LinuxPaymentClients, AnOrderIsNeverSentOnToAnotherHost)
{
    sandbox::StandIn other;
    sandbox::PayApp otherPayApp;
    otherPayApp.mount(other);
    // A second loopback address makes the redirect's target a truly different host. Where it
    // cannot be bound, the test is skipped.
    if (!other.start("127.0.0.2"))
        GTEST_SKIP() << "127.0.0.2 cannot be bound on this machine";
    int status = 0;
    sandbox::StandIn redirecting;
    // The handler refers to status and other by reference, so this server must stop before either
    // goes away. mid(1) drops the path's leading slash before it is joined to the base URL.
    redirecting.mount("/payapp/", [&](const sandbox::RecordedRequest &request) {
        sandbox::Reply reply;
        reply.status = status;
        reply.headers = {{"Location", (other.baseUrl() + request.path.mid(1)).toUtf8()}};
        reply.contentType = "text/plain";
        reply.body = "moved";
        return reply;
    });
    ASSERT_TRUE(redirecting.start());
    AppSettings::current().ServerBaseURL = redirecting.serviceUrl();
    listenToWechat();
    WechatPayutil::registerAtLoad();

    // 307 and 308 tell a client to repeat the POST with its body, while after 301, 302 and 303
    // clients commonly switch to GET. Each kind must be left unfollowed.
    for (const int code : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(code);
        status = code;
        told.clear();
        listenToAlipay();
        linuxAlipay->payOrder(QStringLiteral("o"), kAppUrlScheme,
                              [](const QVariantMap &r) { AlipayUtil::sharedUtil().reportResult(r); });
        ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
        EXPECT_EQ(told, QStringList{"alipay.fail '网络连接出错'"});

        // Alipay's request is in the list already and would end the wait below before WeChat's had
        // arrived.
        redirecting.clearRequests();
        ASSERT_TRUE(linuxWechat->sendReq({}));
        ASSERT_TRUE(waitUntil([&] { return !redirecting.requests().empty(); }));
        // Leaves time for a followed redirect to reach the other server, which is checked after
        // the loop.
        spinEventLoop(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(other.requests().empty());
    EXPECT_TRUE(openedFrom.isEmpty());
    // The clients go before the two servers local to this test. TearDown resets the same pointers
    // again, which does nothing once they are empty.
    Platform::get().alipay.reset();
    Platform::get().wechat.reset();
    linuxAlipay.reset();
    linuxWechat.reset();
    redirecting.stop();
    other.stop();
}
