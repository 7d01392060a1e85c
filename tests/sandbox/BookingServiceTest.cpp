#include "DispatchStandInTest.h"

#include "platform/AppSettings.h"
#include "platform/linux/SsePushClient.h"
#include "sandbox/BannerPicture.h"
#include "sandbox/BookingCommand.h"
#include "sandbox/BookingService.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <sstream>

using namespace vantro;
using sandbox::BookingService;
using test::waitUntil;

namespace {

constexpr char kExpired[] = "对不起用户已经过期，请登录后重新操作";

// The dispatch on the in-process stand-in, with the sample driver's device
// connected to the real push service through the real push client.
class Bookings : public test::DispatchStandInTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DispatchStandInTest::SetUp());
        AppSettings::current().PushServiceURL = standIn.baseUrl() + QStringLiteral("push/");
        client = std::make_unique<SsePushClient>();
        // The handler is in place before the client connects, so that no early push is missed.
        client->setRemoteNotificationHandler([this](const QVariantMap &payload, PushClient::FetchCompletion done) {
            payloads << payload;
            done(PushClient::NewData);
        });
        client->setupWithOption({}, QStringLiteral("app-key"), QStringLiteral("AppStore"), true);
        // Waiting for the connection here lets each test start with a device that can be reached.
        ASSERT_TRUE(waitUntil([&] { return client->isConnected(); }));
    }

    void TearDown() override
    {
        client.reset();
        DispatchStandInTest::TearDown();
    }

    // The fields are taken by value, so the token is added to a copy and the caller's list stays
    // as it was. Before logIn() the token is empty and is sent as such.
    QJsonObject withToken(const QString &path, QList<QPair<QString, QString>> fields = {})
    {
        fields.append({QStringLiteral("token"), token});
        return post(path, fields);
    }

    // The silent login, and this device's push identifier handed to the service.
    void logIn()
    {
        const QJsonObject reply = post("usr/autologin.shtml", {{"usrName", "13800138000"}, {"pwd", "123456"}, {"type", "1"}});
        ASSERT_TRUE(reply.value("success").toBool());
        token = reply.value("token").toString();
        // The identifier goes by GET with a query, which post() cannot send. It ties the driver's
        // mobile to this client, so pushes for him can find the device.
        httplib::Client http("127.0.0.1", standIn.port());
        const std::string query = "/api/usr/setEqNo.shtml?mobile=13800138000&no=" + client->registrationID().toStdString();
        ASSERT_TRUE(http.Get(query));
    }

    void goOnDuty()
    {
        ASSERT_TRUE(withToken("dri/find.shtml", {{"x", "34.7466"}, {"y", "113.6253"}, {"radio", "5000"}, {"seats", "4"}})
                        .value("success").toBool());
    }

    // 0 means on duty and 1 off duty. A reply without the flag gives -1, so a refused request
    // cannot pass for either.
    qint64 dutyFlag() { return withToken("dri/getDriInfo.shtml").value("flag").toInteger(-1); }

    // The "from" object of the last push that reached the device.
    QJsonObject lastFrom() const
    {
        // The payload carries "from" as a string that holds JSON, so it is parsed a second time
        // here. At least one push must have arrived, because last() needs a list that is not
        // empty.
        return QJsonDocument::fromJson(payloads.last().value("from").toString().toUtf8()).object();
    }

    std::unique_ptr<SsePushClient> client;
    // Kept in order of arrival and not cleared during a test, so the sizes waited for are running
    // totals.
    QList<QVariantMap> payloads;
    QString token;
};

