/*
 * Shows a map whose state is a centre in map units and a zoom level, both written by setCamera
 * alone. The wheel, pinches, drags and the setters for area, centre and zoom all end there, and
 * cameraChanged then moves the mark views, repaints and queues one tile refresh and one notice to
 * the delegate. Tiles, lines and the user's dot are painted by renderScene, while marks and the
 * callout are child widgets placed over it. While isDrawing() is false, painting falls back to a
 * kept picture and placing marks is put off until drawingChanged sees it resume.
 */
#include "platform/MapView.h"

#include "platform/LineOverlay.h"
#include "platform/LineOverlayView.h"
#include "platform/MapClient.h"
#include "platform/MapTileLayer.h"
#include "platform/MapViewDelegate.h"
#include "platform/MarkView.h"
#include "platform/Platform.h"
#include "platform/PointMark.h"
#include "platform/ui/TapGesture.h"

#include <QGestureEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vantro {

namespace {

const QColor kBackground(0xE8, 0xEE, 0xE3);          // a light grey-green, like a map without detail
const QColor kUserDot(0x2F, 0x80, 0xED);
// Qt's rasteriser places outlines in 64ths of a pixel: a point nearer than that to its
// neighbours' line leaves the picture as it is.
constexpr double kLineTolerancePixels = 1.0 / 64;
constexpr QSizeF kFallbackSize(320, 480);
constexpr double kCalloutGap = 4.0;
const QString kMarkTapName = QStringLiteral("mapViewMarkTap");
// Dynamic property that marks a view hidden by placeMarkView itself, so that it alone is shown
// again later. An unset property reads as false.
constexpr char kUnplaced[] = "vantroUnplaced";
// Farther than any widget can reach; a mark beyond is far off the map in any case.
constexpr double kFarthestPlace = QWIDGETSIZE_MAX;

// Guards the conversion to whole widget coordinates: a value that is not finite or is too large
// must not reach qRound or move().
bool isPlaceable(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y()) && std::abs(point.x()) <= kFarthestPlace
        && std::abs(point.y()) <= kFarthestPlace;
}

// An infinite level ends at a limit: a zoom gesture of value -1 gives log2(0), minus infinity, and
// so level 3.
double clampedZoom(double zoomLevel)
{
    return std::clamp(zoomLevel, double(MapView::minZoomLevel), double(MapView::maxZoomLevel));
}

} // namespace

MapView::MapView(QWidget *parent)
    : QWidget(parent), m_center(MapPoint::forCoordinate({0, 0})), m_tiles(std::make_unique<MapTileLayer>(this))
{
    setObjectName(QStringLiteral("mapView"));
    // Qt no longer erases the background for this widget, so paintEvent has to cover the whole
    // area; both of its branches start by filling it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Qt asks the event filter installed last first, so the tap has to be attached before the view
    // installs its own filter.
    TapGesture::attach(this, [this] { hideCallout(); });
    // Looked at before the tap recogniser, which keeps the tap.
    installEventFilter(this);
    setAttribute(Qt::WA_AcceptTouchEvents);     // for the pinch; a touch it leaves comes as the mouse
    grabGesture(Qt::PinchGesture);

    MapClient &client = *Platform::get().map;
    // The signal reports only later changes, so a view made during a pause has to read the state
    // here to start out not drawing.
    m_clientPaused = client.mapViewsPaused();
    connect(&client, &MapClient::mapViewsPausedChanged, this, [this](bool paused) {
        // isDrawing() is worked out from the flags, so its old value has to be taken before a flag
        // changes. An unpause while the screen is gone gives false both times, and drawingChanged
        // does nothing.
        const bool wasDrawing = isDrawing();
        m_clientPaused = paused;
        drawingChanged(wasDrawing);
    });
}

MapView::~MapView()
{
    m_tiles.reset();    // its requests go while the view is whole
}

// --- marks

QList<std::shared_ptr<PointMark>> MapView::annotations() const
{
    QList<std::shared_ptr<PointMark>> list;
    list.reserve(qsizetype(m_marks.size()));
    for (const Mark &mark : m_marks)
        list << mark.annotation;
    return list;
}

