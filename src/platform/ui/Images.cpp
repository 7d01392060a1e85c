/*
 * Finds a named picture among the application's resources and remembers the result for the life of
 * the process. imageNamed() asks its cache first, then load() picks the resource file, and
 * renderSvg() turns an SVG into pixels, preferring a picture built beforehand over rendering.
 */
#include "platform/ui/Images.h"

#include "platform/ui/PackedPicture.h"
#include "platform/ui/SvgRaster.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>

#include <utility>

namespace vantro {

namespace {

QPixmap renderSvg(const QString &path)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The built ratios are whole numbers, so a screen at 1.5 matches none and the SVG is rendered
    // below.
    for (const int built : SvgRaster::builtRatios) {
        if (ratio != built)
            continue;
        // A built picture that does not load ends the search and falls back to rendering.
        QImage image = PackedPicture::load(SvgRaster::builtPath(path, built));
        if (image.isNull())
            break;
        image.setDevicePixelRatio(ratio);
        return QPixmap::fromImage(std::move(image));
    }
    QPixmap pixmap = QPixmap::fromImage(SvgRaster::render(path, ratio));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap load(const QString &name)
{
    // A name with its extension is tried as it stands first. "a.png" looks for a.png, then
    // a.png.svg, then a.png.png; plain "a" looks for a.svg, then a.png.
    const QString base = QStringLiteral(":/images/") + name;
    if (name.endsWith(QLatin1String(".svg")) && QFile::exists(base))
        return renderSvg(base);
    if (name.endsWith(QLatin1String(".png")) && QFile::exists(base))
        return QPixmap(base);
    if (const QString svg = base + QStringLiteral(".svg"); QFile::exists(svg))
        return renderSvg(svg);
    if (const QString png = base + QStringLiteral(".png"); QFile::exists(png))
        return QPixmap(png);
    return {};
}

} // namespace

QPixmap imageNamed(const QString &name)
{
    static QHash<QString, QPixmap> cache;
    if (name.isEmpty())
        return {};
    if (const auto it = cache.constFind(name); it != cache.constEnd())
        return *it;
    const QPixmap image = load(name);
    // An empty result is stored too, so a missing name is searched for only once.
    cache.insert(name, image);
    return image;
}

} // namespace vantro
