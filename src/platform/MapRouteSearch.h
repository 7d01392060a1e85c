#pragma once

#include "platform/MapRoute.h"
#include "platform/MapSearchError.h"

#include <QList>
#include <QObject>

namespace vantro {

// Driving-route search through the map service: every accepted request gets
// exactly one result report, never from inside the request, carrying the
// request's id so that several searches can be in flight at once.
class MapRouteSearch : public QObject {
    Q_OBJECT

public:
    struct Result {
        int requestId = 0;          // as drivingSearch() answered it
        int error = MapSearchNoError;   // 0 = success (MapSearchError)
        QList<MapRoute> routes;     // at least one on success, best first
    };

    using QObject::QObject;

    // Answers the search's id (positive, new for each search of this object), or 0
    // when the search did not go out; such a search gets no report.
    virtual int drivingSearch(const MapRoute::Node &from, const MapRoute::Node &to,
                              const QList<MapRoute::Node> &wayPoints) = 0;

Q_SIGNALS:
    void drivingSearchResult(const vantro::MapRouteSearch::Result &result);
};

} // namespace vantro
