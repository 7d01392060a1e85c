/*
 * Calls the sample service's account paths over HTTP and checks who may change a password, a
 * number or a profile, and what a refusal leaves untouched. A login yields a token that names the
 * session; codes are read straight from the service in the test, in place of a text message. Most
 * tests make a refused request, log in again to see that the record is as before, and then make
 * the one that succeeds. Rules about elapsed time are tested on a clock that the test moves
 * itself.
 */
#include "DispatchStandInTest.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace vantro;

namespace {

// Compared in full with the reply, so it has to equal the service's own wording.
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
    // A real login that opens another session. Tokens handed out earlier stay valid, and the tests
    // rely on that when they check a password in mid-session.
    bool logsIn(const QString &mobile, const QString &password) { return login(mobile, password).value("success").toBool(); }

    QJsonObject withToken(const QString &path, Fields fields, const QString &token)
    {
        // The list was passed by value, so the token is added to a copy and the caller's fields
        // stay as they were.
        fields.append({QStringLiteral("token"), token});
        return post(path, fields);
    }

    QString code(const QString &mobile) { return sample.smsCodes().currentCode(mobile); }
    QString sendCode(const QString &mobile)
    {
        // The reply is not looked at: if no code was sent, the caller sees that from the code
        // returned.
        post("cli/sendSms.shtml", {{"mobile", mobile}, {"type", "1"}});
        return code(mobile);
    }
    QJsonObject reset(const QString &mobile, const QString &code, const QString &pwd, const QString &npwd)
    {
        return post("usr/resetPwd.shtml", {{"code", code}, {"mobile", mobile}, {"npwd", npwd}, {"pwd", pwd}, {"type", "1"}});
    }
    // Asks for and confirms a code for the number within the session.
    void confirm(const QString &token, const QString &mobile)
    {
        // An assertion in a helper leaves just the helper. Callers therefore wrap the call in
        // ASSERT_NO_FATAL_FAILURE, which ends the test as well.
        ASSERT_TRUE(withToken("usr/resetPwdSms.shtml", {{"mobile", mobile}, {"type", "1"}}, token).value("success").toBool());
        // The same token goes with both requests, because a confirmation counts for the session
        // that made it.
        ASSERT_TRUE(withToken("usr/validateSmsCode.shtml", {{"mobile", mobile}, {"code", code(mobile)}}, token)
                        .value("success").toBool());
    }
    QJsonObject change(const QString &token, const QString &mobile)
    {
        return withToken("usr/changeDriMobile.shtml", {{"mobile", mobile}}, token);
    }

    // The moment the service's clocks read; moved by the tests.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    void useManualTime()
    {
        // Codes and confirmations are timed by separate parts of the service. Both get the same
        // moment, so one change of now moves them together.
        sample.smsCodes().setTimeSource([this] { return now; });
        sample.account().setTimeSource([this] { return now; });
    }
};

} // namespace

TEST_F(AccountService, APasswordChangeSetsTheSessionsDriversPasswordOnly)
{
    const QString token = login().value("token").toString();
    const QJsonObject empty = withToken("usr/changePwd.shtml", {{"pwd", ""}}, token);
    EXPECT_FALSE(empty.value("success").toBool());
    EXPECT_FALSE(empty.value("msg").toString().isEmpty());

    // One character is enough on this path; the rule of 6 to 16 characters belongs to the reset by
    // code.
    EXPECT_TRUE(withToken("usr/changePwd.shtml", {{"pwd", "x"}}, token).value("success").toBool());
    EXPECT_TRUE(logsIn("13800138000", "x"));
    EXPECT_FALSE(logsIn("13800138000", "123456"));
    EXPECT_TRUE(logsIn("13800138001", "123456")) << "another driver keeps his";
    // The session goes on.
    EXPECT_EQ(sample.mobileOfToken(token), "13800138000");
}

TEST_F(AccountService, AnUnknownTokenIsAnsweredAsExpired)
{
    for (const char *path : {"usr/changePwd.shtml", "usr/resetPwdSms.shtml", "usr/changeDriMobile.shtml"}) {
        SCOPED_TRACE(path);
        // One set of fields serves all three paths, each with a new password and a number filled
        // in, so the token is what gets the request refused.
        const QJsonObject reply = withToken(path, {{"pwd", "654321"}, {"mobile", "13900139000"}}, "T-NONE");
        EXPECT_FALSE(reply.value("success").toBool());
        EXPECT_EQ(reply.value("msg").toString(), kExpired);
    }
    EXPECT_TRUE(logsIn("13800138000", "123456"));
}

