#pragma once

#include "platform/UserLocation.h"

#include <QObject>

namespace vantro {

// The map client's location service. After a start, reports arrive (on the main
// thread) until the next stop; either kind of report may come first, and the
// record's location may be absent. Starting while started is harmless.
class MapLocationService : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setAllowsBackgroundUpdates(bool allowed) = 0;
    virtual void startUserLocationService() = 0;
    virtual void stopUserLocationService() = 0;
    virtual bool isUpdating() const = 0;

Q_SIGNALS:
    void userLocationUpdated(const vantro::UserLocation &userLocation);
    void userHeadingUpdated(const vantro::UserLocation &userLocation);
};

} // namespace vantro
