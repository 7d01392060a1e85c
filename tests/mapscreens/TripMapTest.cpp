/*
 * Drives the trip screen from the outside: home rows are loaded, marked as picked up and started,
 * and the tests then press the screen's buttons and look at what the service, the log and the
 * overlay received. The fixture leaves a success reply in place for status updates, which a test
 * replaces before it presses the arrival button. Arrival runs from the confirming box to the
 * arrival screen, while the status requests go their own way. Tests with several cases go back to
 * the root screen and clear the recorded requests, so that counts start from zero.
 */
#include "mapscreens/MapScreenTest.h"

#include "net/HttpUtil.h"
#include "orders/ResultVC.h"
#include "orders/TransportVC.h"
#include "support/FakeReachability.h"
#include "support/LogFileReader.h"

#include <QPixmap>

namespace vantro::test {
namespace {

class TripMap : public MapScreen {
protected:
    void SetUp() override
    {
        MapScreen::SetUp();
        // A default that tests may override: a later reply for the same path takes its place.
        service().reply("dri/updateBkStatus.shtml", sandbox::Reply::success());
    }

    // Five rows of the home list; the driver marks those picked up and starts the trip.
    std::shared_ptr<TransportVC> openTrip(const QList<bool> &inCar)
    {
        // The rows follow the length of inCar: {true, false, true} gives bookings B1, B2 and B3,
        // with the first and third picked up. The expected ids in the tests rest on this
        // numbering.
        QByteArray json = R"({"success":true,"count":5,"data":[)";
        for (int i = 0; i < inCar.size(); ++i) {
            const QByteArray id = "B" + QByteArray::number(i + 1);
            const QByteArray from = "上车点" + QByteArray::number(i + 1);
            const QByteArray to = "下车点" + QByteArray::number(i + 1);
            json += (i ? "," : "") + placedRow(id.constData(), "张先生", "13900000001", from.constData(), "34.7725",
                                               "113.681", to.constData(), "34.7946", "114.3555");
        }
        loadRows(json + "]}");
        // The flags can be set only once loadRows has made the rows, and must be set before the
        // start is pressed.
        for (int i = 0; i < inCar.size(); ++i)
            homeRow(i)->isInCar = inCar[i];
        home->onClickStartTransport();
        // A box raised by the start is confirmed here; where none shows, the helper simply goes
        // on.
        if (QTAlertViewUtil::instance().isShowing())
            pressDone();
        settle();
        // The cast gives null when some other screen is on top, so callers assert the result
        // before using it.
        auto trip = std::dynamic_pointer_cast<TransportVC>(top());
        if (trip)
            layoutIfNeeded(trip->view());
        return trip;
    }

    // Presses through the confirming box without settling, so the caller decides when the arrival
    // screen is let in. A failed ASSERT here leaves this helper, not the calling test.
    void arrive(const std::shared_ptr<TransportVC> &trip)
    {
        tap(trip->btnBottom());
        ASSERT_EQ(boxText(), "到达目的地?");
        pressDone();
    }
};

TEST_F(TripMap, ShowsTheTripAndRoutesToTheDestinationWithoutTheDriversAddress)
{
    launch();
    logIn();
    auto trip = openTrip({true});
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->title(), "行程中");
    EXPECT_FALSE(trip->rightBarItem());
    EXPECT_EQ(trip->addressView()->lbDriver()->text(), "上车点1");
    EXPECT_EQ(trip->addressView()->lbClient()->text(), "下车点1");
    EXPECT_EQ(trip->btnBottom()->title(), "到达目的地");
    // The floating button has its picture only while pressed.
    EXPECT_TRUE(trip->btnNaviGuide()->image(Button::State::Normal).isNull());
    EXPECT_FALSE(trip->btnNaviGuide()->image(Button::State::Highlighted).isNull());
    EXPECT_FALSE(trip->addressView()->ivCall()->image().isNull());

    // The newest route request runs from the located position to the drop-off point. The pick-up
    // point, 34.7725,113.681, has no part in it.
    locateAndDrawRoute(trip->mapView());
    EXPECT_EQ(pointsOf(mapRequests(QStringLiteral("route")).back()),
              (QStringList{"34.7466,113.6253", "34.7946,114.3555"}));
    // The distance bubble is looked for after half a second on the test's clock, and there is one,
    // at the destination.
    clock().advance(500);
    const auto bubbles = distanceMarks(trip->mapView());
    ASSERT_EQ(bubbles.size(), 1);
    EXPECT_EQ(bubbles.front()->coordinate(), (Coordinate{34.7946, 114.3555}));
    // Locating the driver has led to no address lookup, so the upper label still holds the pick-up
    // address.
    EXPECT_TRUE(mapRequests(QStringLiteral("geocode")).empty());
    EXPECT_EQ(trip->addressView()->lbDriver()->text(), "上车点1");

    // The bar's icon opens the picker, whose platform map is asked for the destination.
    tap(trip->addressView()->ivCall());
    ActionSheet *picker = sheet();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->buttonTitle(1), "iOS自带地图");
    EXPECT_TRUE(urls->opened.isEmpty());
    // The number in the object name is the index used with buttonTitle, so this is the button
    // whose title was checked above.
    tap(picker->findChild<QWidget *>(QStringLiteral("actionSheetButton1")));
    ASSERT_EQ(mapsApp->requests.size(), 1);
    EXPECT_EQ(mapsApp->requests[0].to, (Coordinate{34.7946, 114.3555}));
    EXPECT_EQ(mapsApp->requests[0].name, "下车点1");
}

