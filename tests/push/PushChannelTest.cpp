/*
 * Drives the push client over real HTTP on the loopback interface, against a push service running
 * in the test, and checks registration, delivery, retries and the command that sends pushes. The
 * client registers, opens an event stream and announces a login; the fixture records login
 * identifiers, payloads and device tokens as the shell would receive them. Network progress is
 * awaited, while the retry delays run on a manual clock that moves when a test advances it. A
 * retry therefore has to be seen pending before the clock is advanced.
 */
#include "platform/AppSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/linux/SsePushClient.h"
#include "sandbox/PushCommand.h"
#include "sandbox/PushService.h"
#include "sandbox/StandIn.h"
#include "support/ManualClock.h"
#include "support/MemoryPreferences.h"
#include "support/PlatformTest.h"
#include "support/RedirectRoute.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>

#include <memory>
#include <sstream>

using namespace vantro;
using test::waitUntil;

namespace {

// The real push client against the stand-in push service on a free loopback port.
class PushChannel : public test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        service.mount(standIn);
        test::RedirectRoute::mount(standIn);
        ASSERT_TRUE(standIn.start());
        port = standIn.port();
        pointAt(port);
        notifications().addObserver(&observer, kJPFNetworkDidLoginNotification, [this](const QVariantMap &) {
            // Reads through the client, so a client must exist whenever a login is announced. One
            // entry is added per login, and a reconnection repeats the identifier.
            loginIDs << client->registrationID();   // what the shell reads when told
        });
    }

    void TearDown() override
    {
        // The client goes first, while the service it talks to and the platform set up by the base
        // class are still there.
        client.reset();
        standIn.stop();
        PlatformTest::TearDown();
    }

    static void pointAt(int port)
    {
        // The client looks this address up for each attempt: a test below changes it while a retry
        // is pending, and that retry already goes to the new address.
        AppSettings::current().PushServiceURL = QStringLiteral("http://127.0.0.1:%1/push/").arg(port);
    }

    // A client as the shell sets it up at launch.
    void startClient()
    {
        client = std::make_unique<SsePushClient>();
        // Both handlers are in place before setupWithOption starts the connection, so no early
        // push or token can miss them.
        client->setRemoteNotificationHandler([this](const QVariantMap &payload, PushClient::FetchCompletion done) {
            payloads << payload;
            ASSERT_TRUE(done);
            done(PushClient::NewData);
        });
        client->setDeviceTokenHandler([this](const QByteArray &token) {
            tokens << token;
            // Handing the token back is what lets the service bind it to the registration;
            // waitForBoundToken waits for this step.
            client->registerDeviceToken(token);
        });
        client->registerForRemoteNotificationTypes(PushClient::Badge | PushClient::Sound | PushClient::Alert);
        client->setupWithOption({}, QStringLiteral("app-key-1"), QStringLiteral("AppStore"), true);
    }

    bool waitForLogins(qsizetype count)
    {
        // The list grows with each login and keeps its old entries, so the count alone could be
        // met by a connection that has since dropped.
        return waitUntil([&] { return loginIDs.size() >= count && client->isConnected(); });
    }

    // Until the service holds the device token that the shell handed back.
    bool waitForBoundToken()
    {
        return waitUntil([&] {
            const auto all = service.registrations();
            // The service keeps the token as hex text, so 32 bytes are compared as 64 characters.
            // Requiring one registration also rules out that binding the token created a second.
            return !tokens.isEmpty() && all.size() == 1 && all[0].deviceToken == tokens[0].toHex().toStdString();
        });
    }

    // Drops the stream at the service and lets the client's first retry run.
    void dropAndRetry()
    {
        service.dropConnections();
        // The client notices the dropped stream a little later and then sets its timer. Advancing
        // the clock before the timer exists would not run the retry.
        ASSERT_TRUE(waitUntil([&] { return !client->isConnected() && clock().pendingSingleShots() == 1; }));
        EXPECT_EQ(clock().msUntilNext(), 1000);
        clock().advance(1000);
    }

    int newRegistrations() const
    {
        int count = 0;
        // A request answered with the identifier it presented counts 0. One that presented none,
        // or was given another, counts 1.
        for (const auto &r : service.registerRequests())
            count += r.presentedID != r.answeredID ? 1 : 0;
        return count;
    }

    sandbox::PushService service;
    sandbox::StandIn standIn;
    int port = 0;
    QObject observer;
    std::unique_ptr<SsePushClient> client;
    QStringList loginIDs;
    QList<QVariantMap> payloads;
    QList<QByteArray> tokens;
};

