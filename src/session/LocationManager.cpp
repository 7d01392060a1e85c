/*
 * Reports the driver's position in a chain: a timer calls doUploadDriverPos(), which asks for a
 * fix, keeps it in m_userLocation and sends it. The callbacks capture nothing and go through
 * instance().
 */
#include "session/LocationManager.h"

#include "platform/AppSettings.h"
#include "net/HttpUtil.h"
#include "orders/BaiduMapUtil.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "session/UserAction.h"

namespace vantro {

LocationManager &LocationManager::instance()
{
    static LocationManager shared;  // made once, thread-safe
    return shared;
}

void LocationManager::startAutoUpload()
{
    // Each call adds another timer, so two calls mean two reports per period.
    m_timers.push_back(Platform::get().clock->repeating(uploadIntervalMs, nullptr, [] { instance().doUploadDriverPos(); }));
}

void LocationManager::doUploadDriverPos()
{
    consoleNote(QStringLiteral("更新司机位置正在工作"));
    // Tested on every tick, so a timer may run on through logouts and logins.
    if (!UserAction::isLogin())
        return;
    BaiduMapUtil::instance().startLocationWithCallback([](const UserLocation &userLocation) {
        // Without a fix the previous position is kept.
        if (!userLocation.location)
            return;
        // Kept before the request, so a failed upload does not lose it.
        instance().m_userLocation = userLocation;
        const Coordinate coordinate = userLocation.location->coordinate;
        // The reply, a refusal and a failure alike are of no further use.
        HttpUtil::instance().startNormalAsyncAction<BaseModel>(
            AppSettings::current().ServerBaseURL + QStringLiteral("dri/repLoc.shtml"),
            {{QStringLiteral("x"), coordinate.latitude}, {QStringLiteral("y"), coordinate.longitude}},
            [](std::shared_ptr<BaseModel>) {}, [](const QString &) {}, HttpRequestType::Post, true);
    });
}

void LocationManager::reset()
{
    LocationManager &manager = instance();
    for (const auto &timer : manager.m_timers)
        timer->stop();
    manager.m_timers.clear();
    manager.m_userLocation.reset();
}

} // namespace vantro
