#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

namespace vantro {

class MapEngine;
class MapGeocoder;
class MapLocationService;
class MapRouteSearch;
class MapTileLoader;

// The map client: makes its engine, location service and search objects, and
// pauses or resumes the drawing of every map view at once (the application going
// to the background and coming back).
class MapClient : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~MapClient() override;

    virtual std::unique_ptr<MapEngine> createEngine() = 0;
    virtual std::unique_ptr<MapLocationService> createLocationService() = 0;
    // nullptr when this client offers no such search.
    virtual std::unique_ptr<MapGeocoder> createGeocoder();
    virtual std::unique_ptr<MapRouteSearch> createRouteSearch();

    void pauseMapViews();
    void resumeMapViews();
    bool mapViewsPaused() const { return m_mapViewsPaused; }

    // The one tile loader of all map views, made on first use with the user's cache
    // folder; a loader set here (owned from then on) takes its place.
    MapTileLoader &tileLoader();
    void setTileLoader(MapTileLoader *loader);
    // What the tile requests send as their User-Agent (the request path's).
    void setTileUserAgent(const QByteArray &userAgent);

Q_SIGNALS:
    // Every map view follows this: paused views stop drawing.
    void mapViewsPausedChanged(bool paused);

private:
    bool m_mapViewsPaused = false;
    MapTileLoader *m_tileLoader = nullptr;
    QByteArray m_tileUserAgent;
};

} // namespace vantro