TEST_F(Bookings, ADriverGoesOnDutyIsOfferedABookingGrabsItAndGoesOffDuty)
{
    logIn();
    EXPECT_EQ(dutyFlag(), 1);
    goOnDuty();
    const QJsonObject info = withToken("dri/getDriInfo.shtml");
    EXPECT_EQ(info.value("flag").toInteger(), 0);
    EXPECT_EQ(info.value("driver_name").toString(), "王师傅");
    EXPECT_EQ(info.value("seats").toInteger(), 4);
    EXPECT_TRUE(info.contains("total") && info.contains("tx"));

    // The offer reaches the on-duty driver's device.
    const BookingService::Outcome booked = bookings.book();
    ASSERT_TRUE(booked.ok()) << booked.error.toStdString();
    // Only the sample driver is on duty here, so the offer goes to one.
    EXPECT_EQ(booked.drivers, 1);
    ASSERT_TRUE(waitUntil([&] { return payloads.size() == 1; }));
    EXPECT_EQ(payloads[0].value("aps").toMap().value("alert").toString(), "您有新的订单");
    QJsonObject from = lastFrom();
    EXPECT_EQ(from.value("op").toString(), "bk_inf");
    EXPECT_EQ(from.value("bkId").toString(), booked.bkId);
    EXPECT_EQ(from.value("fromAddr").toString(), "郑州市金水区花园路与农业路交叉口");
    EXPECT_EQ(from.value("num").toInteger(), 2);
    EXPECT_NE(bookings.book().bkId, booked.bkId) << "each booking gets a new id";
    // The second booking is offered as well. Its push must be in before the test goes on, or it
    // could later be taken for the cancellation, which is expected as the third.
    ASSERT_TRUE(waitUntil([&] { return payloads.size() == 2; }));

    // An offer alone does not put a booking on the driver's list; the grab below does. The default
    // of -1 keeps a missing count from passing as zero.
    EXPECT_EQ(withToken("dri/unComplete.shtml").value("count").toInteger(-1), 0);
    EXPECT_TRUE(withToken("dri/getBk.shtml", {{"bkId", booked.bkId}}).value("success").toBool());
    const QJsonObject list = withToken("dri/unComplete.shtml");
    EXPECT_TRUE(list.value("success").toBool());
    EXPECT_EQ(list.value("count").toInteger(), 1);
    ASSERT_EQ(list.value("data").toArray().size(), 1);
    const QJsonObject row = list.value("data").toArray().at(0).toObject();
    EXPECT_EQ(row.value("bkId").toString(), booked.bkId);
    EXPECT_EQ(row.value("driId").toString(), "D10001");
    EXPECT_EQ(row.value("driName").toString(), "王师傅");
    EXPECT_EQ(row.value("usrName").toString(), "张先生");
    EXPECT_EQ(row.value("mobile").toString(), "13800138001");
    EXPECT_EQ(row.value("toAddr").toString(), "开封市龙亭区开封站");
    EXPECT_EQ(row.value("fromX").toString(), "34.7725");
    EXPECT_EQ(row.value("toY").toString(), "114.3380");
    EXPECT_EQ(row.value("num").toInteger(), 2);
    EXPECT_EQ(row.value("goTime").toString().size(), 14);

    // The cancellation reaches him, and the booking leaves his list.
    ASSERT_TRUE(bookings.cancel(booked.bkId).ok());
    ASSERT_TRUE(waitUntil([&] { return payloads.size() == 3; }));
    from = lastFrom();
    EXPECT_EQ(from.value("op").toString(), "bk_cancle");
    EXPECT_EQ(from.value("bkId").toString(), booked.bkId);
    EXPECT_EQ(from.value("clientName").toString(), "张先生");
    // The name is sent under both spellings, and both must be filled.
    EXPECT_EQ(from.value("client_name").toString(), "张先生");
    EXPECT_EQ(withToken("dri/unComplete.shtml").value("count").toInteger(-1), 0);

    ASSERT_TRUE(withToken("dri/stop.shtml").value("success").toBool());
    EXPECT_EQ(dutyFlag(), 1);

    // Off duty he is offered nothing; a booking he holds is still cancelled to him.
    const BookingService::Outcome unoffered = bookings.book({{"bkId", "B-OFF"}});
    EXPECT_EQ(unoffered.drivers, 0);
    // Nothing may be left queued for the device either, or the offer would turn up later and upset
    // the count below.
    EXPECT_EQ(push.unsent(client->registrationID().toStdString()), 0);
    // A booking can be grabbed by its id even though it was offered to no one.
    ASSERT_TRUE(withToken("dri/getBk.shtml", {{"bkId", "B-OFF"}}).value("success").toBool());
    EXPECT_EQ(bookings.cancel("B-OFF").drivers, 1);
    // Two offers and one cancellation came before. As B-OFF brought no offer, the fourth push has
    // to be its cancellation.
    ASSERT_TRUE(waitUntil([&] { return payloads.size() == 4; }));
    EXPECT_EQ(lastFrom().value("bkId").toString(), "B-OFF");
}

