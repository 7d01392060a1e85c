/*
 * Picks the tiles that cover the view's visible rectangle, asks the shared loader for those
 * missing and paints what is in memory. refresh() does the asking and keeps the open requests in
 * m_asked, while paint() only reads, so a tile appears once its callback has called for a repaint.
 * Both get their list from tilesCovering() and levelFor(), so what is asked for is what gets
 * painted. The view must outlive the layer.
 */
#include "platform/MapTileLayer.h"

#include "platform/AppSettings.h"
#include "platform/MapClient.h"
#include "platform/MapTileLoader.h"
#include "platform/MapView.h"
#include "platform/Platform.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace vantro {

namespace {

MapTileLoader &loader()
{
    return Platform::get().map->tileLoader();
}

// Whether the MapTileURL template gives tile addresses at all. Looked at on every
// paint: the template is parsed again only when it has changed.
bool hasTiles()
{
    static QString checked;     // empty gives no address
    static bool usable = false;
    const QString &text = AppSettings::current().MapTileURL;
    if (text != checked) {
        checked = text;
        usable = !MapTileLoader::urlFor({MapTileLayer::kShallowestLevel, 0, 0}).isEmpty();
    }
    return usable;
}

int wrapped(int column, int tiles)
{
    // The remainder of a negative number is negative in C++, hence the second step: with 8 tiles,
    // column -1 gives -1, then 7, and column 9 gives 1.
    return ((column % tiles) + tiles) % tiles;
}

} // namespace

MapTileLayer::MapTileLayer(MapView *view) : m_view(view) {}

MapTileLayer::~MapTileLayer()
{
    // The callbacks given to the loader hold this layer's pointer, so they have to be withdrawn
    // before it goes.
    stop();
}

int MapTileLayer::levelFor(double zoomLevel)
{
    // Halves round away from zero, so 12.5 asks for level 13; 2.2 rounds to 2 and is raised to 3.
    return std::clamp(int(std::lround(zoomLevel)), kShallowestLevel, kDeepestLevel);
}

QList<MapTileLayer::Placed> MapTileLayer::tilesCovering(const MapRect &rect, int level)
{
    const int tiles = 1 << level;
    const double span = MapPoint::worldSize / tiles;
    const double left = std::min(rect.origin.x, rect.origin.x + rect.width);
    const double right = std::max(rect.origin.x, rect.origin.x + rect.width);
    const double top = std::min(rect.origin.y, rect.origin.y + rect.height);
    const double bottom = std::max(rect.origin.y, rect.origin.y + rect.height);
    QList<Placed> placed;
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)
        || right - left > 4 * MapPoint::worldSize)
        return placed;
    // A tile that the rectangle only touches at its edge is not in view.
    const int firstColumn = int(std::floor(left / span));
    // With edges at -0.5 and 2.0 spans the columns run from -1 to 1: the right edge only touches
    // column 2. At level 3 their keys have x 7, 0 and 1.
    const int lastColumn = int(std::ceil(right / span)) - 1;
    const int firstRow = std::max(0, int(std::floor(top / span)));
    const int lastRow = std::min(tiles - 1, int(std::ceil(bottom / span)) - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column)
            placed.push_back({{level, wrapped(column, tiles), row}, column});
    }
    // In units of tiles, less a half because a tile's centre lies half a tile past its index: a
    // rectangle centred on 2.5 gives 2, which is column 2 exactly. The order counts because
    // refresh() sends its requests in it.
    const double cx = (left + right) / 2 / span - 0.5;
    const double cy = (top + bottom) / 2 / span - 0.5;
    std::stable_sort(placed.begin(), placed.end(), [cx, cy](const Placed &a, const Placed &b) {
        return std::hypot(a.column - cx, a.key.y - cy) < std::hypot(b.column - cx, b.key.y - cy);
    });
    return placed;
}

void MapTileLayer::refresh()
{
    if (!m_view->isDrawing() || m_view->width() <= 0 || m_view->height() <= 0
        || !hasTiles()) {
        stop();
        return;
    }
    MapTileLoader &tiles = loader();
    // A deleted loader leaves m_loader null, so a new one differs from it even at the same
    // address.
    if (m_loader != &tiles) {
        stop();     // a replaced loader's requests went with it
        m_loader = &tiles;
    }
    QSet<MapTileKey> wanted;
    for (const Placed &p : tilesCovering(m_view->visibleMapRect(), levelFor(m_view->zoomLevel()))) {
        wanted.insert(p.key);
        if (tiles.tile(p.key) || m_asked.contains(p.key) || m_failed.contains(p.key))
            continue;
        // A rectangle wider than the world lists the same key more than once; marking it here lets
        // the loop pass over the repeats.
        m_asked.insert(p.key);
        tiles.request(p.key, m_view, [this, key = p.key](bool ok) {
            m_asked.remove(key);
            if (!ok)
                m_failed.insert(key);
            m_view->update();
        });
    }
    // A cancelled request gets no callback, so its key has to leave m_asked here, or the tile
    // would not be asked for when it comes back into view.
    for (auto it = m_asked.begin(); it != m_asked.end();) {
        if (wanted.contains(*it)) {
            ++it;
            continue;
        }
        tiles.cancel(*it, m_view);
        it = m_asked.erase(it);
    }
}

void MapTileLayer::stop()
{
    if (m_loader) {
        for (const MapTileKey &key : std::as_const(m_asked))
            m_loader->cancel(key, m_view);
    }
    m_asked.clear();
    // Failures outlast a change of loader while the view draws, and are forgotten once it has
    // stopped.
    if (!m_view->isDrawing())
        m_failed.clear();
}

void MapTileLayer::paint(QPainter &painter) const
{
    if (!hasTiles())
        return;
    const MapTileLoader &tiles = loader();
    const int level = levelFor(m_view->zoomLevel());
    const double span = MapPoint::worldSize / (1 << level);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Placed &p : tilesCovering(m_view->visibleMapRect(), level)) {
        // Corners rounded alike, so that neighbours meet without a seam.
        const QPointF topLeft = m_view->pointForMapPoint({p.column * span, p.key.y * span});
        const QPointF bottomRight = m_view->pointForMapPoint({(p.column + 1) * span, (p.key.y + 1) * span});
        // A QRect made from two points includes both, hence the 1 taken off: edges at 100.4 and
        // 356.4 fill pixels 100 to 355, and the next tile starts at 356.
        const QRect target(QPoint(int(std::lround(topLeft.x())), int(std::lround(topLeft.y()))),
                           QPoint(int(std::lround(bottomRight.x())) - 1, int(std::lround(bottomRight.y())) - 1));
        if (const QPixmap *tile = tiles.tile(p.key)) {
            painter.drawPixmap(target, *tile);
            continue;
        }
        // Each level up halves the indices. For x 13, y 6 at level 5, two levels up is tile 3, 1
        // at level 3, split into 4 parts a side; the low bits 1 and 2 choose the part, which in a
        // 256-pixel tile starts at 64, 128 and is 64 pixels wide.
        for (int up = 1; level - up >= kShallowestLevel; ++up) {
            const MapTileKey parent{level - up, p.key.x >> up, p.key.y >> up};
            const QPixmap *tile = tiles.tile(parent);
            if (!tile)
                continue;
            const int parts = 1 << up;
            const double w = double(tile->width()) / parts;
            const double h = double(tile->height()) / parts;
            const QRectF source((p.key.x & (parts - 1)) * w, (p.key.y & (parts - 1)) * h, w, h);
            painter.drawPixmap(QRectF(target), *tile, source);
            break;
        }
    }
    painter.restore();
}

} // namespace vantro
