#include "platform/LineOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

namespace {

// Squared distance of p from the segment a-b.
double squaredDistance(const MapPoint &p, const MapPoint &a, const MapPoint &b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

// Douglas and Peucker's reduction, with a stack of its own rather than recursion.
QList<MapPoint> simplified(const QList<MapPoint> &points, double tolerance)
{
    const qsizetype n = points.size();
    if (n < 3)
        return points;
    std::vector<bool> keep(size_t(n), false);
    keep.front() = keep.back() = true;
    const double limit = tolerance * tolerance;
    std::vector<double> distance(size_t(n), 0.0);
    std::vector<std::pair<qsizetype, qsizetype>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        double farthest = 0;
        for (qsizetype i = first + 1; i < last; ++i) {
            distance[size_t(i)] = squaredDistance(points[i], points[first], points[last]);
            farthest = std::max(farthest, distance[size_t(i)]);
        }
        // Split at a point at least half as far as the farthest, the one nearest the
        // middle: a zigzag of nearly equal bends then halves at each split instead of
        // losing one bend at a time. Any point beyond the tolerance is a sound split.
        qsizetype at = -1;
        for (qsizetype i = first + 1; farthest > limit && i < last; ++i) {
            if (4 * distance[size_t(i)] >= farthest
                && (at < 0 || std::abs(2 * i - first - last) < std::abs(2 * at - first - last)))
                at = i;
        }
        if (at < 0 || farthest <= limit)
            continue;
        keep[size_t(at)] = true;
        spans.emplace_back(first, at);
        spans.emplace_back(at, last);
    }
    QList<MapPoint> out;
    for (qsizetype i = 0; i < n; ++i) {
        if (keep[size_t(i)])
            out << points[i];
    }
    return out;
}

} // namespace

const QList<MapPoint> &LineOverlay::pointsWithin(double tolerance) const
{
    if (!(tolerance > 0) || !std::isfinite(tolerance) || m_points.size() < 3)
        return m_points;
    const double level = std::exp2(std::floor(std::log2(tolerance)));
    if (level == m_simplifiedFor)
        return m_simplified;
    // A point that is no number leaves the line to its drawer as it stands.
    if (std::any_of(m_points.cbegin(), m_points.cend(),
                    [](const MapPoint &p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }))
        return m_points;
    m_simplified = simplified(m_points, level);
    m_simplifiedFor = level;
    return m_simplified;
}

} // namespace vantro
