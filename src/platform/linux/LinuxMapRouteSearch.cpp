/*
 * Sends a driving search as one GET through MapServiceHttp and reads the JSON reply into a
 * MapRoute. drivingSearch builds the query and passes a good reply to resultOf, which reads the
 * path's line first and then its instructions in order, since each interval is an index range into
 * that line. The helpers answer nullopt for malformed input, and a single one fails the whole
 * reply, so a half-read route is never given out. The request id ties each drivingSearchResult to
 * its search.
 */
#include "platform/linux/LinuxMapRouteSearch.h"

#include "platform/Geo.h"
#include "platform/linux/MapServiceHttp.h"

#include <QJsonArray>

#include <cmath>
#include <limits>
#include <optional>

namespace vantro {

namespace {

// Far beyond any drive between two cities; what lies beyond is no route.
constexpr qsizetype kMaxPoints = 100000;
constexpr qsizetype kMaxSteps = 2000;
// Counted as QString::size() counts, in UTF-16 units, so an emoji takes two.
constexpr qsizetype kMaxInstructionLength = 500;

// [longitude, latitude(, elevation)] as GeoJSON has it.
std::optional<Coordinate> coordinateOf(const QJsonValue &value)
{
    // A value that is no array reads as an empty one and fails the size test. The isDouble tests
    // keep a string or null from passing as 0.0.
    const QJsonArray pair = value.toArray();
    if (pair.size() < 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
        return std::nullopt;
    // The order is swapped here: [113.6253, 34.7466] becomes latitude 34.7466, longitude 113.6253.
    const Coordinate coordinate{pair.at(1).toDouble(), pair.at(0).toDouble()};
    if (!coordinate.isOnEarth())
        return std::nullopt;
    return coordinate;
}

std::optional<QList<Coordinate>> lineOf(const QJsonObject &path)
{
    const QJsonValue coordinates = path.value(QStringLiteral("points")).toObject().value(QStringLiteral("coordinates"));
    // The limit is tested before any point is converted. An empty array passes and gives an empty
    // line, on which no interval can then fit.
    if (!coordinates.isArray() || coordinates.toArray().size() > kMaxPoints)
        return std::nullopt;
    QList<Coordinate> line;
    for (const QJsonValue &value : coordinates.toArray()) {
        const auto coordinate = coordinateOf(value);
        // A bad point can't just be skipped: the intervals count positions in this list, and all
        // later ones would shift by one.
        if (!coordinate)
            return std::nullopt;
        line.append(*coordinate);
    }
    return line;
}

// Both ends are inclusive indices into the line; first equals last for a step of one point.
struct Interval {
    qsizetype first, last;
};

// The points [from, to] of the line; each step begins at the point where the one
// before it ended, so that no point is taken twice over but at the joins.
std::optional<Interval> intervalOf(const QJsonObject &instruction, qsizetype lineSize,
                                   std::optional<qsizetype> previousLast)
{
    const QJsonArray interval = instruction.value(QStringLiteral("interval")).toArray();
    if (interval.size() != 2 || !interval.at(0).isDouble() || !interval.at(1).isDouble())
        return std::nullopt;
    const double from = interval.at(0).toDouble(), to = interval.at(1).toDouble();
    // Tested while still doubles, because converting an out-of-range double to an integer is
    // undefined. The negated comparisons refuse NaN too. On a line of 5 points [2, 4] passes,
    // while [2, 5], [3, 2] and [1.5, 3] fail.
    if (!(from >= 0) || !(to >= from) || to >= double(lineSize) || from != std::floor(from) || to != std::floor(to))
        return std::nullopt;
    const Interval result{qsizetype(from), qsizetype(to)};
    // After [0, 3] the next interval must start at 3, so [4, 6] is refused. The first instruction
    // has no predecessor and may start anywhere on the line.
    if (previousLast && result.first != *previousLast)
        return std::nullopt;
    return result;
}

std::optional<MapRoute::Step> stepOf(const QJsonObject &instruction, const QList<Coordinate> &line,
                                     const Interval &interval)
{
    const QJsonValue text = instruction.value(QStringLiteral("text"));
    const QJsonValue distance = instruction.value(QStringLiteral("distance"));
    // A missing text is allowed and leaves the instruction empty; a JSON null is not undefined and
    // is refused.
    if ((!text.isUndefined() && !text.isString()) || text.toString().size() > kMaxInstructionLength)
        return std::nullopt;
    // Metres that fit the step's count; none given is none driven.
    const double metres = distance.isUndefined() ? 0.0 : distance.toDouble(-1.0);
    // A distance that is not a number has become -1 and fails here. The upper bound keeps the
    // rounded value within int.
    if (!(metres >= 0) || metres > double(std::numeric_limits<int>::max()))
        return std::nullopt;

    MapRoute::Step step;
    step.entrance = line.at(interval.first);
    step.instruction = text.toString();
    step.distance = int(std::lround(metres));
    // A step of one point has no segment and so no heading.
    if (interval.last > interval.first) {
        // The heading is that of the step's first segment alone, the way the car sets off, not the
        // direction from its start to its end.
        const Coordinate &a = line.at(interval.first), &b = line.at(interval.first + 1);
        step.direction = LinuxMapRouteSearch::directionOf(
            Geo::azimuthDegrees(a.latitude, a.longitude, b.latitude, b.longitude));
    }
    // The + 1 counts the inclusive end: [3, 5] holds three points.
    step.points.reserve(interval.last - interval.first + 1);
    for (qsizetype i = interval.first; i <= interval.last; ++i)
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
    // Ids start at 1, which keeps them apart from the 0 that resultOf leaves.
    const int requestId = ++m_lastRequestId;
    // The points go out in order of travel: start, way points, end.
    QByteArray query = "point=" + MapServiceHttp::pointText(from.location);
    for (const MapRoute::Node &wayPoint : wayPoints)
        query += "&point=" + MapServiceHttp::pointText(wayPoint.location);
    query += "&point=" + MapServiceHttp::pointText(to.location)
             + "&profile=car&instructions=true&points_encoded=false&locale=zh_CN";
    // The nodes are captured by value, since the caller's references may be gone when the reply
    // comes.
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
        // Missing or empty paths mean that no route was found; paths of another type, such as a
        // string, make the reply malformed.
        result.error = paths.isArray() || paths.isUndefined() ? MapSearchNotFound : MapSearchBadReply;
        return result;
    }
    // An entry that is no object reads as an empty one, so lineOf finds no coordinates and the
    // reply is refused below.
    const QJsonObject path = paths.toArray().at(0).toObject();
    const auto line = lineOf(path);
    const QJsonValue instructions = path.value(QStringLiteral("instructions"));
    if (!line || !instructions.isArray()) {
        result.error = MapSearchBadReply;
        return result;
    }
    const QJsonArray list = instructions.toArray();
    // The arrival counts towards this limit, although it is dropped later.
    if (list.size() > kMaxSteps) {
        result.error = MapSearchBadReply;
        return result;
    }
    MapRoute route;
    route.starting = from;
    route.terminal = to;
    route.wayPoints = wayPoints;
    std::optional<qsizetype> previousLast;
    bool lastIsOnePoint = false;
    for (const QJsonValue &value : list) {
        const QJsonObject instruction = value.toObject();
        // A refused instruction passes down as nullopt through both lines, so the one test on step
        // covers a wrong type, a bad interval and bad contents.
        const auto interval = value.isObject() ? intervalOf(instruction, line->size(), previousLast) : std::nullopt;
        const auto step = interval ? stepOf(instruction, *line, *interval) : std::nullopt;
        if (!step) {
            result.error = MapSearchBadReply;
            return result;
        }
        route.steps.append(*step);
        previousLast = interval->last;
        // Overwritten on each round, so only the final instruction decides. [0, 4], [4, 4], [4, 9]
        // keeps three steps; [0, 4], [4, 9], [9, 9] loses the last. With no instructions it stays
        // false, so removeLast never meets an empty list.
        lastIsOnePoint = interval->first == interval->last;
    }
    // The arrival, a last instruction of one point, is the route's end and not a step
    // of its own: its mark would cover the end's.
    if (lastIsOnePoint)
        route.steps.removeLast();
    // A valid line without instructions still gives a route, with no steps.
    result.routes.append(route);
    return result;
}

int LinuxMapRouteSearch::directionOf(double bearingDegrees)
{
    // fmod keeps the sign of its argument, so a negative bearing is lifted by 360 next. -20
    // becomes 340, and 340 / 30 = 11.33 gives 11; 350 / 30 = 11.67 rounds to 12, which the modulo
    // turns into 0, north again.
    const double turns = std::fmod(bearingDegrees, 360.0);
    return int(std::lround((turns < 0 ? turns + 360.0 : turns) / 30.0)) % 12;
}

} // namespace vantro
