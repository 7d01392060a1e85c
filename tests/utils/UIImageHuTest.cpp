/*
 * Follows a photo from file bytes to an upright picture of limited size and on to JPEG data.
 * ImageFileReader gives the bitmap as stored plus its orientation, scaleAndRotateImage turns and
 * shrinks that pair, imageRotatedByDegrees turns by a free angle, and jpegData encodes. The
 * pictures are synthetic, with colours that tell positions apart. The table kOrientations serves
 * both the pixel mapping and the EXIF tests, so the two must agree on each orientation. Pixels are
 * compared exactly where nothing is resampled, and with a tolerance after scaling or JPEG.
 */
#include "platform/linux/ImageFileReader.h"
#include "ui/UIImageHu.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>
#include <functional>

namespace vantro {
namespace {

// Every pixel its own colour, so that any misplaced pixel shows.
QImage coordinatePicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // Red carries the column and green the row, in steps of 20. The largest picture sides used
    // here are 5 and 3, so the values end at 80 and 40, well within a byte.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 20, y * 20, 100));
    return image;
}

// Four quarters of four colours: red top left, green top right, blue bottom left, white bottom right.
QImage quartersPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    // With an odd size the right and bottom parts take the extra pixel: a width of 375 splits into
    // 187 and 188. A 1 x 1 picture comes out white, since the other three rectangles are empty.
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
    return image;
}

// Compares channel by channel and ignores alpha. The four quarter colours differ by 255 in at
// least one channel, so a tolerance of 40 absorbs smoothing and JPEG loss without taking one
// quarter for another.
bool near(QRgb a, QRgb b, int tolerance = 40)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Where the upright picture's pixel (x, y) lies in the stored bitmap of size w x h,
// for each orientation (as camera files define them).
struct OrientationCase {
    ImageOrientation orientation;
    int exif;
    bool quarterTurn;
    std::function<QPoint(int x, int y, int w, int h)> storedAt;
};

// The lambdas run backwards, from the upright pixel to the stored one, and w and h are the stored
// size. For Right with a 5 x 3 bitmap, upright (0, 0) comes from (0, 3 - 1 - 0) = (0, 2), the
// stored bottom left. A quarter turn swaps the sides, so x then runs to h - 1 and y to w - 1.
const OrientationCase kOrientations[] = {
    {ImageOrientation::Up, 1, false, [](int x, int y, int, int) { return QPoint(x, y); }},
    {ImageOrientation::UpMirrored, 2, false, [](int x, int y, int w, int) { return QPoint(w - 1 - x, y); }},
    {ImageOrientation::Down, 3, false, [](int x, int y, int w, int h) { return QPoint(w - 1 - x, h - 1 - y); }},
    {ImageOrientation::DownMirrored, 4, false, [](int x, int y, int, int h) { return QPoint(x, h - 1 - y); }},
    {ImageOrientation::LeftMirrored, 5, true, [](int x, int y, int, int) { return QPoint(y, x); }},
    {ImageOrientation::Right, 6, true, [](int x, int y, int, int h) { return QPoint(y, h - 1 - x); }},
    {ImageOrientation::RightMirrored, 7, true, [](int x, int y, int w, int h) { return QPoint(w - 1 - y, h - 1 - x); }},
    {ImageOrientation::Left, 8, true, [](int x, int y, int w, int) { return QPoint(w - 1 - y, x); }},
};

TEST(ImageScaling, LongerSideAtMostTheLimitWithProportionsKept)
{
    // The stored size is the one before turning, the result the one after. 800 x 600 shrinks by
    // 375 / 800, and 600 becomes 281.25, rounded to 281; a quarter turn then makes 375 x 281 into
    // 281 x 375.
    const struct {
        QSize stored;
        ImageOrientation orientation;
        QSize result;
    } cases[] = {
        {{800, 600}, ImageOrientation::Up, {375, 281}},
        {{600, 800}, ImageOrientation::Up, {281, 375}},
        {{1000, 1000}, ImageOrientation::Up, {375, 375}},
        {{376, 100}, ImageOrientation::Up, {375, 100}},     // 99.73 rounds to 100
        {{375, 375}, ImageOrientation::Up, {375, 375}},     // fits: kept as it is
        {{300, 200}, ImageOrientation::Down, {300, 200}},   // never enlarged
        {{1, 1}, ImageOrientation::Up, {1, 1}},
        {{4000, 10}, ImageOrientation::Up, {375, 1}},       // never thinner than a pixel
        // A portrait photo that the camera stored as a landscape bitmap comes back portrait.
        {{800, 600}, ImageOrientation::Right, {281, 375}},
        {{800, 600}, ImageOrientation::LeftMirrored, {281, 375}},
        {{300, 200}, ImageOrientation::Left, {200, 300}},
    };
    for (const auto &c : cases) {
        const QImage result = UIImageHu::scaleAndRotateImage({quartersPicture(c.stored.width(), c.stored.height()),
                                                              c.orientation},
                                                             375);
        EXPECT_EQ(result.size(), c.result) << c.stored.width() << "x" << c.stored.height() << " orientation "
                                           << int(c.orientation);
        // At a ratio of 1 the size in pixels is also the size at which the picture is laid out.
        EXPECT_EQ(result.devicePixelRatio(), 1.0);
    }
}

