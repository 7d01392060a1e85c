#pragma once

#include "platform/Coordinate.h"
#include "platform/MapViewDelegate.h"
#include "ui/BaseViewController.h"

#include <QString>

#include <memory>
#include <optional>

namespace vantro {

class DistanceAnnoView;
class MapView;
class RouteAnnotation;

// The base of both map screens: it answers its map view with the views of a drawn
// route's marks, of the route line and of the distance bubble, and keeps the route's
// length that the map wrapper hands over.
//
// A screen sets itself as its map view's delegate while it shows, and overrides
// addDistanceView(), which runs 0.5 s after the end mark's view was made (so only
// once a route with an end has been drawn); it places the bubble's mark with
// placeDistanceMark().
class RouteMapVC : public BaseViewController, public MapViewDelegate {
    Q_OBJECT
public:
    RouteMapVC();
    ~RouteMapVC() override;

    // Metres of the route last drawn; absent until the first route.
    std::optional<qint64> distanceSum;
    // The bubble's mark; absent until placed.
    std::shared_ptr<PointMark> annoDistance;

    // Called with the length of each route that the map wrapper draws.
    virtual void setDistanceSum(qint64 sum);

    // MapViewDelegate
    MarkView *viewForAnnotation(MapView *mapView, const std::shared_ptr<PointMark> &annotation) override;
    std::unique_ptr<LineOverlayView> viewForOverlay(MapView *mapView,
                                                    const std::shared_ptr<LineOverlay> &overlay) override;
    void annotationViewForBubble(MapView *mapView, MarkView *view) override;

    // The view of a route mark by its kind (reused when the map view has a free one);
    // nullptr for a kind that has none.
    MarkView *getRouteAnnotationView(MapView *mapView, const std::shared_ptr<RouteAnnotation> &viewForAnnotation);

    // A new bubble for annoDistance, or nullptr while distanceSum is absent.
    DistanceAnnoView *distanceAnnoView();

    // The path of a file of the map client's image bundle; empty when the bundle or
    // the name is missing.
    static QString getMyBundlePath1(const QString &filename);

    // The delay from the end mark's view to addDistanceView().
    static constexpr int kDistanceViewDelayMs = 500;

protected:
    // Places the distance bubble; the screens say where.
    virtual void addDistanceView();

    // Takes the previous bubble's mark off the map and adds a new one at the coordinate.
    void placeDistanceMark(MapView *mapView, const Coordinate &coordinate);
};

} // namespace vantro
