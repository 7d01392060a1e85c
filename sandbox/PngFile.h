#pragma once

#include <QByteArray>

class QImage;

namespace sandbox {

// The stand-in's pictures as the PNG files it serves and writes.
class PngFile {
public:
    static QByteArray of(const QImage &image);
};

} // namespace sandbox
