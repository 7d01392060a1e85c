#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

class QImageReader;

namespace vantro {

// Decodes pictures from outside: those that came over the network or out of their
// cache, and the file camera's frames. A few kilobytes of PNG can unpack into
// gigabytes, so a picture larger than any a phone's screen shows, or whose size its
// header does not tell, is refused (a null image) before its bitmap is made. The
// limits are checked on the header alone, never through Qt's process-wide allocation
// limit, so that any thread may decode.
class ImageDecoder {
public:
    // 4096 x 4096 pixels, and at most 64 MiB of bitmap (so 16 bits a channel allows fewer).
    static constexpr qint64 kMaximumPixels = qint64(4096) * 4096;
    static constexpr qint64 kMaximumBitmapBytes = qint64(64) * 1024 * 1024;

    static QImage decode(const QByteArray &bytes);
    // A picture file, turned upright by the orientation its EXIF data gives.
    static QImage decodeFile(const QString &path);

private:
    static QImage read(QImageReader &reader);
};

} // namespace vantro