// Lists the mark before asking the delegate, so the delegate already finds it in annotations(),
// and adding it again from there is stopped by the duplicate check. A mark without a view stays
// listed but shows nothing.
void MapView::addAnnotation(const std::shared_ptr<PointMark> &annotation)
{
    if (!annotation || std::any_of(m_marks.begin(), m_marks.end(), [&](const Mark &m) { return m.annotation == annotation; }))
        return;
    m_marks.push_back({annotation, nullptr});
    MarkView *view = m_delegate ? m_delegate->viewForAnnotation(this, annotation) : nullptr;
    // The delegate may have changed the marks while it was asked.
    const auto it = std::find_if(m_marks.begin(), m_marks.end(), [&](const Mark &m) { return m.annotation == annotation; });
    if (!view || it == m_marks.end())
        return;
    it->view = view;
    // placeMarkView ignores a view that is not a child of this map or has no annotation, so both
    // are set before it is called. setParent also hides the widget, which the show() at the end
    // undoes.
    if (view->parentWidget() != this)
        view->setParent(this);
    // Once per view: a dequeued one has its recogniser already.
    if (!view->findChild<TapGesture *>(kMarkTapName, Qt::FindDirectChildrenOnly)) {
        TapGesture *tap = TapGesture::attach(view, [this, v = QPointer<MarkView>(view)] {
            if (v)
                markViewTapped(v);
        });
        tap->setObjectName(kMarkTapName);
        view->installEventFilter(this);     // a drag that starts on a mark moves the map
    }
    view->setAnnotation(annotation);
    view->raise();
    // The new view was just raised above everything, the open callout included, so the callout
    // goes back on top.
    if (m_callout)
        m_callout->raise();
    placeMarkView(view);
    // placeMarkView may just have hidden the view because its place is out of reach; showing it
    // regardless would undo that.
    if (!view->property(kUnplaced).toBool())
        view->show();
}

void MapView::addAnnotations(const QList<std::shared_ptr<PointMark>> &annotations)
{
    for (const auto &annotation : annotations)
        addAnnotation(annotation);
}

void MapView::removeAnnotation(const std::shared_ptr<PointMark> &annotation)
{
    const auto it = std::find_if(m_marks.begin(), m_marks.end(), [&](const Mark &m) { return m.annotation == annotation; });
    if (it == m_marks.end())
        return;
    // Copied out because erasing the entry invalidates the iterator. The pointer is null when the
    // view was destroyed elsewhere, and then there is nothing to release.
    QPointer<MarkView> view = it->view;
    m_marks.erase(it);
    if (view)
        releaseView(view);
}

void MapView::removeAnnotations(const QList<std::shared_ptr<PointMark>> &annotations)
{
    for (const auto &annotation : annotations)
        removeAnnotation(annotation);
}

MarkView *MapView::viewForAnnotation(const std::shared_ptr<PointMark> &annotation) const
{
    for (const Mark &mark : m_marks) {
        if (mark.annotation == annotation)
            return mark.view;
    }
    return nullptr;
}

// Hands out the view released last and takes it off the waiting list. Views destroyed while
// waiting leave null pointers behind, which the loop drops: from a list of A and a null, the null
// goes and A is returned.
MarkView *MapView::dequeueReusableAnnotationViewWithIdentifier(const QString &identifier)
{
    auto it = m_reusable.find(identifier);
    while (it != m_reusable.end() && !it->isEmpty()) {
        QPointer<MarkView> view = it->takeLast();
        if (view)
            return view;
    }
    return nullptr;
}

// Detaches a view from its mark. Without an annotation, placeMarkView ignores it, so camera
// changes cannot bring a waiting view back.
void MapView::releaseView(MarkView *view)
{
    if (m_calloutFor == view)
        hideCallout();
    view->hide();
    // The flag belongs to the old mark's position and must not pass to the next mark that reuses
    // the view.
    view->setProperty(kUnplaced, QVariant());
    view->setAnnotation(nullptr);
    if (view->reuseIdentifier().isEmpty())
        view->deleteLater();    // it may be in the middle of its own event
    else
        m_reusable[view->reuseIdentifier()] << view;
}

