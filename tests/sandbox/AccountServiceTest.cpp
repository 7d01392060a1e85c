#include "DispatchStandInTest.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace vantro;

namespace {

constexpr char kExpired[] = "对不起用户已经过期，请登录后重新操作";

using Fields = QList<QPair<QString, QString>>;

// The sample service's account paths: passwords, numbers and the vetting profile.
class AccountService : public test::DispatchStandInTest {
protected:
    QJsonObject login(const QString &mobile = QStringLiteral("13800138000"),
                      const QString &password = QStringLiteral("123456"))
    {
        return post("usr/login.shtml", {{"usrName", mobile}, {"pwd", password}, {"type", "1"}});
    }
    bool logsIn(const QString &mobile, const QString &password) { return login(mobile, password).value("success").toBool(); }

    QJsonObject withToken(const QString &path, Fields fields, const QString &token)
    {
        fields.append({QStringLiteral("token"), token});
        return post(path, fields);
    }
};

} // namespace

TEST_F(AccountService, APasswordChangeSetsTheSessionsDriversPasswordOnly)
{
    const QString token = login().value("token").toString();
    const QJsonObject empty = withToken("usr/changePwd.shtml", {{"pwd", ""}}, token);
    EXPECT_FALSE(empty.value("success").toBool());
    EXPECT_FALSE(empty.value("msg").toString().isEmpty());

    EXPECT_TRUE(withToken("usr/changePwd.shtml", {{"pwd", "x"}}, token).value("success").toBool());
    EXPECT_TRUE(logsIn("13800138000", "x"));
    EXPECT_FALSE(logsIn("13800138000", "123456"));
    EXPECT_TRUE(logsIn("13800138001", "123456")) << "another driver keeps his";
    // The session goes on.
    EXPECT_EQ(sample.mobileOfToken(token), "13800138000");
}

TEST_F(AccountService, AnUnknownTokenIsAnsweredAsExpired)
{
    for (const char *path : {"usr/changePwd.shtml"}) {
        SCOPED_TRACE(path);
        const QJsonObject reply = withToken(path, {{"pwd", "654321"}, {"mobile", "13900139000"}}, "T-NONE");
        EXPECT_FALSE(reply.value("success").toBool());
        EXPECT_EQ(reply.value("msg").toString(), kExpired);
    }
    EXPECT_TRUE(logsIn("13800138000", "123456"));
}
