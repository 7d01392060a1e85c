#pragma once

#include "platform/Coordinate.h"

#include <optional>

namespace vantro {

// The map client's record of the device user's position, as each position or
// heading report of its location service carries it. The location may be absent
// (no fix yet, or none to be had): every reader checks it.
struct UserLocation {
    struct Location {
        Coordinate coordinate;

        friend bool operator==(const Location &, const Location &) = default;
    };

    std::optional<Location> location;
    std::optional<double> heading;      // degrees clockwise from north, when known

    friend bool operator==(const UserLocation &, const UserLocation &) = default;
};

} // namespace vantro
