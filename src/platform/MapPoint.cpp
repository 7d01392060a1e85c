/*
 * Converts between degrees and the square Mercator plane, in both directions.
 */
#include "platform/MapPoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantro {

namespace {
// Mercator runs to infinity at the poles; the usual web-map cut-off keeps the plane square.
constexpr double maxLatitude = 85.05112878;
}

MapPoint MapPoint::forCoordinate(const Coordinate &coordinate)
{
    // At 90 degrees the sine is 1 and the division below would be by zero.
    const double latitude = std::clamp(coordinate.latitude, -maxLatitude, maxLatitude);
    const double sinLat = std::sin(latitude * std::numbers::pi / 180.0);
    const double x = (coordinate.longitude + 180.0) / 360.0;
    // Latitude 0 gives y = 0.5, half of worldSize: 134217728.
    const double y = 0.5 - std::log((1.0 + sinLat) / (1.0 - sinLat)) / (4.0 * std::numbers::pi);
    return {x * worldSize, y * worldSize};
}

Coordinate MapPoint::coordinate() const
{
    const double longitude = x / worldSize * 360.0 - 180.0;
    // Undoes the projection: y = 0 gives n = pi, about 85.05 degrees north.
    const double n = std::numbers::pi * (1.0 - 2.0 * y / worldSize);
    const double latitude = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    return {latitude, longitude};
}

} // namespace vantro
