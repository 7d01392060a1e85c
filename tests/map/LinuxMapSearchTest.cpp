#include "platform/AppSettings.h"
#include "platform/Geo.h"
#include "platform/MapEngine.h"
#include "platform/MapGeocoder.h"
#include "platform/MapPoint.h"
#include "platform/MapRouteSearch.h"
#include "platform/linux/LinuxMapClient.h"
#include "sandbox/MapService.h"
#include "sandbox/StandIn.h"
#include "support/ConsoleCapture.h"
#include "support/LogFileReader.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"
#include "support/RedirectRoute.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

using namespace vantro;
using sandbox::RecordedRequest;
using sandbox::Reply;
using test::RedirectRoute;
using test::waitUntil;

namespace {

constexpr Coordinate kHuayuanRoad{34.7725, 113.681};     // the sample booking's pick-up
constexpr Coordinate kDriver{34.7466, 113.6253};

// The real Linux geocoder and route search against the stand-in map service on
// loopback; a test may script the service's answers instead.
class MapSearch : public test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RedirectRoute::mount(standIn);
        standIn.mount("/map/", [this](const RecordedRequest &request) {
            std::function<Reply(const RecordedRequest &)> scripted;
            {
                // The script is copied under the lock and called after its release, so a slow
                // script does not hold up setScript(). A request already being answered keeps the
                // script it copied, even if the test sets another meanwhile.
                const std::lock_guard<std::mutex> lock(scriptMutex);
                scripted = script;
            }
            return scripted ? scripted(request) : map.answer(request);
        });
        ASSERT_TRUE(standIn.start());
        AppSettings::current().MapServiceURL = standIn.baseUrl() + QStringLiteral("map/");

        geocoder = client->createGeocoder();
        routeSearch = client->createRouteSearch();
        // Fatal, because the connects below dereference both pointers. A fatal failure in SetUp()
        // also keeps the test body from running.
        ASSERT_TRUE(geocoder && routeSearch);
        QObject::connect(geocoder.get(), &MapGeocoder::reverseGeocodeResult,
                         [this](const MapGeocoder::ReverseResult &r) { places.push_back(r); });
        QObject::connect(routeSearch.get(), &MapRouteSearch::drivingSearchResult,
                         [this](const MapRouteSearch::Result &r) { routes.push_back(r); });
    }

    void TearDown() override
    {
        // Their requests in flight end with them.
        geocoder.reset();
        routeSearch.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        standIn.stop();
        PlatformTest::TearDown();
    }

    // Takes effect with the next request that reaches the handler. An empty function, or nullptr,
    // puts the map table's answers back.
    void setScript(std::function<Reply(const RecordedRequest &)> fn)
    {
        const std::lock_guard<std::mutex> lock(scriptMutex);
        script = std::move(fn);
    }

    // Returns the request's id. The two names are not part of the URL that is sent; the result
    // brings them back as the names of the route's starting and terminal points.
    int search(const Coordinate &from, const Coordinate &to)
    {
        return routeSearch->drivingSearch({QStringLiteral("我的位置"), from}, {QStringLiteral("乘客位置"), to}, {});
    }

    QStringList namesOf(const MapGeocoder::ReverseResult &result) const
    {
        QStringList names;
        for (const auto &poi : result.pointsOfInterest)
            names << poi.name;
        return names;
    }

    // Declared first and therefore destroyed last, after the map, mutex and script its handler
    // uses. That is why TearDown() stops it explicitly while those members still exist.
    sandbox::StandIn standIn;
    sandbox::MapService map;
    std::mutex scriptMutex;
    std::function<Reply(const RecordedRequest &)> script;
    std::shared_ptr<LinuxMapClient> client = std::make_shared<LinuxMapClient>(LinuxPositionSettings{});
    std::unique_ptr<MapGeocoder> geocoder;
    std::unique_ptr<MapRouteSearch> routeSearch;
    // In order of arrival, which need not be the order of the requests; match by requestId when
    // more than one is under way.
    std::vector<MapGeocoder::ReverseResult> places;
    std::vector<MapRouteSearch::Result> routes;
};