TEST_F(Bookings, TheGrabIsRefusedForABookingTakenCancelledOrUnknown)
{
    logIn();
    struct Case {
        const char *name;
        std::function<QString()> booking;     // the bkId to grab
        bool success;
        // A field missing from the reply reads as a null QString, which compares equal to an empty
        // one, so {} and "" both stand for no text.
        QString driName, msg;
    } cases[] = {
        {"offered", [&] { return bookings.book().bkId; }, true, {}, ""},
        {"taken by another",
         [&] {
             const QString id = bookings.book().bkId;
             // take() gives the booking to another driver, whose name the refusal then carries.
             EXPECT_TRUE(bookings.take(id).ok());
             return id;
         },
         false, "李师傅", "订单已被其他司机抢走"},
        {"cancelled",
         [&] {
             const QString id = bookings.book().bkId;
             EXPECT_TRUE(bookings.cancel(id).ok());
             return id;
         },
         false, {}, "订单已取消"},
        {"grabbed by him before",
         [&] {
             const QString id = bookings.book().bkId;
             // Grabbing twice is not an error: the second request, made in the loop, succeeds like
             // the first.
             EXPECT_TRUE(withToken("dri/getBk.shtml", {{"bkId", id}}).value("success").toBool());
             return id;
         },
         true, {}, ""},
        {"unknown", [] { return QStringLiteral("B-NONE"); }, false, {}, "订单不存在"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The booking is made only now, inside the traced scope, so a failure in preparing it is
        // reported under the name of its case.
        const QJsonObject reply = withToken("dri/getBk.shtml", {{"bkId", c.booking()}});
        EXPECT_EQ(reply.value("success").toBool(), c.success);
        EXPECT_EQ(reply.value("dri_name").toString(), c.driName);
        EXPECT_EQ(reply.value("msg").toString(), c.msg);
    }
}

TEST_F(Bookings, StatusThreeCompletesTheDriversBookingAndRefusesAnyOther)
{
    logIn();
    // Makes a booking and grabs it for the logged-in driver, so each use gives a fresh one that is
    // his.
    const auto grabbed = [&] {
        const QString id = bookings.book().bkId;
        EXPECT_TRUE(withToken("dri/getBk.shtml", {{"bkId", id}}).value("success").toBool());
        return id;
    };
    // Grabbed before the table runs, which puts it first in the list of unfinished bookings
    // checked at the end.
    const QString kept = grabbed();
    struct Case {
        const char *name;
        std::function<QString()> booking;
        QString status;
        bool success;
        QString msg;
    } cases[] = {
        {"his, completed", grabbed, "3", true, ""},
        {"his, another status", grabbed, "2", false, "参数错误"},
        {"his, no status", grabbed, "", false, "参数错误"},
        {"completed before",
         [&] {
             const QString id = grabbed();
             // Completed once here and again by the loop; the repeat must succeed too.
             EXPECT_TRUE(withToken("dri/updateBkStatus.shtml", {{"bkId", id}, {"status", "3"}}).value("success").toBool());
             return id;
         },
         "3", true, ""},
        {"only offered", [&] { return bookings.book().bkId; }, "3", false, "订单不属于您"},
        {"another driver's",
         [&] {
             const QString id = bookings.book().bkId;
             EXPECT_TRUE(bookings.take(id).ok());
             return id;
         },
         "3", false, "订单不属于您"},
        {"cancelled",
         [&] {
             const QString id = grabbed();
             EXPECT_TRUE(bookings.cancel(id).ok());
             return id;
         },
         "3", false, "订单已取消"},
        {"unknown", [] { return QStringLiteral("B-NONE"); }, "3", false, "订单不存在"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString bkId = c.booking();
        // Read after the case has prepared its booking, because that step changes the state. A
        // refused request must leave this state as it is, while a successful one ends in Completed
        // even if the booking was there already.
        const BookingService::State before = bookings.stateOf(bkId);
        const QJsonObject reply = withToken("dri/updateBkStatus.shtml", {{"bkId", bkId}, {"status", c.status}});
        EXPECT_EQ(reply.value("success").toBool(), c.success);
        EXPECT_EQ(reply.value("msg").toString(), c.msg);
        EXPECT_EQ(bookings.stateOf(bkId), c.success ? BookingService::State::Completed : before);
    }

    // Only the booking never completed is still unfinished, and a completed one is no
    // longer offered, cancelled or taken.
    const QJsonArray rows = withToken("dri/unComplete.shtml").value("data").toArray();
    // The completed and cancelled ones are gone from the list, and those only offered or taken by
    // another driver were never his.
    ASSERT_EQ(rows.size(), 3);     // the kept one and the two that another status left alone
    EXPECT_EQ(rows[0].toObject().value("bkId").toString(), kept);
    ASSERT_TRUE(withToken("dri/updateBkStatus.shtml", {{"bkId", kept}, {"status", "3"}}).value("success").toBool());
    // Naming an existing id would offer that booking again if it were still open; a completed one
    // is refused.
    EXPECT_FALSE(bookings.book({{"bkId", kept}}).ok());
    EXPECT_FALSE(bookings.cancel(kept).ok());
    EXPECT_FALSE(bookings.take(kept).ok());
    EXPECT_EQ(bookings.stateOf(kept), BookingService::State::Completed);
}

TEST_F(Bookings, TheCommandsGoThroughTheAdminPathAndRefuseWhatCannotBeDone)
{
    logIn();
    goOnDuty();
    const int port = standIn.port();
    // The rows run in order and share B42, so each depends on those before it: it is offered
    // twice, taken, then cancelled, and the repeats in between are refused. Moving or removing a
    // row changes what the later ones should expect.
    struct Case {
        std::vector<std::string> args;
        // 0 when the command was carried out, 1 when the service refused it, and 2 when the
        // arguments do not fit, such as a missing id, one too many, or JSON that is not an object.
        int status;
        std::string out;        // the start of what it prints
        const char *pushedOp;   // the push that reaches the device, if any
    } cases[] = {
        {{"book", R"({"bkId":"B42","num":3})"}, 0, "booked B42, offered to 1 driver(s)", "bk_inf"},
        // Still on offer: offered again as it was.
        {{"book", R"({"bkId":"B42","clientName":"李女士"})"}, 0, "booked B42, offered to 1 driver(s)", "bk_inf"},
        {{"take", "B42"}, 0, "B42 is now another driver's", nullptr},
        {{"take", "B42"}, 1, "", nullptr},
        {{"book", R"({"bkId":"B42"})"}, 1, "", nullptr},
        {{"cancel", "B42"}, 0, "cancelled B42, told 1 driver(s)", "bk_cancle"},
        {{"cancel", "B42"}, 1, "", nullptr},
        {{"cancel", "B-NONE"}, 1, "", nullptr},
        {{"cancel"}, 2, "", nullptr},
        {{"take", "B42", "B43"}, 2, "", nullptr},
        {{"book", "[1]"}, 2, "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : std::string()));
        // Taken before the command runs, so that exactly one further push can be waited for.
        const qsizetype before = payloads.size();
        std::ostringstream out, err;
        EXPECT_EQ(sandbox::BookingCommand::run(c.args, "127.0.0.1", port, out, err), c.status) << err.str();
        // Only the start is compared. For a refused command c.out is empty, so this holds whatever
        // was printed, and the check on err below does the work.
        EXPECT_EQ(out.str().substr(0, c.out.size()), c.out);
        EXPECT_EQ(c.status == 0, err.str().empty()) << err.str();
        if (c.pushedOp) {
            ASSERT_TRUE(waitUntil([&] { return payloads.size() == before + 1; }));
            EXPECT_EQ(lastFrom().value("op").toString(), c.pushedOp);
            EXPECT_EQ(lastFrom().value("bkId").toString(), "B42");
            // The first row gives no name, so its offer has the default one. The second row sets a
            // new name, which the cancellation still carries, while num stays 3 because the second
            // JSON does not mention it.
            EXPECT_EQ(lastFrom().value("clientName").toString(), c.args.front() == "book" && before == 0 ? "张先生" : "李女士");
            if (c.args.front() == "book") {
                EXPECT_EQ(lastFrom().value("num").toInteger(), 3);
            }
        } else {
            // A refused command, or a take, leaves nothing waiting to be sent to the device.
            EXPECT_EQ(push.unsent(client->registrationID().toStdString()), 0);
        }
    }
}

TEST_F(Bookings, AnUnknownTokenIsTheExpiredSessionOnEveryDriverPath)
{
    const QString paths[] = {"dri/find.shtml", "dri/stop.shtml", "dri/getDriInfo.shtml", "dri/unComplete.shtml",
                             "dri/getBk.shtml", "dri/updateBkStatus.shtml"};
    for (const QString &path : paths) {
        // An empty token must be refused just like one that was never issued.
        for (const QString &unknown : {QStringLiteral("T-UNKNOWN"), QString()}) {
            SCOPED_TRACE((path + " token=" + unknown).toStdString());
            token = unknown;
            // All the paths get the same fields, and the bkId is that of a real booking, so the
            // token is the only thing wrong with the request.
            const QJsonObject reply =
                withToken(path, {{"x", "34.7"}, {"y", "113.6"}, {"seats", "4"}, {"bkId", bookings.book().bkId}});
            EXPECT_FALSE(reply.value("success").toBool());
            EXPECT_EQ(reply.value("msg").toString(), QString::fromUtf8(kExpired));
        }
    }
    // The refused dri/find.shtml must not have put the driver on duty on its way to the refusal.
    EXPECT_FALSE(bookings.isOnDuty("13800138000"));
}

TEST_F(Bookings, TheSilentLoginChecksAndAnswersAsTheLogin)
{
    struct Case { QString mobile, password; bool success; } cases[] = {
        {"13800138000", "123456", true},
        {"13800138000", "654321", false},
        {"13800138009", "123456", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.mobile + "/" + c.password).toStdString());
        const QJsonObject reply = post("usr/autologin.shtml", {{"usrName", c.mobile}, {"pwd", c.password}, {"type", "1"}});
        EXPECT_EQ(reply.value("success").toBool(), c.success);
        EXPECT_EQ(reply.value("msg").toString(), c.success ? "登录成功" : "用户名或密码错误");
        EXPECT_EQ(reply.value("driver_name").toString(), c.success ? "王师傅" : "");
        EXPECT_EQ(sample.mobileOfToken(reply.value("token").toString()), c.success ? c.mobile : QString());
    }
}

TEST_F(Bookings, TheBannerIsAnsweredLoggedOutAndItsPictureIsServedUnderImg)
{
    // logIn() is not called in this test, so the request goes out without any token.
    const QJsonObject reply = post("sys/getAd.shtml", {});
    ASSERT_TRUE(reply.value("success").toBool());
    const QString ad = reply.value("ad").toString();
    ASSERT_FALSE(ad.isEmpty());
    httplib::Client http("127.0.0.1", standIn.port());
    // The reply holds just the picture's name, and /img/ lies outside the /api/ prefix that post()
    // adds, hence the separate client.
    const auto picture = http.Get(("/img/" + ad).toStdString());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    const QImage image = QImage::fromData(QByteArray::fromStdString(picture->body), "PNG");
    // A body that does not decode as PNG gives a null image, whose size is zero, so this checks
    // the content as well as the size.
    EXPECT_EQ(image.size(), sandbox::BannerPicture::size);
}

} // namespace
