#pragma once

#include "platform/Coordinate.h"
#include "platform/MapPoint.h"

#include <QList>
#include <QString>

namespace vantro {

// One driving route of a route search's result.
struct MapRoute {
    struct Node {
        QString name;
        Coordinate location;
    };

    struct Step {
        Coordinate entrance;        // where the step begins
        QString instruction;        // what the driver does there
        int direction = 0;          // heading in units of 30 degrees
        QList<MapPoint> points;     // the step's line, in order
        int distance = 0;           // metres
    };

    Node starting;
    Node terminal;
    QList<Step> steps;              // in driving order
    QList<Node> wayPoints;          // empty when the route has none
};

} // namespace vantro