TEST_F(PushChannel, KeepsItsRegistrationAcrossReconnectionsAndRuns)
{
    client = std::make_unique<SsePushClient>();
    // With no identifier stored yet, a new client has none to offer; the same check after the
    // first run finds the stored one.
    EXPECT_TRUE(client->registrationID().isEmpty());

    startClient();
    ASSERT_TRUE(waitForLogins(1));
    const QString id = client->registrationID();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(loginIDs, QStringList{id});
    EXPECT_EQ(prefs().value(SsePushClient::kRegistrationIdKey).toString(), id);
    // The identifier has been synced as well as set, so a program that ended right now would not
    // lose it.
    EXPECT_FALSE(prefs().hasUnsyncedChanges());
    ASSERT_EQ(service.registrations().size(), 1u);
    EXPECT_EQ(service.registrations()[0].registrationID, id.toStdString());
    EXPECT_EQ(service.registrations()[0].appKey, "app-key-1");
    EXPECT_EQ(service.registrations()[0].channel, "AppStore");
    EXPECT_TRUE(service.registrations()[0].production);

    dropAndRetry();
    ASSERT_TRUE(waitForLogins(2));
    EXPECT_EQ(loginIDs, (QStringList{id, id}));

    // The next run starts with the identifier before it has connected.
    client.reset();
    client = std::make_unique<SsePushClient>();
    EXPECT_EQ(client->registrationID(), id);
    // This client was made just to read the stored identifier; it is removed before the run that
    // connects.
    client.reset();
    startClient();
    ASSERT_TRUE(waitForLogins(3));
    EXPECT_EQ(loginIDs, (QStringList{id, id, id}));
    // Three logins, but one request that brought a new identifier: the later ones reused the
    // stored one.
    EXPECT_EQ(newRegistrations(), 1);
    EXPECT_EQ(service.registrations().size(), 1u);
}

TEST_F(PushChannel, HandsEachPushToTheShellWithItsPayloadIncludingThoseSentWhileAway)
{
    startClient();
    ASSERT_TRUE(waitForLogins(1));
    const std::string id = client->registrationID().toStdString();

    // The value of "from" is itself JSON text, which is why its quotes are escaped. The client
    // passes it on as a string and leaves parsing it to the receiver.
    const std::string offer = R"({"aps":{"alert":"您有新的订单","badge":1},"from":"{\"op\":\"bk_inf\",\"bkId\":\"B1\"}"})";
    // Written over several lines, it travels as several data lines of one event.
    const std::string note = "{\n  \"aps\": {},\n  \"from\": \"{\\\"op\\\":\\\"sysNotify\\\",\\\"msg\\\":\\\"m\\\"}\"\n}";
    ASSERT_TRUE(service.send(id, offer));
    // Returns how many clients the push was addressed to, here the single one registered.
    ASSERT_EQ(service.sendToAll(note), 1);
    ASSERT_TRUE(waitUntil([&] { return payloads.size() == 2; }));
    EXPECT_EQ(payloads[0].value("from").toString(), QStringLiteral(R"({"op":"bk_inf","bkId":"B1"})"));
    EXPECT_EQ(payloads[0].value("aps").toMap().value("alert").toString(), QStringLiteral("您有新的订单"));
    EXPECT_EQ(payloads[0].value("aps").toMap().value("badge").toInt(), 1);
    EXPECT_EQ(payloads[1].value("from").toString(), QStringLiteral(R"({"op":"sysNotify","msg":"m"})"));

    // Pushes sent while the client is away wait for it, in their order.
    service.dropConnections();
    ASSERT_TRUE(waitUntil([&] { return !client->isConnected(); }));
    // Accepted although no stream is open: the service knows the identifier and keeps the push for
    // it. An identifier it does not know is refused, as the last line of the test shows.
    ASSERT_TRUE(service.send(id, R"({"from":"1"})"));
    ASSERT_TRUE(service.send(id, R"({"from":"2"})"));
    clock().advance(1000);
    ASSERT_TRUE(waitUntil([&] { return payloads.size() == 4; }));
    EXPECT_EQ(payloads[2].value("from").toString(), "1");
    EXPECT_EQ(payloads[3].value("from").toString(), "2");
    EXPECT_FALSE(service.send("no-such-client", offer));
}

