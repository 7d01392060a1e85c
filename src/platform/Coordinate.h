#pragma once

namespace vantro {

// A geographic coordinate in degrees.
struct Coordinate {
    double latitude = 0.0;
    double longitude = 0.0;

    friend bool operator==(const Coordinate &, const Coordinate &) = default;
};

} // namespace vantro
