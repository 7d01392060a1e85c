#pragma once

#include "platform/MapRect.h"
#include "platform/MapTileKey.h"

#include <QList>
#include <QPointer>
#include <QSet>

class QPainter;

namespace vantro {

class MapTileLoader;
class MapView;

// The base map under a map view's lines and marks: the tiles of the whole level
// nearest its zoom that it shows, each scaled to the zoom; where one is not in memory
// yet, the part of a lower level's tile that holds it; where none is, the background.
class MapTileLayer {
public:
    static constexpr int kShallowestLevel = 3;
    static constexpr int kDeepestLevel = 18;

    // A tile in view: its key (x within the world) and its column as seen, which
    // runs on past the antimeridian.
    struct Placed {
        MapTileKey key;
        int column = 0;
    };

    explicit MapTileLayer(MapView *view);
    ~MapTileLayer();
    MapTileLayer(const MapTileLayer &) = delete;
    MapTileLayer &operator=(const MapTileLayer &) = delete;

    static int levelFor(double zoomLevel);
    // The tiles of the level that cover the rectangle, those nearest its centre first.
    static QList<Placed> tilesCovering(const MapRect &rect, int level);

    // Asks for the tiles now in view that are not in memory, and drops the requests
    // for those no longer in view. Nothing is asked while the view does not draw.
    void refresh();
    // Drops every request (the view stops drawing or goes).
    void stop();
    void paint(QPainter &painter) const;

private:
    MapView *m_view;
    QPointer<MapTileLoader> m_loader;       // the one asked; the map client may have replaced it
    QSet<MapTileKey> m_asked;
    QSet<MapTileKey> m_failed;      // not asked again until the view shows again
};

} // namespace vantro
