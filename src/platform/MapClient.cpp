/*
 * Holds the default answers for the optional searches and the pause switch for map views, which
 * signals only real changes.
 */
#include "platform/MapClient.h"

#include "platform/MapEngine.h"
#include "platform/MapGeocoder.h"
#include "platform/MapLocationService.h"
#include "platform/MapRouteSearch.h"

namespace vantro {

MapClient::~MapClient() = default;

std::unique_ptr<MapGeocoder> MapClient::createGeocoder()
{
    return nullptr;
}

std::unique_ptr<MapRouteSearch> MapClient::createRouteSearch()
{
    return nullptr;
}

void MapClient::pauseMapViews()
{
    if (m_mapViewsPaused)
        return;
    // Set before the signal, so a listener that asks mapViewsPaused() gets the new state.
    m_mapViewsPaused = true;
    Q_EMIT mapViewsPausedChanged(true);
}

void MapClient::resumeMapViews()
{
    if (!m_mapViewsPaused)
        return;
    m_mapViewsPaused = false;
    Q_EMIT mapViewsPausedChanged(false);
}

} // namespace vantro