TEST_F(MapSearch, ReverseGeocodingAsksForThePointAndNamesThePlacesNearestFirst)
{
    const int id = geocoder->reverseGeocode(kHuayuanRoad);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(places.empty());        // never from inside the request
    ASSERT_TRUE(waitUntil([&] { return places.size() == 1; }));

    ASSERT_EQ(standIn.requestCount(), 1);
    EXPECT_EQ(standIn.requests()[0].method, "GET");
    // Latitude goes first and the numbers carry no padding: 113.681, not 113.681000. The locale is
    // "zh" here but "zh_CN" in the route request, so the two URLs cannot share one expected
    // ending.
    EXPECT_EQ(standIn.requests()[0].target, "/map/geocode?reverse=true&point=34.7725,113.681&locale=zh");
    const MapGeocoder::ReverseResult &result = places[0];
    EXPECT_EQ(result.requestId, id);
    EXPECT_EQ(result.error, MapSearchNoError);
    EXPECT_EQ(namesOf(result), (QStringList{"花园路农业路口", "紫荆山公园", "河南博物院", "二七广场", "郑州站"}));
    EXPECT_EQ(result.pointsOfInterest[0].pt, kHuayuanRoad);
    EXPECT_EQ(result.pointsOfInterest[1].pt, (Coordinate{34.7665, 113.685}));

    // Far from every place: success without a point of interest.
    EXPECT_GT(geocoder->reverseGeocode({39.9042, 116.4074}), id);
    // The first result is still in the vector, so the second request is done at size 2 and its
    // result is at index 1.
    ASSERT_TRUE(waitUntil([&] { return places.size() == 2; }));
    EXPECT_EQ(places[1].error, MapSearchNoError);
    EXPECT_TRUE(places[1].pointsOfInterest.isEmpty());
}

