/*
 * Sends a coordinate to the map service and turns the JSON reply into points of interest.
 * reverseGeocode() returns a request id at once, and the result comes later through the signal
 * under the same id.
 */
#include "platform/linux/LinuxMapGeocoder.h"

#include "platform/linux/MapServiceHttp.h"

#include <QJsonArray>

namespace vantro {

LinuxMapGeocoder::LinuxMapGeocoder(LinuxMapClient *client, QObject *parent)
    : MapGeocoder(parent), m_service(new MapServiceHttp(client, this))
{
}

int LinuxMapGeocoder::reverseGeocode(const Coordinate &coordinate)
{
    // Ids count from 1, and the handler keeps its own copy, so overlapping requests stay apart.
    const int requestId = ++m_lastRequestId;
    const QByteArray query = "reverse=true&point=" + MapServiceHttp::pointText(coordinate) + "&locale=zh";
    m_service->get(QStringLiteral("geocode"), query, [this, requestId](int error, const QJsonObject &reply) {
        // After a failed request the reply is not parsed; the error goes out with no points.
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
    // A missing "hits" is a bad reply, while an empty array is a valid one without points.
    if (!hits.isArray()) {
        result.error = MapSearchBadReply;
        return result;
    }
    for (const QJsonValue &hit : hits.toArray()) {
        // One malformed hit discards the points already read, so a bad reply never gives a partial
        // list.
        if (!hit.isObject()) {
            result.error = MapSearchBadReply;
            result.pointsOfInterest.clear();
            return result;
        }
        const QJsonObject object = hit.toObject();
        const QJsonObject point = object.value(QStringLiteral("point")).toObject();
        result.pointsOfInterest.append({object.value(QStringLiteral("name")).toString(),
                                        {point.value(QStringLiteral("lat")).toDouble(),
                                         point.value(QStringLiteral("lng")).toDouble()}});
    }
    return result;
}

} // namespace vantro
