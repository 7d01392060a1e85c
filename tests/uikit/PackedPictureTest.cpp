/*
 * Checks that pictures survive PackedPicture's encode and decode pixel for pixel, and that damaged
 * data is refused. The pictures are built from pixel functions or drawn from an SVG, and go
 * through both calls in one step. For the damage, valid data is cut or changed and small headers
 * are put together by hand; decode must then give a null image or, for changed bytes, possibly one
 * of the right size.
 */
#include "platform/ui/PackedPicture.h"
#include "platform/ui/SvgRaster.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>

#include <functional>
#include <vector>

namespace vantro {
namespace {

// Calls pixel row by row from the left. The values are stored as they come, so the function must
// return colours already multiplied by their alpha.
QImage premultiplied(int width, int height, const std::function<QRgb(int, int)> &pixel)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = pixel(x, y);
    }
    return image;
}

// A picture that takes every kind of op: a transparent run, a new alpha, small and larger
// steps of colour, a new colour, a recent pixel again, and a long run.
QImage everyOp()
{
    // From 0xff102030 the channels first step by 1 each, then by 10, 10 and 8, then jump to a far
    // colour; after that the first opaque pixel comes back, and 0x80402010 changes the alpha.
    const QRgb row[] = {0x00000000, 0x00000000, 0xff102030, 0xff112131, 0xff1b2b39, 0xff90a0b0, 0xff102030,
                        0x80402010, 0x80402010};
    // The picture is 79 x 2, so the last colour runs from pixel 7 to pixel 157: 151 equal pixels,
    // across the end of the first row.
    return premultiplied(9 + 70, 2, [&](int x, int y) { return y == 0 && x < 9 ? row[x] : 0x80402010; });
}