TEST(ImageScaling, EveryOrientationComesBackUpright)
{
    // Unequal sides make a forgotten swap visible, and both are far below the limit of 375, so
    // nothing is resampled and pixels can be compared exactly.
    const int w = 5, h = 3;
    const QImage stored = coordinatePicture(w, h);
    for (const OrientationCase &c : kOrientations) {
        const QImage result = UIImageHu::scaleAndRotateImage({stored, c.orientation}, 375);
        const QSize expected = c.quarterTurn ? QSize(h, w) : QSize(w, h);
        ASSERT_EQ(result.size(), expected) << "exif " << c.exif;
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x) {
                const QPoint from = c.storedAt(x, y, w, h);
                // QColor built from a QRgb ignores the alpha byte, so only red, green and blue are
                // compared.
                ASSERT_EQ(QColor(result.pixel(x, y)), QColor(stored.pixel(from)))
                    << "exif " << c.exif << " pixel " << x << "," << y;
            }
    }
}

TEST(ImageScaling, ScaledAndTurnedTogether)
{
    // A landscape bitmap of a portrait photo, turned a quarter clockwise to show.
    const QImage stored = quartersPicture(800, 400);
    // The limit applies to the longer side: 800 x 400 shrinks to 100 x 50, which the turn makes 50
    // x 100.
    const QImage result = UIImageHu::scaleAndRotateImage({stored, ImageOrientation::Right}, 100);
    ASSERT_EQ(result.size(), QSize(50, 100));
    // Stored top left (red) shows at the top right, stored bottom left (blue) at the top left.
    EXPECT_TRUE(near(result.pixel(5, 5), qRgb(0, 0, 255)));
    // By the table's rule for Right, (44, 5) comes from (5, 50 - 1 - 44) = (5, 5) of the shrunken
    // bitmap, which is red. All four samples lie well away from the blurred seams at x = 25 and y
    // = 50.
    EXPECT_TRUE(near(result.pixel(44, 5), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(result.pixel(5, 94), qRgb(255, 255, 255)));
    EXPECT_TRUE(near(result.pixel(44, 94), qRgb(0, 255, 0)));
}

TEST(ImageScaling, UnknownOrientationGivesNoImage)
{
    // The enumerators are not the EXIF numbers: EXIF 8 is Left, a valid orientation, while the
    // enum value 8 is none and gives a null image.
    const QImage result = UIImageHu::scaleAndRotateImage({quartersPicture(10, 10), ImageOrientation(8)}, 375);
    EXPECT_TRUE(result.isNull());
    EXPECT_TRUE(UIImageHu::scaleAndRotateImage({QImage(), ImageOrientation::Up}, 375).isNull());
}

TEST(ImageRotation, QuarterTurnsMovePixelsExactly)
{
    // A clockwise quarter turn takes (x, y) to (h - 1 - y, x), so with h = 2 the top left lands on
    // (1, 0). Whole turns drop out: -450 is -360 - 90 and must give the same as -90 and 270.
    const QImage source = coordinatePicture(4, 2);
    const struct {
        double degrees;
        QSize size;
        QPoint topLeftGoesTo;       // where the source's top-left pixel ends up
    } cases[] = {
        {0, {4, 2}, {0, 0}},
        {90, {2, 4}, {1, 0}},       // clockwise: top left to top right
        {-90, {2, 4}, {0, 3}},      // counter-clockwise: top left to bottom left
        {180, {4, 2}, {3, 1}},
        {270, {2, 4}, {0, 3}},
        {360, {4, 2}, {0, 0}},
        {-450, {2, 4}, {0, 3}},
    };
    for (const auto &c : cases) {
        const QImage rotated = UIImageHu::imageRotatedByDegrees(source, c.degrees);
        ASSERT_EQ(rotated.size(), c.size) << c.degrees;
        EXPECT_EQ(QColor(rotated.pixel(c.topLeftGoesTo)), QColor(source.pixel(0, 0))) << c.degrees;
        // The result has an alpha channel even at right angles, where no corner is left uncovered.
        EXPECT_TRUE(rotated.hasAlphaChannel());
    }
    // QImage equality also compares the pixel format, so the result goes back to RGB32 first.
    EXPECT_EQ(UIImageHu::imageRotatedByDegrees(source, 0).convertToFormat(QImage::Format_RGB32), source);
}

TEST(ImageRotation, AnyAngleFitsTheTurnedBoundingBoxOnTransparency)
{
    QImage arrow(20, 10, QImage::Format_ARGB32_Premultiplied);
    // The fill is opaque throughout, so alpha alone tells picture from background in the result.
    arrow.fill(Qt::black);
    const QImage rotated = UIImageHu::imageRotatedByDegrees(arrow, 45);
    // 20 x 10 turned by 45 degrees spans (20 + 10) / sqrt(2) = 21.2 both ways.
    EXPECT_EQ(rotated.size(), QSize(22, 22));
    EXPECT_EQ(qAlpha(rotated.pixel(0, 0)), 0);                  // corners stay see-through
    EXPECT_EQ(qAlpha(rotated.pixel(21, 21)), 0);
    EXPECT_EQ(qAlpha(rotated.pixel(11, 11)), 255);              // the centre is picture
    // Clockwise: the arrow's long axis runs from top left to bottom right.
    EXPECT_GT(qAlpha(rotated.pixel(5, 5)), 200);
    // This pixel lies about 8.5 from the centre across the long axis, beyond the half height of 5.
    // The pixel at (5, 5) lies about 7.8 along it, within the half length of 10. A
    // counter-clockwise turn would swap the two outcomes.
    EXPECT_EQ(qAlpha(rotated.pixel(16, 4)), 0);

    const QImage slight = UIImageHu::imageRotatedByDegrees(arrow, 30);
    // The box is rounded up so that no edge is cut: the width is 17.32 + 5 = 22.32, giving 23, and
    // the height 10 + 8.66 = 18.66, giving 19.
    const double cos30 = std::cos(M_PI / 6), sin30 = std::sin(M_PI / 6);
    EXPECT_EQ(slight.width(), int(std::ceil(20 * cos30 + 10 * sin30)));
    EXPECT_EQ(slight.height(), int(std::ceil(20 * sin30 + 10 * cos30)));
    EXPECT_TRUE(UIImageHu::imageRotatedByDegrees(QImage(), 30).isNull());
}

QImage noisyPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // The fixed seed gives the same picture on each run. The noise is fine detail for a low
    // quality to lose; at 64 x 48 the blue value peaks at (63 + 47) * 2 + 31 = 251, so no channel
    // wraps.
    QRandomGenerator random(42);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2 + int(random.bounded(32))));
    return image;
}