// --- lines

QList<std::shared_ptr<LineOverlay>> MapView::overlays() const
{
    QList<std::shared_ptr<LineOverlay>> list;
    list.reserve(qsizetype(m_lines.size()));
    for (const Line &line : m_lines)
        list << line.overlay;
    return list;
}

// Unlike a mark, a line is listed only after the delegate has answered, so overlays() does not yet
// contain it during that call. The map owns the returned view; without one the line is kept but
// not drawn.
void MapView::addOverlay(const std::shared_ptr<LineOverlay> &overlay)
{
    if (!overlay || std::any_of(m_lines.begin(), m_lines.end(), [&](const Line &l) { return l.overlay == overlay; }))
        return;
    std::unique_ptr<LineOverlayView> view = m_delegate ? m_delegate->viewForOverlay(this, overlay) : nullptr;
    m_lines.push_back({overlay, std::move(view)});
    update();
}

void MapView::removeOverlay(const std::shared_ptr<LineOverlay> &overlay)
{
    const auto it = std::find_if(m_lines.begin(), m_lines.end(), [&](const Line &l) { return l.overlay == overlay; });
    if (it == m_lines.end())
        return;
    m_lines.erase(it);
    update();
}

void MapView::removeOverlays(const QList<std::shared_ptr<LineOverlay>> &overlays)
{
    for (const auto &overlay : overlays)
        removeOverlay(overlay);
}

// The pointer belongs to the line's entry and ends with it when the overlay is removed.
const LineOverlayView *MapView::viewForOverlay(const std::shared_ptr<LineOverlay> &overlay) const
{
    for (const Line &line : m_lines) {
        if (line.overlay == overlay)
            return line.view.get();
    }
    return nullptr;
}

// --- the visible area

double MapView::mapUnitsPerPoint() const
{
    // MapPoint's world is 2^28 units, a web map's 256 * 2^z points.
    return std::exp2(20.0 - m_zoomLevel);
}

QSizeF MapView::viewportSize() const
{
    // One missing dimension replaces both: a view of 500 x 0 counts as 320 x 480, not 500 x 480.
    return width() > 0 && height() > 0 ? QSizeF(size()) : kFallbackSize;
}

// At zoom 12 a point covers 2^8 = 256 units, so a view of 320 x 480 points shows 81920 x 122880
// units around the centre. The result is not cut at the edge of the world.
MapRect MapView::visibleMapRect() const
{
    const QSizeF size = viewportSize();
    const double units = mapUnitsPerPoint();
    const double w = size.width() * units;
    const double h = size.height() * units;
    return {{m_center.x - w / 2, m_center.y - h / 2}, w, h};
}

void MapView::setVisibleMapRect(const MapRect &rect, bool animated)
{
    setVisibleMapRect(rect, QMargins(), animated);
}

void MapView::setVisibleMapRect(const MapRect &rect, const QMargins &edgePadding, bool animated)
{
    const QSizeF size = viewportSize();
    // Padding larger than the view would leave nothing or less to divide by, so at least one point
    // remains.
    const double availableWidth = std::max(1.0, size.width() - edgePadding.left() - edgePadding.right());
    const double availableHeight = std::max(1.0, size.height() - edgePadding.top() - edgePadding.bottom());
    // Units per point that each side needs; the larger one wins so that both sides fit.
    const double needed = std::max(std::abs(rect.width) / availableWidth, std::abs(rect.height) / availableHeight);
    // Solves mapUnitsPerPoint for the zoom. A rectangle of 327680 x 122880 units in 320 x 480
    // points needs max(1024, 256) = 1024 units per point, and 20 - log2(1024) gives level 10. A
    // size of zero has no logarithm and takes the highest level.
    const double zoomLevel = needed > 0 ? clampedZoom(20.0 - std::log2(needed)) : double(maxZoomLevel);
    // The rectangle's centre goes to the centre of the padded area.
    const double units = std::exp2(20.0 - double(float(zoomLevel)));
    const MapPoint rectCenter{rect.origin.x + rect.width / 2, rect.origin.y + rect.height / 2};
    // With 100 points of padding on the left only, the camera goes 50 points' worth of units to
    // the left, which shows the rectangle's centre 50 points right of the middle.
    const MapPoint center{rectCenter.x + (edgePadding.right() - edgePadding.left()) / 2.0 * units,
                          rectCenter.y + (edgePadding.bottom() - edgePadding.top()) / 2.0 * units};
    setCamera(center, zoomLevel, animated);
}

