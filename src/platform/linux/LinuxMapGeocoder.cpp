/*
 * Turns a coordinate into named places by asking the map service over HTTP. reverseGeocode() sends
 * the query and returns a request id at once; the reply is read by resultOf() and emitted with
 * that same id. A reply is taken whole or not at all: one malformed hit makes it a bad reply.
 */
#include "platform/linux/LinuxMapGeocoder.h"

#include "platform/linux/MapServiceHttp.h"

#include <QJsonArray>

#include <optional>

namespace vantro {

namespace {

// Far beyond any place's name.
constexpr qsizetype kMaxNameLength = 500;

std::optional<MapGeocoder::PointOfInterest> pointOfInterestOf(const QJsonValue &hit)
{
    const QJsonObject object = hit.toObject();
    const QJsonValue name = object.value(QStringLiteral("name"));
    // A missing name is accepted and becomes empty, but a JSON null is not "undefined" and is
    // rejected; 500 UTF-16 units pass, 501 do not.
    if (!hit.isObject() || (!name.isUndefined() && !name.isString()) || name.toString().size() > kMaxNameLength)
        return std::nullopt;
    // Only the name is needed: a hit without a point keeps the plane's origin.
    const QJsonValue point = object.value(QStringLiteral("point"));
    const QJsonValue lat = point.toObject().value(QStringLiteral("lat"));
    const QJsonValue lng = point.toObject().value(QStringLiteral("lng"));
    const Coordinate at{lat.toDouble(), lng.toDouble()};
    if (!point.isUndefined() && (!lat.isDouble() || !lng.isDouble() || !at.isOnEarth()))
        return std::nullopt;
    return MapGeocoder::PointOfInterest{name.toString(), at};
}

} // namespace

LinuxMapGeocoder::LinuxMapGeocoder(LinuxMapClient *client, QObject *parent)
    : MapGeocoder(parent), m_service(new MapServiceHttp(client, this))
{
}

int LinuxMapGeocoder::reverseGeocode(const Coordinate &coordinate)
{
    // Captured by value, so that overlapping requests each report their own id; the first is 1.
    const int requestId = ++m_lastRequestId;
    const QByteArray query = "reverse=true&point=" + MapServiceHttp::pointText(coordinate) + "&locale=zh";
    m_service->get(QStringLiteral("geocode"), query, [this, requestId](int error, const QJsonObject &reply) {
        ReverseResult result = error == MapSearchNoError ? resultOf(reply) : ReverseResult{0, error, {}};
        result.requestId = requestId;
        Q_EMIT reverseGeocodeResult(result);
    });
    return requestId;
}

MapGeocoder::ReverseResult LinuxMapGeocoder::resultOf(const QJsonObject &reply)
{
    ReverseResult result;
    const QJsonValue hits = reply.value(QStringLiteral("hits"));
    if (!hits.isArray()) {
        result.error = MapSearchBadReply;
        return result;
    }
    for (const QJsonValue &hit : hits.toArray()) {
        const auto pointOfInterest = pointOfInterestOf(hit);
        if (!pointOfInterest) {
            result.error = MapSearchBadReply;
            // Hits already read are dropped, so an error never comes with a partial list.
            result.pointsOfInterest.clear();
            return result;
        }
        result.pointsOfInterest.append(*pointOfInterest);
    }
    return result;
}

} // namespace vantro
