/*
 * Runs route and address searches against a scripted map service and checks what reaches the map
 * view and its screen. drawRoute() starts a search and leaves its outcome in lastRoute, while
 * startRoute() only starts one, so those tests wait on a result counter or flag themselves. A good
 * route becomes marks, one line, a length told to the screen and, 500 ms later on the manual
 * clock, a distance bubble. Failed or malformed replies must clear the map and tell no length.
 * setScript() replaces the service's answers and has to be called before the search it is meant
 * for.
 */
#include "orders/DistanceAnnoView.h"
#include "orders/RouteAnnotation.h"
#include "platform/LineOverlay.h"
#include "platform/LineOverlayView.h"
#include "platform/MarkView.h"
#include "platform/PointMark.h"
#include "support/ManualClock.h"
#include "mapwrap/RouteScreenFixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include <future>

#include <algorithm>

using namespace vantro;
using sandbox::RecordedRequest;
using sandbox::Reply;
using test::RouteScreenFixture;
using test::waitUntil;

namespace {

constexpr Coordinate kDriver{34.7466, 113.6253};
constexpr Coordinate kHuayuanRoad{34.7725, 113.681};    // the sample booking's pick-up
constexpr Coordinate kZijingshan{34.7665, 113.685};

// A flat copy of what the tests compare about an annotation. A type of -1 stands for an annotation
// that is not a RouteAnnotation.
struct Mark {
    QString title;
    int type;
    int degree;
};

std::vector<Mark> marksOf(const MapView &mapView)
{
    // The map view's own order is kept, since the tests compare marks by position.
    std::vector<Mark> marks;
    for (const auto &annotation : mapView.annotations()) {
        const auto route = std::dynamic_pointer_cast<RouteAnnotation>(annotation);
        marks.push_back(route ? Mark{route->title(), route->type(), route->degree()} : Mark{annotation->title(), -1, 0});
    }
    return marks;
}

QStringList titlesOf(const MapView &mapView)
{
    QStringList titles;
    for (const Mark &mark : marksOf(mapView))
        titles << mark.title;
    return titles;
}

// A route of the service's shape through the given [longitude, latitude] points,
// each instruction a step of two points.
Reply routeReply(const QByteArray &coordinates, const QByteArray &instructions)
{
    // Both arguments are spliced in as raw JSON text, so a test can send numbers no double can
    // hold, such as 1e400. Empty instructions give an empty array, which is a route without steps.
    return Reply::json(R"({"paths":[{"points":{"type":"LineString","coordinates":[)" + coordinates +
                       R"(]},"instructions":[)" + instructions + "]}]}");
}

} // namespace

class RouteDrawing : public RouteScreenFixture {};

