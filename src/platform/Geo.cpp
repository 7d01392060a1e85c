/*
 * Measures great-circle distance with Qt's QGeoCoordinate, which takes the earth as a sphere.
 */
#include "platform/Geo.h"

#include <QGeoCoordinate>

namespace vantro {

double Geo::distanceMeters(double latitude1, double longitude1, double latitude2, double longitude2)
{
    return QGeoCoordinate(latitude1, longitude1).distanceTo(QGeoCoordinate(latitude2, longitude2));
}

} // namespace vantro
