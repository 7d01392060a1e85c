/*
 * Tests how a MapView projects coordinates, shows areas, places mark views, draws lines, reacts to
 * taps, drags and zooming, and how LineOverlay thins its points. The fixture puts a 400 x 600 map
 * over one centre at zoom 15, so expected positions can be worked out by hand from 32 map units
 * per point. The map asks the fixture's Listener for its views and reports changes to it; the
 * tests then compare the Listener's records, the views' geometry and grabbed pixels with those
 * numbers. Region reports arrive through the event loop, so tests that check them must let it run
 * first.
 */
#include "platform/LineOverlay.h"
#include "platform/LineOverlayView.h"
#include "platform/MapClient.h"
#include "platform/MapView.h"
#include "platform/MapViewDelegate.h"
#include "platform/MarkView.h"
#include "platform/Platform.h"
#include "platform/PointMark.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace vantro;

namespace {

const Coordinate zhengzhou{34.7466, 113.6253};
const QColor lineRed(220, 30, 30);

// Answers every mark with a 20 x 30 view of identifier "pin" (dequeued when one is
// free) standing on its position, and every line with a red one; records every ask.
class Listener : public MapViewDelegate {
public:
    MarkView *viewForAnnotation(MapView *mapView, const std::shared_ptr<PointMark> &annotation) override
    {
        // Recorded before the noViews check, so an ask answered with nothing still counts as an
        // ask.
        askedMarks << annotation;
        if (noViews)
            return nullptr;
        // A dequeued view keeps the image, offset and callout setting it was made with. A change
        // to `offset` therefore reaches only views made after it.
        MarkView *view = mapView->dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("pin"));
        if (!view) {
            // Without a parent, the new view has to be taken in by the map before it can appear
            // there; the callout test covers both ways.
            view = new MarkView(annotation, QStringLiteral("pin"), parentless ? nullptr : mapView);
            QPixmap image(20, 30);
            image.fill(Qt::darkBlue);
            view->setImage(image);
            view->setCenterOffset(offset);
            view->setCanShowCallout(true);
        }
        // Needed for a dequeued view, whose annotation was cleared when its mark was removed. For
        // a new view it repeats what the constructor was given.
        view->setAnnotation(annotation);
        return view;
    }

    // A line's view is handed over with its ownership, unlike a mark's view, which is a plain
    // widget pointer that belongs to its Qt parent once it has one.
    std::unique_ptr<LineOverlayView> viewForOverlay(MapView *, const std::shared_ptr<LineOverlay> &overlay) override
    {
        askedLines << overlay;
        if (noViews)
            return nullptr;
        auto view = std::make_unique<LineOverlayView>(overlay);
        view->setStrokeColor(lineRed);
        view->setLineWidth(6);
        return view;
    }

    void annotationViewForBubble(MapView *, MarkView *view) override { bubbleTaps << view; }
    void regionDidChangeAnimated(MapView *, bool animated) override { regionChanges << animated; }

    bool noViews = false;
    bool parentless = false;    // a new view made without a parent, else on the map
    QPointF offset{0, -15};
    QList<std::shared_ptr<PointMark>> askedMarks;
    QList<std::shared_ptr<LineOverlay>> askedLines;
    QList<MarkView *> bubbleTaps;
    QList<bool> regionChanges;
};

class MapViewTest : public test::PlatformTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the map is made and torn down after the map is gone,
        // so the map lives wholly within it.
        PlatformTest::SetUp();
        map = std::make_unique<MapView>();
        map->resize(400, 600);
        // The listener is set before the centre and the zoom level, so these first changes can be
        // reported to it too. Tests that count reports clear the record first.
        map->setDelegate(&listener);
        map->setCenterCoordinate(zhengzhou);
        map->setZoomLevel(15);
    }

    void TearDown() override
    {
        map.reset();
        PlatformTest::TearDown();
    }

    static std::shared_ptr<PointMark> mark(Coordinate at, const QString &title = QStringLiteral("mark"))
    {
        return std::make_shared<PointMark>(at, title);
    }

    // A coordinate the given points away from the map's centre.
    Coordinate offCentre(double dx, double dy) const
    {
        // (200, 300) is the middle of the 400 x 600 map. The result is fixed to the ground at the
        // centre and zoom level of this moment: after a zoom from 15 to 16, a coordinate taken 40
        // points right of the centre lies 80 points right of it.
        return map->mapPointForPoint(QPointF(200 + dx, 300 + dy)).coordinate();
    }

    // A horizontal line through the centre of the map, 100 points each way.
    std::shared_ptr<LineOverlay> lineThroughCentre() const
    {
        // Both ends are taken from the area visible now, so the line stays on the ground when the
        // map moves afterwards.
        const MapPoint points[] = {map->mapPointForPoint({100, 300}), map->mapPointForPoint({300, 300})};
        return std::make_shared<LineOverlay>(points, 2);
    }

    // Grabs the map with its child widgets, so a mark view lying over the point is what gets read.
    // The point is used as an image pixel, which agrees with the widget's own coordinates at a
    // device pixel ratio of 1.
    QColor pixel(QPoint at) const { return map->grab().toImage().pixelColor(at); }

    // The click is delivered to the given widget itself, whatever child lies at its middle.
    // Tapping the map thus never lands on a mark view.
    static void tap(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    // Declared before the map and so destroyed after it, because the map holds a pointer to the
    // listener.
    Listener listener;
    std::unique_ptr<MapView> map;
};

bool near(const QColor &a, const QColor &b)
{
    // Each channel may differ by up to 11, which leaves room for rounding and blending: a red of
    // 209 to 231 passes for the line's 220.
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 && std::abs(a.blue() - b.blue()) < 12;
}