TEST_F(RouteDrawing, ARouteIsDrawnWithItsMarksLineLengthAndAFittedView)
{
    Shown shown;
    // Taken before the route is drawn, to prove at the end that drawing moved the view.
    const MapRect before = shown.mapView->visibleMapRect();
    ASSERT_TRUE(drawRoute(shown, kDriver, kHuayuanRoad));
    MapView &mapView = *shown.mapView;

    // Three steps (the arrival is the end, no step): the start before the first, the
    // end before the last.
    const std::vector<Mark> marks = marksOf(mapView);
    // The end mark is added just ahead of the last step's mark, so with three steps it sits at
    // index 3 and the last step at index 4. The indexes used below rely on this order.
    const struct { QString title; int type, degree; } expected[] = {
        {"起点", RouteAnnotation::Start, 0},       {"沿金水路向东行驶", RouteAnnotation::Step, 90},
        {"沿花园路向北行驶", RouteAnnotation::Step, 0}, {"终点", RouteAnnotation::End, 0},
        {"沿农业路向东行驶", RouteAnnotation::Step, 90},
    };
    ASSERT_EQ(marks.size(), std::size(expected));
    for (size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(marks[i].title, expected[i].title);
        EXPECT_EQ(marks[i].type, expected[i].type);
        EXPECT_EQ(marks[i].degree, expected[i].degree);
    }
    const auto annotations = mapView.annotations();
    EXPECT_EQ(annotations[0]->coordinate(), kDriver);
    EXPECT_EQ(annotations[3]->coordinate(), kHuayuanRoad);
    // The first leg runs due east, so the second step begins at the driver's latitude.
    EXPECT_NEAR(annotations[2]->coordinate().latitude, kDriver.latitude, 1e-6);   // the first corner

    // The views that the screen answers for them.
    const MarkView *start = mapView.viewForAnnotation(annotations[0]);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->reuseIdentifier(), "start_node");
    EXPECT_FALSE(start->image().isNull());
    // Shifting the view up by half its height puts the middle of its bottom edge on the
    // coordinate. Step marks have no offset and are centred instead.
    EXPECT_EQ(start->centerOffset(), QPointF(0, -start->height() / 2.0));
    EXPECT_TRUE(start->canShowCallout());
    const MarkView *end = mapView.viewForAnnotation(annotations[3]);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reuseIdentifier(), "end_node");
    const MarkView *east = mapView.viewForAnnotation(annotations[1]);
    const MarkView *north = mapView.viewForAnnotation(annotations[2]);
    ASSERT_TRUE(east && north);
    EXPECT_EQ(east->reuseIdentifier(), "route_node");
    EXPECT_TRUE(east->canShowCallout());
    EXPECT_EQ(east->centerOffset(), QPointF(0, 0));
    EXPECT_FALSE(north->image().isNull());
    EXPECT_NE(east->image().toImage(), north->image().toImage());    // turned by its degree

    // One line through every step's points in order, orange and 3 wide.
    ASSERT_EQ(mapView.overlays().size(), 1);
    const auto line = mapView.overlays()[0];
    ASSERT_EQ(lastRoute.routes.size(), 1);
    QList<MapPoint> stepPoints;
    int stepMetres = 0;
    for (const MapRoute::Step &step : lastRoute.routes[0].steps) {
        stepPoints += step.points;
        stepMetres += step.distance;
    }
    // Each step brings both of its ends, so a corner shared by two steps appears twice in the
    // line. The points are compared as joined, without removing such repeats.
    EXPECT_EQ(line->points(), stepPoints);
    EXPECT_EQ(line->pointCount(), 15);
    const LineOverlayView *lineView = mapView.viewForOverlay(line);
    ASSERT_TRUE(lineView);
    EXPECT_EQ(lineView->strokeColor(), QColor(255, 185, 105));
    EXPECT_EQ(lineView->fillColor(), QColor(255, 185, 105));
    EXPECT_EQ(lineView->lineWidth(), 3.0);

    // The length is the sum of the steps' whole metres; the stand-in's steps are
    // straight, so it is near the legs' lengths.
    ASSERT_EQ(shown.screen->sums, std::vector<qint64>{stepMetres});
    const int metres = stepMetres;
    // The route goes east to the middle longitude, north along it, then east again. The three legs
    // are measured in that order.
    const double corner = (kDriver.longitude + kHuayuanRoad.longitude) / 2;
    const double legs = sandbox::MapService::distanceMeters(kDriver.latitude, kDriver.longitude, kDriver.latitude, corner) +
                        sandbox::MapService::distanceMeters(kDriver.latitude, corner, kHuayuanRoad.latitude, corner) +
                        sandbox::MapService::distanceMeters(kHuayuanRoad.latitude, corner, kHuayuanRoad.latitude,
                                                            kHuayuanRoad.longitude);
    // Three steps, each held in whole metres, can differ from the exact legs by up to a metre
    // apiece, hence the tolerance of 3.
    EXPECT_NEAR(metres, legs, 3.0);
    EXPECT_EQ(shown.screen->distanceSum, metres);

    // The view shows the line's rectangle, zoomed out by 0.3.
    double minX = line->points().front().x, maxX = minX, minY = line->points().front().y, maxY = minY;
    for (const MapPoint &p : line->points()) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    MapView reference;
    reference.resize(mapView.size());
    // A second map view of the same size is given the line's bounds to find the zoom and centre
    // they lead to. The rectangle starts at the largest y and has a negative height, so it reaches
    // down to the smallest.
    reference.setVisibleMapRect(MapRect{{minX, maxY}, maxX - minX, minY - maxY});
    EXPECT_FLOAT_EQ(mapView.zoomLevel(), float(double(reference.zoomLevel()) - 0.3));
    EXPECT_NEAR(mapView.centerCoordinate().latitude, reference.centerCoordinate().latitude, 1e-9);
    EXPECT_NEAR(mapView.centerCoordinate().longitude, reference.centerCoordinate().longitude, 1e-9);
    EXPECT_FALSE(mapView.visibleMapRect() == before);

    // Half a second after the end mark's view, the screen places its bubble.
    clock().advance(500 - 1);
    EXPECT_EQ(shown.screen->distanceViews, 0);
    clock().advance(1);
    EXPECT_EQ(shown.screen->distanceViews, 1);
    ASSERT_TRUE(shown.screen->annoDistance);
    auto *bubble = qobject_cast<DistanceAnnoView *>(mapView.viewForAnnotation(shown.screen->annoDistance));
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->reuseIdentifier(), "noreuse");
    EXPECT_EQ(bubble->lbDistance()->text(), DistanceAnnoView::distanceText(metres));
}

