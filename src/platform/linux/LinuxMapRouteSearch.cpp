/*
 * Asks a routing service for a car route and turns its JSON reply into a MapRoute. drivingSearch
 * sends the points and returns a request number. When the reply comes, resultOf reads it, or a
 * failed request becomes an empty result with its error, and the number is put on the result
 * before it is emitted. The line of the route is read before the steps, because each step names
 * its points by index into that line. One malformed point or step rejects the whole reply, so a
 * partly read route is not delivered.
 */
#include "platform/linux/LinuxMapRouteSearch.h"

#include "platform/linux/MapServiceHttp.h"

#include <QGeoCoordinate>
#include <QJsonArray>

#include <cmath>
#include <optional>

namespace vantro {

namespace {

// [longitude, latitude(, elevation)] as GeoJSON has it.
std::optional<Coordinate> coordinateOf(const QJsonValue &value)
{
    const QJsonArray pair = value.toArray();
    if (pair.size() < 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
        return std::nullopt;
    // The order is swapped here, since Coordinate takes the latitude first: [113.6, 34.7] becomes
    // {34.7, 113.6}.
    return Coordinate{pair.at(1).toDouble(), pair.at(0).toDouble()};
}

// A missing or malformed list gives no line, while an empty array gives an empty line, in which no
// step's interval can be valid.
std::optional<QList<Coordinate>> lineOf(const QJsonObject &path)
{
    const QJsonValue coordinates = path.value(QStringLiteral("points")).toObject().value(QStringLiteral("coordinates"));
    if (!coordinates.isArray())
        return std::nullopt;
    QList<Coordinate> line;
    for (const QJsonValue &value : coordinates.toArray()) {
        const auto coordinate = coordinateOf(value);
        if (!coordinate)
            return std::nullopt;
        line.append(*coordinate);
    }
    return line;
}

std::optional<MapRoute::Step> stepOf(const QJsonValue &value, const QList<Coordinate> &line)
{
    const QJsonObject instruction = value.toObject();
    const QJsonArray interval = instruction.value(QStringLiteral("interval")).toArray();
    if (!value.isObject() || interval.size() != 2 || !interval.at(0).isDouble() || !interval.at(1).isDouble())
        return std::nullopt;
    const double from = interval.at(0).toDouble(), to = interval.at(1).toDouble();
    // Checked while still doubles, so that a fraction or a huge number is refused before the
    // conversion to an index. Both ends are inclusive: in a line of 5 points [2, 4] is accepted
    // and [2, 5] is not.
    if (from != std::floor(from) || to != std::floor(to) || from < 0 || to < from || to >= double(line.size()))
        return std::nullopt;
    const qsizetype first = qsizetype(from), last = qsizetype(to);

    MapRoute::Step step;
    step.entrance = line.at(first);
    step.instruction = instruction.value(QStringLiteral("text")).toString();
    // A missing distance reads as 0; 12.5 is rounded to 13.
    step.distance = int(std::lround(instruction.value(QStringLiteral("distance")).toDouble()));
    // A step of one point (the arrival) has no segment and so no heading.
    if (last > first) {
        // The heading is that of the step's first segment only, however the road bends after it.
        const Coordinate &a = line.at(first), &b = line.at(first + 1);
        step.direction = LinuxMapRouteSearch::directionOf(
            QGeoCoordinate(a.latitude, a.longitude).azimuthTo(QGeoCoordinate(b.latitude, b.longitude)));
    }
    // The last point is included, so [2, 4] gives three points, and steps whose intervals meet at
    // an index both contain that point.
    for (qsizetype i = first; i <= last; ++i)
        step.points.append(MapPoint::forCoordinate(line.at(i)));
    return step;
}

} // namespace

LinuxMapRouteSearch::LinuxMapRouteSearch(LinuxMapClient *client, QObject *parent)
    : MapRouteSearch(parent), m_service(new MapServiceHttp(client, this))
{
}

int LinuxMapRouteSearch::drivingSearch(const MapRoute::Node &from, const MapRoute::Node &to,
                                       const QList<MapRoute::Node> &wayPoints)
{
    // The first search gets 1, which keeps it apart from the 0 that resultOf leaves in a result.
    const int requestId = ++m_lastRequestId;
    QByteArray query = "point=" + MapServiceHttp::pointText(from.location);
    // The order of the point parameters is the order of travel, so the way points must stand
    // between the start and the destination.
    for (const MapRoute::Node &wayPoint : wayPoints)
        query += "&point=" + MapServiceHttp::pointText(wayPoint.location);
    query += "&point=" + MapServiceHttp::pointText(to.location)
             + "&profile=car&instructions=true&points_encoded=false&locale=zh_CN";
    // The nodes are captured by value, because the references passed in may be gone when the reply
    // is handled.
    m_service->get(QStringLiteral("route"), query,
                   [this, requestId, from, to, wayPoints](int error, const QJsonObject &reply) {
                       Result result = error == MapSearchNoError ? resultOf(reply, from, to, wayPoints)
                                                                 : Result{0, error, {}};
                       result.requestId = requestId;
                       Q_EMIT drivingSearchResult(result);
                   });
    return requestId;
}

MapRouteSearch::Result LinuxMapRouteSearch::resultOf(const QJsonObject &reply, const MapRoute::Node &from,
                                                     const MapRoute::Node &to, const QList<MapRoute::Node> &wayPoints)
{
    Result result;
    const QJsonValue paths = reply.value(QStringLiteral("paths"));
    if (!paths.isArray() || paths.toArray().isEmpty()) {
        // An absent or empty list means that no route was found. A value of another type, such as
        // a string or null, means that the reply is malformed.
        result.error = paths.isArray() || paths.isUndefined() ? MapSearchNotFound : MapSearchBadReply;
        return result;
    }
    const QJsonObject path = paths.toArray().at(0).toObject();
    const auto line = lineOf(path);
    const QJsonValue instructions = path.value(QStringLiteral("instructions"));
    if (!line || !instructions.isArray()) {
        result.error = MapSearchBadReply;
        return result;
    }
    MapRoute route;
    route.starting = from;
    route.terminal = to;
    route.wayPoints = wayPoints;
    for (const QJsonValue &instruction : instructions.toArray()) {
        const auto step = stepOf(instruction, *line);
        if (!step) {
            result.error = MapSearchBadReply;
            return result;
        }
        route.steps.append(*step);
    }
    result.routes.append(route);
    return result;
}

// Each unit covers the 30 degrees centred on its multiple: 44 gives 1, 45 gives 2. The final
// remainder brings the top of the circle back to north: 350 / 30 rounds to 12, which becomes 0.
// std::fmod keeps the sign, so a negative bearing is first lifted by a full turn: -30 becomes 330
// and gives 11.
int LinuxMapRouteSearch::directionOf(double bearingDegrees)
{
    const double turns = std::fmod(bearingDegrees, 360.0);
    return int(std::lround((turns < 0 ? turns + 360.0 : turns) / 30.0)) % 12;
}

} // namespace vantro
