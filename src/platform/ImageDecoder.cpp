#include "platform/ImageDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace vantro {

QImage ImageDecoder::decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return read(reader);
}

QImage ImageDecoder::decodeFile(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return read(reader);
}

QImage ImageDecoder::read(QImageReader &reader)
{
    // The header gives the size and the bitmap's format before any pixel is unpacked.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return QImage();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > kMaximumPixels)
        return QImage();
    // A format the header leaves open counts as the deepest a bitmap can be.
    const QImage::Format format = reader.imageFormat();
    const qint64 bitsPerPixel = format == QImage::Format_Invalid ? 128 : QImage::toPixelFormat(format).bitsPerPixel();
    if (pixels * bitsPerPixel / 8 > kMaximumBitmapBytes)
        return QImage();
    return reader.read();
}

} // namespace vantro
