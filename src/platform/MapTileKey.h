#pragma once

#include <QHashFunctions>
#include <QtGlobal>

namespace vantro {

// One 256-pixel raster tile of the web-mercator {z}/{x}/{y} scheme: at level z the
// world is 2^z tiles across and down, x counted eastward from the antimeridian and y
// southward from the northern edge.
struct MapTileKey {
    int z = 0;
    int x = 0;
    int y = 0;

    friend bool operator==(const MapTileKey &, const MapTileKey &) = default;
};

inline size_t qHash(const MapTileKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.z, key.x, key.y);
}

} // namespace vantro
