#include "FormPost.h"
#include "sandbox/AdviceService.h"
#include "sandbox/HelpService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <sstream>

using namespace vantro;

namespace {

constexpr char kExpired[] = "对不起用户已经过期，请登录后重新操作";

// The help, the opinions and the referrals on the in-process stand-in beside the sample
// service, spoken to over loopback HTTP as the app speaks to them.
class HelpAndAdvice : public test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        sample.install(standIn);
        help.install(standIn);
        advice.install(standIn);
        ASSERT_TRUE(standIn.start());
        const QJsonObject login = post("usr/login.shtml", {{"usrName", "13800138000"}, {"pwd", "123456"}, {"type", "1"}});
        ASSERT_TRUE(login.value("success").toBool());
        token = login.value("token").toString();
    }

    void TearDown() override
    {
        standIn.stop();
        PlatformTest::TearDown();
    }

    QJsonObject post(const QString &path, const QList<QPair<QString, QString>> &fields)
    {
        return test::postToService(standIn.port(), path, fields);
    }

    static QStringList contents(const QJsonObject &reply)
    {
        QStringList out;
        for (const QJsonValue &entry : reply.value("data").toArray())
            out << entry.toObject().value("content").toString();
        return out;
    }

    std::ostringstream printed;
    sandbox::StandIn standIn;
    sandbox::SampleService sample;
    sandbox::HelpService help;
    sandbox::AdviceService advice{sample, printed};
    QString token;
};

TEST_F(HelpAndAdvice, HelpAnswersEachQuestionAsTheAppAsksIt)
{
    struct Case {
        const char *name;
        QList<QPair<QString, QString>> fields;
        bool success;
        QStringList titles;     // the entries' content; for an article, a part of its one entry
        bool article = false;
    } cases[] = {
        {"the topics", {{"type", "1"}}, true, {"接单指南", "费用与结算", "账号与安全", "其他问题"}},
        {"a topic's entries", {{"id", "1"}, {"level", "1"}, {"type", "1"}}, true, {"如何开始接单", "如何抢单"}},
        {"the refused topic", {{"id", "3"}, {"level", "1"}, {"type", "1"}}, false, {}},
        {"the empty topic", {{"id", "4"}, {"level", "1"}, {"type", "1"}}, true, {}},
        {"an article", {{"id", "101"}, {"level", "2"}, {"type", "1"}}, true, {"<img src=\"/images/help/duty.png\">"}, true},
        {"the refused article", {{"id", "202"}, {"level", "2"}, {"type", "1"}}, false, {}},
        {"the agreement", {{"id", "7"}, {"level", "2"}, {"type", "0"}}, true, {"用户协议"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QPair<QString, QString>> withToken = c.fields;
        withToken.append({"token", token});
        const QJsonObject reply = post("sys/getNewHelp.shtml", withToken);
        EXPECT_EQ(reply.value("success").toBool(), c.success);
        const QStringList got = contents(reply);
        EXPECT_EQ(reply.value("count").toInt(), got.size());
        if (c.article) {
            ASSERT_EQ(got.size(), 1);
            EXPECT_TRUE(got[0].contains(c.titles[0])) << got[0].toStdString();
        } else {
            EXPECT_EQ(got, c.titles);
        }
    }
    // Before any login too: the registration shows the agreement.
    EXPECT_TRUE(post("sys/getNewHelp.shtml", {{"id", "7"}, {"level", "2"}, {"type", "0"}}).value("success").toBool());
}

TEST_F(HelpAndAdvice, EveryArticlePictureIsServedUnderTheImagePath)
{
    httplib::Client http("127.0.0.1", standIn.port());
    for (const char *id : {"101", "102", "201"}) {
        const QString html = contents(post("sys/getNewHelp.shtml", {{"id", id}, {"level", "2"}, {"type", "1"}})).value(0);
        const qsizetype at = html.indexOf("/images/");
        ASSERT_GE(at, 0) << id;
        const QString path = html.mid(at + 8, html.indexOf('"', at) - at - 8);
        const auto picture = http.Get(("/img/" + path).toStdString());
        ASSERT_TRUE(picture) << id;
        EXPECT_EQ(picture->status, 200);
        EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
        EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(picture->body)).isNull()) << path.toStdString();
    }
    EXPECT_EQ(http.Get("/img/help/none.png")->status, 404);
}

TEST_F(HelpAndAdvice, AnOpinionIsKeptWithItsDriverAsItArrived)
{
    const QString opinion = QStringLiteral("a&b=c+d%e\n第二行 ");
    EXPECT_TRUE(post("usr/addAdvice.shtml", {{"advice", opinion}, {"token", token}}).value("success").toBool());
    EXPECT_EQ(advice.advicesOf("13800138000"), std::vector<QString>{opinion});

    const QJsonObject empty = post("usr/addAdvice.shtml", {{"advice", ""}, {"token", token}});
    EXPECT_FALSE(empty.value("success").toBool());
    const QJsonObject stranger = post("usr/addAdvice.shtml", {{"advice", "x"}, {"token", "T-NONE"}});
    EXPECT_FALSE(stranger.value("success").toBool());
    EXPECT_EQ(stranger.value("msg").toString(), kExpired);
    EXPECT_EQ(advice.advicesOf("13800138000").size(), 1u);
}

TEST_F(HelpAndAdvice, AReferralPrintsItsTextMessageButNeverToTheDriversOwnNumber)
{
    const QJsonObject own = post("usr/sendInvest.shtml", {{"mobile", "13800138000"}, {"token", token}, {"type", "1"}});
    EXPECT_FALSE(own.value("success").toBool());
    EXPECT_EQ(own.value("msg").toString(), sandbox::AdviceService::ownNumberRefused);
    EXPECT_TRUE(printed.str().empty());

    EXPECT_TRUE(post("usr/sendInvest.shtml", {{"mobile", "13900000001"}, {"token", token}, {"type", "0"}})
                    .value("success").toBool());
    ASSERT_EQ(advice.referrals().size(), 1u);
    EXPECT_EQ(advice.referrals()[0].from, "13800138000");
    EXPECT_EQ(advice.referrals()[0].type, "0");
    EXPECT_NE(printed.str().find("sms to 13900000001: "), std::string::npos) << printed.str();
    EXPECT_NE(printed.str().find("王师傅"), std::string::npos);

    const QJsonObject stranger = post("usr/sendInvest.shtml", {{"mobile", "13900000002"}, {"token", "T-NONE"}, {"type", "0"}});
    EXPECT_EQ(stranger.value("msg").toString(), kExpired);
    EXPECT_EQ(advice.referrals().size(), 1u);
}

} // namespace
