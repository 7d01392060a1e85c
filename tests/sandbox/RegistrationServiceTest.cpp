#include "FormPost.h"
#include "sandbox/AdminClient.h"
#include "sandbox/RegistrationService.h"
#include "sandbox/SampleService.h"
#include "sandbox/SmsCodes.h"
#include "sandbox/StandIn.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <chrono>
#include <sstream>

using namespace vantro;
using namespace std::chrono_literals;

namespace {

constexpr char kNewMobile[] = "13900139000";

// The SMS codes, the registration and the vetting on the in-process stand-in, spoken
// to over loopback HTTP as the app speaks to them, on a clock the test moves.
class Registration : public test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        sample.install(standIn);
        registration.install(standIn);
        sample.smsCodes().setTimeSource([this] { return now; });
        ASSERT_TRUE(standIn.start());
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

    QJsonObject sendSms(const QString &mobile) { return post("cli/sendSms.shtml", {{"mobile", mobile}, {"type", "1"}}); }
    QJsonObject validate(const QString &mobile, const QString &code)
    {
        return post("usr/validateSmsCode.shtml", {{"mobile", mobile}, {"code", code}});
    }

    // A whole registration's multipart body; a test takes out or changes what it checks.
    static httplib::MultipartFormDataItems registrationOf(const QString &mobile, const QString &code)
    {
        const std::string jpeg("\xFF\xD8\xFF\xE0 a photo", 13);
        return {
            {"area", "郑州", "", ""}, {"code", code.toStdString(), "", ""}, {"driName", "李师傅", "", ""},
            {"ln", "豫A12345", "", ""}, {"mobile", mobile.toStdString(), "", ""}, {"pwd", "s3cret!", "", ""},
            {"seats", "4", "", ""}, {"usrName", "李师傅", "", ""},
            {"licImg", jpeg, "1.000001.jpg", "image/jpeg"}, {"carImg", jpeg, "1.000002.jpg", "image/jpeg"},
            {"idImg", jpeg, "1.000003.jpg", "image/jpeg"}, {"insureImg", jpeg, "1.000004.jpg", "image/jpeg"},
        };
    }

    QJsonObject addDriver(const httplib::MultipartFormDataItems &items)
    {
        httplib::Client http("127.0.0.1", standIn.port());
        const auto reply = http.Post("/api/usr/addDriver.shtml", items);
        return reply ? QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object()
                     : QJsonObject{{"transport", "failed"}};
    }

    QJsonObject login(const QString &mobile, const QString &password)
    {
        return post("usr/login.shtml", {{"usrName", mobile}, {"pwd", password}, {"type", "1"}});
    }

    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    sandbox::StandIn standIn;
    sandbox::SampleService sample;
    sandbox::RegistrationService registration{sample};
};

TEST(SmsCodesConsole, EachCodeIsOneFlushedLineWithTheNumber)
{
    std::ostringstream console;
    sandbox::SmsCodes codes(console);
    const QString code = codes.send(QString::fromLatin1(kNewMobile));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{6}$")).match(code).hasMatch()) << code.toStdString();
    EXPECT_EQ(console.str(), "SMS 13900139000: " + code.toStdString() + "\n");
}

TEST_F(Registration, ACodeIsSentOnceAMinuteAndIsGoodForTenMinutes)
{
    for (const char *mobile : {"1390013900", "139001390001", "23900139000", "1390013900a", ""}) {
        SCOPED_TRACE(mobile);
        const QJsonObject reply = sendSms(QString::fromLatin1(mobile));
        EXPECT_FALSE(reply.value("success").toBool());
        EXPECT_EQ(reply.value("msg").toString(), QStringLiteral("请输入有效的手机号"));
    }

    ASSERT_TRUE(sendSms(kNewMobile).value("success").toBool());
    const QString first = sample.smsCodes().currentCode(kNewMobile);
    ASSERT_EQ(first.size(), 6);
    now += 59s;
    const QJsonObject again = sendSms(kNewMobile);
    EXPECT_FALSE(again.value("success").toBool());
    EXPECT_EQ(again.value("msg").toString(), QStringLiteral("发送太频繁"));
    EXPECT_EQ(sample.smsCodes().currentCode(kNewMobile), first);
    EXPECT_TRUE(sendSms("13900139001").value("success").toBool()) << "another number waits for nobody";

    // Checked as often as asked: the registration sends it once more.
    EXPECT_TRUE(validate(kNewMobile, first).value("success").toBool());
    EXPECT_TRUE(validate(kNewMobile, first).value("success").toBool());
    EXPECT_FALSE(validate(kNewMobile, "").value("success").toBool());

    now += 1s;   // a minute after the first
    ASSERT_TRUE(sendSms(kNewMobile).value("success").toBool());
    const QString second = sample.smsCodes().currentCode(kNewMobile);
    if (second != first) {
        EXPECT_FALSE(validate(kNewMobile, first).value("success").toBool()) << "the old code is gone";
    }
    now += 599s;
    EXPECT_TRUE(validate(kNewMobile, second).value("success").toBool());
    now += 1s;   // ten minutes after it was sent
    EXPECT_FALSE(validate(kNewMobile, second).value("success").toBool());
}