// Mean absolute difference per colour channel, from 0 for equal pictures to 255. Both pictures
// must have the same size, as b is read at the coordinates of a, and a must not be empty, since
// its area is the divisor.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST(JpegEncoding, QualityTradesSizeForFidelity)
{
    const QImage picture = noisyPicture(64, 48);
    const QByteArray low = UIImageHu::jpegData(picture, 0.1);
    const QByteArray mid = UIImageHu::jpegData(picture, 0.5);
    const QByteArray best = UIImageHu::jpegData(picture, 1.0);
    for (const QByteArray *data : {&low, &mid, &best}) {
        // FF D8 is the start-of-image marker that opens a JPEG stream.
        ASSERT_TRUE(data->startsWith("\xFF\xD8")) << "a JPEG stream";
        EXPECT_EQ(QImage::fromData(*data, "JPEG").size(), picture.size());
    }
    EXPECT_LT(low.size(), mid.size());
    EXPECT_LT(mid.size(), best.size());
    const double lowError = meanDifference(QImage::fromData(low, "JPEG"), picture);
    const double bestError = meanDifference(QImage::fromData(best, "JPEG"), picture);
    EXPECT_LT(bestError, lowError);
    EXPECT_LT(bestError, 6.0);
    // Out-of-range qualities are held to the ends of the scale.
    EXPECT_EQ(UIImageHu::jpegData(picture, 7.0), best);
    // Equal bytes, not just similar pictures, are expected here: a quality below the range must
    // encode exactly as 0.0 does.
    EXPECT_EQ(UIImageHu::jpegData(picture, -1.0), UIImageHu::jpegData(picture, 0.0));
    EXPECT_TRUE(UIImageHu::jpegData(QImage(), 0.8).isEmpty());
}

