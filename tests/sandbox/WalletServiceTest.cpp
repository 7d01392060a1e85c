#include "DispatchStandInTest.h"

#include "sandbox/AdminSecret.h"
#include "sandbox/PayApp.h"
#include "sandbox/PayCommand.h"

#include <sstream>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace vantro;

namespace {

using Fields = QList<QPair<QString, QString>>;

constexpr char kExpired[] = "对不起用户已经过期，请登录后重新操作";
const QString kAppId = QStringLiteral("wx8a3c5e7f9b1d2460");

// The drivers' accounts on the sample service, with the stand-in payment apps paying
// into them, over loopback HTTP.
class WalletService : public test::DispatchStandInTest {
protected:
    void SetUp() override
    {
        payApps.mount(standIn);
        payApps.setPaidListener([this](const QString &app, const sandbox::RecordedRequest &order) {
            sample.drivers().wallets().paid(app, order);
        });
        sample.drivers().wallets().setWechatAppId(kAppId);
        DispatchStandInTest::SetUp();
        token = post("usr/login.shtml", {{"usrName", "13800138000"}, {"pwd", "123456"}, {"type", "1"}})
                    .value("token")
                    .toString();
        ASSERT_FALSE(token.isEmpty());
    }

    QJsonObject withToken(const QString &path, Fields fields)
    {
        fields.append({QStringLiteral("token"), token});
        return post(path, fields);
    }

    double balance() { return withToken("dri/getDriInfo.shtml", {}).value("total").toDouble(-1); }

    // What a stand-in payment app answers when handed this form.
    std::string payAt(const char *app, const Fields &fields)
    {
        const auto reply = test::postForm(standIn.port(), std::string("/payapp/") + app, fields);
        return reply ? reply->body : std::string();
    }

    static QString alipayOrder(const QJsonObject &pay)
    {
        return pay.value("data").toString() + "&sign=" + pay.value("sign").toString() + "&sign_type="
               + pay.value("sign_type").toString();
    }

    static Fields wechatFields(const QJsonObject &pay)
    {
        Fields fields;
        for (const char *name : {"appid", "partnerid", "prepayid", "noncestr", "timestamp", "package", "sign"})
            fields.append({name, pay.value(name).toString()});
        return fields;
    }

    sandbox::PayApp payApps;
    QString token;
};

TEST_F(WalletService, TheSampleDriverHas150Point50And23TopUpsNewestFirst)
{
    EXPECT_EQ(balance(), 150.5);
    QStringList seen;
    struct Case { const char *begin, *end; int rows; } cases[] = {{"0", "10", 10}, {"10", "20", 10}, {"20", "30", 3}, {"30", "40", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        const QJsonObject page = withToken("dri/getFeeList.shtml", {{"begin", c.begin}, {"end", c.end}});
        ASSERT_TRUE(page.value("success").toBool());
        const QJsonArray rows = page.value("data").toArray();
        EXPECT_EQ(rows.size(), c.rows);
        for (const QJsonValue &row : rows) {
            EXPECT_GT(row["amount"].toDouble(), 0);
            EXPECT_GT(row["confirmTime"].toInteger(), 20261201000000LL);
            seen << row["sourceId"].toString();
        }
    }
    ASSERT_EQ(seen.size(), 23);
    EXPECT_GT(seen.first(), seen.last());   // newest first
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), 23);
}

TEST_F(WalletService, AnOrderIsRefusedOutsideOneTo200WholeYuanOrAnotherChannel)
{
    struct Case { const char *amount, *type; bool accepted; } cases[] = {
        {"1", "1", true}, {"200", "2", true}, {"0", "1", false}, {"201", "1", false}, {"50.5", "1", false},
        {"abc", "2", false}, {"", "2", false}, {"-5", "1", false}, {"50", "3", false}, {"50", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.amount) + "/" + c.type);
        const QJsonObject reply = withToken("usrFee/addPay.shtml", {{"amount", c.amount}, {"type", c.type}});
        EXPECT_EQ(reply.value("success").toBool(), c.accepted);
        EXPECT_EQ(reply.value("msg").toString().isEmpty(), c.accepted);
    }
}

TEST_F(WalletService, AnAlipayOrderPaidOnceFillsTheAccountOnce)
{
    const QJsonObject pay = withToken("usrFee/addPay.shtml", {{"amount", "50"}, {"type", "1"}});
    ASSERT_TRUE(pay.value("success").toBool());
    EXPECT_TRUE(pay.value("data").toString().contains("total_fee=\"50.00\""));
    EXPECT_FALSE(pay.value("sign").toString().isEmpty());
    EXPECT_FALSE(pay.value("sign_type").toString().isEmpty());

    // A forged signature pays nothing; the real one once, however often it comes back.
    QString forged = alipayOrder(pay);
    forged.replace("total_fee=\"50.00\"", "total_fee=\"200.00\"");   // the amount changed after signing
    payAt("alipay", {{"order", forged}, {"scheme", "com.kelmar.vantro"}});
    EXPECT_EQ(balance(), 150.5);
    const std::string url = payAt("alipay", {{"order", alipayOrder(pay)}, {"scheme", "com.kelmar.vantro"}});
    EXPECT_EQ(url.rfind("com.kelmar.vantro://safepay/?resultStatus=9000", 0), 0u);
    payAt("alipay", {{"order", alipayOrder(pay)}, {"scheme", "com.kelmar.vantro"}});
    EXPECT_EQ(balance(), 200.5);

    const QJsonObject first = withToken("dri/getFeeList.shtml", {{"begin", "0"}, {"end", "10"}});
    EXPECT_EQ(first.value("data").toArray().at(0)["amount"].toDouble(), 50.0);
    EXPECT_TRUE(pay.value("data").toString().contains(first.value("data").toArray().at(0)["sourceId"].toString()));
    EXPECT_EQ(withToken("dri/getFeeList.shtml", {{"begin", "0"}, {"end", "30"}}).value("data").toArray().size(), 24);
}

