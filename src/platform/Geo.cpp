/*
 * Computes the great-circle distance and the initial bearing between two points given in degrees.
 * Both functions answer 0 when either point is off the earth or not finite, which a caller cannot
 * tell from a real 0.
 */
#include "platform/Geo.h"

#include "platform/Coordinate.h"

#include <cmath>
#include <numbers>

namespace vantro {

namespace {

constexpr double kEarthMeanRadiusKm = 6371.0072;

bool valid(double latitude, double longitude)
{
    return Coordinate{latitude, longitude}.isOnEarth();
}

double radians(double degrees)
{
    return degrees * (std::numbers::pi / 180);
}

} // namespace

// The haversine formula, each step as Qt Positioning takes it, so that every figure
// shown or sent is the same as before.
double Geo::distanceMeters(double latitude1, double longitude1, double latitude2, double longitude2)
{
    if (!valid(latitude1, longitude1) || !valid(latitude2, longitude2))
        return 0;
    const double dlat = radians(latitude2 - latitude1);
    const double dlon = radians(longitude2 - longitude1);
    double haversineDlat = std::sin(dlat / 2.0);
    haversineDlat *= haversineDlat;
    double haversineDlon = std::sin(dlon / 2.0);
    haversineDlon *= haversineDlon;
    // The cosines shrink the longitude's share away from the equator: at 60 degrees both are 0.5,
    // so its squared term counts a quarter.
    const double y = haversineDlat + std::cos(radians(latitude1)) * std::cos(radians(latitude2)) * haversineDlon;
    const double x = 2 * std::asin(std::sqrt(y));
    // One degree along the equator comes to about 111195 metres.
    return x * kEarthMeanRadiusKm * 1000;
}

double Geo::azimuthDegrees(double latitude1, double longitude1, double latitude2, double longitude2)
{
    if (!valid(latitude1, longitude1) || !valid(latitude2, longitude2))
        return 0;
    const double dlon = radians(longitude2 - longitude1);
    const double lat1 = radians(latitude1);
    const double lat2 = radians(latitude2);
    const double y = std::sin(dlon) * std::cos(lat2);
    const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dlon);
    const double azimuth = std::atan2(y, x) * (180 / std::numbers::pi) + 360.0;
    double whole = 0;
    const double fraction = std::modf(azimuth, &whole);
    // Brings the bearing into 0 up to but not including 360. The remainder works on integers, so
    // the fraction is split off and added back: due west is -90, then 270 after the shift, and
    // stays 270.
    return (int(whole + 360) % 360) + fraction;
}

} // namespace vantro