TEST_F(TripMap, ArrivalCompletesEachPickedUpBookingInOrderAndOpensTheArrivalScreenAtOnce)
{
    struct Case {
        QList<bool> inCar;
        QStringList completed;
    } cases[] = {
        {{true}, {"B1"}},
        {{true, false, true, true, false}, {"B1", "B3", "B4"}},
        {{false, true}, {"B2"}},
    };
    // Replies come late: the arrival screen does not wait for them.
    sandbox::Reply late = sandbox::Reply::success();
    // Far longer than the steps below take, so an arrival screen that waited for a reply would not
    // be on top in time.
    late.delay = std::chrono::seconds(30);
    service().reply("dri/updateBkStatus.shtml", late);
    launch();
    logIn();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.completed.join(",").toStdString());
        service().clearRequests();
        auto trip = openTrip(c.inCar);
        ASSERT_TRUE(trip);

        // Cancelling must leave the trip on top and still usable, as the same trip is then
        // completed for real.
        tap(trip->btnBottom());
        EXPECT_EQ(boxText(), "到达目的地?");
        pressCancel();
        settle();
        EXPECT_EQ(top(), trip);

        // The log carries on from case to case, so its length is taken before arrival and just the
        // lines after it are read.
        const qsizetype logged = LogFileReader::messages().size();
        arrive(trip);
        settle();
        auto result = std::dynamic_pointer_cast<ResultVC>(top());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->title(), "到达付款");
        EXPECT_EQ(result->clientDatas, home->clientInfo->data);
        const auto stack = delegate->ncRoot()->viewControllers();
        // The stack is home, trip, arrival: the arrival screen is pushed over the trip and does
        // not replace it.
        ASSERT_EQ(stack.size(), 3u);
        EXPECT_EQ(stack[1], trip);

        // Started in list order (the log says so); on the wire they may overtake each other.
        QStringList started;
        for (const QString &line : LogFileReader::messages().mid(logged)) {
            const QString prefix = QStringLiteral("REQUEST URL:") + url(QStringLiteral("dri/updateBkStatus.shtml")) +
                                   QStringLiteral(",param:{bkId=");
            // The booking id is what stands between the prefix and the next comma, so a line going
            // on with "B3," yields B3.
            if (line.contains(prefix))
                started << line.section(prefix, 1).section(QLatin1Char(','), 0, 0);
        }
        EXPECT_EQ(started, c.completed);
        ASSERT_TRUE(waitForRequests("dri/updateBkStatus.shtml", size_t(c.completed.size())));
        const auto sent = service().requestsTo(QStringLiteral("dri/updateBkStatus.shtml"));
        ASSERT_EQ(sent.size(), size_t(c.completed.size()));
        QStringList received;
        for (const auto &request : sent) {
            // The id is read from the request itself, so the form check below covers the other
            // fields and their order. The ids are compared after the loop.
            const QString bkId = request.form.value(0).second;
            received << bkId;
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.form, (QList<QPair<QString, QString>>{{"bkId", bkId}, {"status", "3"}, {"token", "T-SESSION"}}));
        }
        // Sorting removes the order of receipt. The expected lists are already in ascending order,
        // so they can be compared as they stand.
        received.sort();
        EXPECT_EQ(received, c.completed);
        // The replies are still held back at this point, so the requests are ended before the next
        // case starts.
        HttpUtil::abortAll();
        delegate->ncRoot()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(TripMap, ARefusedOrFailedCompletionShowsItsTextAsATransientError)
{
    struct Case {
        const char *what;
        sandbox::Reply reply;
        QString shown;        // over the arrival screen
    } cases[] = {
        {"refused", sandbox::Reply::json(R"({"success":false,"code":1,"msg":"订单状态错误"})"), "订单状态错误"},
        {"server error", sandbox::Reply::json("oops", 500), "服务器异常,请重试"},
    };
    launch();
    logIn();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        service().reply("dri/updateBkStatus.shtml", c.reply);
        auto trip = openTrip({true});
        ASSERT_TRUE(trip);
        // Clears the overlay first, so that the error awaited below comes from this case and is
        // not left over from the one before.
        ProgressOverlay::dismiss();
        arrive(trip);
        settle();
        ASSERT_TRUE(std::dynamic_pointer_cast<ResultVC>(top()));
        ASSERT_TRUE(waitForRequests("dri/updateBkStatus.shtml", 1));
        // The arrival screen is already on top by now; the error comes afterwards and shows over
        // it.
        ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
        EXPECT_EQ(ProgressOverlay::text(), c.shown);
        // Without this the next round's wait for one request would be met by the request of this
        // round.
        service().clearRequests();
        delegate->ncRoot()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(TripMap, OfflineNothingIsSentAndTheNoNetworkTextGivesWayToTheArrivalScreen)
{
    launch();
    logIn();
    auto trip = openTrip({true, true});
    ASSERT_TRUE(trip);
    // Goes offline only now, because the login and the opening of the trip run online.
    reachability().setReachable(false);
    tap(trip->btnBottom());
    ASSERT_EQ(boxText(), "到达目的地?");
    pressDone();
    // Shown at once, before the arrival screen has come over the trip map.
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Error);
    EXPECT_EQ(ProgressOverlay::text(), "当前网络不可用");
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<ResultVC>(top()));
    EXPECT_FALSE(ProgressOverlay::isShowing());
    // Two bookings were picked up, and neither led to a request.
    EXPECT_TRUE(service().requestsTo(QStringLiteral("dri/updateBkStatus.shtml")).empty());
}

} // namespace
} // namespace vantro::test