TEST(PackedPicture, DecodesExactlyThePremultipliedPixelsItWasGiven)
{
    // A fixed seed, so that a failure can be repeated.
    QRandomGenerator random(7);
    const auto randomPremultiplied = [&](int, int) {
        // No channel may exceed the alpha in a premultiplied pixel, hence the bound a + 1; an
        // alpha of 0 leaves only 0 for the colours.
        const quint32 a = random.bounded(256);
        return qRgba(random.bounded(a + 1), random.bounded(a + 1), random.bounded(a + 1), a);
    };
    // The index (x * 7 + y) % 4 goes 0, 3, 2, 1 along the first row, so neighbours always differ
    // and each pixel returns after four: repeats without runs.
    const QRgb palette[] = {0xff000000, 0x40102030, 0xffffffff, 0x20201000};
    const struct Case {
        const char *what;
        QImage image;
    } cases[] = {
        {"one transparent pixel", premultiplied(1, 1, [](int, int) { return 0u; })},
        {"one opaque pixel", premultiplied(1, 1, [](int, int) { return 0xff336699u; })},
        {"a run longer than an op, across rows", premultiplied(70, 3, [](int, int) { return 0xc0204060u; })},
        {"every kind of op", everyOp()},
        {"gradients with alpha",
         premultiplied(64, 64, [](int x, int y) { return qPremultiply(qRgba(x * 4, y * 4, (x + y) * 2, 255 - x - y)); })},
        {"wrapping steps", premultiplied(256, 1, [](int x, int) { return qRgba(x * 37 % 256, 255 - x, x * 3 % 256, 255); })},
        {"random pixels", premultiplied(40, 30, randomPremultiplied)},
        {"a few pixels again and again", premultiplied(33, 17, [&](int x, int y) { return palette[(x * 7 + y) % 4]; })},
        {"the widest side", premultiplied(PackedPicture::kMaxSide, 1, [](int x, int) { return qRgba(0, 0, x % 200, 200); })},
        {"a drawn picture with text", SvgRaster::render(QStringLiteral(":/images/bt_con.svg"), 2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.image.isNull());
        const QImage decoded = PackedPicture::decode(PackedPicture::encode(c.image));
        EXPECT_EQ(decoded.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(decoded, c.image);
    }

    // A picture in another format is stored as its premultiplied pixels.
    QImage straight(3, 1, QImage::Format_ARGB32);
    straight.setPixel(0, 0, 0x80ff0000);
    straight.setPixel(1, 0, 0x00123456);
    straight.setPixel(2, 0, 0xff00ff00);
    // The expected side is converted too, since the colour of a fully transparent pixel is lost:
    // 0x00123456 becomes 0, and 0x80ff0000 becomes 0x80800000.
    EXPECT_EQ(PackedPicture::decode(PackedPicture::encode(straight)),
              straight.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    EXPECT_TRUE(PackedPicture::encode(QImage()).isEmpty());
    // One past the widest side that the cases above encode.
    EXPECT_TRUE(PackedPicture::encode(QImage(PackedPicture::kMaxSide + 1, 1, QImage::Format_ARGB32_Premultiplied)).isEmpty());
}

// Builds data with any size in its header: four bytes of magic, then width and height in two bytes
// each, low byte first, then the ops from byte 8 on. A width of 1 is written as 01 00.
QByteArray withHeader(int width, int height, QByteArray ops)
{
    QByteArray data("VPIC");
    for (const int side : {width, height}) {
        data.append(char(side & 0xFF));
        data.append(char(side >> 8 & 0xFF));
    }
    return data + ops;
}

TEST(PackedPicture, DamagedDataGivesANullPictureWithoutReadingPastIt)
{
    const QByteArray good = PackedPicture::encode(everyOp());
    // The undamaged data must decode, or the refusals below would prove nothing.
    ASSERT_FALSE(PackedPicture::decode(good).isNull());
    QByteArray otherMagic = good;
    otherMagic[0] = 'X';
    const struct Case {
        const char *what;
        QByteArray data;
    } cases[] = {
        {"nothing", QByteArray()},
        {"a short header", QByteArray("VPIC\x01\x00\x01", 7)},
        {"another format's magic", otherMagic},
        {"no width", withHeader(0, 1, QByteArray("\xC0", 1))},
        {"no height", withHeader(1, 0, QByteArray("\xC0", 1))},
        {"too wide", withHeader(PackedPicture::kMaxSide + 1, 1, QByteArray(80, '\xFD'))},
        {"too tall", withHeader(1, PackedPicture::kMaxSide + 1, QByteArray(80, '\xFD'))},
        {"a large size and a few bytes", withHeader(PackedPicture::kMaxSide, PackedPicture::kMaxSide, QByteArray(16, '\xFD'))},
        {"a run past the last pixel", withHeader(2, 1, QByteArray("\xC2", 1))},
        {"a pixel in full cut short", withHeader(1, 1, QByteArray("\xFF\x80\x10\x10", 4))},
        {"a colour cut short", withHeader(1, 1, QByteArray("\xFE\x10\x10", 3))},
        {"a larger step cut short", withHeader(1, 1, QByteArray("\x90", 1))},
        {"a byte after the last pixel", good + QByteArray(1, '\0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(PackedPicture::decode(c.data).isNull());
    }
    // Cut anywhere, from a copy of just that length, so that a read past it is caught.
    for (qsizetype length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        const std::vector<char> cut(good.begin(), good.begin() + length);
        EXPECT_TRUE(PackedPicture::decode(QByteArrayView(cut.data(), length)).isNull());
    }
    // Changed anywhere: a picture of the header's size or none, never a read out of bounds.
    QRandomGenerator random(11);
    const QByteArray drawn = PackedPicture::encode(SvgRaster::render(QStringLiteral(":/images/bt_con.svg"), 1));
    for (int i = 0; i < 2000; ++i) {
        // A new copy each round, so damage doesn't add up.
        std::vector<char> changed(drawn.begin(), drawn.end());
        // One to three bytes change, all behind the 8-byte header, so the size stays as encoded.
        // The new bytes may still form a valid picture, which is why a null image is not demanded.
        for (int n = 0; n < 1 + i % 3; ++n)
            changed[8 + random.bounded(int(changed.size()) - 8)] = char(random.bounded(256));
        const QImage image = PackedPicture::decode(QByteArrayView(changed.data(), qsizetype(changed.size())));
        if (!image.isNull()) {
            EXPECT_EQ(image.size(), PackedPicture::decode(drawn).size());
        }
    }
}

} // namespace
} // namespace vantro