TEST_F(MapViewTest, ProjectionPutsTheCentreInTheMiddleAndScalesByTheZoomLevel)
{
    EXPECT_EQ(map->objectName(), "mapView");
    const QPointF centre = map->pointForCoordinate(zhengzhou);
    EXPECT_NEAR(centre.x(), 200, 1e-6);
    EXPECT_NEAR(centre.y(), 300, 1e-6);

    // At zoom 15 a point is 2^5 map units; one zoom level more halves that.
    const MapPoint c = MapPoint::forCoordinate(zhengzhou);
    // 320 units at 32 per point are 10 points to the right, and 128 units are 4 points. Taking
    // them off y moves the point up, so map units grow downwards as view points do.
    const QPointF east = map->pointForMapPoint({c.x + 32 * 10, c.y - 32 * 4});
    EXPECT_NEAR(east.x(), 210, 1e-6);
    EXPECT_NEAR(east.y(), 296, 1e-6);
    map->setZoomLevel(16);
    // At zoom 16 a point is 16 map units, so the same 320 units are now 20 points.
    EXPECT_NEAR(map->pointForMapPoint({c.x + 32 * 10, c.y}).x(), 220, 1e-6);

    // Going to map units and back must return the same point, at a corner and at fractional
    // positions too.
    for (const QPointF p : {QPointF(0, 0), QPointF(17.5, 590), QPointF(399, 3)}) {
        const QPointF back = map->pointForMapPoint(map->mapPointForPoint(p));
        EXPECT_NEAR(back.x(), p.x(), 1e-6);
        EXPECT_NEAR(back.y(), p.y(), 1e-6);
    }
}

TEST_F(MapViewTest, ShowsARectangleAtTheHighestZoomLevelAtWhichItFits)
{
    const MapPoint c = MapPoint::forCoordinate(zhengzhou);
    // 2^(20 - 15). The cases are written as points times this, so a rectangle of 400 * at15 is
    // exactly as wide as the map at zoom 15.
    const double at15 = 32;    // map units per point at zoom 15
    struct Case {
        const char *what;
        MapRect rect;
        // Left, top, right, bottom, in view points. In the padding case, 100 and 0 leave 300
        // across, which 300 * 32 units fill at zoom 15. The free area's middle is then 100 + 150 =
        // 250 across and 20 + 500 / 2 = 270 down.
        QMargins padding;
        // The zoom is 20 - log2(units per point) on the side that decides. For "height decides",
        // 600 * 32 * 4 units over 600 points are 128 = 2^7 per point, so 13. A width factor of
        // sqrt(2) gives 2^5.5 and 14.5. A quarter unit per point would need 22 and stops at 21.
        float zoom;
        QPointF rectCentreAt;    // where the rectangle's centre lands in the view
    } cases[] = {
        {"no size", {c, 0, 0}, {}, 21, {200, 300}},
        {"width decides", {c, 400 * at15, 10 * at15}, {}, 15, {200, 300}},
        {"height decides", {c, 10 * at15, 600 * at15 * 4}, {}, 13, {200, 300}},
        {"corners the other way", {{c.x + 400 * at15, c.y + 10 * at15}, -400 * at15, -10 * at15}, {}, 15, {200, 300}},
        {"negative height only", {{c.x, c.y + 10 * at15}, 400 * at15, -10 * at15}, {}, 15, {200, 300}},
        {"half a zoom level", {c, 400 * at15 * std::sqrt(2.0), 0}, {}, 14.5f, {200, 300}},
        {"the whole world", {{0, 0}, MapPoint::worldSize, MapPoint::worldSize}, {}, 3, {200, 300}},
        {"closer than 21", {c, 400 * 0.25, 0}, {}, 21, {200, 300}},
        {"padding", {c, 300 * at15, 10 * at15}, {100, 20, 0, 80}, 15, {250, 270}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        map->setVisibleMapRect(k.rect, k.padding, false);
        EXPECT_NEAR(map->zoomLevel(), k.zoom, 1e-4);
        // Adding half the signed size finds the middle for negative sizes as well: an origin at
        // c.x + 12800 with a width of -12800 gives c.x + 6400.
        const QPointF centre =
            map->pointForMapPoint({k.rect.origin.x + k.rect.width / 2, k.rect.origin.y + k.rect.height / 2});
        EXPECT_NEAR(centre.x(), k.rectCentreAt.x(), 1e-3);
        EXPECT_NEAR(centre.y(), k.rectCentreAt.y(), 1e-3);
        const MapRect shown = map->visibleMapRect();
        // The shown area depends on the zoom level and the view's size alone, not on the
        // proportions of the rectangle asked for. It is 400 x 600 points times 2^(20 - zoom).
        EXPECT_NEAR(shown.width, 400 * std::exp2(20.0 - map->zoomLevel()), 1e-3);
        EXPECT_NEAR(shown.height, 600 * std::exp2(20.0 - map->zoomLevel()), 1e-3);
    }

    // The wrapper's zoom-out after a fit, and the limits.
    map->setVisibleMapRect({c, 400 * at15, 0});
    map->setZoomLevel(float(map->zoomLevel() - 0.3));
    EXPECT_NEAR(map->zoomLevel(), 14.7, 1e-5);
    // 12800 units at zoom 15 grow by 2^0.3 to about 15,759. The zoom level passes through a float,
    // hence the wide tolerance.
    EXPECT_NEAR(map->visibleMapRect().width, 400 * at15 * std::exp2(0.3), 1);
    map->setZoomLevel(1);
    EXPECT_EQ(map->zoomLevel(), 3);
    map->setZoomLevel(25);
    EXPECT_EQ(map->zoomLevel(), 21);
}

TEST_F(MapViewTest, ShowsARegionAroundItsCentreAndReportsTheChangeOnce)
{
    const Coordinate target{34.80, 113.70};
    map->setRegion({target, 0.01, 0.01}, true);
    const CoordinateRegion shown = map->region();
    EXPECT_NEAR(shown.center.latitude, target.latitude, 1e-9);
    EXPECT_NEAR(shown.center.longitude, target.longitude, 1e-9);
    // The whole region shows, and it fills the view's narrower side.
    EXPECT_GE(shown.latitudeSpan, 0.01 - 1e-9);
    // The map is 400 wide and 600 tall, so the longitude span is the one that sets the zoom level
    // and comes back as asked. The latitude span may come back larger.
    EXPECT_NEAR(shown.longitudeSpan, 0.01, 1e-6);

    map->setCenterCoordinate(zhengzhou, true);
    EXPECT_NEAR(map->centerCoordinate().latitude, zhengzhou.latitude, 1e-9);
    EXPECT_NEAR(map->centerCoordinate().longitude, zhengzhou.longitude, 1e-9);
    EXPECT_NEAR(map->region().longitudeSpan, 0.01, 1e-6);    // the zoom level stays

    // Empties the record only. Changes already made but not yet reported are still waiting for the
    // event loop.
    listener.regionChanges.clear();
    map->setCenterCoordinate(target, true);
    map->setZoomLevel(10);
    // Nothing may be reported from inside the setters; the report waits until control is back in
    // the event loop.
    EXPECT_TRUE(listener.regionChanges.isEmpty());
    QCoreApplication::processEvents();
    // The changes waiting since then arrive as one report. It says animated although the zoom
    // level, set last, was not asked to animate: one animated change among them is enough.
    EXPECT_EQ(listener.regionChanges, QList<bool>{true});
}

TEST_F(MapViewTest, PlacesEachMarkViewAtItsPositionMovedByTheCentreOffset)
{
    struct Case {
        QPointF offset;
        // The view's centre is the mark's position plus the offset, and the top left is half of 20
        // x 30 before that. For {0, -15}: x = 240 - 10 = 230 and y = 310 - 15 - 15 = 280.
        QPoint topLeft;    // of the 20 x 30 view for a mark 40 right of and 10 below the centre
    } cases[] = {
        {{0, -15}, {230, 280}},     // the lower edge stands on the position
        {{0, 0}, {230, 295}},
        {{5, 3}, {235, 298}},
    };
    for (const Case &k : cases) {
        // Each case needs its own map: the listener applies the offset only to a view it makes,
        // and a new map has none to dequeue.
        MapView fresh;
        fresh.resize(400, 600);
        fresh.setCenterCoordinate(zhengzhou);
        fresh.setZoomLevel(15);
        fresh.setDelegate(&listener);
        listener.offset = k.offset;
        const auto m = mark(fresh.mapPointForPoint({240, 310}).coordinate());
        fresh.addAnnotation(m);
        MarkView *view = fresh.viewForAnnotation(m);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->parentWidget(), &fresh);
        EXPECT_EQ(view->geometry(), QRect(k.topLeft, QSize(20, 30)));
    }

    // The views follow the visible area.
    const auto m = mark(offCentre(40, 10));
    // Put back for the views still to be made, as the loop left the last case's offset behind.
    listener.offset = {0, -15};
    map->addAnnotation(m);
    map->setZoomLevel(16);
    // From zoom 15 to 16 the mark's distance from the centre doubles, from (40, 10) to (80, 20).
    // The image keeps its size, so the same 10 and 30 are taken off.
    EXPECT_EQ(map->viewForAnnotation(m)->geometry().topLeft(), QPoint(200 + 80 - 10, 300 + 20 - 30));
    // And the size of their image.
    QPixmap wide(50, 30);
    wide.fill(Qt::darkBlue);
    map->viewForAnnotation(m)->setImage(wide);
    // The mark is at (280, 320), so the view's centre is at (280, 305). A new image keeps that
    // centre and moves the edges, without any call to the map.
    EXPECT_EQ(map->viewForAnnotation(m)->geometry(), QRect(280 - 25, 305 - 15, 50, 30));
}