TEST_F(RouteDrawing, EveryRouteWithStepsHasItsEndAndARouteWithoutStepsOnlyItsLength)
{
    // The end mark precedes the last step even when that is the only one, giving start, end, step.
    // Two steps over three coordinates make 4 points, as the corner counts twice. Without steps
    // there are no marks and no bubble, but a line of 0 points is still added and a length of 0 is
    // still told.
    const struct Case {
        const char *name;
        QByteArray coordinates, instructions;
        QStringList titles;
        std::vector<int> types;
        qsizetype points;
        bool bubble;
    } cases[] = {
        {"one step", "[113.0,34.0],[113.01,34.0]", R"({"text":"向东","distance":922.4,"interval":[0,1]})",
         {"起点", "终点", "向东"}, {RouteAnnotation::Start, RouteAnnotation::End, RouteAnnotation::Step}, 2, true},
        {"two steps", "[113.0,34.0],[113.01,34.0],[113.01,34.01]",
         R"({"text":"向东","distance":922.4,"interval":[0,1]},{"text":"向北","distance":1111.9,"interval":[1,2]})",
         {"起点", "向东", "终点", "向北"},
         {RouteAnnotation::Start, RouteAnnotation::Step, RouteAnnotation::End, RouteAnnotation::Step}, 4, true},
        {"no steps", "[113.0,34.0]", "", {}, {}, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setScript([&c](const RecordedRequest &) { return routeReply(c.coordinates, c.instructions); });
        Shown shown;
        const MapRect before = shown.mapView->visibleMapRect();
        ASSERT_TRUE(drawRoute(shown, kDriver, kHuayuanRoad));
        EXPECT_EQ(titlesOf(*shown.mapView), c.titles);
        std::vector<int> types;
        for (const Mark &mark : marksOf(*shown.mapView))
            types.push_back(mark.type);
        EXPECT_EQ(types, c.types);
        // value(0) yields an empty route when there is none, so the sum is 0 rather than an
        // out-of-range access. The sum uses the parsed whole metres, not the fractions in the
        // reply.
        int metres = 0;
        for (const MapRoute::Step &step : lastRoute.routes.value(0).steps)
            metres += step.distance;
        EXPECT_EQ(shown.screen->sums, std::vector<qint64>{metres});
        ASSERT_EQ(shown.mapView->overlays().size(), 1);
        EXPECT_EQ(shown.mapView->overlays()[0]->pointCount(), c.points);
        // A line without points has no bounds to fit, so the view must stay where it was.
        if (c.points == 0) {
            EXPECT_TRUE(shown.mapView->visibleMapRect() == before);
        }
        // The wait runs in the case without steps too, since a missing bubble proves nothing
        // before the delay has passed.
        clock().advance(500);
        EXPECT_EQ(shown.screen->distanceViews, c.bubble ? 1 : 0);
        EXPECT_EQ(bool(shown.screen->annoDistance), c.bubble);
    }
}

TEST_F(RouteDrawing, AFailedSearchClearsTheMapAndLeavesTheLengthAsItWas)
{
    Shown shown;
    ASSERT_TRUE(drawRoute(shown, kDriver, kHuayuanRoad));
    ASSERT_FALSE(shown.mapView->annotations().isEmpty());
    // Kept from the first good route. The later good ones repeat the same trip, so the same value
    // is expected of them.
    const int metres = shown.screen->sums.at(0);

    const struct { const char *name; Reply reply; } failures[] = {
        {"HTTP error", Reply::json(R"({"message":"down"})", 500)},
        {"no path", Reply::json(R"({"paths":[]})")},
    };
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.name);
        // Fills the map again, so that the empty lists below come from the failure and not from
        // the round before.
        ASSERT_TRUE(drawRoute(shown, kDriver, kHuayuanRoad));      // a good one first
        setScript([&failure](const RecordedRequest &) { return failure.reply; });
        ASSERT_TRUE(drawRoute(shown, kDriver, kHuayuanRoad));
        EXPECT_NE(lastRoute.error, MapSearchNoError);
        EXPECT_TRUE(shown.mapView->annotations().isEmpty());
        EXPECT_TRUE(shown.mapView->overlays().isEmpty());
        // The marks and the line are gone, but the screen keeps the last length it was told.
        EXPECT_EQ(shown.screen->distanceSum, metres);
        // Drops the failing script, because the next round starts with a route that must succeed.
        setScript({});
    }
    // Three good searches, one before the loop and one in each of its two rounds, told three
    // lengths. The failed ones added none.
    EXPECT_EQ(shown.screen->sums, (std::vector<qint64>{metres, metres, metres}));
}

