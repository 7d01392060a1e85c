#include "net/HttpUtil.h"
#include "platform/NotificationCenter.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "session/UserAction.h"
#include "support/ConsoleCapture.h"
#include "support/FakePushClient.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"
#include "support/StandInFixture.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QObject>

using namespace vantro;
using sandbox::Reply;

namespace {

class Session : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        notifications().addObserver(&observer, "kNoteLogout", [this](const QVariantMap &info) {
            ++logouts;
            lastLogoutInfo = info;
        });
        prefs().setValue("Username", "13800138000");
        prefs().setValue("AutoLogin", true);
        credentials().setPassword("saved-password");
    }

    // Shared by logout and expiry, since both must leave the user name and the automatic login
    // flag as they were.
    void expectSavedLoginKept() const
    {
        EXPECT_EQ(prefs().value("Username").toString(), "13800138000");
        EXPECT_TRUE(prefs().value("AutoLogin").toBool());
    }

    QObject observer;
    int logouts = 0;
    // Starts with an entry so that an empty map means something: it can only become empty when a
    // posted notification replaces it.
    QVariantMap lastLogoutInfo{{"sentinel", 1}};
};

} // namespace

TEST_F(Session, LogoutEmptiesThePasswordAndPostsEvenWhenLoggedOut)
{
    // The second round needs no step to log out, because the first ended with logout(). The
    // counter and the password are set again so that each round proves its own effect.
    for (const bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        logouts = 0;
        credentials().setPassword("saved-password");
        if (loggedIn)
            logIn();
        UserAction::logout();
        EXPECT_FALSE(UserAction::isLogin());
        EXPECT_FALSE(UserAction::currUser());
        EXPECT_EQ(credentials().password(), "");
        EXPECT_EQ(logouts, 1);
        EXPECT_TRUE(lastLogoutInfo.isEmpty());
        expectSavedLoginKept();
    }
    // A request would arrive only through the event loop, so counting at once would prove nothing.
    test::spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_EQ(service().requestCount(), 0);     // the service is not told
}

TEST_F(Session, UploadSendsNothingWithoutAnIdentifierOrALogin)
{
    // Each case lacks exactly one of the two conditions, so neither check can hide the absence of
    // the other.
    struct Case {
        const char *name;
        QString registrationID;
        bool loggedIn;
    } cases[] = {
        {"no identifier yet", "", true},
        {"logged out", "RID-1", false},
    };
    // With a success reply ready, an upload sent by mistake would run to its end and leave both a
    // request and notes.
    service().reply("usr/setEqNo.shtml", Reply::success());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        push().setRegistrationID(c.registrationID);
        // Drops the user left by the case before; otherwise the "logged out" case would run with a
        // login.
        UserAction::instance().setUserLoginInfo(nullptr);
        if (c.loggedIn)
            logIn();
        UserAction::uploadJPushDeviceToken();
    }
    test::spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(service().requestCount(), 0);
    EXPECT_TRUE(console().notes().isEmpty());
}

TEST_F(Session, UploadSendsTheIdentifierWithMobileAndTokenByGet)
{
    push().setRegistrationID("RID-1");
    logIn("T-7", "13900139000");
    service().reply("usr/setEqNo.shtml", Reply::success());
    UserAction::uploadJPushDeviceToken();
    // This note is written within the call itself, before any reply, so it can be checked without
    // waiting. The second note comes with the successful answer.
    EXPECT_EQ(console().notes(), (QStringList{"上传的JPUSHID:RID-1 - Mobile : 13900139000"}));
    ASSERT_TRUE(test::waitUntil([&] { return console().notes().size() == 2; }));
    EXPECT_EQ(console().notes().at(1), "上传TOKEN完成");
    const auto requests = service().requestsTo("usr/setEqNo.shtml");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // Compared as a whole string, so the order of the parameters counts as well as their values.
    EXPECT_EQ(requests[0].query, "mobile=13900139000&no=RID-1&token=T-7&type=1");

    // Every call sends again; a refusal writes no completion note.
    service().reply("usr/setEqNo.shtml", Reply::json(R"({"success":false,"msg":"no"})"));
    UserAction::uploadJPushDeviceToken();
    ASSERT_TRUE(test::waitUntil([&] { return service().requestsTo("usr/setEqNo.shtml").size() == 2; }));
    // The second request has arrived, but its refusal still needs time to be handled. The count of
    // 1 afterwards is the note of the first upload.
    test::spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(console().notes().count("上传TOKEN完成"), 1);
}

TEST_F(Session, UploadWithoutAMobileSendsItEmpty)
{
    push().setRegistrationID("RID-2");
    // A missing mobile, unlike a missing identifier or login, does not hold the upload back: the
    // key is sent with an empty value.
    logIn("T-8", QString());
    service().reply("usr/setEqNo.shtml", Reply::success());
    UserAction::uploadJPushDeviceToken();
    ASSERT_TRUE(test::waitUntil([&] { return service().requestCount() == 1; }));
    EXPECT_EQ(service().requests().at(0).query, "mobile=&no=RID-2&token=T-8&type=1");
    // value(0) yields an empty string when there are no notes, so a missing note fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(console().notes().value(0), "上传的JPUSHID:RID-2 - Mobile : ");
}

TEST_F(Session, ExpiryEndsTheSessionButLeavesTheSavedLogin)
{
    logIn();
    service().reply("dri/find.shtml", Reply::json(R"({"success":false,"msg":"对不起用户已经过期，请登录后重新操作"})"));
    bool answered = false;
    // Both callbacks set the flag, because the test concerns what happens to the session and not
    // which way the answer comes back.
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        url("dri/find.shtml"), {}, [&](std::shared_ptr<BaseModel>) { answered = true; },
        [&](const QString &) { answered = true; }, HttpRequestType::Post, true);
    ASSERT_TRUE(test::waitUntil([&] { return answered; }));
    EXPECT_FALSE(UserAction::isLogin());
    EXPECT_EQ(credentials().password(), "saved-password");
    // Counting removals also rules out a password that was taken away and written again. Unlike
    // logout(), expiry leaves the password alone and posts no kNoteLogout.
    EXPECT_EQ(credentials().removals(), 0);
    expectSavedLoginKept();
    EXPECT_EQ(logouts, 0);
}

TEST_F(Session, TheSampleServiceTakesTheUpload)
{
    sandbox::SampleService sample;
    sample.install(service());
    push().setRegistrationID("RID-3");
    logIn("T-9", "13800138000");
    UserAction::uploadJPushDeviceToken();
    // The note appears only after a successful reply, so by then the sample service has dealt with
    // the identifier and can be asked for it by mobile.
    ASSERT_TRUE(test::waitUntil([&] { return console().contains("上传TOKEN完成"); }));
    EXPECT_EQ(sample.pushRegistrationOf("13800138000"), "RID-3");
}