TEST_F(MapViewTest, AsksOnceForTheViewOfEveryMarkAndLineAdded)
{
    const auto a = mark(offCentre(0, 0));
    const auto twin = mark(offCentre(0, 0));    // the same values, another mark
    map->addAnnotation(a);
    // Adding the same mark again changes nothing: no second ask and no second entry. What counts
    // is the object, not its values, so `twin` still gets a view of its own.
    map->addAnnotation(a);
    map->addAnnotations({twin});
    EXPECT_EQ(listener.askedMarks, (QList<std::shared_ptr<PointMark>>{a, twin}));
    EXPECT_EQ(map->annotations(), (QList<std::shared_ptr<PointMark>>{a, twin}));
    EXPECT_NE(map->viewForAnnotation(a), map->viewForAnnotation(twin));
    EXPECT_EQ(map->viewForAnnotation(a)->annotation(), a);

    const auto line = lineThroughCentre();
    map->addOverlay(line);
    map->addOverlay(line);
    EXPECT_EQ(listener.askedLines, QList<std::shared_ptr<LineOverlay>>{line});
    EXPECT_EQ(map->overlays(), QList<std::shared_ptr<LineOverlay>>{line});
    ASSERT_NE(map->viewForOverlay(line), nullptr);
    EXPECT_EQ(map->viewForOverlay(line)->strokeColor(), lineRed);

    // Without a listener, or with one that answers nothing, marks and lines are there but show nothing.
    listener.noViews = true;
    const auto bare = mark(offCentre(50, 50));
    const auto bareLine = lineThroughCentre();
    map->addAnnotation(bare);
    map->addOverlay(bareLine);
    map->setDelegate(nullptr);
    const auto unasked = mark(offCentre(60, 60));
    map->addAnnotation(unasked);
    // Asked for `a`, `twin` and `bare`. `unasked` came after the delegate was taken away, yet it
    // is in the list of annotations like the rest.
    EXPECT_EQ(listener.askedMarks.size(), 3);
    EXPECT_EQ(map->annotations().size(), 4);
    EXPECT_EQ(map->viewForAnnotation(bare), nullptr);
    EXPECT_EQ(map->viewForAnnotation(unasked), nullptr);
    EXPECT_EQ(map->viewForOverlay(bareLine), nullptr);
}

