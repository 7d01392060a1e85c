#pragma once

#include "platform/UserLocation.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace vantro {

class MapEngine;
class MapLocationService;

// The one place through which the application uses the map client (apart from the
// map views the map screens show): the engine start at launch and the one-shot
// position that the position report, going on duty and the map screens share.
class BaiduMapUtil : public QObject {
    Q_OBJECT

public:
    using LocationCallback = std::function<void(const UserLocation &userLocation)>;

    static BaiduMapUtil &instance();
    // Tests only: the next instance() starts afresh with the platform's current map client.
    static void resetInstance();

    ~BaiduMapUtil() override;

    // Starts the map client's engine with the MapAccessKey setting.
    void startService();

    // One position fix for the callback, run once on the main thread: with the next
    // report of the location service, or with an absent location when none has come
    // within the position timeout. Every caller that is waiting gets the same fix.
    void startLocationWithCallback(LocationCallback callback);

    // The last record that the location service reported, whoever asked.
    // "Loction" is the system's own spelling, kept on purpose.
    const UserLocation &currentUserLoction() const { return m_currentUserLoction; }

    // Made on first use from the platform's map client and kept; nullptr without one.
    MapEngine *baiduMapManager();
    MapLocationService *baiduLocationService();

private:
    struct LocationRequest {
        quint64 id;
        LocationCallback callback;
    };

    BaiduMapUtil();

    void onGetNetworkState(int state);
    void didUpdateUserLocation(const UserLocation &userLocation);
    void locationRequestTimedOut(quint64 id);

    std::unique_ptr<MapEngine> m_baiduMapManager;
    std::unique_ptr<MapLocationService> m_baiduLocationService;
    std::vector<LocationRequest> m_locationSucceedBlocks;      // waiting, oldest first
    UserLocation m_currentUserLoction;
    quint64 m_nextRequestId = 1;
};

} // namespace vantro