TEST_F(MapSearch, ARouteIsAskedForBetweenThePointsAndItsInstructionsBecomeSteps)
{
    const int id = search(kDriver, kHuayuanRoad);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(routes.empty());
    ASSERT_TRUE(waitUntil([&] { return routes.size() == 1; }));

    ASSERT_EQ(standIn.requestCount(), 1);
    // Both ends use the same parameter name, so their order alone tells the start from the
    // destination. With points_encoded=false the reply lists its points as plain coordinate
    // arrays, the form the scripted replies below use too.
    EXPECT_EQ(standIn.requests()[0].target, "/map/route?point=34.7466,113.6253&point=34.7725,113.681"
                                            "&profile=car&instructions=true&points_encoded=false&locale=zh_CN");
    const MapRouteSearch::Result &result = routes[0];
    EXPECT_EQ(result.requestId, id);
    ASSERT_EQ(result.error, MapSearchNoError);
    ASSERT_EQ(result.routes.size(), 1);
    const MapRoute &route = result.routes[0];
    EXPECT_EQ(route.starting.name, "我的位置");
    EXPECT_EQ(route.starting.location, kDriver);
    EXPECT_EQ(route.terminal.name, "乘客位置");
    EXPECT_EQ(route.terminal.location, kHuayuanRoad);
    EXPECT_TRUE(route.wayPoints.isEmpty());

    // East along the driver's latitude to half-way, north, east again; the arrival
    // that follows is the route's end and no step.
    const double half = (kDriver.longitude + kHuayuanRoad.longitude) / 2;
    const Coordinate corner1{kDriver.latitude, half}, corner2{kHuayuanRoad.latitude, half};
    // Directions count twelfths of a circle clockwise from north, like the hours of a clock: 0 is
    // north, 3 east, 6 south, 9 west. Neighbouring steps share their corner point, so three steps
    // of 5 points cover 13 different positions, not 15.
    struct Expected { QString text; Coordinate entrance, end; int direction; qsizetype points; } expected[] = {
        {"沿金水路向东行驶", kDriver, corner1, 3, 5},
        {"沿花园路向北行驶", corner1, corner2, 0, 5},
        {"沿农业路向东行驶", corner2, kHuayuanRoad, 3, 5},
    };
    // Fatal, because the loop uses one index for both lists and a longer result would read past
    // the end of expected.
    ASSERT_EQ(route.steps.size(), std::size(expected));
    for (qsizetype i = 0; i < route.steps.size(); ++i) {
        SCOPED_TRACE(i);
        const MapRoute::Step &step = route.steps[i];
        const Expected &e = expected[i];
        EXPECT_EQ(step.instruction, e.text);
        // The corners are computed here and by the service separately, and the service's pass
        // through JSON text, so they are compared with a tolerance. 1e-6 of a degree of latitude
        // is about 0.11 m.
        EXPECT_NEAR(step.entrance.latitude, e.entrance.latitude, 1e-6);
        EXPECT_NEAR(step.entrance.longitude, e.entrance.longitude, 1e-6);
        EXPECT_EQ(step.direction, e.direction);
        ASSERT_EQ(step.points.size(), e.points);
        // Exact on purpose: the first point must be the projection of the very coordinate reported
        // as the entrance, not of one close to it.
        EXPECT_EQ(step.points.front(), MapPoint::forCoordinate(step.entrance));
        const Coordinate end = step.points.back().coordinate();
        EXPECT_NEAR(end.latitude, e.end.latitude, 1e-6);
        EXPECT_NEAR(end.longitude, e.end.longitude, 1e-6);
        const double metres = Geo::distanceMeters(e.entrance.latitude, e.entrance.longitude, e.end.latitude,
                                                  e.end.longitude);
        // The step's length is in whole metres, so rounding alone can put it half a metre away
        // from the computed distance.
        EXPECT_NEAR(step.distance, metres, 1.0);
        // A step begins where the one before ended.
        if (i > 0) {
            EXPECT_EQ(step.points.front(), route.steps[i - 1].points.back());
        }
    }
}

TEST_F(MapSearch, StepsAreTheirIntervalsPointsHeadedByTheirFirstSegment)
{
    // Longitude first on the wire; a square walked north, east, south, west, with
    // the headings of each step's first segment and lengths rounded to metres; the
    // arrival is no step.
    setScript([](const RecordedRequest &) {
        // An interval names the first and last point, both included: [0,2] gives three points, and
        // [2,3] starts again at point 2. The last instruction, [5,5], has length 0 and yields no
        // step. One position carries a third number, 101.5, which must not disturb its longitude
        // and latitude.
        return Reply::json(R"({"paths":[{"points":{"type":"LineString","coordinates":
            [[113.0,34.0],[113.0,34.01],[113.0,34.02],[113.01,34.02],[113.01,34.0,101.5],[113.0,34.0]]},
            "instructions":[
              {"text":"北","distance":2223.9,"interval":[0,2]},
              {"text":"东","distance":922.4,"interval":[2,3]},
              {"text":"南","distance":2223.5,"interval":[3,4]},
              {"text":"西","distance":922.6,"interval":[4,5]},
              {"text":"到","distance":0,"interval":[5,5]}]}]})");
    });
    search(kDriver, kHuayuanRoad);
    ASSERT_TRUE(waitUntil([&] { return routes.size() == 1; }));
    ASSERT_EQ(routes[0].error, MapSearchNoError);
    // A reference into routes[0]. It stays valid because no other search is under way whose result
    // could make the vector grow.
    const QList<MapRoute::Step> &steps = routes[0].routes.at(0).steps;
    const auto at = [](double lat, double lon) { return MapPoint::forCoordinate({lat, lon}); };
    // The lengths tell rounding from cutting off: 2223.9 becomes 2224, 922.4 becomes 922, 2223.5
    // goes up to 2224 and 922.6 becomes 923. Cutting off would give 2223, 922, 2223 and 922.
    struct Expected { Coordinate entrance; int direction; int distance; QList<MapPoint> points; } expected[] = {
        {{34.0, 113.0}, 0, 2224, {at(34.0, 113.0), at(34.01, 113.0), at(34.02, 113.0)}},
        {{34.02, 113.0}, 3, 922, {at(34.02, 113.0), at(34.02, 113.01)}},
        {{34.02, 113.01}, 6, 2224, {at(34.02, 113.01), at(34.0, 113.01)}},
        {{34.0, 113.01}, 9, 923, {at(34.0, 113.01), at(34.0, 113.0)}},
    };
    ASSERT_EQ(steps.size(), std::size(expected));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].entrance, expected[i].entrance);
        EXPECT_EQ(steps[i].direction, expected[i].direction);
        EXPECT_EQ(steps[i].distance, expected[i].distance);
        EXPECT_EQ(steps[i].points, expected[i].points);
    }
}

