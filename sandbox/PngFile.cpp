#include "sandbox/PngFile.h"

#include <QBuffer>
#include <QImage>

namespace sandbox {

QByteArray PngFile::of(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace sandbox