TEST_F(WalletService, AWechatOrderCarriesTheAppIdAndIsPaidOnceByItsPrepayId)
{
    const QJsonObject pay = withToken("usrFee/addPay.shtml", {{"amount", "20"}, {"type", "2"}});
    ASSERT_TRUE(pay.value("success").toBool());
    EXPECT_EQ(pay.value("appid").toString(), kAppId);
    for (const char *name : {"partnerid", "prepayid", "package", "noncestr", "timestamp", "sign"})
        EXPECT_FALSE(pay.value(name).toString().isEmpty()) << name;

    // An outcome other than paid credits nothing.
    payApps.setWechatOutcome({-2, QStringLiteral("用户取消")});
    payAt("wechat", wechatFields(pay));
    EXPECT_EQ(balance(), 150.5);
    payApps.setWechatOutcome({});
    Fields tampered = wechatFields(pay);
    tampered[1].second = "1900000000";   // another partner
    payAt("wechat", tampered);
    EXPECT_EQ(balance(), 150.5);
    payAt("wechat", wechatFields(pay));
    payAt("wechat", wechatFields(pay));
    EXPECT_EQ(balance(), 170.5);
}

TEST_F(WalletService, AWithdrawalLowersTheBalanceWithinItAndTheLimit)
{
    struct Case { const char *amount; const char *msg; double after; } cases[] = {
        {"151", "余额不足", 150.5}, {"201", "提现金额无效", 150.5}, {"0", "提现金额无效", 150.5},
        {"abc", "提现金额无效", 150.5}, {"150", "", 0.5}, {"1", "余额不足", 0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        const QJsonObject reply = withToken("usrFee/getCash.shtml", {{"amount", c.amount}});
        EXPECT_EQ(reply.value("success").toBool(), QString(c.msg).isEmpty());
        EXPECT_EQ(reply.value("msg").toString(), c.msg);
        EXPECT_EQ(balance(), c.after);
    }
}

TEST_F(WalletService, AnUnknownTokenGetsTheExpiryText)
{
    token = QStringLiteral("NO-SUCH-SESSION");
    for (const char *path : {"usrFee/addPay.shtml", "usrFee/getCash.shtml", "dri/getFeeList.shtml"}) {
        SCOPED_TRACE(path);
        const QJsonObject reply = withToken(path, {{"amount", "50"}, {"type", "1"}, {"begin", "0"}, {"end", "10"}});
        EXPECT_FALSE(reply.value("success").toBool());
        EXPECT_EQ(reply.value("msg").toString(), kExpired);
    }
}

} // namespace

namespace {

TEST_F(WalletService, ThePayCommandSetsTheAppsOutcomeThroughTheAdminPath)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char *app;
        const char *returned;   // the start of the app's return URL after it
    } cases[] = {
        {{"pay", "alipay", "cancel"}, 0, "alipay", "com.kelmar.vantro://safepay/?resultStatus=6001&memo=%E7%94%A8%E6%88%B7%E4%B8%AD%E9%80%94%E5%8F%96%E6%B6%88"},
        {{"pay", "alipay", "fail"}, 0, "alipay", "com.kelmar.vantro://safepay/?resultStatus=4000"},
        {{"pay", "alipay", "pay"}, 0, "alipay", "com.kelmar.vantro://safepay/?resultStatus=9000"},
        {{"pay", "wechat", "cancel"}, 0, "wechat", "com.kelmar.vantro://pay/?errCode=-2&errStr=%E7%94%A8%E6%88%B7%E5%8F%96%E6%B6%88"},
        {{"pay", "wechat", "fail"}, 0, "wechat", "com.kelmar.vantro://pay/?errCode=-1"},
        {{"pay", "wechat", "pay"}, 0, "wechat", "com.kelmar.vantro://pay/?errCode=0"},
        {{"pay", "paypal", "pay"}, 2, nullptr, nullptr},
        {{"pay", "wechat", "maybe"}, 2, nullptr, nullptr},
        {{"pay", "wechat"}, 2, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.size() > 2 ? c.args[1] + " " + c.args[2] : std::string("short"));
        std::ostringstream out, err;
        EXPECT_EQ(sandbox::PayCommand::run(c.args, "127.0.0.1", standIn.port(), out, err), c.status) << err.str();
        if (!c.app)
            continue;
        const std::string url = payAt(c.app, {{"scheme", "com.kelmar.vantro"}});
        EXPECT_EQ(url.rfind(c.returned, 0), 0u) << url;
    }

    // The path itself wants the run's secret and a known app and outcome.
    httplib::Client http("127.0.0.1", standIn.port());
    EXPECT_EQ(http.Post("/admin/pay", R"({"app":"alipay","outcome":"fail"})", "application/json")->status, 403);
    const httplib::Headers secret{{sandbox::AdminSecret::header, standIn.adminSecret()}};
    EXPECT_EQ(http.Post("/admin/pay", secret, R"({"app":"alipay","outcome":"later"})", "application/json")->status, 400);
    EXPECT_EQ(payAt("alipay", {}).rfind("com.kelmar.vantro://safepay/?resultStatus=9000", 0), 0u);
}

} // namespace
