/*
 * Holds requests in lists until a map service answers them. A public call starts a service and
 * stores a callback; the service's signal then reaches a handler here, which takes the entry out
 * of its list before running the callback, so that a callback may ask again. Address and route
 * answers are matched by request id, while one location report answers everyone waiting. A route
 * result is also drawn on its map view, which is held weakly and checked before use.
 */
#include "orders/BaiduMapUtil.h"

#include "orders/RouteAnnotation.h"
#include "platform/AppSettings.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/MapClient.h"
#include "platform/MapEngine.h"
#include "platform/LineOverlay.h"
#include "platform/MapLocationService.h"
#include "platform/MapView.h"
#include "platform/MarkView.h"
#include "platform/Platform.h"

#include <algorithm>
#include <mutex>

namespace vantro {

namespace {
// Guards the pointer below, not the members of the object: the lists of waiting requests have no
// lock of their own.
std::mutex g_instanceMutex;
std::unique_ptr<BaiduMapUtil> g_instance;
}

BaiduMapUtil &BaiduMapUtil::instance()
{
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance)
        g_instance.reset(new BaiduMapUtil);     // the constructor is private
    return *g_instance;
}

void BaiduMapUtil::resetInstance()
{
    // Declared outside the locked block, so the old object is destroyed after the mutex is
    // released. Its destructor calls into the location service, and anything there that reached
    // instance() would otherwise wait on a mutex this thread already holds.
    std::unique_ptr<BaiduMapUtil> old;
    {
        std::lock_guard lock(g_instanceMutex);
        old = std::move(g_instance);
    }
}

BaiduMapUtil::BaiduMapUtil() = default;

BaiduMapUtil::~BaiduMapUtil()
{
    // The member is tested directly, since the getter would create a service just to stop it.
    // Callbacks still waiting are dropped without being run.
    if (m_baiduLocationService)
        m_baiduLocationService->stopUserLocationService();
}

// This getter and the three below work alike. The signal is connected in the branch that creates
// the object, so repeated calls add no second connection. When creation yields nullptr the member
// stays empty, and the next call tries again.
MapEngine *BaiduMapUtil::baiduMapManager()
{
    if (!m_baiduMapManager) {
        m_baiduMapManager = Platform::get().map->createEngine();
        if (m_baiduMapManager)
            connect(m_baiduMapManager.get(), &MapEngine::networkStateChanged, this, &BaiduMapUtil::onGetNetworkState);
    }
    return m_baiduMapManager.get();
}

MapLocationService *BaiduMapUtil::baiduLocationService()
{
    if (!m_baiduLocationService) {
        m_baiduLocationService = Platform::get().map->createLocationService();
        if (m_baiduLocationService) {
            m_baiduLocationService->setAllowsBackgroundUpdates(true);
            connect(m_baiduLocationService.get(), &MapLocationService::userLocationUpdated, this,
                    &BaiduMapUtil::didUpdateUserLocation);
            // A heading report goes to the same handler as a position report: it replaces the
            // stored record, stops the service and answers everyone waiting.
            connect(m_baiduLocationService.get(), &MapLocationService::userHeadingUpdated, this,
                    &BaiduMapUtil::didUpdateUserLocation);
        }
    }
    return m_baiduLocationService.get();
}

MapGeocoder *BaiduMapUtil::baiduSearchService()
{
    if (!m_baiduSearchService) {
        m_baiduSearchService = Platform::get().map->createGeocoder();
        if (m_baiduSearchService)
            connect(m_baiduSearchService.get(), &MapGeocoder::reverseGeocodeResult, this,
                    &BaiduMapUtil::onGetReverseGeoCodeResult);
    }
    return m_baiduSearchService.get();
}

MapRouteSearch *BaiduMapUtil::routeSearchService()
{
    if (!m_routeSearchService) {
        m_routeSearchService = Platform::get().map->createRouteSearch();
        if (m_routeSearchService)
            connect(m_routeSearchService.get(), &MapRouteSearch::drivingSearchResult, this,
                    &BaiduMapUtil::onGetDrivingRouteResult);
    }
    return m_routeSearchService.get();
}

void BaiduMapUtil::startService()
{
    if (MapEngine *engine = baiduMapManager())
        engine->start(AppSettings::current().MapAccessKey);     // whether it was accepted is not used
}

void BaiduMapUtil::onGetNetworkState(int state)
{
    if (state == MapEngine::NetworkConnected)
        consoleNote(QStringLiteral("联网成功"));
    else
        consoleNote(QStringLiteral("onGetNetworkState %1").arg(state));
}

