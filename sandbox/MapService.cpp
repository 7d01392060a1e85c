#include "sandbox/MapService.h"

#include "sandbox/StandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace sandbox {

namespace {

// Coordinates are in degrees. The texts are UTF-8 bytes, so they must go through QString::fromUtf8
// before they enter the JSON.
struct Place {
    const char *name;
    const char *city;
    double lat;
    double lon;
};

// Around the sample bookings (Zhengzhou to Kaifeng) and in Luoyang.
constexpr Place kPlaces[] = {
    {"郑州东站", "郑州市", 34.7580, 113.7785},
    {"郑州站", "郑州市", 34.7456, 113.6585},
    {"二七广场", "郑州市", 34.7537, 113.6651},
    {"紫荆山公园", "郑州市", 34.7665, 113.6850},
    {"花园路农业路口", "郑州市", 34.7725, 113.6810},
    {"河南博物院", "郑州市", 34.7880, 113.6730},
    {"郑州国际会展中心", "郑州市", 34.7790, 113.7330},
    {"碧沙岗公园", "郑州市", 34.7520, 113.6330},
    {"郑州新郑国际机场", "郑州市", 34.5265, 113.8410},
    {"开封站", "开封市", 34.7792, 114.3380},
    {"清明上河园", "开封市", 34.8105, 114.3392},
    {"龙亭公园", "开封市", 34.8080, 114.3510},
    {"洛阳龙门站", "洛阳市", 34.5935, 112.4590},
    {"洛阳站", "洛阳市", 34.6862, 112.4380},
    {"丽景门", "洛阳市", 34.6820, 112.4710},
    {"龙门石窟", "洛阳市", 34.5560, 112.4720},
    {"白马寺", "洛阳市", 34.7230, 112.5960},
};

// Street names for the three steps of a route, by where the route is.
constexpr const char *kZhengzhouStreets[] = {"金水路", "花园路", "农业路"};
constexpr const char *kLuoyangStreets[] = {"中州路", "王城大道", "开元大道"};

// 40 km/h in metres per second, about 11.11: a step of 1000 m takes 90 s and is reported as 90000
// ms.
constexpr double kCarMetresPerSecond = 40.0 / 3.6;

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The message goes in twice, at the top level and as the only entry of "hints", so a client that
// reads either place finds it.
Reply failure(int status, const QString &message)
{
    return Reply::json(compact({{QStringLiteral("message"), message},
                                {QStringLiteral("hints"), QJsonArray{QJsonObject{{QStringLiteral("message"), message}}}}}),
                       status);
}

struct Point {
    double lat;
    double lon;
};

// Latitude comes first, and spaces around the numbers are accepted: "34.75, 113.66" parses, while
// "34.75" and "1,2,3" give nullopt because they do not split into exactly two parts. The limits of
// 90 and 180 degrees are themselves allowed.
std::optional<Point> pointOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool latOk = false, lonOk = false;
    const Point point{parts[0].trimmed().toDouble(&latOk), parts[1].trimmed().toDouble(&lonOk)};
    if (!latOk || !lonOk || std::abs(point.lat) > 90 || std::abs(point.lon) > 180)
        return std::nullopt;
    return point;
}

// To the metre's tenth and the coordinate's millionth, as the service gives them.
double tenths(double value)
{
    return std::round(value * 10.0) / 10.0;
}

double millionths(double value)
{
    return std::round(value * 1e6) / 1e6;
}

