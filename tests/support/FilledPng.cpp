/*
 * Fills an RGB32 image, which keeps no alpha, and encodes it as PNG.
 */
#include "support/FilledPng.h"

#include "sandbox/PngFile.h"

#include <QImage>

namespace vantro::test {

QByteArray filledPng(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return sandbox::PngFile::of(image);
}

} // namespace vantro::test
