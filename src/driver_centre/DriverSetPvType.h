#pragma once

namespace vantro {

// The option lists that the shared picker helper shows; any other value has no rows.
enum DriverSetPvType : unsigned {
    DriverSetPvTypeSeats = 0,
    DriverSetPvTypeOrderType = 1,
    DriverSetPvTypeRange = 2,
    DriverSetPvTypeLine = 3,          // departure and destination city
    DriverSetPvTypeCity = 4,
    DriverSetPvTypePlatePrefix = 5,   // province and letter
};

} // namespace vantro
