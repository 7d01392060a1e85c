#pragma once

#include "platform/MapGeocoder.h"

#include <QJsonObject>

namespace vantro {

class LinuxMapClient;
class MapServiceHttp;

// Reverse geocoding in the shape of the GraphHopper geocoding API:
//     GET <MapServiceURL>geocode?reverse=true&point=<lat>,<lon>&locale=zh[&key=<key>]
// whose "hits" (nearest first) become the points of interest: "name" and
// "point" {"lat","lng"}. A hit whose point is off the earth or whose name is
// overlong makes a bad reply.
class LinuxMapGeocoder : public MapGeocoder {
    Q_OBJECT

public:
    explicit LinuxMapGeocoder(LinuxMapClient *client, QObject *parent = nullptr);

    int reverseGeocode(const Coordinate &coordinate) override;

    // The result that a reply reads as; its requestId is left 0.
    static ReverseResult resultOf(const QJsonObject &reply);

private:
    MapServiceHttp *m_service;
    int m_lastRequestId = 0;
};

} // namespace vantro