void MapView::setZoomLevel(float zoomLevel)
{
    setCamera(m_center, zoomLevel, false);
}

CoordinateRegion MapView::region() const
{
    const MapRect rect = visibleMapRect();
    const Coordinate northWest = rect.origin.coordinate();
    const Coordinate southEast = MapPoint{rect.origin.x + rect.width, rect.origin.y + rect.height}.coordinate();
    // Map y grows southwards, so the origin is the north-west corner and the latitude span is
    // north minus south.
    return {centerCoordinate(), northWest.latitude - southEast.latitude, southEast.longitude - northWest.longitude};
}

void MapView::setRegion(const CoordinateRegion &region, bool animated)
{
    const Coordinate &c = region.center;
    const MapPoint northWest =
        MapPoint::forCoordinate({c.latitude + region.latitudeSpan / 2, c.longitude - region.longitudeSpan / 2});
    const MapPoint southEast =
        MapPoint::forCoordinate({c.latitude - region.latitudeSpan / 2, c.longitude + region.longitudeSpan / 2});
    const MapRect rect{northWest, southEast.x - northWest.x, southEast.y - northWest.y};
    // Centred on the region's centre, which Mercator puts off the middle of the rectangle.
    setVisibleMapRect(rect, animated);
    // m_zoomLevel is the level the call above has just chosen. Both camera changes share one
    // queued notice, so the delegate does not hear of the step between.
    setCamera(MapPoint::forCoordinate(c), m_zoomLevel, animated);
}

void MapView::setCenterCoordinate(const Coordinate &coordinate, bool animated)
{
    setCamera(MapPoint::forCoordinate(coordinate), m_zoomLevel, animated);
}

void MapView::setCamera(const MapPoint &center, double zoomLevel, bool animated)
{
    // A coordinate off the projection (no number, or one beyond any range) moves nothing.
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(zoomLevel))
        return;
    // Clamped and narrowed before comparing, so that asking for level 25 at level 21, or for a
    // double that rounds to the stored float, counts as no change.
    const float zoom = float(clampedZoom(zoomLevel));
    if (center == m_center && zoom == m_zoomLevel)
        return;
    m_center = center;
    m_zoomLevel = zoom;
    cameraChanged(animated);
}

// Marks and repaint follow at once, but the delegate is told from the event loop, once for a burst
// of changes. The notice counts as animated if one change of the burst was.
void MapView::cameraChanged(bool animated)
{
    placeMarkViews();
    update();
    refreshTilesSoon();
    m_regionChangeAnimated = m_regionChangeAnimated || animated;
    if (m_regionChangePending)
        return;
    m_regionChangePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the delegate is called, so that a camera change made inside its
            // callback queues a notice of its own.
            m_regionChangePending = false;
            const bool wasAnimated = std::exchange(m_regionChangeAnimated, false);
            if (m_delegate)
                m_delegate->regionDidChangeAnimated(this, wasAnimated);
        },
        Qt::QueuedConnection);
}

void MapView::refreshTilesSoon()
{
    // Once for the changes made together (a region, then its centre).
    if (std::exchange(m_tilesRefreshPending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_tilesRefreshPending = false;
            m_tiles->refresh();
        },
        Qt::QueuedConnection);
}

// --- moving the map by hand

