/*
 * Finds an image in the application's resources by name, drawing vector files at the screen's
 * pixel ratio, and keeps the result for the life of the process. The cache is a plain static hash
 * without a lock.
 */
#include "platform/ui/Images.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace vantro {

namespace {

QPixmap renderSvg(const QString &path)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSizeF points = renderer.defaultSize();
    if (points.isEmpty())
        return {};
    // Falls back to 1 when there is no GUI application object.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // Rounded up to whole pixels: 10 points at ratio 1.25 need 13.
    QPixmap pixmap(QSize(int(std::ceil(points.width() * ratio)), int(std::ceil(points.height() * ratio))));
    pixmap.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is changed and returned. The ratio is set
        // only afterwards, so the drawing fills the pixmap in plain pixels.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap load(const QString &name)
{
    const QString base = QStringLiteral(":/images/") + name;
    // A name may carry its extension; if that file does not exist, the search goes on with an
    // extension appended.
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
    // Misses are kept as well, so an unknown name is looked up in the resources only once.
    cache.insert(name, image);
    return image;
}

} // namespace vantro