TEST_F(PushChannel, PushesForAClientThatWentAwayWaitForItsNextRun)
{
    startClient();
    ASSERT_TRUE(waitForLogins(1));
    const std::string id = client->registrationID().toStdString();
    client.reset();

    // The service finds the connection dead, at the latest on writing to it.
    ASSERT_TRUE(service.send(id, R"({"from":"1"})"));
    ASSERT_TRUE(service.send(id, R"({"from":"2"})"));
    ASSERT_TRUE(waitUntil([&] { return service.openStreams() == 0; }));
    // Both pushes still count as unsent, including any that was tried on the dead connection.
    EXPECT_EQ(service.unsent(id), 2);

    // The new client finds the identifier in the preferences and connects under it, which is how
    // the service knows whom the waiting pushes are for.
    startClient();
    ASSERT_TRUE(waitUntil([&] { return payloads.size() == 2; }));
    EXPECT_EQ(payloads[0].value("from").toString(), "1");
    EXPECT_EQ(payloads[1].value("from").toString(), "2");
}

TEST_F(PushChannel, ReadsEventsSplitAcrossWritesAndSkipsWhatIsNotANotification)
{
    startClient();
    ASSERT_TRUE(waitForLogins(1));
    const std::string id = client->registrationID().toStdString();

    // Neither block may reach the handler: the first is a comment line, which carries no data, and
    // the second is an event of another type.
    ASSERT_TRUE(service.sendRaw(id, ": ping\n\nevent: other\ndata: {\"from\":\"other\"}\n\n"));
    // The first is not JSON, and the second is JSON but not an object, so neither makes a payload.
    ASSERT_TRUE(service.sendRaw(id, "data: not json\n\ndata: [1]\n\n"));
    // One event in three writes, each made before the next is queued.
    for (const std::string piece : {"data: {\"from\":", "\r\ndata: \"split\"}\r", "\n\r\n"}) {
        ASSERT_TRUE(service.sendRaw(id, piece));
        ASSERT_TRUE(waitUntil([&] { return service.unsent(id) == 0; }));
    }
    ASSERT_TRUE(waitUntil([&] { return payloads.size() == 1; }));
    // The pieces form two data lines, {"from": and "split"}, which are joined by a newline into
    // one JSON object. The CR ending the second piece and the LF opening the third are one line
    // end; read as two, they would close the event too early. The last CR LF is the blank line
    // that ends it.
    EXPECT_EQ(payloads[0], (QVariantMap{{"from", "split"}}));

    // An ordinary push afterwards shows that nothing of the skipped or split events is left in the
    // reader.
    ASSERT_TRUE(service.send(id, R"({"from":"next"})"));
    ASSERT_TRUE(waitUntil([&] { return payloads.size() == 2; }));
    EXPECT_EQ(payloads[1].value("from").toString(), "next");
}