void MapView::zoomAround(const QPointF &point, double zoomLevel)
{
    // The map point under the pointer stays under it.
    const MapPoint under = mapPointForPoint(point);
    // Clamped before the units are taken; otherwise a wheel turn at level 21 would shift the
    // centre although the zoom stays.
    const double zoom = clampedZoom(zoomLevel);
    // setCamera keeps the zoom as a float, so the scale is taken from the same rounded value;
    // otherwise the point would drift from the pointer.
    const double units = std::exp2(20.0 - double(float(zoom)));
    const QSizeF size = viewportSize();
    // Solves mapPointForPoint for the centre. With the pointer 100 points right of the middle,
    // going from level 12 to 13 moves the centre 100 * (256 - 128) = 12800 units to the right.
    setCamera({under.x - (point.x() - size.width() / 2) * units, under.y - (point.y() - size.height() / 2) * units}, zoom,
              false);
}

void MapView::wheelEvent(QWheelEvent *event)
{
    // One notch of a wheel (120) is one zoom level.
    const double steps = event->angleDelta().y() / 120.0;
    // A purely sideways scroll does not zoom and is left to the parent widget.
    if (steps == 0) {
        event->ignore();
        return;
    }
    zoomAround(event->position(), double(m_zoomLevel) + steps);
    event->accept();
}

bool MapView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The value is the change of scale since the last event.
            zoomAround(mapFromGlobal(gesture->globalPosition()), double(m_zoomLevel) + std::log2(1.0 + gesture->value()));
            return true;
        }
    } else if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
            // A pinch also reports turns and moves, which do not zoom. A factor of 2 since the
            // last report adds log2(2) = 1 level; zero or less has no logarithm.
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged && pinch->scaleFactor() > 0)
                zoomAround(mapFromGlobal(pinch->centerPoint()), double(m_zoomLevel) + std::log2(pinch->scaleFactor()));
            gestures->accept(pinch);
            return true;
        }
    }
    return QWidget::event(event);
}

// Watches the map and its mark views with one shared drag state. Presses and releases are passed
// on so that the tap recogniser still sees them; only a move that pans is consumed.
bool MapView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this && !qobject_cast<MarkView *>(watched))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragPressed = true;
            m_dragging = false;
            // Global, because a mark's view moves with the map during the drag and its local
            // positions would shift along.
            m_dragLast = mouse->globalPosition();
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The button is checked besides the flag, so a release that never came through here does
        // not leave the map stuck to the pointer.
        if (!m_dragPressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF delta = mouse->globalPosition() - m_dragLast;
        // Within the tap's slop it may still be a tap; past it the whole way moves the map.
        if (!m_dragging && delta.manhattanLength() <= TapGesture::kSlop)
            return false;
        m_dragging = true;
        m_dragLast = mouse->globalPosition();
        const double units = mapUnitsPerPoint();
        // The centre moves against the pointer so that the map follows it: 10 points to the right
        // at zoom 12 take the centre 2560 units to the left.
        setCamera({m_center.x - delta.x() * units, m_center.y - delta.y() * units}, m_zoomLevel, false);
        return true;    // once, not again from the mark's map; the tap is over by its distance
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_dragPressed = m_dragging = false;
        return false;
    default:
        return false;
    }
}

// --- the projection

QPointF MapView::pointForMapPoint(const MapPoint &point) const
{
    const QSizeF size = viewportSize();
    const double units = mapUnitsPerPoint();
    return {(point.x - m_center.x) / units + size.width() / 2, (point.y - m_center.y) / units + size.height() / 2};
}

QPointF MapView::pointForCoordinate(const Coordinate &coordinate) const
{
    return pointForMapPoint(MapPoint::forCoordinate(coordinate));
}

// The exact inverse of pointForMapPoint; the two have to change together, or zooming no longer
// holds the point under the pointer.
MapPoint MapView::mapPointForPoint(const QPointF &point) const
{
    const QSizeF size = viewportSize();
    const double units = mapUnitsPerPoint();
    return {m_center.x + (point.x() - size.width() / 2) * units, m_center.y + (point.y() - size.height() / 2) * units};
}

// --- the user's position

void MapView::setShowsUserLocation(bool shows)
{
    if (shows == m_showsUserLocation)
        return;
    m_showsUserLocation = shows;
    update();
}