namespace {

// A map service answer the real search never gives: success without a route.
class RoutelessSearch : public MapRouteSearch {
public:
    // The result is emitted from the event loop, not from inside the call, so the caller has the
    // id before the answer carrying it arrives. With this as the timer's context, a search
    // destroyed earlier emits nothing.
    int drivingSearch(const MapRoute::Node &, const MapRoute::Node &, const QList<MapRoute::Node> &) override
    {
        const int id = ++m_lastId;
        QTimer::singleShot(0, this, [this, id] { Q_EMIT drivingSearchResult({id, MapSearchNoError, {}}); });
        return id;
    }

private:
    int m_lastId = 0;
};

// Differs from the real client only in the route search it creates, which is how the routeless
// answer gets into the code under test.
class RoutelessClient : public LinuxMapClient {
public:
    RoutelessClient() : LinuxMapClient(LinuxPositionSettings{}) {}
    std::unique_ptr<MapRouteSearch> createRouteSearch() override { return std::make_unique<RoutelessSearch>(); }
};

} // namespace

TEST_F(RouteDrawing, SuccessWithoutARouteIsAFailedSearch)
{
    Shown shown;
    // An old mark, so that clearing the map can be seen even though no route was ever drawn.
    shown.mapView->addAnnotation(std::make_shared<PointMark>(kDriver, QStringLiteral("旧")));
    // The shared instance is dropped before the client is replaced, so that util() below works
    // with the new client's search and not with one made earlier.
    BaiduMapUtil::resetInstance();
    Platform::get().map = std::make_shared<RoutelessClient>();
    bool answered = false;
    // Connected before the search starts, so the answer cannot be missed.
    QObject::connect(util().routeSearchService(), &MapRouteSearch::drivingSearchResult,
                     [&answered](const MapRouteSearch::Result &) { answered = true; });
    startRoute(shown, kDriver, kHuayuanRoad);
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_TRUE(shown.mapView->annotations().isEmpty());
    EXPECT_TRUE(shown.screen->sums.empty());
    EXPECT_FALSE(shown.screen->distanceSum);
}

TEST_F(RouteDrawing, TwoRoutesInFlightAreEachDrawnOnTheirOwnMapViewAndToldTheirOwnScreen)
{
    Shown first, second;
    // Each screen remembers its own destination, against which the loop below checks the end mark
    // on its map view.
    first.screen->target = kHuayuanRoad;
    second.screen->target = kZijingshan;
    startRoute(first, kDriver, kHuayuanRoad);
    startRoute(second, kDriver, kZijingshan);
    // Both searches were started before either was waited for, so they are under way at the same
    // time.
    ASSERT_TRUE(waitUntil([&] { return routeResults == 2; }));

    for (Shown *shown : {&first, &second}) {
        SCOPED_TRACE(shown == &first ? "first" : "second");
        const auto annotations = shown->mapView->annotations();
        ASSERT_EQ(annotations.size(), 5);
        EXPECT_EQ(annotations[3]->title(), "终点");
        EXPECT_EQ(annotations[3]->coordinate(), shown->screen->target);
        EXPECT_EQ(shown->screen->sums.size(), 1u);
    }
    // The destinations differ, so equal lengths would mean that one screen was told the other's.
    EXPECT_NE(first.screen->sums, second.screen->sums);
}

