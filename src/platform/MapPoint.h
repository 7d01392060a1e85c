#pragma once

#include "platform/Coordinate.h"

namespace vantro {

// A point on the map client's projected plane (spherical Mercator). The whole
// world is a square of worldSize units; x grows eastward from the antimeridian,
// y grows southward from the northern edge. Route steps and lines are made of these.
struct MapPoint {
    static constexpr double worldSize = 268435456.0;    // 2^28

    double x = 0.0;
    double y = 0.0;

    static MapPoint forCoordinate(const Coordinate &coordinate);
    Coordinate coordinate() const;

    friend bool operator==(const MapPoint &, const MapPoint &) = default;
};

} // namespace vantro
