/*
 * Paints an image in one colour and encodes it as PNG straight into a byte array.
 */
#include "support/FilledPng.h"

#include <QBuffer>
#include <QImage>

namespace vantro::test {

QByteArray filledPng(QSize size, QColor colour)
{
    // This format has no alpha, so a translucent colour comes out opaque.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace vantro::test