TEST_F(MapViewTest, RemovingAMarkTakesItsViewAwayForReuseUnderItsIdentifier)
{
    const auto a = mark(offCentre(0, 0));
    const auto b = mark(offCentre(30, 0));
    map->addAnnotations({a, b});
    // QPointer turns null when its widget is deleted, so the later checks can tell a view kept for
    // reuse from a destroyed one without touching freed memory.
    QPointer<MarkView> viewA = map->viewForAnnotation(a);
    QPointer<MarkView> viewB = map->viewForAnnotation(b);

    map->removeAnnotations(map->annotations());
    EXPECT_TRUE(map->annotations().isEmpty());
    EXPECT_EQ(map->viewForAnnotation(a), nullptr);
    ASSERT_TRUE(viewA);
    EXPECT_TRUE(viewA->isHidden());
    EXPECT_EQ(viewA->annotation(), nullptr);
    // A free view is given out only for its own identifier; two "pin" views are free here.
    EXPECT_EQ(map->dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("route_node")), nullptr);

    // The listener dequeues a released view for the next mark: shown again at the new place.
    const auto c = mark(offCentre(-50, 20));
    map->addAnnotation(c);
    MarkView *reused = map->viewForAnnotation(c);
    // Two views were released, and which of them comes back first is left open.
    EXPECT_TRUE(reused == viewA || reused == viewB);
    EXPECT_FALSE(reused->isHidden());
    EXPECT_EQ(reused->annotation(), c);
    EXPECT_EQ(reused->geometry().topLeft(), QPoint(200 - 50 - 10, 300 + 20 - 30));
    // Released views stay children of the map while hidden, so they are counted here with the
    // reused one.
    EXPECT_EQ(map->findChildren<MarkView *>().size(), 2);    // nothing new was made
    // Takes the second released view. The next call finds none, so dequeuing removes a view from
    // the free ones.
    EXPECT_NE(map->dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("pin")), nullptr);
    EXPECT_EQ(map->dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("pin")), nullptr);

    // A view without an identifier is not kept.
    struct OneOff : Listener {
        MarkView *viewForAnnotation(MapView *, const std::shared_ptr<PointMark> &annotation) override
        {
            // Made with neither a parent nor an identifier, so there is no name under which it
            // could be dequeued later.
            return new MarkView(annotation);
        }
    } oneOff;
    map->setDelegate(&oneOff);
    const auto d = mark(offCentre(0, 0));
    map->addAnnotation(d);
    QPointer<MarkView> once = map->viewForAnnotation(d);
    map->removeAnnotation(d);
    // Qt holds back a deleteLater() until control returns to the event loop it belongs to. Sending
    // the DeferredDelete events by hand carries it out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(once);
}

TEST_F(MapViewTest, DrawsTheLinesWithTheirViewsAndKeepsTheirOwnPoints)
{
    MapPoint points[] = {map->mapPointForPoint({100, 300}), map->mapPointForPoint({300, 300})};
    const auto line = std::make_shared<LineOverlay>(points, 2);
    // Overwrites the array after the overlay was made. Its first point must still project to x =
    // 100, so the overlay holds a copy and the caller may reuse or drop the array.
    points[0] = points[1] = MapPoint{};
    ASSERT_EQ(line->pointCount(), 2);
    EXPECT_NEAR(map->pointForMapPoint(line->points()[0]).x(), 100, 1e-6);

    // Read before the line is added, as the same pixel is compared again after the line is
    // removed.
    const QColor background = pixel({200, 300});
    map->addOverlay(line);
    EXPECT_TRUE(near(pixel({200, 300}), lineRed));
    // The line is 6 wide and covers about y = 297 to 303, so 20 points below its middle must be
    // untouched.
    EXPECT_TRUE(near(pixel({200, 320}), background));
    map->removeOverlay(line);
    EXPECT_TRUE(near(pixel({200, 300}), background));

    const Coordinate coordinates[] = {offCentre(0, -100), offCentre(0, 100)};
    const auto vertical = std::make_shared<LineOverlay>(LineOverlay::fromCoordinates(coordinates, 2));
    map->addOverlay(vertical);
    EXPECT_TRUE(near(pixel({200, 250}), lineRed));
    // This point was on the horizontal line, so it also shows that nothing is left of that one.
    EXPECT_TRUE(near(pixel({150, 300}), background));
}