TEST_F(RouteDrawing, OnlyTheLatestSearchForAMapViewIsDrawnWhicheverAnswersFirst)
{
    // The first search's answer is held back until the second one's has been drawn.
    auto release = std::make_shared<std::promise<void>>();
    // A shared future can be copied into the script and waited on by more than one request, which
    // a plain future does not allow.
    std::shared_future<void> released = release->get_future().share();
    setScript([this, released](const RecordedRequest &request) {
        // Only the request to the first destination matches this text and blocks. The second is
        // answered at once, which turns the order of the answers round.
        if (request.target.contains("point=34.7665,113.685"))
            released.wait();
        return maps.tableAnswer(request);
    });
    bool releasedOnce = false;
    // Setting a promise twice throws, so the flag lets this be called more than once.
    // std::exchange returns the old value, and only the first call sees false.
    auto letGo = [&] {
        if (!std::exchange(releasedOnce, true))
            release->set_value();
    };

    Shown shown;
    startRoute(shown, kDriver, kZijingshan);
    shown.screen->target = kHuayuanRoad;
    startRoute(shown, kDriver, kHuayuanRoad);
    // The outcome is stored and asserted only after letGo(). A failing assertion leaves the test
    // at once, and the blocked request has to be freed before that.
    const bool secondFirst = waitUntil([&] { return routeResults == 1; });
    letGo();
    ASSERT_TRUE(secondFirst);
    ASSERT_TRUE(waitUntil([&] { return routeResults == 2; }));

    const auto annotations = shown.mapView->annotations();
    ASSERT_EQ(annotations.size(), 5);
    // The first search answers last, yet the map keeps the second destination and the screen has
    // one length: the late result is dropped for the marks and for the length alike.
    EXPECT_EQ(annotations[3]->coordinate(), kHuayuanRoad);
    EXPECT_EQ(shown.screen->sums.size(), 1u);
}

TEST_F(RouteDrawing, AScreenClosedBeforeItsRouteArrivesGetsNothingDrawnOrTold)
{
    Shown shown;
    const auto old = std::make_shared<PointMark>(kDriver, QStringLiteral("旧"));
    shown.mapView->addAnnotation(old);
    startRoute(shown, kDriver, kHuayuanRoad);
    // The map view outlives its screen here, so it must let go of its delegate before the screen
    // is destroyed. Both happen while the route is still on its way.
    shown.mapView->setDelegate(nullptr);
    shown.screen.reset();
    ASSERT_TRUE(waitUntil([&] { return routeResults == 1; }));
    // The list compares shared pointers, so the very same mark must still be there, not an equal
    // new one. A late answer may not even clear the map.
    EXPECT_EQ(shown.mapView->annotations(), QList<std::shared_ptr<PointMark>>{old});
    EXPECT_TRUE(shown.mapView->overlays().isEmpty());
}

TEST_F(RouteDrawing, EachAddressRequestGetsItsOwnPlaceOrAnEmptyText)
{
    // Lists rather than single strings, so that a callback run twice, or for the other request,
    // shows up.
    std::vector<QString> huayuan, zijingshan;
    util().startSearchAddressWith(kHuayuanRoad, [&](const QString &name) { huayuan.push_back(name); });
    util().startSearchAddressWith(kZijingshan, [&](const QString &name) { zijingshan.push_back(name); });
    ASSERT_TRUE(waitUntil([&] { return addressResults == 2; }));
    EXPECT_EQ(huayuan, std::vector<QString>{"花园路农业路口"});
    EXPECT_EQ(zijingshan, std::vector<QString>{"紫荆山公园"});

    // Without a reply the usual answers stay in force, and the coordinate alone is what finds no
    // place. The second case fails by its status at a coordinate that has a name.
    const struct { const char *name; std::optional<Reply> reply; Coordinate at; } empties[] = {
        {"no place near", std::nullopt, {39.9042, 116.4074}},
        {"HTTP error", Reply::json(R"({"message":"down"})", 500), kHuayuanRoad},
    };
    for (const auto &c : empties) {
        SCOPED_TRACE(c.name);
        if (c.reply)
            setScript([&c](const RecordedRequest &) { return *c.reply; });
        std::vector<QString> answers;
        // The counter goes on from the requests above, so the wait is for it to grow, not for a
        // fixed value.
        const int before = addressResults;
        util().startSearchAddressWith(c.at, [&](const QString &name) { answers.push_back(name); });
        ASSERT_TRUE(waitUntil([&] { return addressResults > before; }));
        // The callback must still run, exactly once, or a caller would wait for its address for
        // ever. Null and empty strings compare equal in Qt, so either passes.
        EXPECT_EQ(answers, std::vector<QString>{QString()});
        setScript({});
    }
}

