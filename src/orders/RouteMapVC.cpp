#include "orders/RouteMapVC.h"

#include "orders/DistanceAnnoView.h"
#include "orders/RouteAnnotation.h"
#include "platform/LineOverlayView.h"
#include "platform/MapView.h"

namespace vantro {

RouteMapVC::RouteMapVC() = default;
RouteMapVC::~RouteMapVC() = default;

void RouteMapVC::setDistanceSum(int sum) { distanceSum = sum; }

MarkView *RouteMapVC::viewForAnnotation(MapView *, const std::shared_ptr<PointMark> &) { return nullptr; }

std::unique_ptr<LineOverlayView> RouteMapVC::viewForOverlay(MapView *, const std::shared_ptr<LineOverlay> &)
{
    return nullptr;
}

void RouteMapVC::annotationViewForBubble(MapView *, MarkView *) {}

MarkView *RouteMapVC::getRouteAnnotationView(MapView *, const std::shared_ptr<RouteAnnotation> &) { return nullptr; }

DistanceAnnoView *RouteMapVC::distanceAnnoView() { return nullptr; }

QString RouteMapVC::getMyBundlePath1(const QString &) { return {}; }

void RouteMapVC::addDistanceView() {}

void RouteMapVC::placeDistanceMark(MapView *, const Coordinate &) {}

} // namespace vantro
