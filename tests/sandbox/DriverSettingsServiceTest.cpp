#include "DispatchStandInTest.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace vantro;

namespace {

constexpr char kExpired[] = "对不起用户已经过期，请登录后重新操作";

using Fields = QList<QPair<QString, QString>>;

// The sample service's drivers and their order-taking settings, over loopback HTTP.
class DriverSettingsService : public test::DispatchStandInTest {
protected:
    QJsonObject login(const QString &mobile = QStringLiteral("13800138000"))
    {
        return post("usr/login.shtml", {{"usrName", mobile}, {"pwd", "123456"}, {"type", "1"}});
    }

    QJsonObject withToken(const QString &path, Fields fields, const QString &token)
    {
        fields.append({QStringLiteral("token"), token});
        return post(path, fields);
    }

    static Fields settings(const QString &seats, const QString &recType, const QString &radio,
                           const QString &name = QStringLiteral("王师傅"))
    {
        return {{"driName", name}, {"area", "郑州"}, {"ln", "豫A12345"},
                {"seats", seats},  {"recType", recType}, {"radio", radio}};
    }
};

TEST_F(DriverSettingsService, EachSampleDriverLogsInWithHisOwnRecord)
{
    struct Case { QString mobile, name, plate, line; int status; } cases[] = {
        {"13800138000", "王师傅", "豫A12345", "郑州-洛阳", 1},
        {"13800138001", "张师傅", "豫B23456", "开封-郑州", 0},
        {"13800138002", "赵师傅", "豫C34567", "洛阳-郑州", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mobile.toStdString());
        const QJsonObject reply = login(c.mobile);
        ASSERT_TRUE(reply.value("success").toBool());
        EXPECT_EQ(reply.value("status").toInt(-1), c.status);
        EXPECT_EQ(reply.value("driver_name").toString(), c.name);
        EXPECT_EQ(reply.value("car_no").toString(), c.plate);
        EXPECT_EQ(reply.value("line").toString(), c.line);
        EXPECT_EQ(reply.value("mobile").toString(), c.mobile);
        EXPECT_EQ(sample.mobileOfToken(reply.value("token").toString()), c.mobile);
        EXPECT_FALSE(post("usr/login.shtml", {{"usrName", c.mobile}, {"pwd", "1234567"}, {"type", "1"}})
                         .value("success").toBool());
    }
}

TEST_F(DriverSettingsService, TheRouteIsKeptPerDriverAndAnUnusableOneIsRefused)
{
    const QString token = login().value("token").toString();
    const QString other = login("13800138001").value("token").toString();
    struct Case { QString line; QString msg; } cases[] = {
        {"郑州-郑州", "出发城市和到达城市不能相同"},
        {"郑州", "请选择出发城市和到达城市"},
        {"郑州-", "请选择出发城市和到达城市"},
        {"郑州-开封-洛阳", "请选择出发城市和到达城市"},
        {"郑州-开封", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const QJsonObject reply = withToken("dri/upLine.shtml", {{"line", c.line}}, token);
        EXPECT_EQ(reply.value("success").toBool(), c.msg.isEmpty());
        EXPECT_EQ(reply.value("msg").toString(), c.msg);
    }
    // Kept for the next login and the driver information, for this driver alone.
    EXPECT_EQ(login().value("line").toString(), "郑州-开封");
    EXPECT_EQ(post("usr/autologin.shtml", {{"usrName", "13800138000"}, {"pwd", "123456"}, {"type", "1"}})
                  .value("line").toString(),
              "郑州-开封");
    EXPECT_EQ(withToken("dri/getDriInfo.shtml", {}, token).value("line").toString(), "郑州-开封");
    EXPECT_EQ(login("13800138001").value("line").toString(), "开封-郑州");
    EXPECT_TRUE(withToken("dri/upLine.shtml", {{"line", "开封-洛阳"}}, other).value("success").toBool());
    EXPECT_EQ(login().value("line").toString(), "郑州-开封");

    const QJsonObject expired = withToken("dri/upLine.shtml", {{"line", "洛阳-开封"}}, "T-UNKNOWN");
    EXPECT_FALSE(expired.value("success").toBool());
    EXPECT_EQ(expired.value("msg").toString(), QString::fromUtf8(kExpired));
    EXPECT_EQ(login().value("line").toString(), "郑州-开封");
}

TEST_F(DriverSettingsService, TheSettingsAreKeptWithinTheirRanges)
{
    const QString token = login().value("token").toString();
    struct Case { Fields fields; QString msg; } cases[] = {
        {settings("0", "0", "3000"), "座位数须为1到6"},
        {settings("7", "0", "3000"), "座位数须为1到6"},
        {settings("", "0", "3000"), "座位数须为1到6"},
        {settings("3", "2", "3000"), "接单类型无效"},
        {settings("3", "-1", "3000"), "接单类型无效"},
        {settings("3", "1", "abc"), "接单范围无效"},
        {settings("3", "1", "3000", ""), "姓名、地区和车牌号不能为空"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.msg.toStdString());
        const QJsonObject reply = withToken("usr/updateDriverInf.shtml", c.fields, token);
        EXPECT_FALSE(reply.value("success").toBool());
        EXPECT_EQ(reply.value("msg").toString(), c.msg);
    }
    QJsonObject record = login();
    EXPECT_EQ(record.value("seats").toInt(), 4) << "a refusal keeps what was there";
    EXPECT_EQ(record.value("radio").toInt(), 5000);

    ASSERT_TRUE(withToken("usr/updateDriverInf.shtml", settings("6", "1", "6000", "王大师傅"), token)
                    .value("success").toBool());
    for (const QJsonObject &answer : {login(), withToken("dri/getDriInfo.shtml", {}, token)}) {
        EXPECT_EQ(answer.value("seats").toInt(), 6);
        EXPECT_EQ(answer.value("recType").toInt(), 1);
        EXPECT_EQ(answer.value("radio").toInt(), 6000);
        EXPECT_EQ(answer.value("driver_name").toString(), "王大师傅");
        EXPECT_EQ(answer.value("status").toInt(), 1);
    }

    const QJsonObject expired = withToken("usr/updateDriverInf.shtml", settings("2", "0", "1000"), "T-UNKNOWN");
    EXPECT_EQ(expired.value("msg").toString(), QString::fromUtf8(kExpired));
    EXPECT_EQ(login().value("seats").toInt(), 6);
}

} // namespace