namespace {

// n points eastward from 113.0, 34.0, as the service's coordinates.
QByteArray eastward(int n)
{
    QByteArray points;
    // Points lie 0.00001 degrees apart and are written with five decimals, so neighbours stay
    // distinct. Three points have the longitudes 113.00000, 113.00001 and 113.00002.
    for (int i = 0; i < n; ++i)
        points += (i ? "," : "") + QByteArray("[") + QByteArray::number(113.0 + i * 1e-5, 'f', 5) + ",34.0]";
    return points;
}

// n steps of two points each, one after the other, over n + 1 points.
QByteArray stepsInARow(int n)
{
    QByteArray steps;
    // Step i covers points i to i + 1, so each begins where the last ended: [0,1], [1,2] and so
    // on.
    for (int i = 0; i < n; ++i)
        steps += (i ? "," : "") + QByteArray(R"({"text":"东","distance":1,"interval":[)") + QByteArray::number(i) +
                 "," + QByteArray::number(i + 1) + "]}";
    return steps;
}

// The distance is inserted as it stands, so a case can pass a negative number, one too large, or
// quoted text.
QByteArray step(const QByteArray &text, const QByteArray &distance, int from, int to)
{
    return R"({"text":")" + text + R"(","distance":)" + distance + R"(,"interval":[)" + QByteArray::number(from) + "," +
           QByteArray::number(to) + "]}";
}

// The reply with blanks after it up to the size.
Reply paddedTo(Reply reply, qsizetype size)
{
    // Blanks after a JSON document do not change its meaning, so a padded reply differs from the
    // plain one in size alone.
    reply.body += QByteArray(size - reply.body.size(), ' ');
    return reply;
}

} // namespace

TEST_F(RouteDrawing, TheArrivalIsTheEndAndTheStartAndEndLieOverTheStepMarksAndTheBubbleInside)
{
    // The stand-in's route ends near the map's right edge with an arrival of one point.
    Shown shown;
    shown.mapView->show();
    ASSERT_TRUE(drawRoute(shown, kDriver, kHuayuanRoad));
    MapView &mapView = *shown.mapView;
    EXPECT_EQ(titlesOf(mapView), (QStringList{"起点", "沿金水路向东行驶", "沿花园路向北行驶", "终点", "沿农业路向东行驶"}));

    // Qt draws child widgets in list order, so a higher index lies on top.
    const QObjectList stacking = mapView.children();      // bottom first
    qsizetype highestStep = -1;
    QWidget *start = nullptr, *end = nullptr;
    for (const auto &annotation : mapView.annotations()) {
        MarkView *view = mapView.viewForAnnotation(annotation);
        ASSERT_TRUE(view);
        // The unchecked cast holds because the clock has not moved yet: the bubble's annotation is
        // added later, and the marks so far all belong to the route.
        const int type = std::static_pointer_cast<RouteAnnotation>(annotation)->type();
        if (type == RouteAnnotation::Step)
            highestStep = std::max(highestStep, stacking.indexOf(view));
        if (type == RouteAnnotation::Start)
            start = view;
        if (type == RouteAnnotation::End)
            end = view;
    }
    ASSERT_TRUE(start && end);
    EXPECT_GT(stacking.indexOf(start), highestStep);
    EXPECT_GT(stacking.indexOf(end), highestStep);

    // The bubble, 227 x 125 and centred on the end where it fits, is moved in.
    const QPointF endAt = mapView.pointForCoordinate(kHuayuanRoad);
    // Makes sure the case is a real one: centred on the end, the bubble would stick out past the
    // right edge. Otherwise the checks below would pass without any shift.
    ASSERT_GT(endAt.x() + 227 / 2.0, mapView.width());
    clock().advance(500);
    ASSERT_TRUE(shown.screen->annoDistance);
    MarkView *bubble = mapView.viewForAnnotation(shown.screen->annoDistance);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->size(), QSize(227, 125));
    EXPECT_TRUE(mapView.rect().contains(bubble->geometry())) << bubble->geometry().x() << "," << bubble->geometry().y();
    EXPECT_EQ(bubble->geometry().right(), mapView.width() - 1);
    // The bubble is moved sideways only. The pixel of tolerance covers the step from a fractional
    // position to whole pixels.
    EXPECT_NEAR(bubble->geometry().center().y(), endAt.y(), 1.0);
    // The child list is read again, as the bubble did not exist when the earlier copy was taken.
    EXPECT_GT(mapView.children().indexOf(bubble), mapView.children().indexOf(end));
}

