/*
 * Supplies the map view with what it draws for a route: pins, turned arrows, the line and the
 * distance bubble. Making the end pin's view starts a timer that calls addDistanceView(); an
 * overriding screen then calls placeDistanceMark(), and the map's request for that new mark comes
 * back through viewForAnnotation() to distanceAnnoView(). The bubble's text comes from
 * distanceSum, so setDistanceSum() must have run before the mark is placed.
 */
#include "orders/RouteMapVC.h"

#include "orders/DistanceAnnoView.h"
#include "orders/RouteAnnotation.h"
#include "platform/Clock.h"
#include "platform/LineOverlayView.h"
#include "platform/MapView.h"
#include "platform/MarkView.h"
#include "platform/Platform.h"
#include "platform/ui/Images.h"
#include "ui/Theme.h"
#include "ui/UIImageHu.h"

#include <QDir>
#include <QLabel>

namespace vantro {

namespace {

const QString kBundle = QStringLiteral(":/images/mapapi.bundle");

// A bundle picture at its size in points, sharp at the screen's pixel ratio; an SVG is
// drawn once a run, as the other pictures are, not again for every mark.
QImage bundleImage(const QString &path)
{
    if (path.isEmpty())
        return {};
    if (!path.endsWith(QLatin1String(".svg")))
        return QImage(path);
    // imageNamed() takes names relative to the images folder, so the prefix is cut:
    // ":/images/mapapi.bundle/images/icon_direction.svg" becomes
    // "mapapi.bundle/images/icon_direction.svg". An SVG from elsewhere gives a null image.
    const QString images = QStringLiteral(":/images/");
    return path.startsWith(images) ? imageNamed(path.mid(images.size())).toImage() : QImage();
}

// The bundle picture turned by the mark's degrees, keeping its pixel ratio.
QPixmap rotatedBundleImage(const QString &name, int degree)
{
    const QImage image = bundleImage(RouteMapVC::getMyBundlePath1(name));
    if (image.isNull())
        return {};
    QImage rotated = UIImageHu::imageRotatedByDegrees(image, degree);
    // The ratio is carried over by hand: a picture of 48 pixels at ratio 2 measures 24 points, but
    // would measure 48 at ratio 1.
    rotated.setDevicePixelRatio(image.devicePixelRatio());
    return QPixmap::fromImage(rotated);
}

} // namespace

RouteMapVC::RouteMapVC() = default;
RouteMapVC::~RouteMapVC() = default;

// Only stores the value; a bubble already on the map keeps its text until a new mark is placed.
void RouteMapVC::setDistanceSum(qint64 sum)
{
    distanceSum = sum;
}

// The bubble's mark is recognised by identity, so a mark that placeDistanceMark() has replaced
// gets no view here. The null test keeps a null annotation from matching an annoDistance that is
// still absent.
MarkView *RouteMapVC::viewForAnnotation(MapView *mapView, const std::shared_ptr<PointMark> &annotation)
{
    if (const auto route = std::dynamic_pointer_cast<RouteAnnotation>(annotation))
        return getRouteAnnotationView(mapView, route);
    if (annotation && annotation == annoDistance)
        return distanceAnnoView();
    return nullptr;
}

// The caller owns the returned view. Every overlay gets the same colour and width.
std::unique_ptr<LineOverlayView> RouteMapVC::viewForOverlay(MapView *, const std::shared_ptr<LineOverlay> &overlay)
{
    if (!overlay)
        return nullptr;
    auto polylineView = std::make_unique<LineOverlayView>(overlay);
    polylineView->setFillColor(Theme::lightOrange());
    polylineView->setStrokeColor(Theme::lightOrange());
    polylineView->setLineWidth(3.0);
    return polylineView;
}

void RouteMapVC::annotationViewForBubble(MapView *, MarkView *)
{
}

// The identifier names the kind, so a reused start or end view already has its pin and only a new
// one is given it. Steps and waypoints get their picture on every call, because a reused arrow may
// still point in another mark's direction.
MarkView *RouteMapVC::getRouteAnnotationView(MapView *mapView, const std::shared_ptr<RouteAnnotation> &viewForAnnotation)
{
    if (!mapView || !viewForAnnotation)
        return nullptr;
    QString identifier;
    QString image;
    QString bundleFile;
    switch (viewForAnnotation->type()) {
    case RouteAnnotation::Start:
        identifier = QStringLiteral("start_node");
        image = QStringLiteral("icon_lit_add");
        break;
    case RouteAnnotation::End:
        identifier = QStringLiteral("end_node");
        image = QStringLiteral("icon_org_add");
        break;
    case RouteAnnotation::Step:
        identifier = QStringLiteral("route_node");
        bundleFile = QStringLiteral("images/icon_direction.svg");
        break;
    case RouteAnnotation::WayPoint:
        identifier = QStringLiteral("waypoint_node");
        bundleFile = QStringLiteral("images/icon_nav_waypoint.svg");
        break;
    default:
        return nullptr;
    }

    MarkView *view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
    if (!view) {
        view = new MarkView(viewForAnnotation, identifier);
        if (!image.isEmpty()) {
            view->setImage(imageNamed(image));
            // The pin's point stands on the position.
            view->setCenterOffset(QPointF(0, -(view->height() * 0.5)));
        }
        view->setCanShowCallout(true);
    }
    if (!bundleFile.isEmpty())
        view->setImage(rotatedBundleImage(bundleFile, viewForAnnotation->degree()));
    // Binds a reused view to its new mark; without this it would still belong to the earlier one.
    view->setAnnotation(viewForAnnotation);

    // Runs each time an end view is handed out; repeats leave one bubble, since
    // placeDistanceMark() removes the previous mark.
    if (viewForAnnotation->type() == RouteAnnotation::End)
        Platform::get().clock->singleShot(kDistanceViewDelayMs, this, [this] { addDistanceView(); });
    return view;
}

// The test is for presence, not value: a route of 0 metres still gets a bubble.
DistanceAnnoView *RouteMapVC::distanceAnnoView()
{
    if (!distanceSum)
        return nullptr;
    auto *view = new DistanceAnnoView(annoDistance, QStringLiteral("noreuse"));
    view->lbDistance()->setText(DistanceAnnoView::distanceText(*distanceSum));
    return view;
}

// Checks the bundle's folder but not the file, so a path may come back for a file that is not
// there; bundleImage() then yields a null image.
QString RouteMapVC::getMyBundlePath1(const QString &filename)
{
    if (filename.isEmpty() || !QDir(kBundle).exists())
        return {};
    return kBundle + QLatin1Char('/') + filename;
}

// The base knows no target, so it places nothing.
void RouteMapVC::addDistanceView()
{
}

void RouteMapVC::placeDistanceMark(MapView *mapView, const Coordinate &coordinate)
{
    if (!mapView)
        return;
    if (annoDistance)
        mapView->removeAnnotation(annoDistance);
    // Stored before it is added, so that viewForAnnotation() can recognise the mark when the map
    // asks for its view.
    annoDistance = std::make_shared<PointMark>(coordinate);
    mapView->addAnnotation(annoDistance);
}

} // namespace vantro
