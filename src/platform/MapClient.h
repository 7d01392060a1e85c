#pragma once

#include <QObject>

#include <memory>

namespace vantro {

class MapEngine;
class MapGeocoder;
class MapLocationService;
class MapRouteSearch;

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

Q_SIGNALS:
    // Every map view follows this: paused views stop drawing.
    void mapViewsPausedChanged(bool paused);

private:
    bool m_mapViewsPaused = false;
};

} // namespace vantro
