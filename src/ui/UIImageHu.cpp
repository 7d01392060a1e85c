#include "ui/UIImageHu.h"

#include "platform/Console.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vantro {

// The range test relies on Up being the first enumerator and RightMirrored the last, with no gaps
// between them; a number cast in from outside that range fails.
static bool isKnown(ImageOrientation orientation)
{
    return int(orientation) >= int(ImageOrientation::Up) && int(orientation) <= int(ImageOrientation::RightMirrored);
}

static bool isQuarterTurn(ImageOrientation orientation)
{
    switch (orientation) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
        return true;
    default:
        return false;
    }
}

// The stored bitmap turned so that it shows as the orientation says; none for an unknown value.
static std::optional<QImage> turnUpright(const QImage &stored, ImageOrientation orientation)
{
    // Qt's y axis points down, so a positive angle turns clockwise on the screen.
    const QTransform quarterClockwise = QTransform().rotate(90);
    const QTransform quarterCounterClockwise = QTransform().rotate(-90);
    switch (orientation) {
    case ImageOrientation::Up:
        return stored;
    case ImageOrientation::Down:
        return stored.mirrored(true, true);
    case ImageOrientation::Left:
        return stored.transformed(quarterCounterClockwise);
    case ImageOrientation::Right:
        return stored.transformed(quarterClockwise);
    case ImageOrientation::UpMirrored:
        return stored.mirrored(true, false);
    case ImageOrientation::DownMirrored:
        return stored.mirrored(false, true);
    case ImageOrientation::LeftMirrored:
        // The order matters: turning first and mirroring afterwards would give the RightMirrored
        // result instead.
        return stored.mirrored(true, false).transformed(quarterCounterClockwise);
    case ImageOrientation::RightMirrored:
        return stored.mirrored(true, false).transformed(quarterClockwise);
    }
    // Reached only by a value that is none of the enumerators.
    return std::nullopt;
}

QImage UIImageHu::upright(const PickedImage &image)
{
    const std::optional<QImage> turned = turnUpright(image.bitmap, image.orientation);
    if (!turned) {
        qCWarning(lcConsole) << "Invalid image orientation";
        return {};
    }
    QImage result = *turned;
    // A pixel ratio of 2 kept from the stored bitmap would make painters draw the result at half
    // its pixel size.
    result.setDevicePixelRatio(1.0);
    return result;
}

QImage UIImageHu::scaleAndRotateImage(const PickedImage &image, int limit)
{
    // Tested before the null check, so that an unknown orientation is logged even without a
    // bitmap, and before any scaling work is spent.
    if (!isKnown(image.orientation)) {
        qCWarning(lcConsole) << "Invalid image orientation";
        return {};
    }
    const QImage &stored = image.bitmap;
    // Past this point both sides are at least 1, so the division for the ratio has no zero below
    // it.
    if (stored.isNull())
        return {};

    const int w = stored.width();
    const int h = stored.height();
    double targetW = w;
    double targetH = h;
    if (w > limit || h > limit) {
        // With a limit of 1000, 4000 x 3000 has ratio 1.33 and becomes 1000 x 750; 3000 x 4000 has
        // ratio 0.75 and becomes 750 x 1000. A square takes the second branch and gets the limit
        // on both sides.
        const double ratio = double(w) / double(h);
        if (ratio > 1) {
            targetW = limit;
            targetH = limit / ratio;
        } else {
            targetW = limit * ratio;
            targetH = limit;
        }
    }
    // The floor of 1 matters for very long pictures: 5000 x 2 at limit 100 gives a height of 0.04,
    // which rounds to 0 and would make the scaled image null.
    const QSize target(std::max(1, int(std::lround(targetW))), std::max(1, int(std::lround(targetH))));
    // Scaled as stored, then turned: the turn of a smaller bitmap is cheaper, and the
    // result is the same picture. The width and height swap with a quarter turn.
    const QImage scaled = target == stored.size()
        ? stored
        : stored.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage result = upright({scaled, image.orientation});
    Q_ASSERT(!isQuarterTurn(image.orientation) || result.size() == target.transposed());
    return result;
}

QImage UIImageHu::imageRotatedByDegrees(const QImage &image, double degrees)
{
    if (image.isNull())
        return {};
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // Whole quarter turns move pixels exactly, without resampling.
    const double quarters = degrees / 90.0;
    // The tolerance absorbs floating-point error in the division, so that angles meant as
    // multiples of 90 still take the exact path.
    if (std::abs(quarters - std::round(quarters)) < 1e-9) {
        // The remainder of a negative number is negative in C++, hence the second step: -90 gives
        // -1, then 3, a clockwise turn of 270; 450 gives 5, then 1.
        const int turn = ((int(std::lround(quarters)) % 4) + 4) % 4;
        QImage turned = turn == 0 ? source : source.transformed(QTransform().rotate(90.0 * turn));
        turned.setDevicePixelRatio(1.0);
        return turned;
    }

    const QTransform rotation = QTransform().rotate(degrees);
    const QRectF box = rotation.mapRect(QRectF(0, 0, source.width(), source.height()));
    // A hair below the whole pixel is rounding noise, not picture.
    const QSize size(std::max(1, int(std::ceil(box.width() - 1e-6))), std::max(1, int(std::ceil(box.height() - 1e-6))));
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(1.0);
    // A new QImage holds undefined pixels, which would show in the corners that the turned picture
    // leaves open.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter applies these steps to the picture in reverse: it is centred on the origin,
    // turned there, then moved to the middle of the result. Another order would turn it about a
    // corner.
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.rotate(degrees);
    painter.drawImage(QPointF(-source.width() / 2.0, -source.height() / 2.0), source);
    painter.end();
    return result;
}

QByteArray UIImageHu::jpegData(const QImage &image, double compressionQuality)
{
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Clamped before scaling: an unclamped negative value could come out as -1, which Qt reads as
    // its default quality. 0.75 becomes 75, and 1.7 becomes 100.
    writer.setQuality(int(std::lround(std::clamp(compressionQuality, 0.0, 1.0) * 100.0)));
    // A failed write may leave a partial file in data, so empty data is returned instead.
    if (!writer.write(image))
        return {};
    return data;
}

QPixmap UIImageHu::roundedFill(const QImage &image, const QSize &size, qreal radius, qreal pixelRatio)
{
    QPixmap shown(size * pixelRatio);
    shown.setDevicePixelRatio(pixelRatio);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    painter.setClipPath(corners);
    const QSizeF filled = QSizeF(image.size()).scaled(QSizeF(size), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(QPointF((size.width() - filled.width()) / 2, (size.height() - filled.height()) / 2), filled),
                      image);
    return shown;
}

} // namespace vantro
