/*
 * Drives a scripted HTTP service over real connections and checks what it answers and what it
 * records. A test registers replies or handlers by path, sends requests, then reads back the
 * record and the counters. Tests on the fixture get a service that is already started; the
 * StandInPeers tests build their own, as they register routes or hooks before start() or need two
 * services. Handlers run while the test goes on, so the flags and counters they share with it are
 * atomic. Replies of the Qt client finish only while events are processed, hence the waits,
 * whereas httplib calls block.
 */
#include "sandbox/AdminSecret.h"
#include "sandbox/StandIn.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using sandbox::RecordedRequest;
using sandbox::Reply;
using sandbox::StandIn;

namespace {

class StandInServer : public ::testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test talks to a service
    // that did not start.
    void SetUp() override { ASSERT_TRUE(service.start()); }

    // Sends and waits; answers status and body.
    std::pair<int, QByteArray> finish(QNetworkReply *reply)
    {
        // A function that returns a value cannot use ASSERT, so a timeout is noted here and the
        // caller goes on with whatever the reply holds.
        EXPECT_TRUE(vantro::test::waitUntil([reply] { return reply->isFinished(); }));
        // A reply without an HTTP status, as after a failed connection, gives 0, which matches no
        // expected status. The reply is not deleted here; it stays a child of the manager that
        // made it.
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }

    // Paths are given without a leading slash because the base URL ends in one: "api/x" is
    // recorded as "/api/x".
    QNetworkRequest request(const QString &path) const { return QNetworkRequest(QUrl(service.baseUrl() + path)); }

    // Declared before the client, so destroyed after it: the client and its replies go while the
    // service still exists.
    StandIn service;
    QNetworkAccessManager client;
};

