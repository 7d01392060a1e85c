#include "sandbox/TilePainter.h"

#include "sandbox/MapService.h"
#include "sandbox/PngFile.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sandbox {

namespace {

struct LatLon {
    double lat;
    double lon;
};

const QColor kLand(0xF2, 0xEF, 0xE9);
const QColor kWater(0xAA, 0xD3, 0xDF);
// Paler than the route line that the app draws over them.
const QColor kHighway(0xF7, 0xE3, 0x9A);
const QColor kHighwayCasing(0xD5, 0xC0, 0x74);
const QColor kRoad(0xFF, 0xFF, 0xFF);
const QColor kRoadCasing(0xD6, 0xD0, 0xC4);
const QColor kText(0x44, 0x44, 0x44);

// Roughly where the river runs north of the three cities.
const LatLon kYellowRiver[] = {{34.90, 111.80}, {34.84, 112.30}, {34.86, 112.80}, {34.92, 113.20}, {34.94, 113.60},
                               {34.93, 113.90}, {34.88, 114.20}, {34.91, 114.60}, {34.86, 115.00}, {34.84, 115.40}};
const LatLon kHighways[][4] = {
    {{34.650, 112.440}, {34.700, 112.900}, {34.730, 113.300}, {34.746, 113.640}},
    {{34.746, 113.640}, {34.760, 113.900}, {34.775, 114.100}, {34.790, 114.340}},
    {{34.758, 113.778}, {34.700, 113.800}, {34.600, 113.830}, {34.527, 113.841}},
};

struct City {
    const char *name;
    LatLon centre;
    double halfSpan;        // degrees each way that its grid of roads covers
};
const City kCities[] = {
    {"郑州", {34.7466, 113.6853}, 0.14},
    {"开封", {34.7970, 114.3300}, 0.08},
    {"洛阳", {34.6500, 112.4500}, 0.10},
};

// The tile's pixel of a coordinate.
struct Projection {
    int z;
    int x;
    int y;

    QPointF at(const LatLon &p) const
    {
        const double world = TilePainter::tileSize * std::exp2(z);
        const double sinLat = std::sin(p.lat * std::numbers::pi / 180.0);
        const double gx = (p.lon + 180.0) / 360.0 * world;
        const double gy = (0.5 - std::log((1 + sinLat) / (1 - sinLat)) / (4 * std::numbers::pi)) * world;
        return {gx - x * TilePainter::tileSize, gy - y * TilePainter::tileSize};
    }
};

void strokeLine(QPainter &p, const QPolygonF &line, const QColor &casing, const QColor &fill, double width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(casing, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line);
    p.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line);
}

void label(QPainter &p, const QPointF &at, const QString &text, int pixelSize, bool dot)
{
    // Drawn in every tile that its text reaches, so that it runs on across their edges.
    if (at.x() < -200 || at.x() > TilePainter::tileSize + 200 || at.y() < -40 || at.y() > TilePainter::tileSize + 40)
        return;
    QFont font;
    font.setPixelSize(pixelSize);
    QPainterPath path;
    path.addText(at + QPointF(dot ? 6 : -pixelSize * text.size() / 2.0, pixelSize / 2.5), font, text);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(kText);
    p.drawPath(path);
    if (dot) {
        p.setBrush(QColor(0xE0, 0x60, 0x40));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawEllipse(at, 3.5, 3.5);
    }
}

} // namespace

bool TilePainter::isServed(int z, int x, int y)
{
    if (z < shallowestLevel || z > deepestLevel)
        return false;
    const int tiles = 1 << z;
    return x >= 0 && x < tiles && y >= 0 && y < tiles;
}

QImage TilePainter::draw(int z, int x, int y)
{
    if (!isServed(z, x, y))
        return {};
    QImage image(tileSize, tileSize, QImage::Format_RGB32);
    image.fill(kLand);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const Projection proj{z, x, y};
    const double metresPerPixel = 156543.03 * std::cos(34.75 * std::numbers::pi / 180.0) / std::exp2(z);
    const auto polyline = [&proj](const LatLon *begin, const LatLon *end) {
        QPolygonF line;
        for (const LatLon *q = begin; q != end; ++q)
            line << proj.at(*q);
        return line;
    };

    // Water: the river about 800 m wide, a lake east of Zhengzhou.
    p.setPen(QPen(kWater, std::max(1.5, 800.0 / metresPerPixel), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(polyline(std::begin(kYellowRiver), std::end(kYellowRiver)));
    const QPointF lakeNorthWest = proj.at({34.815, 113.785});
    const QPointF lakeSouthEast = proj.at({34.795, 113.815});
    p.setPen(Qt::NoPen);
    p.setBrush(kWater);
    p.drawEllipse(QRectF(lakeNorthWest, lakeSouthEast));

    // Each city's main roads: every 5 km from level 9, every 2 km from 11, every 1 km from 13.
    if (z >= 9) {
        const double step = z >= 13 ? 0.01 : z >= 11 ? 0.02 : 0.05;
        const double width = std::clamp(30.0 / metresPerPixel, 1.0, 12.0);
        for (const City &city : kCities) {
            const LatLon c = city.centre;
            const double h = city.halfSpan;
            for (double d = -h; d <= h + 1e-9; d += step) {
                const LatLon we[] = {{c.lat + d, c.lon - h}, {c.lat + d, c.lon + h}};
                const LatLon ns[] = {{c.lat - h, c.lon + d}, {c.lat + h, c.lon + d}};
                strokeLine(p, polyline(std::begin(we), std::end(we)), kRoadCasing, kRoad, width);
                strokeLine(p, polyline(std::begin(ns), std::end(ns)), kRoadCasing, kRoad, width);
            }
        }
    }
    if (z >= 6) {
        const double width = std::clamp(40.0 / metresPerPixel, 1.5, 14.0);
        for (const auto &highway : kHighways)
            strokeLine(p, polyline(std::begin(highway), std::end(highway)), kHighwayCasing, kHighway, width);
    }

    if (z >= 13) {
        for (const MapService::NamedPlace &place : MapService::places())
            label(p, proj.at({place.lat, place.lon}), place.name, 12, true);
    } else if (z >= 6) {
        for (const City &city : kCities)
            label(p, proj.at(city.centre), QString::fromUtf8(city.name), z >= 10 ? 16 : 13, false);
    }
    return image;
}

QByteArray TilePainter::png(int z, int x, int y)
{
    const QImage image = draw(z, x, y);
    if (image.isNull())
        return {};
    return PngFile::of(image);
}

} // namespace sandbox
