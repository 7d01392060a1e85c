/*
 * Rasterises an SVG file into an image and composes the resource path of its prebuilt counterpart.
 */
#include "platform/ui/SvgRaster.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace vantro {

QImage SvgRaster::render(const QString &path, qreal ratio)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSizeF points = renderer.defaultSize();
    if (points.isEmpty())
        return {};
    // Rounding up keeps fractional sizes whole: 22.5 points at ratio 1 become 23 pixels.
    QImage image(QSize(int(std::ceil(points.width() * ratio)), int(std::ceil(points.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    return image;
}

QString SvgRaster::builtPath(const QString &fileName, int ratio)
{
    return QStringLiteral(":/rendered/%1@%2x.vpic").arg(QFileInfo(fileName).completeBaseName()).arg(ratio);
}

} // namespace vantro