TEST_F(MapViewTest, ATapShowsTheCalloutWithTheTitleAndATapOnItIsReported)
{
    const auto a = mark(offCentre(0, 0), QStringLiteral("左转进入金水路"));
    const auto b = mark(offCentre(100, 100), QStringLiteral("终点"));
    map->addAnnotation(a);
    // The view for `b` is made without a parent, while `a` got one whose parent is the map. Both
    // must react to a tap.
    listener.parentless = true;
    map->addAnnotation(b);
    MarkView *viewA = map->viewForAnnotation(a);

    tap(viewA);
    ASSERT_EQ(map->calloutAnnotationView(), viewA);
    // One label serves all marks: the checks below keep this pointer and expect its text and
    // visibility to change.
    auto *callout = map->findChild<QLabel *>(QStringLiteral("callout"));
    ASSERT_NE(callout, nullptr);
    EXPECT_FALSE(callout->isHidden());
    EXPECT_EQ(callout->text(), "左转进入金水路");
    EXPECT_LE(callout->geometry().bottom(), viewA->geometry().top());    // above the mark
    EXPECT_EQ(callout->geometry().center().x(), viewA->geometry().center().x());

    tap(callout);
    // The listener is given the view whose callout was tapped, not the callout.
    EXPECT_EQ(listener.bubbleTaps, QList<MarkView *>{viewA});

    tap(map->viewForAnnotation(b));
    EXPECT_EQ(callout->text(), "终点");
    tap(map.get());    // on the map beside the marks
    EXPECT_EQ(map->calloutAnnotationView(), nullptr);
    EXPECT_TRUE(callout->isHidden());

    // No callout for a view that cannot show one, nor for a mark without a title; none left for a removed mark.
    map->viewForAnnotation(b)->setCanShowCallout(false);
    tap(map->viewForAnnotation(b));
    EXPECT_TRUE(callout->isHidden());
    // The title is looked up at the tap, not when the mark was added: clearing it stops the
    // callout, and setting a new one allows it again.
    a->setTitle(QString());
    tap(viewA);
    EXPECT_TRUE(callout->isHidden());
    a->setTitle(QStringLiteral("起点"));
    tap(viewA);
    // Removed while its callout is open, which must close it and clear calloutAnnotationView(), or
    // the map would go on naming a view that now has no mark.
    map->removeAnnotation(a);
    EXPECT_TRUE(callout->isHidden());
    EXPECT_EQ(map->calloutAnnotationView(), nullptr);
}

TEST_F(MapViewTest, DrawsTheUserPositionWhileShownAndWithALocation)
{
    const QColor background = pixel({230, 280});
    // 30 right of and 20 above the centre, which is the pixel (230, 280) read throughout this
    // test.
    const UserLocation here{UserLocation::Location{offCentre(30, -20)}, std::nullopt};
    map->updateLocationData(here);
    EXPECT_TRUE(near(pixel({230, 280}), background));    // not shown yet

    map->setShowsUserLocation(true);
    const QColor dot = pixel({230, 280});
    EXPECT_FALSE(near(dot, background));
    // Checks only that the dot is clearly blue, leaving its exact shade free.
    EXPECT_GT(dot.blue(), dot.red() + 100);
    EXPECT_TRUE(near(pixel({230, 320}), background));

    // An update without a location takes the dot away although showing is still switched on; both
    // are needed for it to appear.
    map->updateLocationData(UserLocation{});
    EXPECT_TRUE(near(pixel({230, 280}), background));
    EXPECT_EQ(map->userLocation(), UserLocation{});
}

TEST_F(MapViewTest, StopsDrawingWhilePausedOrGoneAndCatchesUpAfter)
{
    struct Case {
        const char *what;
        std::function<void(MapView &)> stop, resume;
    } cases[] = {
        {"the map client pauses every view", [](MapView &) { Platform::get().map->pauseMapViews(); },
         [](MapView &) { Platform::get().map->resumeMapViews(); }},
        {"the screen goes", [](MapView &m) { m.viewWillDisappear(); }, [](MapView &m) { m.viewWillAppear(); }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Clears what the previous case left behind, so that its line cannot be mistaken for this
        // one's.
        map->removeAnnotations(map->annotations());
        map->removeOverlays(map->overlays());
        map->setCenterCoordinate(zhengzhou);
        const auto m = mark(offCentre(0, 0));
        map->addAnnotation(m);
        map->addOverlay(lineThroughCentre());
        const QRect placed = map->viewForAnnotation(m)->geometry();

        k.stop(*map);
        EXPECT_FALSE(map->isDrawing());
        // The setter is still accepted while drawing is stopped. Its effect on the line and on the
        // mark views is held back until drawing resumes.
        map->setCenterCoordinate(offCentre(0, 50));    // the line would be 50 points lower
        // Read at x = 150, clear of the mark view, which covers x = 190 to 209. The grab asks for
        // a new picture and must still get the old place of the line.
        EXPECT_TRUE(near(pixel({150, 300}), lineRed));
        EXPECT_EQ(map->viewForAnnotation(m)->geometry(), placed);

        k.resume(*map);
        EXPECT_TRUE(map->isDrawing());
        EXPECT_FALSE(near(pixel({150, 300}), lineRed));
        // The new centre was 50 points below the old one, so everything on the ground has gone up
        // by 50: the line from 300 to 250, and the mark view with it.
        EXPECT_TRUE(near(pixel({150, 250}), lineRed));
        EXPECT_EQ(map->viewForAnnotation(m)->geometry(), placed.translated(0, -50));
    }

    // A view made while the map client has paused them starts paused.
    Platform::get().map->pauseMapViews();
    MapView late;
    EXPECT_FALSE(late.isDrawing());
    Platform::get().map->resumeMapViews();
    // Resuming must also reach a view that was made during the pause, not just those that were
    // there when it began.
    EXPECT_TRUE(late.isDrawing());
}

} // namespace

TEST_F(MapViewTest, AMarkViewThatCannotBePlacedIsHiddenUntilItCanBe)
{
    // Far off the map (a longitude no coordinate has, or a real one whole worlds away
    // at the closest zoom), or no number at all.
    const struct Case {
        const char *name;
        Coordinate at;
        float zoom;
    } cases[] = {
        {"longitude 1e9", {34.7466, 1e9}, 15},
        {"longitude 2636 at zoom 21", {34.7466, 2636}, 21},
        {"latitude no number", {std::nan(""), 113.6253}, 15},
        {"longitude infinite", {34.7466, INFINITY}, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map->setCenterCoordinate(zhengzhou);
        map->setZoomLevel(c.zoom);
        const auto far = mark(c.at);
        map->addAnnotation(far);
        MarkView *view = map->viewForAnnotation(far);
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->isVisible());
        // Another zoom level makes the map place its views again, which must leave this one
        // hidden.
        map->setZoomLevel(c.zoom - 0.5f);
        EXPECT_FALSE(view->isVisible());
        map->removeAnnotation(far);
    }

    // Shown again once the map comes near it, and hidden with its callout when the
    // map goes far away again.
    map->show();
    const auto east = mark({34.7466, 2636});
    map->setZoomLevel(21);
    map->addAnnotation(east);
    MarkView *view = map->viewForAnnotation(east);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->isVisible());
    map->setCenterCoordinate({34.7466, 2636});
    EXPECT_TRUE(view->isVisible());
    // The mark is now in the middle at (200, 300): 200 - 10 = 190 across and 300 - 15 - 15 = 270
    // down.
    EXPECT_EQ(view->geometry(), QRect(190, 270, 20, 30));
    // Opens the callout, so that the move away has one to close.
    tap(view);
    ASSERT_EQ(map->calloutAnnotationView(), view);
    map->setCenterCoordinate(zhengzhou);
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(map->calloutAnnotationView());
}

