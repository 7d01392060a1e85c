#pragma once

#include "platform/MapRouteSearch.h"

#include <QJsonObject>

namespace vantro {

class LinuxMapClient;
class MapServiceHttp;

// Driving routes in the shape of the GraphHopper routing API:
//     GET <MapServiceURL>route?point=<lat>,<lon>&point=<lat>,<lon>&profile=car&instructions=true
//         &points_encoded=false&locale=zh_CN[&key=<key>]
// with a point for each way point between the two. The first of "paths" becomes
// the route: "points"."coordinates" (longitude first) its line, each of its
// "instructions" a step of the points of its "interval" [from, to], "text" and
// "distance" (metres). Each interval begins where the one before it ended; a last
// one of a single point is the arrival, which is the route's end and no step. A
// reply with a coordinate off the earth, a negative distance, too many points or
// steps or an overlong text is a bad reply.
class LinuxMapRouteSearch : public MapRouteSearch {
    Q_OBJECT

public:
    explicit LinuxMapRouteSearch(LinuxMapClient *client, QObject *parent = nullptr);

    int drivingSearch(const MapRoute::Node &from, const MapRoute::Node &to,
                      const QList<MapRoute::Node> &wayPoints) override;

    // The result that a reply reads as, its route between the nodes searched for;
    // its requestId is left 0. No path is MapSearchNotFound.
    static Result resultOf(const QJsonObject &reply, const MapRoute::Node &from, const MapRoute::Node &to,
                           const QList<MapRoute::Node> &wayPoints);

    // A heading in degrees from north, clockwise, in units of 30 degrees (0-11), nearest.
    static int directionOf(double bearingDegrees);

private:
    MapServiceHttp *m_service;
    int m_lastRequestId = 0;
};

} // namespace vantro