// A JPEG file as a camera writes it: the bitmap as stored and an EXIF orientation tag.
QByteArray jpegWithExifOrientation(const QImage &stored, int exifOrientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    EXPECT_TRUE(writer.write(stored));

    // The lengths are given explicitly because the literals contain zero bytes, at which a plain C
    // string would end.
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08", 8);       // big-endian, first directory at 8
    tiff += QByteArray("\x00\x01", 2);                         // one entry:
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); //   orientation, one SHORT
    tiff += char(0);
    tiff += char(exifOrientation);
    // The value field of an entry is four bytes wide and a SHORT fills the first two, so two bytes
    // of padding follow.
    tiff += QByteArray("\x00\x00", 2);
    tiff += QByteArray("\x00\x00\x00\x00", 4);                 // no next directory
    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    // The segment length counts its own two bytes but not the marker. Here the payload is 6 + 26 =
    // 32 bytes, so the length is 34, written high byte first as 0 and 34.
    const int length = int(payload.size()) + 2;
    QByteArray app1("\xFF\xE1", 2);
    app1 += char(length >> 8);
    app1 += char(length & 0xFF);
    app1 += payload;
    jpeg.insert(2, app1);                                      // right after the start of image
    return jpeg;
}

TEST(ImageFiles, EachExifOrientationIsReadWithTheStoredBitmap)
{
    const QImage stored = quartersPicture(64, 32);
    for (const OrientationCase &c : kOrientations) {
        const std::optional<PickedImage> picked = ImageFileReader::readData(jpegWithExifOrientation(stored, c.exif));
        ASSERT_TRUE(picked) << "exif " << c.exif;
        EXPECT_EQ(picked->orientation, c.orientation) << "exif " << c.exif;
        // The reader must leave the turning to scaleAndRotateImage. Had it already applied the
        // tag, the quarter-turn cases would arrive as 32 x 64 and be turned twice.
        EXPECT_EQ(picked->bitmap.size(), stored.size()) << "exif " << c.exif;

        // Shown upright, the quarters sit where Qt's own upright reading puts them.
        QBuffer buffer;
        buffer.setData(jpegWithExifOrientation(stored, c.exif));
        QImageReader reader(&buffer);
        // QImageReader ignores the orientation tag unless told otherwise. With this on, Qt's
        // result is a reference that does not depend on the table above.
        reader.setAutoTransform(true);
        const QImage qtUpright = reader.read();
        const QImage ours = UIImageHu::scaleAndRotateImage(*picked, 375);
        ASSERT_EQ(ours.size(), qtUpright.size()) << "exif " << c.exif;
        // One sample near each corner, four pixels in from both edges and so clear of the seams,
        // which lie at 32 and 16.
        for (const QPoint at : {QPoint(4, 4), QPoint(ours.width() - 5, 4), QPoint(4, ours.height() - 5),
                                QPoint(ours.width() - 5, ours.height() - 5)})
            EXPECT_TRUE(near(ours.pixel(at), qtUpright.pixel(at))) << "exif " << c.exif << " at " << at.x() << ","
                                                                   << at.y();
    }
}

TEST(ImageFiles, WithoutExifThePictureIsUpright)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    quartersPicture(30, 20).save(&buffer, "PNG");
    const std::optional<PickedImage> picked = ImageFileReader::readData(png);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->orientation, ImageOrientation::Up);
    EXPECT_EQ(picked->bitmap.size(), QSize(30, 20));
    // Undecodable data and a missing file both come back as an empty optional.
    EXPECT_FALSE(ImageFileReader::readData(QByteArray("not a picture")));
    EXPECT_FALSE(ImageFileReader::readFile(QStringLiteral("/nonexistent/photo.jpg")));
}

} // namespace
} // namespace vantro