TEST_F(MapSearch, EveryFailureGivesOneResultWithAnErrorAndNoAddressReachesTheConsole)
{
    sandbox::MapService otherMap;
    sandbox::StandIn elsewhere;
    otherMap.mount(elsewhere);
    const bool haveOtherHost = RedirectRoute::startOtherHost(elsewhere);
    const QString mapUrl = AppSettings::current().MapServiceURL;
    // With a key set, each request has something secret to leak, which gives the console and log
    // checks below their meaning.
    client->createEngine()->start(QStringLiteral("SECRET-KEY"));

    const Reply silent = [] {
        Reply r = Reply::json(R"({"hits":[],"paths":[]})");
        // Far longer than the test runs, so the reply cannot arrive first and the request timeout
        // alone can end these requests.
        r.delay = std::chrono::hours(1);
        return r;
    }();
    // The two kinds differ in what an empty answer means: no place is a success with an empty
    // list, no route is MapSearchNotFound. In the "wrong shapes" row, hits is an object instead of
    // an array, and interval [0,1] refers to a second point where there is one.
    struct Case {
        const char *name;
        std::optional<Reply> reply;     // none: the map service itself
        int redirect;                   // a status that sends it to the other host, or 0
        bool deadline;                  // the platform's clock passes the request timeout
        int geocodeError, routeError;
    } cases[] = {
        {"no path, no place", Reply::json(R"({"hits":[],"paths":[]})"), 0, false, MapSearchNoError, MapSearchNotFound},
        {"no paths at all", Reply::json(R"({"hits":[]})"), 0, false, MapSearchNoError, MapSearchNotFound},
        {"HTTP 500", Reply::json(R"({"message":"boom"})", 500), 0, false, MapSearchNetworkError, MapSearchNetworkError},
        {"refused point", Reply::json(R"({"message":"Cannot find point 0"})", 400), 0, false, MapSearchNetworkError,
         MapSearchNetworkError},
        {"not JSON", Reply::json("<html>maintenance</html>"), 0, false, MapSearchBadReply, MapSearchBadReply},
        {"JSON but no object", Reply::json("[1,2]"), 0, false, MapSearchBadReply, MapSearchBadReply},
        {"wrong shapes",
         Reply::json(R"({"hits":{"name":"x"},"paths":[{"points":{"coordinates":[[113,34]]},
                     "instructions":[{"text":"x","distance":1,"interval":[0,1]}]}]})"),
         0, false, MapSearchBadReply, MapSearchBadReply},
        {"latitude missing", Reply::json(R"({"hits":["x"],"paths":[{"points":{"coordinates":[[113]]},"instructions":[]}]})"),
         0, false, MapSearchBadReply, MapSearchBadReply},
        {"301 elsewhere", std::nullopt, 301, false, MapSearchNetworkError, MapSearchNetworkError},
        {"302 elsewhere", std::nullopt, 302, false, MapSearchNetworkError, MapSearchNetworkError},
        {"307 elsewhere", std::nullopt, 307, false, MapSearchNetworkError, MapSearchNetworkError},
        {"silent past the deadline", silent, 0, true, MapSearchTimeout, MapSearchTimeout},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.redirect && !haveOtherHost)
            continue;       // this machine cannot bind the other host
        // The geocoder and route search from SetUp() stay in use, so they must read this setting
        // for each request. A copy taken at creation would send the redirect cases to the ordinary
        // URL.
        AppSettings::current().MapServiceURL =
            c.redirect ? RedirectRoute::via(standIn, c.redirect, elsewhere, QStringLiteral("map/")) : mapUrl;
        // The script owns its copy of the reply, since it stays installed after the local table of
        // cases has gone. Redirect cases have no reply and so get no script.
        setScript(c.reply ? std::function<Reply(const RecordedRequest &)>([r = *c.reply](const RecordedRequest &) {
            return r;
        })
                          : nullptr);
        places.clear();
        routes.clear();
        standIn.clearRequests();
        test::ConsoleCapture console;

        const int geocodeId = geocoder->reverseGeocode(kHuayuanRoad);
        const int routeId = search(kDriver, kHuayuanRoad);
        if (c.deadline) {
            // Both requests must have reached the service before the clock moves, so that the time
            // spent waiting for the answer is what runs out.
            ASSERT_TRUE(waitUntil([&] { return standIn.requestCount() == 2; }));
            // The limit is 20,000 ms. At 19,999 neither request may have ended, and the one
            // further millisecond below must end both. The 50 ms of real event loop between give
            // an early result the chance to show itself.
            clock().advance(20'000 - 1);
            test::spinEventLoop(std::chrono::milliseconds(50));
            EXPECT_TRUE(places.empty() && routes.empty());
            clock().advance(1);
        }
        ASSERT_TRUE(waitUntil([&] { return places.size() == 1 && routes.size() == 1; }));
        EXPECT_EQ(places[0].requestId, geocodeId);
        EXPECT_EQ(places[0].error, c.geocodeError);
        EXPECT_TRUE(places[0].pointsOfInterest.isEmpty());
        EXPECT_EQ(routes[0].requestId, routeId);
        EXPECT_EQ(routes[0].error, c.routeError);
        EXPECT_TRUE(routes[0].routes.isEmpty());
        for (const QString &note : console.notes()) {
            EXPECT_FALSE(note.contains(QStringLiteral("SECRET-KEY")) || note.contains(QStringLiteral("key="))
                         || note.contains(QStringLiteral("127.0.0.")) || note.contains(QStringLiteral("http")))
                << note.toStdString();
        }
    }
    // Exactly one result each, even for the aborted ones.
    test::spinEventLoop(std::chrono::milliseconds(50));
    // Both vectors were last cleared at the start of the timeout case, so a second result from a
    // request aborted there would make a size 2.
    EXPECT_EQ(places.size(), 1u);
    EXPECT_EQ(routes.size(), 1u);
    // This count is not cleared between the cases, so zero covers every redirect that was tried:
    // none was followed to the other host.
    EXPECT_EQ(elsewhere.requestCount(), 0);
    EXPECT_FALSE(test::LogFileReader::contains(QStringLiteral("SECRET-KEY")));
}

