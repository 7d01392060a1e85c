#pragma once

#include "platform/Coordinate.h"
#include "platform/MapGeocoder.h"
#include "platform/MapRouteSearch.h"
#include "platform/UserLocation.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vantro {

class LineOverlay;
class MapEngine;
class MapLocationService;
class MapView;

// The one place through which the application uses the map client (apart from the
// map views the map screens show): the engine start at launch, the one-shot
// position that the position report, going on duty and the map screens share, the
// address of a coordinate and the driving route drawn on a map screen's map view.
class BaiduMapUtil : public QObject {
    Q_OBJECT

public:
    using LocationCallback = std::function<void(const UserLocation &userLocation)>;
    using AddressCallback = std::function<void(const QString &address)>;
    using DistanceCallback = std::function<void(qint64 distanceSum)>;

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

    // The name of the point of interest nearest the coordinate, once, for this
    // request's callback; an empty text when the search failed or found none. Several
    // requests may be in flight, each answered with its own result.
    void startSearchAddressWith(const Coordinate &coordinate, AddressCallback withCallback);

    // Searches the driving route and, when it comes, draws it on the map view: the map
    // is cleared, then (on success) the marks, the line and a view that fits it, and
    // the callback gets the route's length in metres. Nothing happens when the map
    // view or the context (when one is given; the screen that asked) is gone by then,
    // or when a later search was started for the same view.
    void startRouteSearchFrom(const Coordinate &from, const Coordinate &to, MapView *withMapView, QObject *context,
                              DistanceCallback withResult);
    // The searches still in flight for the map view draw nothing when they come back.
    void forgetRouteSearchesFor(const MapView *mapView);

    // Shows the rectangle that holds the line's points on the map view and zooms out
    // by 0.3; a line without points changes nothing.
    static void mapViewFitPolyLine(MapView *mapView, const LineOverlay &polyLine);

    // The last record that the location service reported, whoever asked.
    // "Loction" is the system's own spelling, kept on purpose.
    const UserLocation &currentUserLoction() const { return m_currentUserLoction; }

    // Made on first use from the platform's map client and kept; nullptr without one.
    MapEngine *baiduMapManager();
    MapLocationService *baiduLocationService();
    MapGeocoder *baiduSearchService();
    MapRouteSearch *routeSearchService();

private:
    struct LocationRequest {
        quint64 id;
        LocationCallback callback;
    };

    BaiduMapUtil();

    void onGetNetworkState(int state);
    void didUpdateUserLocation(const UserLocation &userLocation);
    void locationRequestTimedOut(quint64 id);
    void onGetReverseGeoCodeResult(const MapGeocoder::ReverseResult &result);
    void onGetDrivingRouteResult(const MapRouteSearch::Result &result);

    struct AddressRequest {
        int id;
        AddressCallback callback;
    };
    struct RouteRequest {
        int id;
        QPointer<MapView> mapView;
        QPointer<QObject> context;
        bool hasContext;
        DistanceCallback callback;
    };

    std::unique_ptr<MapEngine> m_baiduMapManager;
    std::unique_ptr<MapLocationService> m_baiduLocationService;
    std::unique_ptr<MapGeocoder> m_baiduSearchService;
    std::unique_ptr<MapRouteSearch> m_routeSearchService;
    std::vector<AddressRequest> m_reverseGeoSucceedBlocks;     // in flight
    std::vector<RouteRequest> m_routeSearches;                 // in flight, at most one per map view
    std::vector<LocationRequest> m_locationSucceedBlocks;      // waiting, oldest first
    UserLocation m_currentUserLoction;
    quint64 m_nextRequestId = 1;
};

} // namespace vantro
