#pragma once

namespace vantro {

// Distances and headings on the earth's surface, as the platform's location service
// measures them: a sphere of the earth's mean radius, to the last bit the figures of Qt
// Positioning's QGeoCoordinate (distanceTo, azimuthTo), without loading it.
class Geo {
public:
    // Metres between two positions given in degrees; 0 when either position is not
    // a valid latitude/longitude pair.
    static double distanceMeters(double latitude1, double longitude1, double latitude2, double longitude2);
    // The initial heading from the first position to the second, in degrees clockwise
    // from north, in [0, 360); 0 when either position is not valid.
    static double azimuthDegrees(double latitude1, double longitude1, double latitude2, double longitude2);
};

} // namespace vantro