TEST_F(MapViewTest, AVisibleAreaThatIsNoNumberChangesNothing)
{
    const MapRect before = map->visibleMapRect();
    const float zoom = map->zoomLevel();
    const struct Case {
        const char *name;
        std::function<void(MapView &)> change;
    } cases[] = {
        {"centre at 1e308", [](MapView &m) { m.setCenterCoordinate({1e308, 1e308}); }},
        {"centre no number", [](MapView &m) { m.setCenterCoordinate({std::nan(""), 113.0}); }},
        {"region at 1e308", [](MapView &m) { m.setRegion({{34.0, 1e308}, 0.01, 0.01}); }},
        {"rectangle of a line through 1e308",
         [](MapView &m) {
             // One good end and one impossible end: the bounding rectangle inherits the bad one,
             // and the map has to refuse the whole rectangle.
             const Coordinate line[] = {zhengzhou, {34.0, 1e308}};
             m.setVisibleMapRect(LineOverlay::fromCoordinates(line, 2).boundingMapRect());
         }},
        {"rectangle no number", [](MapView &m) { m.setVisibleMapRect({{std::nan(""), 0}, 10, 10}); }},
        {"zoom no number", [](MapView &m) { m.setZoomLevel(std::nanf("")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*map);
        // Compared exactly, not within a tolerance. A refused change must leave the old area as it
        // was, with no part of the new one taken over.
        EXPECT_TRUE(map->visibleMapRect() == before);
        EXPECT_EQ(map->zoomLevel(), zoom);
        const CoordinateRegion region = map->region();
        EXPECT_TRUE(std::isfinite(region.latitudeSpan) && std::isfinite(region.longitudeSpan));
    }
    // Marks and lines through such points are drawn around, not into.
    const Coordinate line[] = {zhengzhou, {34.0, 1e308}};
    map->addOverlay(std::make_shared<LineOverlay>(LineOverlay::fromCoordinates(line, 2)));
    // Unlike the line before, both ends are ordinary finite numbers, only far beyond the map.
    const Coordinate farLine[] = {{34.0, 1e9}, {34.0, 2e9}};
    map->addOverlay(std::make_shared<LineOverlay>(LineOverlay::fromCoordinates(farLine, 2)));
    map->setShowsUserLocation(true);
    UserLocation far;
    far.location = UserLocation::Location{{1e308, 1e308}};
    map->updateLocationData(far);
    map->show();
    // The first line starts at the map's centre, yet the centre shows the plain colour: the
    // segment towards 1e308 is left out instead of being drawn in some odd direction.
    EXPECT_TRUE(near(pixel({200, 300}), QColor(0xE8, 0xEE, 0xE3)));      // the plain map
    EXPECT_TRUE(near(pixel({100, 100}), QColor(0xE8, 0xEE, 0xE3)));
}

TEST_F(MapViewTest, AViewThatStaysInsideIsMovedInWhileItsMarkIsOnTheMap)
{
    listener.offset = {0, 0};
    // A 20 x 30 view centred on its mark; the map is 400 x 600.
    const struct Case {
        const char *name;
        QPointF at;     // the mark, from the map's top left
        // Without moving, the top left is the mark less (10, 15). At the right edge that is 385,
        // and the view would end at 405, so it moves to 400 - 20 = 380. At (4, 2) it is (-6, -13),
        // which becomes (0, 0). A mark at 420 is itself off the map, so its view stays at 410.
        QRect placed;
    } cases[] = {
        {"near the right edge", {395, 300}, QRect(380, 285, 20, 30)},
        {"near the top left corner", {4, 2}, QRect(0, 0, 20, 30)},
        {"near the bottom", {200, 590}, QRect(190, 570, 20, 30)},
        {"well inside", {100, 100}, QRect(90, 85, 20, 30)},
        {"off the map", {420, 300}, QRect(410, 285, 20, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // offCentre() counts from the middle, while the case gives the position from the top left.
        const auto at = mark(offCentre(c.at.x() - 200, c.at.y() - 300));
        map->addAnnotation(at);
        MarkView *view = map->viewForAnnotation(at);
        ASSERT_TRUE(view);
        // The setting takes effect on a view already placed, in both directions, with no further
        // call to the map.
        view->setStaysInsideMap(true);
        EXPECT_EQ(view->geometry(), c.placed);
        view->setStaysInsideMap(false);
        EXPECT_EQ(view->pos(), (c.at - QPointF(10, 15)).toPoint());
        map->removeAnnotation(at);
    }
}

namespace {

// Presses at `from` on the widget, moves to `to` and lets go there, as a finger whose
// place on the screen is what counts: each event's position is taken from where the
// widget is at that moment (a mark moves with the map).
void drag(QWidget *widget, QPoint fromInMap, QPoint toInMap, const MapView &map)
{
    // Works out the local position anew at each call, since a mark view has moved between the
    // press and the release. For the map itself the point comes back unchanged.
    const auto local = [&](QPoint inMap) { return widget->mapFrom(&map, inMap); };
    QTest::mousePress(widget, Qt::LeftButton, {}, local(fromInMap));
    QTest::mouseMove(widget, local(toInMap));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, local(toInMap));
}

} // namespace

TEST_F(MapViewTest, ADragMovesTheMapWithThePointerFromTheMapOrAMarkAndTellsTheListener)
{
    const auto pin = mark(offCentre(-100, -200), QStringLiteral("终点"));
    map->addAnnotation(pin);
    MarkView *pinView = map->viewForAnnotation(pin);
    ASSERT_NE(pinView, nullptr);
    struct Case {
        const char *name;
        bool onMark;
        QPoint from, to;
    } cases[] = {
        {"on the map", false, {300, 400}, {180, 460}},
        {"starting on a mark", true, {100, 85}, {220, 25}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        listener.regionChanges.clear();
        // The piece of ground under the pointer before the drag. It is compared in map units,
        // where 1.0 is a 32nd of a point at zoom 15.
        const MapPoint grabbed = map->mapPointForPoint(c.from);
        // The cast gives both branches a common type, as neither a MarkView pointer nor a MapView
        // pointer converts to the other.
        drag(c.onMark ? static_cast<QWidget *>(pinView) : map.get(), c.from, c.to, *map);
        // What was under the finger is under it still.
        const MapPoint under = map->mapPointForPoint(c.to);
        EXPECT_NEAR(under.x, grabbed.x, 1.0);
        EXPECT_NEAR(under.y, grabbed.y, 1.0);
        // A drag that began on a mark must not end as a tap on it.
        EXPECT_EQ(map->calloutAnnotationView(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !listener.regionChanges.isEmpty(); }));
        // One report for the whole drag, marked as not animated.
        EXPECT_EQ(listener.regionChanges, QList<bool>{false});
    }
    // A press that moves less than a tap's slop is a tap: the callout, and the map stays.
    const QPoint at = map->mapFromGlobal(pinView->mapToGlobal(pinView->rect().center()));
    const Coordinate centre = map->centerCoordinate();
    drag(pinView, at, at + QPoint(4, 3), *map);
    EXPECT_EQ(map->calloutAnnotationView(), pinView);
    EXPECT_EQ(map->centerCoordinate(), centre);
}

TEST_F(MapViewTest, TheWheelAndAPinchZoomAroundThePointerWithinThreeToTwentyOne)
{
    const auto wheel = [](MapView &view, QPointF at, int angle) {
        // Qt counts a wheel's turn in eighths of a degree, and 120 is one notch of an ordinary
        // wheel. The map takes a notch as one zoom level, so 60 gives half a level.
        QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &event);
    };
    const auto pinch = [](MapView &view, QPointF at, double scaleChange) {
        // The value is the change of scale, not the scale: the fingers' factor is 1 + value. So
        // 1.0 doubles the scale and adds a level, and -0.5 halves it and takes one away.
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                  view.mapToGlobal(at), scaleChange, QPointF());
        QCoreApplication::sendEvent(&view, &event);
    };
    struct Case {
        const char *name;
        std::function<void(MapView &, QPointF)> act;
        QPointF at;
        // The level reached from 15. Thirty notches would lead to 45 or to -15 and stop at the
        // limits.
        float zoom;
    } cases[] = {
        {"a notch in", [&](MapView &v, QPointF p) { wheel(v, p, 120); }, {50, 60}, 16.0f},
        {"two notches out", [&](MapView &v, QPointF p) { wheel(v, p, -240); }, {300, 500}, 13.0f},
        {"half a notch", [&](MapView &v, QPointF p) { wheel(v, p, 60); }, {200, 300}, 15.5f},
        {"no further in than 21", [&](MapView &v, QPointF p) { wheel(v, p, 120 * 30); }, {10, 590}, 21.0f},
        {"no further out than 3", [&](MapView &v, QPointF p) { wheel(v, p, -120 * 30); }, {390, 10}, 3.0f},
        {"fingers twice as far apart", [&](MapView &v, QPointF p) { pinch(v, p, 1.0); }, {80, 90}, 16.0f},
        {"fingers half as far apart", [&](MapView &v, QPointF p) { pinch(v, p, -0.5); }, {320, 100}, 14.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map->setCenterCoordinate(zhengzhou);
        map->setZoomLevel(15);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.regionChanges.isEmpty(); }));
        listener.regionChanges.clear();
        const MapPoint under = map->mapPointForPoint(c.at);
        c.act(*map, c.at);
        EXPECT_FLOAT_EQ(map->zoomLevel(), c.zoom);
        // The ground under the pointer must stay even when the zoom stops at a limit, so the
        // centre has to follow from the level reached, not from the one asked for. One map unit is
        // 1/32 of a point at zoom 15 and two points at zoom 21.
        EXPECT_NEAR(map->mapPointForPoint(c.at).x, under.x, 1.0);
        EXPECT_NEAR(map->mapPointForPoint(c.at).y, under.y, 1.0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !listener.regionChanges.isEmpty(); }));
    }
}