TEST_F(PushChannel, IssuesOneDeviceTokenAfterTheFirstConnectionAndBindsItAtTheService)
{
    startClient();
    ASSERT_TRUE(waitForLogins(1));
    ASSERT_TRUE(waitForBoundToken());
    EXPECT_EQ(tokens[0].size(), 32);

    dropAndRetry();
    ASSERT_TRUE(waitForLogins(2));
    // A second token would be a mistake that announces itself by no event to wait for, so the loop
    // is given some real time in which it could turn up.
    test::spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_EQ(tokens.size(), 1);
    EXPECT_EQ(newRegistrations(), 1);   // binding the token kept the identifier
}

TEST_F(PushChannel, RetriesEverLongerWhileTheServiceIsAwayAndStartsOverOnceConnected)
{
    pointAt(1);     // nothing listens there
    startClient();
    // The delay doubles with each failure. The fifth wait, checked after the loop, is 16000 ms.
    for (int expected : {1000, 2000, 4000, 8000}) {
        ASSERT_TRUE(waitUntil([&] { return clock().pendingSingleShots() == 1; }));
        EXPECT_EQ(clock().msUntilNext(), expected);
        clock().advance(expected);
    }
    EXPECT_TRUE(loginIDs.isEmpty());
    EXPECT_TRUE(client->registrationID().isEmpty());

    ASSERT_TRUE(waitUntil([&] { return clock().pendingSingleShots() == 1; }));
    EXPECT_EQ(clock().msUntilNext(), 16000);
    // Changed while the retry is already pending, so this also shows that the address is read when
    // the attempt is made.
    pointAt(port);
    clock().advance(16000);
    ASSERT_TRUE(waitForLogins(1));

    dropAndRetry();     // the first retry is short again
    ASSERT_TRUE(waitForLogins(2));
}

TEST_F(PushChannel, FollowsNoRedirectAndRetriesAsAfterAnyFailedRequest)
{
    sandbox::PushService other;     // a push service that would answer, were it asked
    sandbox::StandIn elsewhere;
    other.mount(elsewhere);
    if (!test::RedirectRoute::startOtherHost(elsewhere))
        GTEST_SKIP() << test::RedirectRoute::otherHost << " cannot be bound here, so there is no other host to redirect to";

    // What is stored decides which request comes first: without an identifier the client
    // registers, and with "R1" it goes straight to the event stream. The two cases so put the
    // redirect in front of both kinds of request.
    struct Case { QString storedID; const char *request; } cases[] = {
        {QString(), "the registration"},
        {QStringLiteral("R1"), "the event stream"},
    };
    for (int status : {301, 302, 303, 307, 308}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::to_string(status) + " to " + c.request);
            AppSettings::current().PushServiceURL = test::RedirectRoute::via(standIn, status, elsewhere, "push/");
            prefs().setValue(SsePushClient::kRegistrationIdKey, c.storedID);
            startClient();
            ASSERT_TRUE(waitUntil([&] { return clock().pendingSingleShots() == 1; }));
            // Each round has a new client, so its delay starts at the first step again.
            EXPECT_EQ(clock().msUntilNext(), 1000);
            EXPECT_FALSE(client->isConnected());
            // The stored identifier survives the failure; a redirect does not count as the service
            // having forgotten it.
            EXPECT_EQ(client->registrationID(), c.storedID);
            // The client goes before its retry is run, so each round makes one request.
            client.reset();
        }
    }
    EXPECT_TRUE(loginIDs.isEmpty());
    int redirected = 0;
    for (const auto &request : standIn.requests())
        redirected += request.path.startsWith(test::RedirectRoute::prefix) ? 1 : 0;
    // Five statuses times two cases, with one request each. More would mean that a client had
    // asked again within its round.
    EXPECT_EQ(redirected, 10) << "each failed on the redirect itself";
    EXPECT_EQ(elsewhere.requestCount(), 0);
}

