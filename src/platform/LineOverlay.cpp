/*
 * Keeps a line's points in a list of its own, taken from map points or projected one by one from
 * coordinates, and works out their bounding rectangle.
 */
#include "platform/LineOverlay.h"

#include <algorithm>

namespace vantro {

LineOverlay::LineOverlay(const MapPoint *points, qsizetype count)
{
    // A null array or a count below one gives an empty line.
    if (points && count > 0)
        m_points = QList<MapPoint>(points, points + count);
}

LineOverlay::LineOverlay(QList<MapPoint> points) : m_points(std::move(points)) {}

LineOverlay LineOverlay::fromCoordinates(const Coordinate *coordinates, qsizetype count)
{
    QList<MapPoint> points;
    if (coordinates && count > 0) {
        points.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            points << MapPoint::forCoordinate(coordinates[i]);
    }
    return LineOverlay(std::move(points));
}

LineOverlay::~LineOverlay() = default;

MapRect LineOverlay::boundingMapRect() const
{
    if (m_points.isEmpty())
        return {};
    // Starts from the first point, since starting from zero would stretch the rectangle to the
    // plane's corner. (2,5) and (6,1) give origin (2,1), size 4 x 4.
    double minX = m_points.first().x, maxX = minX;
    double minY = m_points.first().y, maxY = minY;
    for (const MapPoint &p : m_points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {{minX, minY}, maxX - minX, maxY - minY};
}

} // namespace vantro