TEST_F(MapSearch, RequestsInFlightTogetherEachGetTheirOwnResult)
{
    // The first of each kind is answered last.
    setScript([this](const RecordedRequest &request) {
        Reply reply = map.answer(request);
        // In a geocode request the point is the second query field, after "reverse"; in a route
        // request the start is the first. Testing both positions delays the two requests for
        // 34.68,112.45. The route's destination, 34.5935, does not match the prefix.
        if (request.queryFields.value(1).second.startsWith(QLatin1String("34.68"))
            || request.queryFields.value(0).second.startsWith(QLatin1String("34.68")))
            reply.delay = std::chrono::milliseconds(300);
        return reply;
    });
    const Coordinate luoyang{34.68, 112.45};
    const int luoyangPlaces = geocoder->reverseGeocode(luoyang);
    const int zhengzhouPlaces = geocoder->reverseGeocode(kHuayuanRoad);
    const int luoyangRoute = search(luoyang, {34.5935, 112.459});
    const int zhengzhouRoute = search(kDriver, kHuayuanRoad);
    EXPECT_NE(luoyangPlaces, zhengzhouPlaces);
    EXPECT_NE(luoyangRoute, zhengzhouRoute);

    ASSERT_TRUE(waitUntil([&] { return places.size() == 2 && routes.size() == 2; }));
    // Each result carries its own request's id, in whatever order they came.
    const auto placesOf = [&](int id) {
        const auto it = std::find_if(places.begin(), places.end(), [id](const auto &r) { return r.requestId == id; });
        return it == places.end() ? QString() : it->pointsOfInterest.value(0).name;
    };
    const auto routeOf = [&](int id) {
        const auto it = std::find_if(routes.begin(), routes.end(), [id](const auto &r) { return r.requestId == id; });
        return it == routes.end() ? MapRoute() : it->routes.value(0);
    };
    EXPECT_EQ(placesOf(zhengzhouPlaces), "花园路农业路口");
    EXPECT_EQ(placesOf(luoyangPlaces), "洛阳站");
    EXPECT_EQ(routeOf(zhengzhouRoute).steps.value(0).instruction, "沿金水路向东行驶");
    EXPECT_EQ(routeOf(luoyangRoute).steps.value(0).instruction, "沿中州路向东行驶");
    EXPECT_EQ(routeOf(luoyangRoute).steps.value(1).instruction, "沿王城大道向南行驶");
}