// Clients that each send the head of a request announcing a long body, then one byte
// of it every half second, never the whole, until they go.
class SlowClients {
public:
    // Connects one socket after another and leaves out those that fail, so a test must compare
    // connected() with the count it asked for.
    SlowClients(int port, int count)
    {
        // The head ends with the first body byte, "m". At one more byte each half second the
        // announced 100000 bytes would take almost 14 hours, so the request stays unfinished for
        // the whole test.
        const std::string head = "POST /api/usr/login.shtml HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 100000\r\n\r\nm";
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(uint16_t(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // MSG_NOSIGNAL turns a connection closed by the service into an error result; without
            // it SIGPIPE would end the test process. A head sent only in part counts as a failure
            // too.
            if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
                || ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) != ssize_t(head.size())) {
                if (fd >= 0)
                    ::close(fd);
                continue;
            }
            m_sockets.push_back(fd);
        }
        // Started only once the socket list is complete. The list does not change again, so the
        // constructing thread can call connected() while this one sends.
        m_thread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            // wait_for() returns the value of the predicate: false after half a second, which
            // sends a round of bytes, and true once m_done is set, which ends the thread without
            // waiting out the interval.
            while (!m_wake.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_done; }))
                for (const int fd : m_sockets)
                    ::send(fd, "1", 1, MSG_NOSIGNAL);
        });
    }
    ~SlowClients()
    {
        {
            // Setting the flag under the mutex keeps the thread from testing it, finding it false
            // and missing the wake-up that follows. The lock is let go before the notification so
            // that the woken thread can take it.
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        // The join comes before the sockets are closed; otherwise the thread could still send on a
        // descriptor number that has been closed and perhaps given out again.
        m_thread.join();
        for (const int fd : m_sockets)
            ::close(fd);
    }
    int connected() const { return int(m_sockets.size()); }

private:
    std::vector<int> m_sockets;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace

// One POST with a query, a form and repeated names shows both forms of the record: query and body
// exactly as sent, and the decoded lists with their order and repeats kept.
TEST_F(StandInServer, ScriptedRepliesAndRecordedForms)
{
    // Replies are keyed by the path after "/api/", without the query.
    service.reply("usr/login.shtml", Reply::json(R"({"success":true})", 201));
    QNetworkRequest login = request("api/usr/login.shtml?v=1&a=%E4%B8%AD");
    login.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    login.setRawHeader("X-Probe", "yes");
    const auto [status, body] = finish(client.post(login, "z=1&a=x%20y+z&a=2&empty="));
    EXPECT_EQ(status, 201);
    EXPECT_EQ(body, R"({"success":true})");

    const auto requests = service.requestsTo("usr/login.shtml");
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest &r = requests.front();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/usr/login.shtml");
    EXPECT_EQ(r.query, "v=1&a=%E4%B8%AD");
    EXPECT_EQ(r.body, "z=1&a=x%20y+z&a=2&empty=");
    EXPECT_EQ(r.header("x-probe"), "yes");
    // The three escaped bytes E4 B8 AD are decoded as UTF-8 into one character, while r.query
    // keeps the escapes.
    EXPECT_EQ(r.queryFields, (QList<QPair<QString, QString>>{{"v", "1"}, {"a", "中"}}));
    // Both "%20" and "+" become a space, so "x%20y+z" reads "x y z". The second "a" does not
    // replace the first.
    EXPECT_EQ(r.form, (QList<QPair<QString, QString>>{{"z", "1"}, {"a", "x y z"}, {"a", "2"}, {"empty", ""}}));
    // Query names come before form names: v, a from the query, then z, a, a, empty from the body.
    EXPECT_EQ(r.fieldNames(), (QStringList{"v", "a", "z", "a", "a", "empty"}));
    EXPECT_EQ(r.field("empty"), "");
    // isNull() is what tells an absent field from one sent empty, since a null QString also
    // compares equal to "".
    EXPECT_TRUE(r.field("missing").isNull());

    EXPECT_EQ(finish(client.get(request("api/nobody.shtml"))).first, 404);
    // A path without a script is answered 404 and still counted, hence the login plus this one.
    EXPECT_EQ(service.requestCount(), 2);
}

TEST_F(StandInServer, CountsARequestAnsweredOnceItsReplyHasGoneOut)
{
    // Shared with the handler because the service keeps the handler after this function's locals
    // are gone.
    auto held = std::make_shared<std::atomic<bool>>(true);
    // Keeps the request unanswered until the flag falls. The loop also ends when
    // sleepUnlessStopping() returns false, so an assertion that fails before the release does not
    // leave the handler looping for good.
    service.handle("dri/unComplete.shtml", [this, held](const RecordedRequest &) {
        while (*held && service.sleepUnlessStopping(std::chrono::milliseconds(5))) {
        }
        return Reply::json(R"({"success":true})");
    });
    QNetworkReply *late = client.get(request("api/dri/unComplete.shtml?begin=0"));
    // Requests are counted on arrival, so this wait ends while the handler still holds the answer
    // back.
    ASSERT_TRUE(vantro::test::waitUntil([&] { return service.requestCount() == 1; }));
    EXPECT_EQ(finish(client.get(request("api/nobody.shtml"))).first, 404);
    // Waits for the count, because the client may have its whole reply a moment before the service
    // counts it as answered.
    ASSERT_TRUE(vantro::test::waitUntil([&] { return service.answeredCount() == 1; }));
    EXPECT_EQ(service.answeredTo("dri/unComplete.shtml"), 0) << "received, not yet answered";

    *held = false;
    ASSERT_TRUE(vantro::test::waitUntil([&] { return service.answeredTo("dri/unComplete.shtml") == 1; }));
    EXPECT_EQ(finish(late).second, R"({"success":true})");
    EXPECT_EQ(service.answeredCount(), 2);

    service.clearRequests();
    EXPECT_EQ(service.answeredCount(), 0);
    EXPECT_EQ(service.answeredTo("dri/unComplete.shtml"), 0);
}

TEST_F(StandInServer, MultipartPartsKeepTheirOrder)
{
    service.handle("usr/addDriver.shtml", [](const RecordedRequest &r) {
        return Reply::json("{\"parts\":" + QByteArray::number(r.parts.size()) + "}");
    });
    // The manager does not take ownership of a multipart body, which has to outlive the reply; as
    // a child of the client it does.
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType, &client);
    auto addPart = [multi](const QByteArray &disposition, const QByteArray &type, const QByteArray &bytes) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", disposition);
        if (!type.isEmpty())
            part.setRawHeader("Content-Type", type);
        part.setBody(bytes);
        multi->append(part);
    };
    addPart(R"(form-data; name="zeta")", "", "first");
    // The length is given because the bytes hold a zero: without it QByteArray would stop after
    // the first two.
    addPart(R"(form-data; name="licImg"; filename="lic.jpg")", "image/jpeg", QByteArray("\xff\xd8\x00\x01", 4));
    addPart(R"(form-data; name="alpha")", "", "last");
    const auto [status, body] = finish(client.post(request("api/usr/addDriver.shtml"), multi));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, R"({"parts":3})");
    // Copied out of the returned list, so it does not depend on that list's lifetime. at() throws
    // when nothing was recorded, which fails the test.
    const RecordedRequest r = service.requestsTo("usr/addDriver.shtml").at(0);
    ASSERT_EQ(r.parts.size(), 3);
    EXPECT_EQ(r.parts[0].name, "zeta");
    EXPECT_EQ(r.parts[0].bytes, "first");
    EXPECT_EQ(r.parts[1].name, "licImg");
    EXPECT_EQ(r.parts[1].filename, "lic.jpg");
    EXPECT_EQ(r.parts[1].contentType, "image/jpeg");
    EXPECT_EQ(r.parts[1].bytes, QByteArray("\xff\xd8\x00\x01", 4));
    EXPECT_EQ(r.parts[2].name, "alpha");
}