TEST_F(AccountService, AResetNeedsTheNumbersCurrentCodeAndTwoEqualPasswordsOf6To16)
{
    const QString mobile = "13800138001";
    const QString current = sendCode(mobile);
    ASSERT_FALSE(current.isEmpty());
    // Each row has one thing wrong and the rest right. The row with another code sends 000000, or
    // 111111 if the current code happens to be 000000, so it differs in every run.
    struct Case {
        const char *name;
        QString mobile, code, pwd, npwd;
    } refusals[] = {
        {"an unknown number", "13900139009", current, "abcdef", "abcdef"},
        {"another code", mobile, current == "000000" ? "111111" : "000000", "abcdef", "abcdef"},
        {"no code", mobile, "", "abcdef", "abcdef"},
        {"5 characters", mobile, current, "abcde", "abcde"},
        {"17 characters", mobile, current, QString(17, 'a'), QString(17, 'a')},
        {"different confirmation", mobile, current, "abcdef", "abcdeF"},
    };
    for (const Case &c : refusals) {
        SCOPED_TRACE(c.name);
        const QJsonObject reply = reset(c.mobile, c.code, c.pwd, c.npwd);
        EXPECT_FALSE(reply.value("success").toBool());
        EXPECT_FALSE(reply.value("msg").toString().isEmpty());
    }
    EXPECT_TRUE(logsIn(mobile, "123456")) << "nothing changed by a refusal";

    const QString sixteen(16, 'p');
    // The code was part of several refused requests above and still works, so a refusal does not
    // use it up. Sixteen characters is the longest password accepted; 17 was refused above.
    EXPECT_TRUE(reset(mobile, current, sixteen, sixteen).value("success").toBool());
    EXPECT_TRUE(logsIn(mobile, sixteen));
    EXPECT_FALSE(logsIn(mobile, "123456"));
    EXPECT_FALSE(reset(mobile, current, "abcdef", "abcdef").value("success").toBool()) << "the code is used up";
    EXPECT_TRUE(logsIn(mobile, sixteen));
}

TEST_F(AccountService, ChangeCodesArePrintedCodesWithTheirOwnMinute)
{
    useManualTime();
    const QString token = login().value("token").toString();
    const QJsonObject first = withToken("usr/resetPwdSms.shtml", {{"mobile", "13800138000"}, {"type", "1"}}, token);
    EXPECT_TRUE(first.value("success").toBool());
    const QString code1 = code("13800138000");
    EXPECT_EQ(code1.size(), 6);
    now += std::chrono::seconds(59);
    // After 59 seconds a new code is refused and the old one stays current. One second later, at
    // exactly 60, the request is accepted.
    EXPECT_FALSE(withToken("usr/resetPwdSms.shtml", {{"mobile", "13800138000"}, {"type", "1"}}, token).value("success").toBool());
    EXPECT_EQ(code("13800138000"), code1);
    now += std::chrono::seconds(1);
    EXPECT_TRUE(withToken("usr/resetPwdSms.shtml", {{"mobile", "13800138000"}, {"type", "1"}}, token).value("success").toBool());
    // No code was sent to this number before, so the one-minute rule cannot be the reason: the ten
    // digits themselves are refused.
    EXPECT_FALSE(withToken("usr/resetPwdSms.shtml", {{"mobile", "2380013800"}, {"type", "1"}}, token).value("success").toBool());
}

TEST_F(AccountService, ANumberChangeNeedsBothNumbersConfirmedInThisSessionWithinTenMinutes)
{
    useManualTime();
    const QString token = login().value("token").toString();
    const QString other = login().value("token").toString();   // the same driver on another device
    const QString newMobile = "13900139000";

    EXPECT_FALSE(change(token, newMobile).value("success").toBool()) << "nothing confirmed";
    // This is second 0 of the manual clock, and the old number's ten minutes run from here.
    ASSERT_NO_FATAL_FAILURE(confirm(token, "13800138000"));
    EXPECT_FALSE(change(token, newMobile).value("success").toBool()) << "only the old number confirmed";
    now += std::chrono::seconds(60);
    ASSERT_NO_FATAL_FAILURE(confirm(other, newMobile));
    EXPECT_FALSE(change(token, newMobile).value("success").toBool()) << "the new number confirmed in another session";
    // The new number was sent a code at second 60, through the other session. The minute between
    // codes has to pass before it can get another, even in a different session.
    now += std::chrono::seconds(60);
    ASSERT_NO_FATAL_FAILURE(confirm(token, newMobile));
    EXPECT_FALSE(change(token, "13800138001").value("success").toBool()) << "a number not confirmed";

    // The clock goes from 120 to 600 seconds. The new number's confirmation is then 480 seconds
    // old and still good, so the old number's is what fails, at exactly 600.
    now += std::chrono::seconds(600 - 120);   // the old number's confirmation is 10 minutes old
    EXPECT_FALSE(change(token, newMobile).value("success").toBool());
    ASSERT_TRUE(logsIn("13800138000", "123456"));
}

