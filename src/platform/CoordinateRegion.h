#pragma once

#include "platform/Coordinate.h"

namespace vantro {

// An area given by its centre and its extent in degrees.
struct CoordinateRegion {
    Coordinate center;
    double latitudeSpan = 0.0;
    double longitudeSpan = 0.0;

    friend bool operator==(const CoordinateRegion &, const CoordinateRegion &) = default;
};

} // namespace vantro