TEST(StandInPeers, PrefixesAndRoutesOfOtherPeersAreServedAndRecorded)
{
    StandIn service;
    // A mounted handler gets each path under its prefix, and r.path comes without the query:
    // "/store/lookup?id=1" is answered with "/store/lookup".
    service.mount("/store/", [](const RecordedRequest &r) { return Reply::json("{\"store\":\"" + r.path.toUtf8() + "\"}"); });
    // This route is set on the httplib server itself and writes its response without a Reply, yet
    // the request must still appear in the record.
    service.server().Get("/push/events", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("data: {}\n\n", "text/event-stream");
    });
    ASSERT_TRUE(service.start());
    QNetworkAccessManager client;
    auto get = [&](const QString &path) {
        QNetworkReply *reply = client.get(QNetworkRequest(QUrl(service.baseUrl() + path)));
        EXPECT_TRUE(vantro::test::waitUntil([reply] { return reply->isFinished(); }));
        return reply->readAll();
    };
    EXPECT_EQ(get("store/lookup?id=1"), R"({"store":"/store/lookup"})");
    EXPECT_EQ(get("push/events"), "data: {}\n\n");
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].query, "id=1");
    EXPECT_EQ(requests[1].path, "/push/events");
}

TEST(StandInPeers, StopCutsDelaysShortAndRunsStopHooks)
{
    StandIn service;
    bool hookRan = false;
    service.onStop([&] { hookRan = true; });
    ASSERT_TRUE(service.start());
    Reply slow = Reply::success();
    slow.delay = std::chrono::minutes(10);
    service.reply("slow.shtml", slow);
    QNetworkAccessManager client;
    QNetworkReply *reply = client.get(QNetworkRequest(QUrl(service.serviceUrl() + "slow.shtml")));
    // Stopping only after the request has been received puts the ten-minute reply in progress,
    // which is the case being tested.
    ASSERT_TRUE(vantro::test::waitUntil([&] { return service.requestCount() == 1; }));
    service.stop();         // returns well before the ten minutes
    EXPECT_TRUE(hookRan);
    EXPECT_FALSE(service.isRunning());
    // The client must not be left hanging; whether its request ends with an answer or an error is
    // left open.
    EXPECT_TRUE(vantro::test::waitUntil([reply] { return reply->isFinished(); }));
}