TEST_F(AccountService, AChangedNumberLogsInAloneAndATakenOneIsRefused)
{
    const QString token = login().value("token").toString();
    ASSERT_NO_FATAL_FAILURE(confirm(token, "13800138000"));
    // The real clock runs in this test. That works because each confirmation is for a different
    // number, so the minute between codes does not come into play.
    ASSERT_NO_FATAL_FAILURE(confirm(token, "13800138001"));
    // Both numbers are confirmed, so the refusal comes from the number belonging to another
    // driver.
    const QJsonObject taken = change(token, "13800138001");
    EXPECT_FALSE(taken.value("success").toBool());
    EXPECT_FALSE(taken.value("msg").toString().isEmpty());

    ASSERT_NO_FATAL_FAILURE(confirm(token, "13900139000"));
    // The old number was not confirmed again: its confirmation outlived the refused change.
    EXPECT_TRUE(change(token, "13900139000").value("success").toBool());
    const QJsonObject moved = login("13900139000");
    EXPECT_TRUE(moved.value("success").toBool());
    EXPECT_EQ(moved.value("driver_name").toString(), "王师傅");
    EXPECT_EQ(moved.value("mobile").toString(), "13900139000");
    EXPECT_FALSE(logsIn("13800138000", "123456"));
    // The token leads to the driver's record, not to the number used at login, so it now gives the
    // new number.
    EXPECT_EQ(sample.mobileOfToken(token), "13900139000") << "the session goes on";
    EXPECT_TRUE(logsIn("13800138001", "123456"));
}

TEST_F(AccountService, AResubmittedProfileUpdatesTheRecordAndWaitsForVetting)
{
    const QString token = login().value("token").toString();
    // FF D8 FF are the bytes a JPEG file begins with. What follows is no picture, yet the upload
    // is accepted with it.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0") + " a photo";
    const auto upload = [&](const std::string &tokenText, bool withPhotos, const std::string &seats = "4") {
        httplib::MultipartFormDataItems items = {
            {"area", "洛阳", "", ""}, {"driName", "王大师傅", "", ""}, {"ln", "豫C54321", "", ""},
            {"radio", "6500", "", ""}, {"recType", "1", "", ""}, {"seats", seats, "", ""},
            {"token", tokenText, "", ""},
        };
        if (withPhotos) {
            for (const char *photo : {"licImg", "carImg", "idImg", "insureImg"})
                items.push_back({photo, jpeg, std::string(photo) + ".jpg", "image/jpeg"});
        }
        httplib::Client http("127.0.0.1", standIn.port());
        const auto reply = http.Post("/api/usr/updateDriver.shtml", items);
        // No reply at all becomes an empty object, which has none of the values expected below and
        // so fails the check.
        return reply ? QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object() : QJsonObject();
    };
    EXPECT_EQ(upload("T-NONE", true).value("msg").toString(), kExpired);
    // On this path success is a number. The default of -1 keeps an absent value from passing for
    // the 0 of a refusal.
    EXPECT_EQ(upload(token.toStdString(), false).value("success").toInt(-1), 0);
    // The photos are included this time, so the seat count is the one thing that can be refused.
    EXPECT_EQ(upload(token.toStdString(), true, "7").value("success").toInt(-1), 0);
    EXPECT_EQ(login().value("driver_name").toString(), "王师傅") << "a refusal changes nothing";

    const QJsonObject accepted = upload(token.toStdString(), true);
    EXPECT_EQ(accepted.value("success").toInt(-1), 1);
    // A login returns the driver's record, so logging in again shows what the upload has stored.
    const QJsonObject record = login();
    EXPECT_EQ(record.value("driver_name").toString(), "王大师傅");
    EXPECT_EQ(record.value("area").toString(), "洛阳");
    EXPECT_EQ(record.value("car_no").toString(), "豫C54321");
    EXPECT_EQ(record.value("seats").toInt(), 4);
    EXPECT_EQ(record.value("recType").toInt(), 1);
    EXPECT_EQ(record.value("radio").toInt(), 6500);
    // Here 0 is the expected value, so -1 again tells an absent status from a real one.
    EXPECT_EQ(record.value("status").toInt(-1), 0) << "not vetted until vetted again";
}