Reply geocode(const RecordedRequest &request)
{
    if (request.field(QStringLiteral("reverse")) != QLatin1String("true"))
        return failure(400, QStringLiteral("Only reverse geocoding is offered here: reverse=true"));
    const auto point = pointOf(request.field(QStringLiteral("point")));
    if (!point)
        return failure(400, QStringLiteral("The point must be given as point=<lat>,<lon>"));

    // The pointers lead into kPlaces, which has static storage, so they stay valid while the
    // vector is sorted.
    std::vector<std::pair<double, const Place *>> near;
    for (const Place &place : kPlaces) {
        const double metres = MapService::distanceMeters(point->lat, point->lon, place.lat, place.lon);
        if (metres <= MapService::placeRadiusMeters)
            near.emplace_back(metres, &place);
    }
    // Only the distances are compared. With a stable sort, places equally far away keep their
    // table order, so the same request gets the same answer each time.
    std::stable_sort(near.begin(), near.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QJsonArray hits;
    // The cut comes after the sort, so the places left out are the farthest. With no place inside
    // the radius, hits stays empty and the answer is still a 200.
    for (std::size_t i = 0; i < near.size() && i < std::size_t(MapService::maxPlaces); ++i) {
        const Place &place = *near[i].second;
        hits.append(QJsonObject{
            {QStringLiteral("point"), QJsonObject{{QStringLiteral("lat"), place.lat}, {QStringLiteral("lng"), place.lon}}},
            {QStringLiteral("name"), QString::fromUtf8(place.name)},
            {QStringLiteral("country"), QStringLiteral("中国")},
            {QStringLiteral("countrycode"), QStringLiteral("CN")},
            {QStringLiteral("state"), QStringLiteral("河南省")},
            {QStringLiteral("city"), QString::fromUtf8(place.city)},
        });
    }
    return Reply::json(compact({{QStringLiteral("hits"), hits}, {QStringLiteral("locale"), QStringLiteral("zh")}}));
}

QString headingWord(double delta, const char *positive, const char *negative)
{
    return QString::fromUtf8(delta >= 0 ? positive : negative);
}

Reply route(const RecordedRequest &request)
{
    std::vector<Point> points;
    // The "point" field occurs twice, so the whole query is walked instead of asking for one field
    // by name. The order in the query decides which point is the start and which the end.
    for (const auto &[name, value] : request.queryFields) {
        if (name != QLatin1String("point"))
            continue;
        const auto point = pointOf(value);
        if (!point)
            return failure(400, QStringLiteral("A point must be given as point=<lat>,<lon>"));
        points.push_back(*point);
    }
    if (points.size() != 2)
        return failure(400, QStringLiteral("Exactly two points are routed here, start and end"));
    const QString profile = request.field(QStringLiteral("profile"));
    // A null profile is let through as if it were "car"; an empty one that is not null is refused
    // like an unknown name.
    if (!profile.isNull() && profile != QLatin1String("car"))
        return failure(400, QStringLiteral("The profile '%1' does not exist").arg(profile));
    if (request.field(QStringLiteral("points_encoded")) != QLatin1String("false"))
        return failure(400, QStringLiteral("Only points_encoded=false is offered here"));

    const Point from = points[0], to = points[1];
    // The turn is made half-way in longitude. From (34.75, 113.66) to (34.78, 114.34) midLon is
    // 114.00, and the corners are (34.75, 113.66), (34.75, 114.00), (34.78, 114.00) and (34.78,
    // 114.34).
    const double midLon = (from.lon + to.lon) / 2;
    const Point corners[] = {from, {from.lat, midLon}, {to.lat, midLon}, to};
    // The start alone decides. In the table the Luoyang places end at 112.596 and the Zhengzhou
    // ones begin at 113.633, so 113.0 separates them; a route from Luoyang to Zhengzhou carries
    // Luoyang street names all the way.
    const bool luoyang = from.lon < 113.0;
    // Indexed by leg below, so each list needs one name for each of the three legs.
    const auto &streets = luoyang ? kLuoyangStreets : kZhengzhouStreets;
    // The first and third legs both run along a parallel and share a heading; the middle one runs
    // along a meridian. A difference of zero counts as east or north.
    const QString headings[] = {headingWord(to.lon - from.lon, "东", "西"), headingWord(to.lat - from.lat, "北", "南"),
                                headingWord(to.lon - from.lon, "东", "西")};

    QJsonArray coordinates;
    QJsonArray instructions;
    double total = 0;
    for (int leg = 0; leg < 3; ++leg) {
        const Point a = corners[leg], b = corners[leg + 1];
        // Indices into coordinates, shared between neighbouring steps. With five points a step the
        // intervals are 0 to 4, 4 to 8 and 8 to 12, thirteen points in all.
        const int first = int(coordinates.size()) - (leg == 0 ? 0 : 1);   // a step begins where the last ended
        // Later legs skip k = 0, because their first corner is already in the list as the last
        // point of the leg before; adding it again would shift the intervals.
        for (int k = leg == 0 ? 0 : 1; k < MapService::pointsPerStep; ++k) {
            // Dividing by one less than the number of points makes t reach both ends: 0, 0.25,
            // 0.5, 0.75 and 1.
            const double t = double(k) / (MapService::pointsPerStep - 1);
            // GeoJSON puts longitude first, the reverse of the request's order. The measuring loop
            // below therefore reads index 1 as the latitude.
            coordinates.append(QJsonArray{millionths(a.lon + (b.lon - a.lon) * t), millionths(a.lat + (b.lat - a.lat) * t)});
        }
        const int last = int(coordinates.size()) - 1;
        double metres = 0;
        // Measured over the rounded coordinates that are sent, so the distance matches the line
        // the client receives.
        for (int i = first; i < last; ++i) {
            const QJsonArray p = coordinates.at(i).toArray(), q = coordinates.at(i + 1).toArray();
            metres += MapService::distanceMeters(p.at(1).toDouble(), p.at(0).toDouble(), q.at(1).toDouble(),
                                                 q.at(0).toDouble());
        }
        // Rounded before it is added, so the route's total is the sum of the step distances as
        // reported.
        metres = tenths(metres);
        total += metres;
        const QString street = QString::fromUtf8(streets[leg]);
        instructions.append(QJsonObject{
            {QStringLiteral("distance"), metres},
            {QStringLiteral("interval"), QJsonArray{first, last}},
            {QStringLiteral("text"), QStringLiteral("沿%1向%2行驶").arg(street, headings[leg])},
            {QStringLiteral("time"), qint64(std::llround(metres / kCarMetresPerSecond * 1000))},
            {QStringLiteral("street_name"), street},
        });
    }
    // The arrival is a step of its own with no length. Its interval names the last point twice, 12
    // and 12 for a full route.
    const int end = int(coordinates.size()) - 1;
    instructions.append(QJsonObject{
        {QStringLiteral("distance"), 0},
        {QStringLiteral("interval"), QJsonArray{end, end}},
        {QStringLiteral("text"), QStringLiteral("到达目的地")},
        {QStringLiteral("time"), 0},
        {QStringLiteral("street_name"), QString()},
    });
    // The time is worked out from the total distance, not added up from the steps, so rounding can
    // set it a millisecond or so apart from their sum. The two end points are enough for the box,
    // since both turns lie on its edges.
    const QJsonObject path{
        {QStringLiteral("distance"), tenths(total)},
        {QStringLiteral("time"), qint64(std::llround(total / kCarMetresPerSecond * 1000))},
        {QStringLiteral("points_encoded"), false},
        {QStringLiteral("bbox"), QJsonArray{std::min(from.lon, to.lon), std::min(from.lat, to.lat),
                                           std::max(from.lon, to.lon), std::max(from.lat, to.lat)}},
        {QStringLiteral("points"), QJsonObject{{QStringLiteral("type"), QStringLiteral("LineString")},
                                               {QStringLiteral("coordinates"), coordinates}}},
        {QStringLiteral("instructions"), instructions},
    };
    return Reply::json(compact({{QStringLiteral("paths"), QJsonArray{path}},
                                {QStringLiteral("info"), QJsonObject{{QStringLiteral("copyrights"),
                                                                      QJsonArray{QStringLiteral("vantro-sandbox")}}}}}));
}

// The method is checked before the key, so a POST without a key gets 405, not 401.
Reply answerWith(const QString &accessKey, const RecordedRequest &request)
{
    if (request.method != QLatin1String("GET"))
        return failure(405, QStringLiteral("Only GET is offered here"));
    // With an empty access key the check is skipped, and a "key" field in the request is ignored.
    if (!accessKey.isEmpty() && request.field(QStringLiteral("key")) != accessKey)
        return failure(401, QStringLiteral("Wrong credentials: a valid key is needed"));
    // Taking only the last part makes the answer independent of the prefix: "/map/route" gives
    // "route". A path that ends in a slash gives an empty name and so a 404.
    const QString name = request.path.section(QLatin1Char('/'), -1);
    if (name == QLatin1String("geocode"))
        return geocode(request);
    if (name == QLatin1String("route"))
        return route(request);
    return failure(404, QStringLiteral("Not found"));
}

} // namespace