TEST_F(StandInServer, BodiesOverSixteenMebibytesOrOfUnknownLengthAreRefusedAndTheServerAnswersOn)
{
    // Counts handler runs, which shows whether a refused body got as far as the handler.
    std::atomic<int> reached{0};
    service.handle("usr/addDriver.shtml", [&reached](const RecordedRequest &) {
        ++reached;
        return Reply::success();
    });
    constexpr std::size_t mebibyte = 1024 * 1024;
    // Exactly 16777216 bytes, the largest body accepted; the next case adds one byte and expects
    // 413.
    const std::string sixteen(16 * mebibyte, 'a');
    const auto photos = [](int count) {
        httplib::MultipartFormDataItems parts;
        // Each photo is filled with its own digit, so photo 3 is a mebibyte of "3" and a mixed-up
        // part would show.
        for (int i = 0; i < count; ++i)
            parts.push_back({"img" + std::to_string(i), std::string(mebibyte, char('0' + i % 10)), "img.jpg", "image/jpeg"});
        return parts;
    };
    httplib::Client http("127.0.0.1", service.port());
    struct Case {
        const char *what;
        std::function<httplib::Result()> send;
        int status;
        int parts;      // recorded, when answered
    } const cases[] = {
        {"16 MiB", [&] { return http.Post("/api/usr/addDriver.shtml", sixteen, "application/octet-stream"); }, 200, 0},
        {"16 MiB and a byte",
         [&] { return http.Post("/api/usr/addDriver.shtml", sixteen + "a", "application/octet-stream"); }, 413, 0},
        {"four photos of 1 MiB", [&] { return http.Post("/api/usr/addDriver.shtml", photos(4)); }, 200, 4},
        {"seventeen photos of 1 MiB", [&] { return http.Post("/api/usr/addDriver.shtml", photos(17)); }, 413, 0},
        {"a body in chunks",
         [&] {
             // A content provider without a length makes httplib send the body in chunks with no
             // Content-Length, which the service answers with 411.
             return http.Post("/api/usr/addDriver.shtml",
                              [](size_t, httplib::DataSink &sink) {
                                  sink.write("a=1", 3);
                                  sink.done();
                                  return true;
                              },
                              "application/x-www-form-urlencoded");
         },
         411, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        service.clearRequests();
        // The counter runs on over the cases and the follow-up requests, so each case looks only
        // at the difference.
        const int before = reached;
        const auto reply = c.send();
        // The stand-in does not read a body it refuses unread: a client still sending
        // it may see the refusal only as the connection reset.
        if (reply || c.status != 411) {
            ASSERT_TRUE(reply) << httplib::to_string(reply.error());
            EXPECT_EQ(reply->status, c.status);
        }
        EXPECT_EQ(reached, before + (c.status == 200 ? 1 : 0));
        // An ordinary request after each case shows that the service still answers after a
        // refusal.
        const auto answered = http.Post("/api/usr/addDriver.shtml", "a=1", "application/x-www-form-urlencoded");
        ASSERT_TRUE(answered);
        EXPECT_EQ(answered->status, 200);
        const auto recorded = service.requests();
        // A refused request is recorded as well, without parts, so both the case and its follow-up
        // are there.
        ASSERT_EQ(recorded.size(), 2u);
        EXPECT_EQ(recorded[0].parts.size(), c.parts);
        if (c.parts == 4) {
            EXPECT_EQ(recorded[0].parts[3].bytes, QByteArray(int(mebibyte), '3'));
        }
    }
}

TEST_F(StandInServer, ItKeepsTheLatestRequestsWithinThirtyTwoMebibytesAndCountsThemAll)
{
    service.reply("usr/addDriver.shtml", Reply::success());
    httplib::Client http("127.0.0.1", service.port());
    // Three bodies of 12 MiB make 36, over the limit of 32. Dropping the oldest leaves 24, so "b"
    // and "c" are kept, while requestCount() still says 3.
    for (const char fill : {'a', 'b', 'c'}) {
        const auto reply = http.Post("/api/usr/addDriver.shtml", std::string(12 * 1024 * 1024, fill),
                                     "application/octet-stream");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
    }
    EXPECT_EQ(service.requestCount(), 3);
    const auto kept = service.requests();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].body, QByteArray(12 * 1024 * 1024, 'b'));
    EXPECT_EQ(kept[1].body, QByteArray(12 * 1024 * 1024, 'c'));
}

TEST_F(StandInServer, SixtyFourHalfSentRequestsDoNotBlockALogin)
{
    service.reply("usr/login.shtml", Reply::json(R"({"success":true})"));
    const SlowClients slow(service.port(), 64);
    // With fewer connections than asked for, the login would prove less than the test's name says.
    ASSERT_EQ(slow.connected(), 64);
    QNetworkRequest login = request("api/usr/login.shtml");
    login.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    QNetworkReply *reply = client.post(login, "mobile=13800138000&password=123456");
    ASSERT_TRUE(vantro::test::waitUntil([reply] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(reply->readAll(), R"({"success":true})");
}

TEST(StandInPeers, ASecondStandInOnATakenPortFailsAndLeavesTheFirstAlone)
{
    StandIn first;
    ASSERT_TRUE(first.start());
    StandIn second;
    EXPECT_FALSE(second.start("127.0.0.1", first.port()));
    // The error names the address, the port and the cause, so the text is compared whole.
    EXPECT_EQ(second.startError(), QStringLiteral("cannot listen on 127.0.0.1:%1: address already in use").arg(first.port()));
    // The secret read for this port must still be the first's: the failed start has not replaced
    // it.
    EXPECT_EQ(sandbox::AdminSecret::read("127.0.0.1", first.port()), first.adminSecret());
    // Every connection reaches the first.
    for (int i = 0; i < 8; ++i) {
        // A new client makes a new connection each time. If the second were listening on the port
        // too, some could reach it and the first would count fewer than 8.
        httplib::Client http("127.0.0.1", first.port());
        // An answer of any status makes the result true, so the path needs no script.
        ASSERT_TRUE(http.Get("/api/any.shtml"));
    }
    EXPECT_EQ(first.requestCount(), 8);
}
