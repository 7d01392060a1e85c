/*
 * Turns an image into a byte stream and back, one op at a time, with no table stored in the
 * stream. encode and decode each keep the last pixel and 64 recent ones, and both must start and
 * update them in the same way, or every later reference decodes to a wrong colour. Thus a change
 * to the hash, the op ranges or the moment a pixel is remembered has to be made on both sides.
 * load only fetches the bytes and hands them to decode, where any failed check gives a null image.
 */
#include "platform/ui/PackedPicture.h"

#include <QFile>
#include <QResource>

#include <algorithm>
#include <cstring>

namespace vantro {

namespace {

constexpr char kMagic[4] = {'V', 'P', 'I', 'C'};
constexpr qsizetype kHeaderSize = 8;
// A run stores its length less one, so 62 becomes 0xFD; one more would collide with kRgb and
// kArgb.
constexpr int kMaxRun = 62;
constexpr uchar kRun = 0xC0, kRgb = 0xFE, kArgb = 0xFF;

constexpr quint32 channel(quint32 pixel, int shift)
{
    return pixel >> shift & 0xFF;
}

constexpr quint32 pixelOf(quint32 a, quint32 r, quint32 g, quint32 b)
{
    return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

constexpr int slotOf(quint32 pixel)
{
    return int((channel(pixel, 24) * 11 + channel(pixel, 16) * 3 + channel(pixel, 8) * 5 + channel(pixel, 0) * 7) % 64);
}

// The difference of two channels, wrapped into -128..127.
constexpr int wrapped(quint32 to, quint32 from)
{
    // The byte cast makes the difference the short way round: from 255 to 2 gives 3, not -253.
    return int(static_cast<signed char>(static_cast<uchar>(to - from)));
}

} // namespace

QByteArray PackedPicture::encode(const QImage &image)
{
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide)
        return {};
    // As a quint32 such a pixel is 0xAARRGGBB whatever the machine's byte order, which the shifts
    // in channel rely on.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = pixels.width(), height = pixels.height();
    QByteArray out;
    out.reserve(kHeaderSize + qsizetype(width) * height);
    out.append(kMagic, sizeof kMagic);
    for (const int side : {width, height}) {
        out.append(char(side & 0xFF));
        out.append(char(side >> 8));
    }
    // The decoder begins with the same zeros, so a picture that starts with transparent pixels
    // starts with a run.
    quint32 recent[64] = {};
    quint32 last = 0;
    int run = 0;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = line[x];
            if (pixel == last) {
                if (++run == kMaxRun) {
                    out.append(char(kRun | (run - 1)));
                    run = 0;
                }
                continue;
            }
            // A pending run goes out before the new pixel's op, because the decoder repeats
            // whatever its last pixel is at that point.
            if (run) {
                out.append(char(kRun | (run - 1)));
                run = 0;
            }
            const int slot = slotOf(pixel);
            // Slots hash many colours, so the whole pixel is compared; on a clash the newer pixel
            // takes the slot.
            if (recent[slot] == pixel) {
                out.append(char(slot));
                last = pixel;
                continue;
            }
            recent[slot] = pixel;
            // Difference ops and kRgb reuse the last alpha, so a new alpha needs all four
            // channels.
            if (channel(pixel, 24) != channel(last, 24)) {
                const char full[] = {char(kArgb), char(channel(pixel, 24)), char(channel(pixel, 16)),
                                     char(channel(pixel, 8)), char(channel(pixel, 0))};
                out.append(full, sizeof full);
                last = pixel;
                continue;
            }
            const int dr = wrapped(channel(pixel, 16), channel(last, 16));
            const int dg = wrapped(channel(pixel, 8), channel(last, 8));
            const int db = wrapped(channel(pixel, 0), channel(last, 0));
            // Red and blue are stored relative to green, which suits changes in brightness. From
            // (100, 100, 100) to (110, 108, 105), dg is 8, rg 2 and bg -3, giving the bytes 0xA8
            // 0xA5.
            const int rg = dr - dg, bg = db - dg;
            if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                out.append(char(0x40 | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
            } else if (dg >= -32 && dg <= 31 && rg >= -8 && rg <= 7 && bg >= -8 && bg <= 7) {
                out.append(char(0x80 | (dg + 32)));
                out.append(char((rg + 8) << 4 | (bg + 8)));
            } else {
                const char rgb[] = {char(kRgb), char(channel(pixel, 16)), char(channel(pixel, 8)), char(channel(pixel, 0))};
                out.append(rgb, sizeof rgb);
            }
            last = pixel;
        }
    }
    // The loop writes a run when the colour changes or the run is full, so one that reaches the
    // last pixel is still unwritten.
    if (run)
        out.append(char(kRun | (run - 1)));
    return out;
}