TEST(LineOverlay, KeepsTheEndsTheBendsAndTheTurnsBackAtItsTolerance)
{
    // Packs each point into one number so that lists compare simply: (2, 2) becomes 2.002 and (1,
    // 0.6) becomes 1.0006.
    auto xs = [](const QList<MapPoint> &points) {
        QList<double> out;
        for (const MapPoint &p : points)
            out << p.x + p.y / 1000;
        return out;
    };
    const double nan = std::nan("");
    struct Case {
        const char *name;
        QList<MapPoint> points;
        double tolerance;
        // In "a bend" the middles of both legs go, while the corner (2, 0) and the ends stay: 0,
        // 2, 2.002. In "a turn back" (10, 0) is on the line through (0, 0) and (5, 0) but 5 beyond
        // that segment's end, so the distance to the segment decides and it stays.
        QList<double> kept;     // x + y / 1000 of each point kept
    } cases[] = {
        {"a straight run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0.5, {0, 4}},
        {"a bend", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, 0.5, {0, 2, 2.002}},
        {"a wobble within the tolerance", {{0, 0}, {1, 0.4}, {2, 0}}, 0.5, {0, 2}},
        {"a wobble beyond it", {{0, 0}, {1, 0.6}, {2, 0}}, 0.5, {0, 1.0006, 2}},
        // 0.9 is taken as 0.5: the wobble of 0.6 stays.
        {"a tolerance between powers of two", {{0, 0}, {1, 0.6}, {2, 0}}, 0.9, {0, 1.0006, 2}},
        // On the line through its neighbours but beyond the end of their segment.
        {"a turn back", {{0, 0}, {10, 0}, {5, 0}}, 0.5, {0, 10, 5}},
        {"no tolerance", {{0, 0}, {1, 0}, {2, 0}}, 0, {0, 1, 2}},
        {"a point that is no number", {{0, 0}, {nan, 0}, {2, 0}}, 0.5, {0, nan, 2}},
    };
    for (const Case &c : cases) {
        const LineOverlay line(c.points);
        const QList<double> kept = xs(line.pointsWithin(c.tolerance));
        // Stops the test on a difference in size, as the loop below indexes both lists together.
        ASSERT_EQ(kept.size(), c.kept.size()) << c.name;
        for (qsizetype i = 0; i < kept.size(); ++i) {
            // NaN is unequal even to itself, so a kept NaN has to be tested for instead of
            // compared.
            if (std::isnan(c.kept[i]))
                EXPECT_TRUE(std::isnan(kept[i])) << c.name;
            else
                EXPECT_DOUBLE_EQ(kept[i], c.kept[i]) << c.name << " at " << i;
        }
    }
    // The answer follows the tolerance asked, both ways.
    const LineOverlay wobble({{0, 0}, {1, 0.6}, {2, 0}});
    // The wobble of 0.6 goes at a tolerance of 1 and stays at 0.25. Asking for 1 again must give
    // two points, so a finer answer in between may not stick.
    EXPECT_EQ(wobble.pointsWithin(1).size(), 2);
    EXPECT_EQ(wobble.pointsWithin(0.25).size(), 3);
    EXPECT_EQ(wobble.pointsWithin(1).size(), 2);
}

TEST_F(MapViewTest, ADenseLineRunsWhereEveryOneOfItsPointsDrawnRuns)
{
    // 20,000 points, a few hundredths of a point apart, on a wavy track across the map.
    QList<MapPoint> points;
    QPolygonF drawn;
    for (int i = 0; i < 20000; ++i) {
        // 20,000 steps of 0.015 run from x = 50 to just under 350, while y swings 40 points either
        // side of 300.
        const QPointF at(50 + i * 0.015, 300 + 40 * std::sin(i / 1500.0));
        points << map->mapPointForPoint(at);
        // The reference takes the same way through map units and back, so both drawings start from
        // the same rounded points.
        drawn << map->pointForMapPoint(points.last());
    }
    // Taken before the line is added, at a corner the track does not reach.
    const QColor background = pixel({5, 5});
    map->addOverlay(std::make_shared<LineOverlay>(points));
    // Where the line lies in each column: the middle of its ink, weighed by its coverage
    // (Qt's drawing of every tiny segment loses the antialiasing, so the edges differ).
    auto middles = [&](const QImage &image) {
        QList<double> out;
        for (int x = 0; x < image.width(); ++x) {
            double ink = 0, moment = 0;
            for (int y = 0; y < image.height(); ++y) {
                // How much of the pixel the line covers, judged by green: 0 at the background's
                // value, 1 at the line's 30, and in between for a blended edge. The clamp keeps
                // other values from counting as less than none or more than full.
                const double c = std::clamp(double(background.green() - qGreen(image.pixel(x, y))) /
                                                double(background.green() - lineRed.green()), 0.0, 1.0);
                ink += c;
                moment += c * y;
            }
            // -1 marks a column without a line; a real middle is a row number and cannot be
            // negative. Columns with no more than one pixel's worth of ink count as empty, so a
            // faint edge gives no unsteady middle.
            out << (ink > 1 ? moment / ink : -1);
        }
        return out;
    };
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // Sized in pixels, with the ratio set afterwards, so the map paints the same 400 x 600
        // points at either ratio, with four times the pixels at 2.
        QPixmap shown(map->size() * ratio);
        shown.setDevicePixelRatio(ratio);
        map->render(&shown);
        QPixmap expected(map->size() * ratio);
        expected.setDevicePixelRatio(ratio);
        expected.fill(background);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            // Must match the red and the width of 6 that the listener gives its line views, or the
            // two pictures would differ for that reason alone.
            painter.setPen(QPen(lineRed, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(drawn);
        }
        const QList<double> a = middles(shown.toImage().convertToFormat(QImage::Format_RGB32));
        const QList<double> b = middles(expected.toImage().convertToFormat(QImage::Format_RGB32));
        int columns = 0;
        for (qsizetype x = 0; x < a.size(); ++x) {
            // Both pictures must have the line in the same columns; the middles are compared only
            // where both do.
            EXPECT_EQ(a[x] < 0, b[x] < 0) << "column " << x;
            if (a[x] >= 0 && b[x] >= 0) {
                ++columns;
                // A quarter of a point at either ratio: 0.25 pixels at 1 and 0.5 at 2.
                EXPECT_NEAR(a[x], b[x], 0.25 * ratio) << "column " << x;
            }
        }
        // The track is 300 points wide. This makes sure that nearly all its columns were really
        // compared, since two blank pictures would pass the loop above.
        EXPECT_GT(columns, 290 * ratio);
    }
}
