#pragma once

namespace vantro {

// Distances on the earth's surface, as the platform's location service measures them.
class Geo {
public:
    // Metres between two positions given in degrees; 0 when either position is not
    // a valid latitude/longitude pair.
    static double distanceMeters(double latitude1, double longitude1, double latitude2, double longitude2);
};

} // namespace vantro
