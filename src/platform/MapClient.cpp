/*
 * Keeps what the map views share: one paused flag, announced by signal, and one tile loader. The
 * user agent is stored here as well, so it reaches a loader made or set after it was given.
 */
#include "platform/MapClient.h"

#include "platform/MapEngine.h"
#include "platform/MapGeocoder.h"
#include "platform/MapLocationService.h"
#include "platform/MapRouteSearch.h"
#include "platform/MapTileLoader.h"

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
    // Pauses do not add up: after two calls, one resumeMapViews() sets the views drawing again.
    if (m_mapViewsPaused)
        return;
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

MapTileLoader &MapClient::tileLoader()
{
    if (!m_tileLoader)
        setTileLoader(new MapTileLoader(MapTileLoader::defaultCacheDirectory()));
    return *m_tileLoader;
}

void MapClient::setTileLoader(MapTileLoader *loader)
{
    // References got from tileLoader() end here. The new loader becomes a child of this client and
    // is deleted with it.
    delete m_tileLoader;
    m_tileLoader = loader;
    m_tileLoader->setParent(this);
    m_tileLoader->setUserAgent(m_tileUserAgent);
}

void MapClient::setTileUserAgent(const QByteArray &userAgent)
{
    m_tileUserAgent = userAgent;
    if (m_tileLoader)
        m_tileLoader->setUserAgent(userAgent);
}

} // namespace vantro
