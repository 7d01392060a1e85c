#pragma once

#include "platform/ImageSource.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>

namespace vantro {

// The image operations of the program: turning photos upright, scaling them down,
// rotating pictures by any angle and encoding them for upload.
class UIImageHu {
public:
    // A new image, upright, its longer side at most `limit` pixels (never enlarged),
    // its proportions kept. The limit applies to the bitmap as stored. A null image
    // when the orientation is none of the eight ("Invalid image orientation").
    static QImage scaleAndRotateImage(const PickedImage &image, int limit);

    // The picture as it shows upright, at full size.
    static QImage upright(const PickedImage &image);

    // A new image of the picture turned about its centre by the angle (clockwise for
    // positive angles), as large as the turned picture's bounding box, on a
    // transparent background.
    static QImage imageRotatedByDegrees(const QImage &image, double degrees);

    // JPEG data at a compression quality from 0.0 (smallest) to 1.0 (best);
    // empty when the image is null.
    static QByteArray jpegData(const QImage &image, double compressionQuality);

    // The image scaled to fill size (its proportions kept, centred, cut at the sides)
    // and cut to corners of the radius, at the pixel ratio: a layer clips a view's
    // children, not the view's own picture.
    static QPixmap roundedFill(const QImage &image, const QSize &size, qreal radius, qreal pixelRatio);
};

} // namespace vantro
