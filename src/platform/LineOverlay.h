#pragma once

#include "platform/Coordinate.h"
#include "platform/MapPoint.h"
#include "platform/MapRect.h"

#include <QList>

namespace vantro {

// A line on a map view through points of the map plane, in order. It keeps its own
// copy of the points, so the caller may free its array at once. A map view holds
// lines by shared_ptr and tells them apart by identity.
class LineOverlay {
public:
    LineOverlay(const MapPoint *points, qsizetype count);
    explicit LineOverlay(QList<MapPoint> points);
    static LineOverlay fromCoordinates(const Coordinate *coordinates, qsizetype count);

    LineOverlay(const LineOverlay &) = default;
    virtual ~LineOverlay();

    const QList<MapPoint> &points() const { return m_points; }
    qsizetype pointCount() const { return m_points.size(); }

    // The smallest rectangle that holds every point (of no size for one point or none).
    MapRect boundingMapRect() const;

    // The points a drawing needs when it may stray from the line by tolerance (map
    // units): the ends and the bends, no point that lies closer than that to the line
    // through those kept around it. The tolerance is taken down to a power of two, so
    // that one zoom level asks once; the last answer is kept. All the points when the
    // tolerance is no positive number or a point is none.
    const QList<MapPoint> &pointsWithin(double tolerance) const;

private:
    QList<MapPoint> m_points;
    mutable QList<MapPoint> m_simplified;
    mutable double m_simplifiedFor = 0;
};

} // namespace vantro
