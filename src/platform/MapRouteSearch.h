#pragma once

#include "platform/MapRoute.h"

#include <QList>
#include <QObject>

namespace vantro {

// Driving-route search through the map service: every accepted request gets
// exactly one result report.
class MapRouteSearch : public QObject {
    Q_OBJECT

public:
    struct Result {
        int error = 0;              // 0 = success
        QList<MapRoute> routes;     // at least one on success, best first
    };

    using QObject::QObject;

    // Answers whether the request went out; a request that did not gets no report.
    virtual bool drivingSearch(const MapRoute::Node &from, const MapRoute::Node &to,
                               const QList<MapRoute::Node> &wayPoints) = 0;

Q_SIGNALS:
    void drivingSearchResult(const vantro::MapRouteSearch::Result &result);
};

} // namespace vantro
