#include "orders/BaiduMapUtil.h"

#include "platform/AppSettings.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/MapClient.h"
#include "platform/MapEngine.h"
#include "platform/MapLocationService.h"
#include "platform/Platform.h"

#include <algorithm>
#include <mutex>

namespace vantro {

namespace {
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
    std::unique_ptr<BaiduMapUtil> old;
    {
        std::lock_guard lock(g_instanceMutex);
        old = std::move(g_instance);
    }
}

BaiduMapUtil::BaiduMapUtil() = default;

BaiduMapUtil::~BaiduMapUtil()
{
    if (m_baiduLocationService)
        m_baiduLocationService->stopUserLocationService();
}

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
            connect(m_baiduLocationService.get(), &MapLocationService::userHeadingUpdated, this,
                    &BaiduMapUtil::didUpdateUserLocation);
        }
    }
    return m_baiduLocationService.get();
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
    m_currentUserLoction = userLocation;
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
    const LocationCallback callback = std::move(it->callback);
    m_locationSucceedBlocks.erase(it);
    if (m_locationSucceedBlocks.empty() && m_baiduLocationService)
        m_baiduLocationService->stopUserLocationService();
    if (callback)
        callback(UserLocation{});
}

} // namespace vantro