TEST_F(RouteDrawing, ABadRouteReplyDrawsNothingAndTellsNoLength)
{
    // A valid line and a valid step, used in the cases where something else is to be the one thing
    // wrong.
    const QByteArray two = "[113.0,34.0],[113.01,34.0]";
    const QByteArray east = step("东", "922", 0, 1);
    // Several cases sit one past a limit whose last good value is drawn in the next test: 100,001
    // points against 100,000, 2,001 steps against 2,000, 501 characters against 500. The
    // overlapping, skipping and backward steps use valid indexes, so they fail only because a step
    // must begin where the last one ended.
    const struct Case {
        const char *name;
        Reply reply;
        qint64 maxReplyBytes;       // the cap; 0 for the build's
    } cases[] = {
        {"a longitude of 1e9", routeReply("[1e9,34.0],[113.01,34.0]", east), 0},
        {"a longitude of 180.5", routeReply("[180.5,34.0],[113.01,34.0]", east), 0},
        {"a latitude of -90.5", routeReply("[113.0,-90.5],[113.01,34.0]", east), 0},
        {"a coordinate of 1e308", routeReply("[113.0,34.0],[113.01,1e308]", east), 0},
        {"a coordinate beyond any number", routeReply("[113.0,34.0],[1e400,34.0]", east), 0},
        {"a negative distance", routeReply(two, step("东", "-1", 0, 1)), 0},
        {"a distance that is text", routeReply(two, step("东", R"("922")", 0, 1)), 0},
        {"a distance beyond 2147483647 metres", routeReply(two, step("东", "2147483648", 0, 1)), 0},
        {"every step over the whole line",
         routeReply(eastward(3), step("东", "1", 0, 2) + "," + step("东", "1", 0, 2)), 0},
        {"a step that does not begin where the last ended",
         routeReply(eastward(4), step("东", "1", 0, 1) + "," + step("东", "1", 2, 3)), 0},
        {"a step that goes back", routeReply(eastward(3), step("东", "1", 1, 2) + "," + step("东", "1", 0, 1)), 0},
        {"100,001 points", routeReply(eastward(100001), step("东", "1", 0, 100000)), 0},
        {"2,001 steps", routeReply(eastward(2002), stepsInARow(2001)), 0},
        {"an instruction of 501 characters", routeReply(two, step(QString(501, QChar(0x4e1c)).toUtf8(), "1", 0, 1)), 0},
        {"a reply one byte over the cap", paddedTo(routeReply(two, east), 100001), 100000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are shared between rounds, so the cap is set in each one. Otherwise a small
        // cap would stay on for the cases after it.
        AppSettings::current().maxReplyBytes = c.maxReplyBytes ? c.maxReplyBytes : AppSettings::fromBuild().maxReplyBytes;
        setScript([&c](const RecordedRequest &) { return c.reply; });
        Shown shown;
        shown.mapView->addAnnotation(std::make_shared<PointMark>(kDriver, QStringLiteral("旧")));
        ASSERT_TRUE(drawRoute(shown, kDriver, kHuayuanRoad));
        // The exact error matters: the reply has to be refused as malformed, not fail for some
        // other reason. One bad step rejects the whole route, so nothing is drawn in part.
        EXPECT_EQ(lastRoute.error, MapSearchBadReply);
        EXPECT_TRUE(shown.mapView->annotations().isEmpty());
        EXPECT_TRUE(shown.mapView->overlays().isEmpty());
        EXPECT_TRUE(shown.screen->sums.empty());
    }
}

TEST_F(RouteDrawing, ARouteAtTheBoundsIsDrawnWithItsWholeLength)
{
    const QByteArray two = "[113.0,34.0],[113.01,34.0]";
    // Each distance of 2,000,000,000 fits in 32 bits, but their sum of 4,000,000,000 does not, so
    // the total has to be 64 bits wide. Point counts include shared corners twice: 2,000 steps
    // give 4,000 points. The limits themselves are allowed, such as longitude 180 and latitude 90.
    const struct Case {
        const char *name;
        Reply reply;
        qint64 maxReplyBytes;
        qint64 metres;
        qsizetype points;
    } cases[] = {
        {"two steps of 2,000,000,000 metres",
         routeReply(eastward(3), step("东", "2000000000", 0, 1) + "," + step("东", "2000000000", 1, 2)), 0,
         4000000000, 4},
        {"the corners of the map", routeReply("[-180,-90],[180,90]", step("东", "1", 0, 1)), 0, 1, 2},
        {"100,000 points", routeReply(eastward(100000), step("东", "1", 0, 99999)), 0, 1, 100000},
        {"2,000 steps", routeReply(eastward(2001), stepsInARow(2000)), 0, 2000, 4000},
        {"an instruction of 500 characters", routeReply(two, step(QString(500, QChar(0x4e1c)).toUtf8(), "1", 0, 1)), 0,
         1, 2},
        {"a reply at the cap", paddedTo(routeReply(two, step("东", "922", 0, 1)), 100000), 100000, 922, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings::current().maxReplyBytes = c.maxReplyBytes ? c.maxReplyBytes : AppSettings::fromBuild().maxReplyBytes;
        setScript([&c](const RecordedRequest &) { return c.reply; });
        Shown shown;
        ASSERT_TRUE(drawRoute(shown, kDriver, kHuayuanRoad));
        ASSERT_EQ(lastRoute.error, MapSearchNoError);
        EXPECT_EQ(shown.screen->sums, std::vector<qint64>{c.metres});
        ASSERT_EQ(shown.mapView->overlays().size(), 1);
        EXPECT_EQ(shown.mapView->overlays()[0]->pointCount(), c.points);
    }
    // The bubble tells the whole length.
    EXPECT_EQ(DistanceAnnoView::distanceText(4000000000), "4000000公里");
}

TEST_F(RouteDrawing, ABadAddressReplyGivesAnEmptyText)
{
    // The name goes in unescaped, so it must not contain quotes or backslashes. The point is raw
    // JSON, which lets a case send text or huge numbers as coordinates.
    const auto hit = [](const QString &name, const QByteArray &point) {
        return Reply::json(R"({"hits":[{"name":")" + name.toUtf8() + R"(","point":)" + point + "}]}");
    };
    const QString longest(500, QChar(0x8def));
    // The limit on a name counts characters, not bytes: 500 of these take 1,500 bytes in UTF-8 and
    // still pass. A bad coordinate or a reply over the cap loses the address even if the name
    // itself is good.
    const struct Case {
        const char *name;
        Reply reply;
        qint64 maxReplyBytes;
        QString address;
    } cases[] = {
        {"a name of 500 characters", hit(longest, R"({"lat":34.77,"lng":113.68})"), 0, longest},
        {"a name of 501 characters", hit(longest + "路", R"({"lat":34.77,"lng":113.68})"), 0, QString()},
        {"a latitude of 1e308", hit("花园路", R"({"lat":1e308,"lng":113.68})"), 0, QString()},
        {"a longitude of 181", hit("花园路", R"({"lat":34.77,"lng":181})"), 0, QString()},
        {"a latitude that is text", hit("花园路", R"({"lat":"34.77","lng":113.68})"), 0, QString()},
        {"a name that is a number", Reply::json(R"({"hits":[{"name":12,"point":{"lat":34.77,"lng":113.68}}]})"), 0,
         QString()},
        {"a reply at the cap", paddedTo(hit("花园路", R"({"lat":34.77,"lng":113.68})"), 100000), 100000, "花园路"},
        {"a reply one byte over the cap", paddedTo(hit("花园路", R"({"lat":34.77,"lng":113.68})"), 100001), 100000,
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings::current().maxReplyBytes = c.maxReplyBytes ? c.maxReplyBytes : AppSettings::fromBuild().maxReplyBytes;
        setScript([&c](const RecordedRequest &) { return c.reply; });
        std::vector<QString> answers;
        const int before = addressResults;
        util().startSearchAddressWith(kHuayuanRoad, [&](const QString &name) { answers.push_back(name); });
        ASSERT_TRUE(waitUntil([&] { return addressResults > before; }));
        // One answer for each request, whether the reply was good or refused. A refused one gives
        // an empty text, not a shortened name.
        EXPECT_EQ(answers, std::vector<QString>{c.address});
    }
}
