/*
 * Feeds blank PNGs to ImageDecoder::decode() on both sides of its pixel and allocation limits,
 * expects a null image for those past either, and checks that decoding leaves Qt's process-wide
 * allocation limit as it was.
 */
#include "platform/ImageDecoder.h"
#include "support/BlankPng.h"

#include <QImageReader>

#include <gtest/gtest.h>

namespace vantro::test {
namespace {

TEST(ImageDecoder, RefusesPicturesThatUnpackIntoMoreThanAPhoneEverShows)
{
    // 4096 x 4096 is 16,777,216 pixels and passes; one more column adds 4,096 pixels and fails.
    // The 3000 x 3000 picture has fewer pixels, but at eight bytes each it unpacks into 72,000,000
    // bytes.
    struct Case { int width, height, colourType, bitDepth; bool decoded; const char *what; } cases[] = {
        {20000, 20000, 0, 1, false, "400 megapixels of one bit each"},
        {5000, 5000, 2, 8, false, "25 megapixels, within Qt's own allocation limit"},
        {4097, 4096, 0, 8, false, "a column past the pixel limit"},
        {3000, 3000, 6, 16, false, "9 megapixels at eight bytes each, past the allocation limit"},
        {4096, 4096, 0, 1, true, "the pixel limit itself"},
        {1125, 2436, 2, 8, true, "a phone screen's full-size picture"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray png = blankPng(c.width, c.height, c.colourType, c.bitDepth);
        EXPECT_LT(png.size(), 1024 * 1024) << "the fixture stays small on disk";
        const QImage image = ImageDecoder::decode(png);
        EXPECT_EQ(!image.isNull(), c.decoded);
        if (c.decoded) {
            EXPECT_EQ(image.size(), QSize(c.width, c.height));
        }
    }
}

TEST(ImageDecoder, LeavesQtsOwnAllocationLimitAsItWas)
{
    const int before = QImageReader::allocationLimit();
    ImageDecoder::decode(blankPng(8, 8));
    ImageDecoder::decode(blankPng(3000, 3000, 6, 16));
    EXPECT_EQ(QImageReader::allocationLimit(), before);
}

} // namespace
} // namespace vantro::test
