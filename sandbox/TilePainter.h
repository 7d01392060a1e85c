#pragma once

#include <QByteArray>
#include <QImage>

namespace sandbox {

// The stand-in's own base map, one 256-pixel web-mercator tile at a time: land, the
// Yellow River and a lake, the highways between Luoyang, Zhengzhou and Kaifeng, a grid
// of main roads in each of the three cities, and the map service's named places (the
// cities' names at the shallower levels). Drawn at levels 3 to 18; thread-safe once a
// QGuiApplication exists (the names need its fonts).
class TilePainter {
public:
    static constexpr int tileSize = 256;
    static constexpr int shallowestLevel = 3;
    static constexpr int deepestLevel = 18;

    static bool isServed(int z, int x, int y);
    // A null image for a tile that is not served.
    static QImage draw(int z, int x, int y);
    static QByteArray png(int z, int x, int y);
};

} // namespace sandbox