TEST_F(Registration, ANewDriverIsKeptNotVettedAndLogsInAtOnce)
{
    ASSERT_TRUE(sendSms(kNewMobile).value("success").toBool());
    const QString code = sample.smsCodes().currentCode(kNewMobile);

    const QJsonObject reply = addDriver(registrationOf(kNewMobile, code));
    EXPECT_EQ(reply, QJsonDocument::fromJson(R"({"success":1,"message":"注册成功"})").object());

    const QJsonObject session = login(kNewMobile, "s3cret!");
    ASSERT_TRUE(session.value("success").toBool());
    EXPECT_EQ(session.value("status").toInt(), 0);
    EXPECT_EQ(session.value("driver_name").toString(), QStringLiteral("李师傅"));
    EXPECT_EQ(session.value("area").toString(), QStringLiteral("郑州"));
    EXPECT_EQ(session.value("car_no").toString(), QStringLiteral("豫A12345"));
    EXPECT_EQ(session.value("mobile").toString(), QString::fromLatin1(kNewMobile));
    EXPECT_FALSE(login(kNewMobile, "123456").value("success").toBool());

    // The code is spent: the same registration again is refused.
    EXPECT_EQ(addDriver(registrationOf(kNewMobile, code)).value("success").toInt(), 0);
}

TEST_F(Registration, AnIncompleteOrUnprovenRegistrationIsRefusedAndKeepsNobody)
{
    ASSERT_TRUE(sendSms(kNewMobile).value("success").toBool());
    const QString code = sample.smsCodes().currentCode(kNewMobile);
    ASSERT_TRUE(sendSms("13800138001").value("success").toBool());
    const QString takenCode = sample.smsCodes().currentCode("13800138001");

    using Items = httplib::MultipartFormDataItems;
    const auto without = [&](const char *name) {
        Items items = registrationOf(kNewMobile, code);
        std::erase_if(items, [name](const httplib::MultipartFormData &item) { return item.name == name; });
        return items;
    };
    const auto changed = [&](const char *name, const std::string &content, const std::string &type) {
        Items items = registrationOf(kNewMobile, code);
        for (auto &item : items)
            if (item.name == name) {
                item.content = content;
                item.content_type = type;
            }
        return items;
    };
    struct Case {
        const char *what;
        Items items;
        const char *message;
    } const cases[] = {
        {"a wrong code", registrationOf(kNewMobile, code == "000000" ? "000001" : "000000"), "验证码无效"},
        {"another number's code", registrationOf(kNewMobile, takenCode == code ? "x" : takenCode), "验证码无效"},
        {"a registered number", registrationOf("13800138001", takenCode), "该手机号已注册"},
        {"no password", without("pwd"), "资料不完整"},
        {"an empty name", changed("driName", "", ""), "资料不完整"},
        {"no insurance photo", without("insureImg"), "资料不完整"},
        {"an identity card that is no JPEG", changed("idImg", "GIF89a", "image/jpeg"), "资料不完整"},
        {"a licence sent as text", changed("licImg", "\xFF\xD8\xFF", "text/plain"), "资料不完整"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject reply = addDriver(c.items);
        EXPECT_EQ(reply.value("success").toInt(-1), 0);
        EXPECT_EQ(reply.value("message").toString(), QString::fromUtf8(c.message));
    }
    EXPECT_TRUE(sample.driverRecord(kNewMobile).isEmpty());
    EXPECT_EQ(sample.driverRecord("13800138001").value("driver_name").toString(), QStringLiteral("张师傅"));
    EXPECT_TRUE(login("13800138001", "123456").value("success").toBool()) << "his password stays";
}

TEST_F(Registration, VettingTakesEffectFromTheNextLogin)
{
    ASSERT_TRUE(sendSms(kNewMobile).value("success").toBool());
    ASSERT_EQ(addDriver(registrationOf(kNewMobile, sample.smsCodes().currentCode(kNewMobile))).value("success").toInt(), 1);
    ASSERT_EQ(login(kNewMobile, "s3cret!").value("status").toInt(), 0);

    std::ostringstream err;
    const auto vetted = sandbox::AdminClient::post("127.0.0.1", standIn.port(), "/admin/vet",
                                                   QJsonObject{{"mobile", kNewMobile}}, err);
    ASSERT_TRUE(vetted) << err.str();
    EXPECT_EQ(login(kNewMobile, "s3cret!").value("status").toInt(), 1);

    const auto unknown = sandbox::AdminClient::post("127.0.0.1", standIn.port(), "/admin/vet",
                                                    QJsonObject{{"mobile", "13900139999"}}, err);
    EXPECT_FALSE(unknown);
    EXPECT_NE(err.str().find("no driver 13900139999"), std::string::npos) << err.str();
}

} // namespace
