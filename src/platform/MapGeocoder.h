#pragma once

#include "platform/Coordinate.h"
#include "platform/MapSearchError.h"

#include <QList>
#include <QObject>
#include <QString>

namespace vantro {

// Reverse geocoding through the map service: every accepted request gets exactly
// one result report, never from inside the request, carrying the request's id so
// that several requests can be in flight at once.
class MapGeocoder : public QObject {
    Q_OBJECT

public:
    struct PointOfInterest {
        QString name;
        Coordinate pt;
    };

    struct ReverseResult {
        int requestId = 0;                      // as reverseGeocode() answered it
        int error = MapSearchNoError;           // 0 = success (MapSearchError)
        QList<PointOfInterest> pointsOfInterest;  // nearest first; may be empty on success
    };

    using QObject::QObject;

    // Answers the request's id (positive, new for each request of this object), or 0
    // when the request did not go out; such a request gets no report.
    virtual int reverseGeocode(const Coordinate &coordinate) = 0;

Q_SIGNALS:
    void reverseGeocodeResult(const vantro::MapGeocoder::ReverseResult &result);
};

} // namespace vantro
