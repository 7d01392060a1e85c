#pragma once

#include <cmath>

namespace vantro {

// A geographic coordinate in degrees.
struct Coordinate {
    double latitude = 0.0;
    double longitude = 0.0;

    // Finite, the latitude within -90..90 and the longitude within -180..180.
    bool isOnEarth() const
    {
        return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90.0
            && std::abs(longitude) <= 180.0;
    }

    friend bool operator==(const Coordinate &, const Coordinate &) = default;
};

} // namespace vantro