MapService::MapService() : m_state(std::make_shared<State>())
{
}

void MapService::mount(StandIn &standIn, const std::string &prefix)
{
    // The handler holds the state, not this object, and asks for the key on each request, so
    // setAccessKey also works after mounting.
    standIn.mount(prefix,
                  [state = m_state](const RecordedRequest &request) { return answerWith(state->key(), request); });
}

std::vector<MapService::NamedPlace> MapService::places()
{
    std::vector<NamedPlace> list;
    for (const Place &place : kPlaces)
        list.push_back({QString::fromUtf8(place.name), place.lat, place.lon});
    return list;
}

void MapService::setAccessKey(const QString &key)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->accessKey = key;
}

Reply MapService::answer(const RecordedRequest &request) const
{
    return answerWith(m_state->key(), request);
}

// The haversine formula on a sphere of mean Earth radius; one degree of latitude comes to about
// 111195 m.
double MapService::distanceMeters(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double earthRadius = 6371008.8;
    constexpr double toRadians = std::numbers::pi / 180.0;
    const double dLat = (lat2 - lat1) * toRadians, dLon = (lon2 - lon1) * toRadians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
                     + std::cos(lat1 * toRadians) * std::cos(lat2 * toRadians) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // For points on opposite sides of the globe, rounding can lift the root slightly above 1,
    // where asin would return NaN; min prevents that.
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

} // namespace sandbox
