#pragma once

#include "platform/Coordinate.h"

#include <QList>
#include <QObject>
#include <QString>

namespace vantro {

// Reverse geocoding through the map service: every accepted request gets exactly
// one result report.
class MapGeocoder : public QObject {
    Q_OBJECT

public:
    struct PointOfInterest {
        QString name;
        Coordinate pt;
    };

    struct ReverseResult {
        int error = 0;                          // 0 = success
        QList<PointOfInterest> pointsOfInterest;  // nearest first
    };

    using QObject::QObject;

    // Answers whether the request went out; a request that did not gets no report.
    virtual bool reverseGeocode(const Coordinate &coordinate) = 0;

Q_SIGNALS:
    void reverseGeocodeResult(const vantro::MapGeocoder::ReverseResult &result);
};

} // namespace vantro