void MapView::updateLocationData(const UserLocation &userLocation)
{
    // Kept even while the dot is off, so that turning it on shows the last position at once.
    m_userLocation = userLocation;
    if (m_showsUserLocation)
        update();
}

// --- drawing

void MapView::viewWillAppear()
{
    const bool wasDrawing = isDrawing();
    m_appeared = true;
    drawingChanged(wasDrawing);
}

void MapView::viewWillDisappear()
{
    const bool wasDrawing = isDrawing();
    m_appeared = false;
    drawingChanged(wasDrawing);
}

void MapView::drawingChanged(bool wasDrawing)
{
    // Appearing while the client is paused, for example, changes nothing that shows.
    if (wasDrawing == isDrawing())
        return;
    refreshTilesSoon();
    if (!isDrawing()) {
        m_tiles->stop();
        // Keep what shows now; it stays until drawing resumes.
        m_lastPicture = QPixmap(size() * devicePixelRatioF());
        // The pixmap is sized in device pixels, 640 x 960 for a 320 x 480 view at ratio 2. The
        // ratio has to be set before painting starts so that renderScene can keep using widget
        // coordinates.
        m_lastPicture.setDevicePixelRatio(devicePixelRatioF());
        QPainter painter(&m_lastPicture);
        renderScene(painter);
        return;
    }
    m_lastPicture = QPixmap();
    // Camera and mark changes made during the pause left only this flag, so the views catch up
    // before the next paint.
    if (m_placementPending)
        placeMarkViews();
    update();
}

void MapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!isDrawing()) {
        // The view may have grown since the picture was taken, and the rest still has to be
        // covered.
        painter.fillRect(rect(), kBackground);
        painter.drawPixmap(0, 0, m_lastPicture);
        return;
    }
    renderScene(painter);
}

// Paints from back to front, for the screen and for the kept picture alike. It does not look at
// isDrawing(), which is already false when the picture is taken.
void MapView::renderScene(QPainter &painter) const
{
    painter.fillRect(QRectF(QPointF(), size()), kBackground);
    m_tiles->paint(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Line &line : m_lines) {
        if (!line.view || line.overlay->pointCount() == 0)
            continue;
        // Only the points that move the line at this zoom level.
        const QList<MapPoint> &points =
            line.overlay->pointsWithin(kLineTolerancePixels * mapUnitsPerPoint() / painter.device()->devicePixelRatioF());
        // The tolerance is in map units: at zoom 12 and pixel ratio 2 it is 256 / 64 / 2 = 2
        // units.
        QPolygonF polygon;
        polygon.reserve(points.size());
        for (const MapPoint &point : points)
            polygon << pointForMapPoint(point);
        // A point that is no number has no place on the map, nor has its line.
        if (std::any_of(polygon.cbegin(), polygon.cend(),
                        [](const QPointF &p) { return !std::isfinite(p.x()) || !std::isfinite(p.y()); }))
            continue;
        QPen pen(line.view->strokeColor(), line.view->lineWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A polyline of one point draws nothing; a point drawn with the round pen gives a dot as
        // wide as the line.
        if (polygon.size() == 1)
            painter.drawPoint(polygon.first());
        else
            painter.drawPolyline(polygon);
    }
    const bool showsUser = m_showsUserLocation && m_userLocation.location;
    const QPointF at = showsUser ? pointForCoordinate(m_userLocation.location->coordinate) : QPointF();
    if (showsUser && isPlaceable(at)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kUserDot.red(), kUserDot.green(), kUserDot.blue(), 48));
        painter.drawEllipse(at, 16, 16);
        painter.setBrush(Qt::white);
        painter.drawEllipse(at, 8, 8);
        painter.setBrush(kUserDot);
        painter.drawEllipse(at, 6, 6);
    }
}

void MapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The centre stays in the middle, so a new size shifts the marks. The camera itself is
    // unchanged, and the delegate gets no notice.
    placeMarkViews();
    refreshTilesSoon();
}

// --- placing the marks