QImage PackedPicture::decode(QByteArrayView data)
{
    const auto *in = reinterpret_cast<const uchar *>(data.data());
    if (data.size() < kHeaderSize || std::memcmp(in, kMagic, sizeof kMagic) != 0)
        return {};
    const uchar *const end = in + data.size();
    const int width = in[4] | in[5] << 8, height = in[6] | in[7] << 8;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return {};
    in += kHeaderSize;
    // At 62 pixels a byte, 4096 by 4096 needs at least 270601 bytes after the header.
    const qsizetype count = qsizetype(width) * height;
    // No op gives more than a run's pixels: a size the data cannot fill allocates nothing.
    if ((end - in) * kMaxRun < count)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // The pixels are written as one array across all rows, which needs rows without padding.
    if (image.isNull() || image.bytesPerLine() != qsizetype(width) * 4)
        return {};
    auto *out = reinterpret_cast<quint32 *>(image.bits());
    quint32 *const outEnd = out + count;
    quint32 recent[64] = {};
    quint32 last = 0;
    while (out < outEnd) {
        if (in == end)
            return {};
        const uchar op = *in++;
        switch (op >> 6) {
        case 0:
            // The top bits are zero, so op itself is an index of 0..63. Neither side stores the
            // pixel again here.
            last = recent[op];
            *out++ = last;
            continue;
        case 1:
            // The sums are unsigned and may wrap; pixelOf keeps the low byte, so 0 with a stored 1
            // (that is, -1) gives 255.
            last = pixelOf(channel(last, 24), channel(last, 16) + (op >> 4 & 3) - 2, channel(last, 8) + (op >> 2 & 3) - 2,
                           channel(last, 0) + (op & 3) - 2);
            break;
        case 2: {
            if (in == end)
                return {};
            const quint32 dg = (op & 0x3F) - 32u, rb = *in++;
            last = pixelOf(channel(last, 24), channel(last, 16) + dg + (rb >> 4) - 8, channel(last, 8) + dg,
                           channel(last, 0) + dg + (rb & 0xF) - 8);
            break;
        }
        default:
            // Both full-pixel ops also have 11 as top bits, so they are told apart before the rest
            // is read as a run.
            if (op == kArgb) {
                if (end - in < 4)
                    return {};
                last = pixelOf(in[0], in[1], in[2], in[3]);
                in += 4;
            } else if (op == kRgb) {
                if (end - in < 3)
                    return {};
                last = pixelOf(channel(last, 24), in[0], in[1], in[2]);
                in += 3;
            } else {
                const qsizetype run = (op & 0x3F) + 1;
                // A run that would pass the end of the picture makes the data invalid; it is not
                // cut short.
                if (outEnd - out < run)
                    return {};
                out = std::fill_n(out, run, last);
                continue;
            }
        }
        // Reached by the difference and full ops alone, the same ones after which encode fills a
        // slot.
        recent[slotOf(last)] = last;
        *out++ = last;
    }
    if (in != end)
        return {};
    return image;
}

QImage PackedPicture::load(const QString &path)
{
    if (path.startsWith(QLatin1Char(':'))) {
        const QResource resource(path);
        if (!resource.isValid())
            return {};
        // Uncompressed resource data is decoded where it lies, without a copy; the image has its
        // own pixels.
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            return decode(QByteArrayView(resource.data(), resource.size()));
        return decode(resource.uncompressedData());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

} // namespace vantro
