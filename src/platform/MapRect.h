#pragma once

#include "platform/MapPoint.h"

namespace vantro {

// A rectangle on the map plane; what a map view is told to show. The view shows
// the area that the corners span, so a negative width or height is accepted.
struct MapRect {
    MapPoint origin;
    double width = 0.0;
    double height = 0.0;

    friend bool operator==(const MapRect &, const MapRect &) = default;
};

} // namespace vantro