void BaiduMapUtil::startLocationWithCallback(LocationCallback callback)
{
    // The id lets the timeout find its own request later, when others may have been added or
    // removed and a position in the vector would no longer fit. The request is stored before the
    // service starts, so a report sent during the start already finds it.
    const quint64 id = m_nextRequestId++;
    m_locationSucceedBlocks.push_back({id, std::move(callback)});
    // Without a fix (no position source, or one that never answers) the caller
    // still hears back, with an absent location.
    Platform::get().clock->singleShot(AppSettings::current().positionTimeoutMs, this,
                                      [this, id] { locationRequestTimedOut(id); });
    if (MapLocationService *service = baiduLocationService())
        service->startUserLocationService();
}

void BaiduMapUtil::didUpdateUserLocation(const UserLocation &userLocation)
{
    // Stored before the callbacks run, so one that reads currentUserLoction() sees this report.
    m_currentUserLoction = userLocation;
    // The stop must come before the callbacks: one that asks again starts the service anew, and a
    // later stop would end that new request's updates.
    if (m_baiduLocationService)
        m_baiduLocationService->stopUserLocationService();
    // A callback may ask again: that request waits for the next report.
    const std::vector<LocationRequest> waiting = std::exchange(m_locationSucceedBlocks, {});
    for (const LocationRequest &request : waiting)
        if (request.callback)
            request.callback(userLocation);
}

void BaiduMapUtil::locationRequestTimedOut(quint64 id)
{
    const auto it = std::find_if(m_locationSucceedBlocks.begin(), m_locationSucceedBlocks.end(),
                                 [id](const LocationRequest &r) { return r.id == id; });
    if (it == m_locationSucceedBlocks.end())
        return;     // answered already
    // The callback is moved out before the erase destroys its entry, and runs last, when the list
    // is consistent again and may take new requests.
    const LocationCallback callback = std::move(it->callback);
    m_locationSucceedBlocks.erase(it);
    // The service runs on while others wait: with requests 1 and 2 waiting, the timeout of 1
    // leaves it running for 2. The last record in m_currentUserLoction is not touched by a
    // timeout.
    if (m_locationSucceedBlocks.empty() && m_baiduLocationService)
        m_baiduLocationService->stopUserLocationService();
    if (callback)
        callback(UserLocation{});
}

// The callback is not run when there is no geocoder or the request gets id 0. The id is known once
// reverseGeocode() returns, so the entry is added after the call, and the result has to arrive
// later than that to find it.
void BaiduMapUtil::startSearchAddressWith(const Coordinate &coordinate, AddressCallback withCallback)
{
    MapGeocoder *geocoder = baiduSearchService();
    if (!geocoder)
        return;
    // A request that did not go out gets no report; its callback is not kept.
    if (const int id = geocoder->reverseGeocode(coordinate))
        m_reverseGeoSucceedBlocks.push_back({id, std::move(withCallback)});
}

void BaiduMapUtil::onGetReverseGeoCodeResult(const MapGeocoder::ReverseResult &result)
{
    const auto it = std::find_if(m_reverseGeoSucceedBlocks.begin(), m_reverseGeoSucceedBlocks.end(),
                                 [&result](const AddressRequest &r) { return r.id == result.requestId; });
    if (it == m_reverseGeoSucceedBlocks.end())
        return;
    // Moved out and erased first, because the callback may start another search; that adds to the
    // vector and can invalidate the iterator.
    const AddressCallback callback = std::move(it->callback);
    m_reverseGeoSucceedBlocks.erase(it);
    // A search that found nothing reads like a failed one: the screens show the text
    // as the driver's address.
    QString address;
    if (result.error == MapSearchNoError && !result.pointsOfInterest.isEmpty())
        address = result.pointsOfInterest.first().name;
    if (callback)
        callback(address);
}

void BaiduMapUtil::startRouteSearchFrom(const Coordinate &from, const Coordinate &to, MapView *withMapView,
                                        QObject *context, DistanceCallback withResult)
{
    MapRouteSearch *search = routeSearchService();
    if (!search)
        return;
    const MapRoute::Node start{QStringLiteral("我的位置"), from};
    const MapRoute::Node end{QStringLiteral("乘客位置"), to};
    // The earlier searches for this view are forgotten after this call whether or not it yields an
    // id, so a search that did not go out still cancels them.
    const int id = search->drivingSearch(start, end, {});
    // A later search for a map view outdates the earlier ones still in flight for it.
    forgetRouteSearchesFor(withMapView);
    // A QPointer is null both when no context was given and when the context has been destroyed.
    // The extra flag tells the two apart when the result arrives.
    if (id)
        m_routeSearches.push_back({id, withMapView, context, context != nullptr, std::move(withResult)});
}