TEST_F(PushChannel, TakesANewIdentifierWhenTheServiceHasForgottenTheOldOne)
{
    startClient();
    ASSERT_TRUE(waitForLogins(1));
    ASSERT_TRUE(waitForBoundToken());
    const QString old = client->registrationID();

    service.forget(old.toStdString());
    ASSERT_TRUE(waitUntil([&] { return !client->isConnected() && clock().pendingSingleShots() == 1; }));
    clock().advance(1000);      // refused as unknown
    ASSERT_TRUE(waitUntil([&] { return clock().pendingSingleShots() == 1; }));
    // The refusal discards the old identifier but still costs a wait. Its length does not matter
    // here, so the clock moves by whatever is left.
    clock().advance(clock().msUntilNext());             // registers afresh
    ASSERT_TRUE(waitForLogins(2));

    const QString renewed = client->registrationID();
    EXPECT_NE(renewed, old);
    EXPECT_EQ(loginIDs, (QStringList{old, renewed}));
    EXPECT_EQ(prefs().value(SsePushClient::kRegistrationIdKey).toString(), renewed);
    // Sent to the new identifier, this shows that the client's stream now belongs to it.
    ASSERT_TRUE(service.send(renewed.toStdString(), R"({"from":"after"})"));
    ASSERT_TRUE(waitUntil([&] { return payloads.size() == 1; }));
}

TEST_F(PushChannel, TheCommandLineSendsEachKindOfPushToTheRunningService)
{
    startClient();
    ASSERT_TRUE(waitForLogins(1));

    // A kind given alone is sent with default contents, and a JSON object after it replaces the
    // members it names. The second case, for example, sets bkId to "B9".
    struct Case { std::vector<std::string> args; QString op; QString member, value; } cases[] = {
        {{"offer"}, "bk_inf", "fromAddr", QStringLiteral("郑州市金水区花园路与农业路交叉口")},
        {{"offer", R"({"bkId":"B9","num":3})"}, "bk_inf", "bkId", "B9"},
        {{"cancel"}, "bk_cancle", "bkId", "BK10001"},
        {{"note", R"({"msg":"维护"})"}, "sysNotify", "msg", QStringLiteral("维护")},
        {{"relogin"}, "relogin", "msg", QStringLiteral("您的账号已在其他设备登录，请重新登录")},
    };
    for (const auto &c : cases) {
        std::ostringstream out, err;
        // Cleared each time, so that the wait for exactly one payload is for this case's push.
        payloads.clear();
        ASSERT_EQ(sandbox::PushCommand::run(c.args, "127.0.0.1", port, out, err), 0) << err.str();
        ASSERT_TRUE(waitUntil([&] { return payloads.size() == 1; })) << c.args[0];
        EXPECT_FALSE(payloads[0].value("aps").toMap().value("alert").toString().isEmpty());
        // The payload has been parsed once already, but "from" is still text and needs a second
        // parse.
        const QJsonObject from = QJsonDocument::fromJson(payloads[0].value("from").toString().toUtf8()).object();
        EXPECT_EQ(from.value("op").toString(), c.op);
        EXPECT_EQ(from.value(c.member).toVariant().toString(), c.value) << c.args[0];
    }
}

TEST_F(PushChannel, TheCommandLineRefusesWhatItCannotSend)
{
    // Port 0 here stands for the running service's port. Status 2 means the arguments were
    // refused, and 1 that they were good but the push could not be delivered.
    struct Case { std::vector<std::string> args; int port; int status; } cases[] = {
        {{}, 0, 2},
        {{"bogus"}, 0, 2},
        {{"offer", "[1]"}, 0, 2},
        {{"offer", "{}", "extra"}, 0, 2},
        {{"note"}, 1, 1},                  // nothing listens there
    };
    for (const auto &c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(sandbox::PushCommand::run(c.args, "127.0.0.1", c.port ? c.port : port, out, err), c.status);
        EXPECT_FALSE(err.str().empty());
    }
}

} // namespace
