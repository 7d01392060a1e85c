#pragma once

#include "platform/Coordinate.h"
#include "platform/CoordinateRegion.h"
#include "platform/MapPoint.h"
#include "platform/MapRect.h"
#include "platform/UserLocation.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;

namespace vantro {

class LineOverlay;
class LineOverlayView;
class MapTileLayer;
class MapViewDelegate;
class MarkView;
class PointMark;

// A map on the map client's plane (MapPoint's projection): the base map's tiles
// (MapTileLayer; a plain background without the MapTileURL setting), the lines, the
// marks' views placed at their coordinates and the user's position. A drag pans it
// (also one that starts on a mark); the wheel and a pinch zoom it around the pointer.
// What it shows is a centre and a zoom level as web maps count them: at zoom
// z the world is 256 * 2^z points wide, and z stays within 3..21. Changes of the
// visible area take effect at once; the animated flags are accepted for the callers.
// It stops drawing (keeps its last picture, places no marks) between viewWillDisappear
// and viewWillAppear and while the platform's map client (installed before any map
// view is made) has paused all map views.
// The object name is "mapView"; a screen may give another.
class MapView : public QWidget {
    Q_OBJECT

public:
    static constexpr float minZoomLevel = 3.0f;
    static constexpr float maxZoomLevel = 21.0f;

    explicit MapView(QWidget *parent = nullptr);
    ~MapView() override;

    // The listener, not owned: a screen sets it while it shows and clears it (nullptr)
    // before it goes. Marks and lines added without one get no view.
    MapViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(MapViewDelegate *delegate) { m_delegate = delegate; }

    // Marks, in the order added. Adding asks the delegate once for the mark's view;
    // adding a mark that is there already does nothing. Removing takes its view away
    // (a view with a reuse identifier waits to be dequeued).
    QList<std::shared_ptr<PointMark>> annotations() const;
    void addAnnotation(const std::shared_ptr<PointMark> &annotation);
    void addAnnotations(const QList<std::shared_ptr<PointMark>> &annotations);
    void removeAnnotation(const std::shared_ptr<PointMark> &annotation);
    void removeAnnotations(const QList<std::shared_ptr<PointMark>> &annotations);
    // The view shown for the mark; nullptr when it has none or is not on the map.
    MarkView *viewForAnnotation(const std::shared_ptr<PointMark> &annotation) const;
    // A released view of that identifier, or nullptr; the delegate hands it back from
    // viewForAnnotation after attaching its new mark. Released views wait as hidden
    // children of the map view.
    MarkView *dequeueReusableAnnotationViewWithIdentifier(const QString &identifier);

    // Lines, in the order added (later ones drawn over earlier ones); like the marks.
    QList<std::shared_ptr<LineOverlay>> overlays() const;
    void addOverlay(const std::shared_ptr<LineOverlay> &overlay);
    void removeOverlay(const std::shared_ptr<LineOverlay> &overlay);
    void removeOverlays(const QList<std::shared_ptr<LineOverlay>> &overlays);
    const LineOverlayView *viewForOverlay(const std::shared_ptr<LineOverlay> &overlay) const;

    // The visible area; a centre, rectangle, region or zoom level that is no finite
    // number on the map's plane changes nothing. Showing a rectangle (corners in any order, so a negative width
    // or height is fine) takes the highest zoom level at which it fits inside the view
    // less the padding (points), centred there; a rectangle of no size shows its centre
    // at zoom 21. Before the view has a size it fits as if it were 320 x 480 points.
    MapRect visibleMapRect() const;
    void setVisibleMapRect(const MapRect &rect, bool animated = false);
    void setVisibleMapRect(const MapRect &rect, const QMargins &edgePadding, bool animated);
    float zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(float zoomLevel);              // kept within 3..21; the centre stays
    CoordinateRegion region() const;
    void setRegion(const CoordinateRegion &region, bool animated = false);
    Coordinate centerCoordinate() const { return m_center.coordinate(); }
    void setCenterCoordinate(const Coordinate &coordinate, bool animated = false);

    // The projection between the map and the view's points.
    QPointF pointForMapPoint(const MapPoint &point) const;
    QPointF pointForCoordinate(const Coordinate &coordinate) const;
    MapPoint mapPointForPoint(const QPointF &point) const;

    // The user's position: a dot at the last location handed over, while shown.
    bool showsUserLocation() const { return m_showsUserLocation; }
    void setShowsUserLocation(bool shows);
    void updateLocationData(const UserLocation &userLocation);
    const UserLocation &userLocation() const { return m_userLocation; }

    // The screen tells the view when it is about to show and to go.
    void viewWillAppear();
    void viewWillDisappear();
    bool isDrawing() const { return m_appeared && !m_clientPaused; }

    // The mark view whose callout shows (a tap on a view that can show one shows it,
    // a tap on the map hides it); nullptr when none shows.
    MarkView *calloutAnnotationView() const;

    // Places the view at its mark's position (the mark views call it when they change).
    // A view whose place is no number or farther off than a widget can go is hidden
    // until it can be placed again.
    void placeMarkView(MarkView *view);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Mark {
        std::shared_ptr<PointMark> annotation;
        QPointer<MarkView> view;
    };
    struct Line {
        std::shared_ptr<LineOverlay> overlay;
        std::unique_ptr<LineOverlayView> view;
    };

    double mapUnitsPerPoint() const;
    QSizeF viewportSize() const;
    void setCamera(const MapPoint &center, double zoomLevel, bool animated);
    void cameraChanged(bool animated);
    void refreshTilesSoon();
    void zoomAround(const QPointF &point, double zoomLevel);
    void drawingChanged(bool wasDrawing);
    void renderScene(QPainter &painter) const;
    void placeMarkViews();
    void releaseView(MarkView *view);
    void markViewTapped(MarkView *view);
    void showCallout(MarkView *view);
    void hideCallout();
    void placeCallout();
    QLabel *callout();

    MapViewDelegate *m_delegate = nullptr;
    std::vector<Mark> m_marks;
    std::vector<Line> m_lines;
    QHash<QString, QList<QPointer<MarkView>>> m_reusable;
    MapPoint m_center;
    float m_zoomLevel = 12.0f;
    bool m_showsUserLocation = false;
    UserLocation m_userLocation;
    bool m_appeared = true;
    bool m_clientPaused = false;
    bool m_placementPending = false;
    bool m_regionChangePending = false;
    bool m_regionChangeAnimated = false;
    QPixmap m_lastPicture;                  // shown while not drawing
    QPointer<MarkView> m_calloutFor;
    QLabel *m_callout = nullptr;
    std::unique_ptr<MapTileLayer> m_tiles;
    bool m_tilesRefreshPending = false;
    bool m_dragPressed = false;             // a left press on the map or a mark, not yet a drag
    bool m_dragging = false;
    QPointF m_dragLast;                     // global position
};

} // namespace vantro
