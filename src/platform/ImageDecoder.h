#pragma once

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

namespace vantro {

// Decodes pictures that came over the network or out of their cache. A few kilobytes
// of PNG can unpack into gigabytes, so a picture larger than any a phone's screen
// shows is refused (a null image) before its bitmap is made. Main thread only.
class ImageDecoder {
public:
    // Qt's bound on one bitmap while we decode.
    static constexpr int kAllocationLimitMiB = 64;
    // 4096 x 4096: the allocation limit at four bytes a pixel.
    static constexpr qint64 kMaximumPixels = qint64(4096) * 4096;

    static QImage decode(const QByteArray &bytes);
};

} // namespace vantro