TEST_F(MapSearch, TheEnginesKeyGoesAlongEncodedAndIsNeverNoted)
{
    const QString key = QStringLiteral("k&y=1 秘");
    // The row without a key has to come first: it starts no engine, and the loop has no step that
    // takes an earlier key back.
    struct Case { QString started, serviceKey; bool answered; } cases[] = {
        {"", "", true},                 // no key: no key parameter at all
        {key, key, true},
        {"other", key, false},          // the service refuses a wrong key
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.started.toStdString());
        if (!c.started.isEmpty())
            client->createEngine()->start(c.started);
        map.setAccessKey(c.serviceKey);
        places.clear();
        routes.clear();
        standIn.clearRequests();
        test::ConsoleCapture console;

        geocoder->reverseGeocode(kHuayuanRoad);
        search(kDriver, kHuayuanRoad);
        ASSERT_TRUE(waitUntil([&] { return places.size() == 1 && routes.size() == 1; }));
        EXPECT_EQ(places[0].error == MapSearchNoError, c.answered);
        EXPECT_EQ(routes[0].error == MapSearchNoError, c.answered);
        for (const RecordedRequest &request : standIn.requests()) {
            // hasField() is checked as well because the value alone would not tell a missing
            // parameter from an empty one.
            EXPECT_EQ(request.hasField(QStringLiteral("key")), !c.started.isEmpty());
            EXPECT_EQ(request.field(QStringLiteral("key")), c.started.isEmpty() ? QString() : c.started);
        }
        if (c.started == key) {
            // Left as they are, the & would end the value after "k" and begin a new parameter "y".
            // Encoded, & is %26, = is %3D, the space is %20 and the last character is its three
            // UTF-8 bytes.
            EXPECT_TRUE(standIn.requests()[0].query.endsWith("&key=k%26y%3D1%20%E7%A7%98"))
                << standIn.requests()[0].query.toStdString();
        }
        for (const QString &note : console.notes())
            EXPECT_FALSE(note.contains(c.started.isEmpty() ? QStringLiteral("key=") : c.started)) << note.toStdString();
    }
    EXPECT_FALSE(test::LogFileReader::contains(key));
}

} // namespace