void MapView::placeMarkViews()
{
    // The marks stay where they match the kept picture. A flag is enough, because positions are
    // worked out afresh from the camera.
    if (!isDrawing()) {
        m_placementPending = true;
        return;
    }
    m_placementPending = false;
    for (const Mark &mark : m_marks) {
        if (mark.view)
            placeMarkView(mark.view);
    }
    placeCallout();
}

void MapView::placeMarkView(MarkView *view)
{
    if (!view || view->parentWidget() != this || !view->annotation())
        return;
    if (!isDrawing()) {
        m_placementPending = true;
        return;
    }
    const QPointF at = pointForCoordinate(view->annotation()->coordinate());
    // A 30 x 40 view with offset (0, -20) for a mark at (100, 100) gets its corner at (85, 60), so
    // the middle of its bottom edge sits on the coordinate.
    QPointF topLeft = at + view->centerOffset() - QPointF(view->width() / 2.0, view->height() / 2.0);
    const QSizeF size = viewportSize();
    // Held inside only while the coordinate itself is in view; after that the view scrolls off
    // with it. The inner max keeps the range valid for a view larger than the map.
    if (view->staysInsideMap() && QRectF(QPointF(), size).contains(at)) {
        topLeft.setX(std::clamp(topLeft.x(), 0.0, std::max(0.0, size.width() - view->width())));
        topLeft.setY(std::clamp(topLeft.y(), 0.0, std::max(0.0, size.height() - view->height())));
    }
    // Hidden rather than moved where no widget can go; shown again once it can be placed.
    if (!isPlaceable(topLeft)) {
        view->setProperty(kUnplaced, true);
        view->hide();
        if (view == m_calloutFor)
            hideCallout();
        return;
    }
    // Only a view hidden for its place is shown again; one hidden for another reason stays hidden.
    if (view->property(kUnplaced).toBool()) {
        view->setProperty(kUnplaced, QVariant());
        view->show();
    }
    view->move(qRound(topLeft.x()), qRound(topLeft.y()));
    if (view == m_calloutFor)
        placeCallout();
}

// --- the callout

MarkView *MapView::calloutAnnotationView() const
{
    return m_calloutFor;
}

// A mark without a title or callout still closes the one that is open for another mark.
void MapView::markViewTapped(MarkView *view)
{
    if (view->canShowCallout() && view->annotation() && !view->annotation()->title().isEmpty())
        showCallout(view);
    else
        hideCallout();
}

// Makes the one label on first use and shares it between marks. Its tap handler reads m_calloutFor
// when tapped, so it reports the mark shown at that moment.
QLabel *MapView::callout()
{
    if (!m_callout) {
        m_callout = new QLabel(this);
        m_callout->setObjectName(QStringLiteral("callout"));
        m_callout->setStyleSheet(QStringLiteral(
            "QLabel { background: white; color: #333333; border: 1px solid #c8cdc4; border-radius: 6px;"
            " padding: 6px 10px; font-size: 14px; }"));
        m_callout->hide();
        TapGesture::attach(m_callout, [this] {
            if (m_calloutFor && m_delegate)
                m_delegate->annotationViewForBubble(this, m_calloutFor);
        });
    }
    return m_callout;
}

void MapView::showCallout(MarkView *view)
{
    m_calloutFor = view;
    callout()->setText(view->annotation()->title());
    // placeCallout works from the label's width and height, so the label has to fit the new title
    // first.
    m_callout->adjustSize();
    m_callout->raise();
    m_callout->show();
    placeCallout();
}

void MapView::hideCallout()
{
    m_calloutFor = nullptr;
    if (m_callout)
        m_callout->hide();
}

void MapView::placeCallout()
{
    if (!m_callout || !m_calloutFor)
        return;
    const QRect mark = m_calloutFor->geometry();
    // Centred above the mark: for a mark at (85, 60) of 30 x 40 and a callout of 80 x 30, the
    // corner is (99 - 40, 60 - 30 - 4) = (59, 26).
    m_callout->move(mark.center().x() - m_callout->width() / 2,
                    mark.top() - m_callout->height() - qRound(kCalloutGap));
}

} // namespace vantro
