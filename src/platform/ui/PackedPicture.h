#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace vantro {

// The build's pictures in a small lossless format of our own, read without an image
// plugin or Qt's image reader: the premultiplied pixels exactly as drawn, as runs of the
// last pixel, references to one of 64 recently seen pixels, small differences from the
// last pixel, or the pixel in full.
//
//   "VPIC", width and height (16 bits each, little-endian), then one op per pixel or run:
//   00iiiiii          the recent pixel at index i (hash of the pixel: (a*11 + r*3 + g*5 + b*7) % 64)
//   01rrggbb          r, g, b each differ from the last pixel by -2..1 (stored +2), alpha as last
//   10gggggg rrrrbbbb green differs by -32..31 (+32), red and blue by green's difference -8..7 (+8)
//   11nnnnnn          n + 1 more of the last pixel (n < 62)
//   0xFE r g b        alpha as last; 0xFF a r g b
//
// Differences wrap around at 256. The last pixel starts transparent, the recent pixels
// all transparent, and the stream ends exactly after the last pixel.
class PackedPicture {
public:
    // The largest side a picture may have.
    static constexpr int kMaxSide = 4096;

    // The picture's pixels, taken as premultiplied ARGB32; empty for a null picture or
    // one with a side beyond kMaxSide.
    static QByteArray encode(const QImage &image);
    // The picture in QImage::Format_ARGB32_Premultiplied; null when data is not a whole,
    // well-formed picture of sides 1..kMaxSide.
    static QImage decode(QByteArrayView data);
    // The picture of a resource (or file) of that path; null when there is none or it is
    // not a picture.
    static QImage load(const QString &path);
};

} // namespace vantro
