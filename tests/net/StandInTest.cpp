#include "sandbox/StandIn.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <atomic>
#include <chrono>
#include <memory>

using sandbox::RecordedRequest;
using sandbox::Reply;
using sandbox::StandIn;

namespace {

class StandInServer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.start()); }

    // Sends and waits; answers status and body.
    std::pair<int, QByteArray> finish(QNetworkReply *reply)
    {
        EXPECT_TRUE(vantro::test::waitUntil([reply] { return reply->isFinished(); }));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }

    QNetworkRequest request(const QString &path) const { return QNetworkRequest(QUrl(service.baseUrl() + path)); }

    StandIn service;
    QNetworkAccessManager client;
};

} // namespace

TEST_F(StandInServer, ScriptedRepliesAndRecordedForms)
{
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
    EXPECT_EQ(r.queryFields, (QList<QPair<QString, QString>>{{"v", "1"}, {"a", "中"}}));
    EXPECT_EQ(r.form, (QList<QPair<QString, QString>>{{"z", "1"}, {"a", "x y z"}, {"a", "2"}, {"empty", ""}}));
    EXPECT_EQ(r.fieldNames(), (QStringList{"v", "a", "z", "a", "a", "empty"}));
    EXPECT_EQ(r.field("empty"), "");
    EXPECT_TRUE(r.field("missing").isNull());

    EXPECT_EQ(finish(client.get(request("api/nobody.shtml"))).first, 404);
    EXPECT_EQ(service.requestCount(), 2);
}

TEST_F(StandInServer, CountsARequestAnsweredOnceItsReplyHasGoneOut)
{
    auto held = std::make_shared<std::atomic<bool>>(true);
    service.handle("dri/unComplete.shtml", [this, held](const RecordedRequest &) {
        while (*held && service.sleepUnlessStopping(std::chrono::milliseconds(5))) {
        }
        return Reply::json(R"({"success":true})");
    });
    QNetworkReply *late = client.get(request("api/dri/unComplete.shtml?begin=0"));
    ASSERT_TRUE(vantro::test::waitUntil([&] { return service.requestCount() == 1; }));
    EXPECT_EQ(finish(client.get(request("api/nobody.shtml"))).first, 404);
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
    addPart(R"(form-data; name="licImg"; filename="lic.jpg")", "image/jpeg", QByteArray("\xff\xd8\x00\x01", 4));
    addPart(R"(form-data; name="alpha")", "", "last");
    const auto [status, body] = finish(client.post(request("api/usr/addDriver.shtml"), multi));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, R"({"parts":3})");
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
    service.mount("/store/", [](const RecordedRequest &r) { return Reply::json("{\"store\":\"" + r.path.toUtf8() + "\"}"); });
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
    ASSERT_TRUE(vantro::test::waitUntil([&] { return service.requestCount() == 1; }));
    service.stop();         // returns well before the ten minutes
    EXPECT_TRUE(hookRan);
    EXPECT_FALSE(service.isRunning());
    EXPECT_TRUE(vantro::test::waitUntil([reply] { return reply->isFinished(); }));
}