void BaiduMapUtil::forgetRouteSearchesFor(const MapView *mapView)
{
    // Those whose map view is gone go too.
    std::erase_if(m_routeSearches, [mapView](const RouteRequest &r) {
        return r.mapView.isNull() || r.mapView.data() == mapView;
    });
}

void BaiduMapUtil::onGetDrivingRouteResult(const MapRouteSearch::Result &result)
{
    const auto it = std::find_if(m_routeSearches.begin(), m_routeSearches.end(),
                                 [&result](const RouteRequest &r) { return r.id == result.requestId; });
    if (it == m_routeSearches.end())
        return;
    // A copy, because the callback may start a new search and change the vector. Its QPointer also
    // shows, after the callback, whether the view still exists, which the raw pointer taken below
    // cannot.
    const RouteRequest request = *it;
    m_routeSearches.erase(it);
    MapView *mapView = request.mapView.data();
    if (!mapView || (request.hasContext && !request.context))
        return;     // the screen has gone

    // Cleared before the result is examined, so a failed search or one without routes leaves an
    // empty map, and the callback is not run.
    mapView->removeAnnotations(mapView->annotations());
    mapView->removeOverlays(mapView->overlays());
    if (result.error != MapSearchNoError || result.routes.isEmpty())
        return;

    const MapRoute &plan = result.routes.first();
    const qsizetype size = plan.steps.size();
    qsizetype planPointCounts = 0;
    qint64 distanceSum = 0;
    // Both stay null for a route without steps. The callback then gets 0, and the empty line
    // leaves the visible area as it was.
    std::shared_ptr<RouteAnnotation> start, end;
    for (qsizetype i = 0; i < size; ++i) {
        const MapRoute::Step &transitStep = plan.steps.at(i);
        if (i == 0) {
            start = std::make_shared<RouteAnnotation>(plan.starting.location, QStringLiteral("起点"),
                                                      RouteAnnotation::Start);
            mapView->addAnnotation(start);
        }
        // A route of one step ends where it starts its only step, and has its end too.
        if (i == size - 1) {
            end = std::make_shared<RouteAnnotation>(plan.terminal.location, QStringLiteral("终点"),
                                                    RouteAnnotation::End);
            mapView->addAnnotation(end);
        }
        // The mark stands where the step begins, with thirty times the step's direction as its
        // last argument: a direction of 3 is passed as 90.
        mapView->addAnnotation(std::make_shared<RouteAnnotation>(transitStep.entrance, transitStep.instruction,
                                                                 RouteAnnotation::Step, transitStep.direction * 30));
        // The point count merely sizes the list below. The distance is what the callback receives:
        // steps of 300 and 450 give 750.
        planPointCounts += transitStep.points.size();
        distanceSum += transitStep.distance;
    }
    // The start and the end stay visible over a step that begins on them.
    for (const auto &mark : {start, end}) {
        if (MarkView *view = mark ? mapView->viewForAnnotation(mark) : nullptr)
            view->raise();
    }
    if (request.callback)
        request.callback(distanceSum);
    if (!request.mapView)
        return;     // the callback closed the screen
    for (const MapRoute::Node &wayPoint : plan.wayPoints)
        mapView->addAnnotation(
            std::make_shared<RouteAnnotation>(wayPoint.location, wayPoint.name, RouteAnnotation::WayPoint));

    // The steps' points are joined in travel order into one list, so the whole route is a single
    // overlay that can be fitted as one.
    QList<MapPoint> points;
    points.reserve(planPointCounts);
    for (const MapRoute::Step &transitStep : plan.steps)
        points.append(transitStep.points);
    const auto polyLine = std::make_shared<LineOverlay>(std::move(points));
    mapView->addOverlay(polyLine);
    mapViewFitPolyLine(mapView, *polyLine);
}

void BaiduMapUtil::mapViewFitPolyLine(MapView *mapView, const LineOverlay &polyLine)
{
    if (!mapView || polyLine.pointCount() == 0)
        return;
    // The origin at the largest y and a height of no size or below it: the view shows
    // the area the corners span.
    const MapRect bounds = polyLine.boundingMapRect();
    // With an origin y of 100 and a height of 40, the rectangle passed on starts at 140 with
    // height -40, and so still spans 100 to 140.
    const MapRect rect{{bounds.origin.x, bounds.origin.y + bounds.height}, bounds.width, -bounds.height};
    mapView->setVisibleMapRect(rect);
    // Read after the rectangle is set, so the 0.3 comes off the level that fits the line: 15
    // becomes 14.7. In the reverse order the fit would replace the reduced level.
    mapView->setZoomLevel(float(double(mapView->zoomLevel()) - 0.3));
}

} // namespace vantro
