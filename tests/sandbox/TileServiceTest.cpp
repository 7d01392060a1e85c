#include "sandbox/StandIn.h"
#include "sandbox/TileService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QImage>

#include <cmath>
#include <numbers>
#include <string>

namespace {

// Where a coordinate falls at a level: its tile and the pixel within it.
struct TilePixel {
    int x;
    int y;
    QPoint pixel;
};

TilePixel tilePixel(double lat, double lon, int z)
{
    const double n = std::exp2(z);
    const double latRad = lat * std::numbers::pi / 180.0;
    const double gx = (lon + 180.0) / 360.0 * n * 256;
    const double gy = (1.0 - std::asinh(std::tan(latRad)) / std::numbers::pi) / 2.0 * n * 256;
    return {int(gx / 256), int(gy / 256), QPoint(int(gx) % 256, int(gy) % 256)};
}

// The stand-in's tiles over loopback HTTP, as a tile client sees them.
class SandboxTiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        sandbox::TileService::mount(standIn);
        ASSERT_TRUE(standIn.start());
    }

    struct Answer {
        int status = 0;
        std::string contentType;
        QImage image;
    };

    Answer get(const std::string &target)
    {
        httplib::Client http("127.0.0.1", standIn.port());
        const auto reply = http.Get(target);
        if (!reply)
            return {};
        return {reply->status, reply->get_header_value("Content-Type"),
                QImage::fromData(QByteArray::fromStdString(reply->body), "PNG")};
    }

    Answer tile(int z, int x, int y)
    {
        return get("/tiles/" + std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y) + ".png");
    }

    sandbox::StandIn standIn;
};

TEST_F(SandboxTiles, ServesPngTilesOfLevelsThreeToEighteenAndNothingElse)
{
    struct Case { std::string target; int status; } cases[] = {
        {"/tiles/3/6/3.png", 200},
        {"/tiles/18/" + std::to_string(tilePixel(34.75, 113.66, 18).x) + "/" + std::to_string(tilePixel(34.75, 113.66, 18).y) + ".png", 200},
        {"/tiles/2/3/1.png", 404},          // shallower than served
        {"/tiles/19/0/0.png", 404},         // deeper
        {"/tiles/3/8/0.png", 404},          // past the world's eight columns
        {"/tiles/3/0/8.png", 404},
        {"/tiles/3/-1/0.png", 404},
        {"/tiles/3/0/0.jpg", 404},
        {"/tiles/3/0.png", 404},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        const Answer answer = get(c.target);
        EXPECT_EQ(answer.status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(answer.contentType, "image/png");
            EXPECT_EQ(answer.image.size(), QSize(256, 256));
        }
    }
}

TEST_F(SandboxTiles, DrawsTheRiverAndTheNamedPlacesWhereTheyAreAndBareLandElsewhere)
{
    const QColor land(0xF2, 0xEF, 0xE9);
    // 二七广场 at level 16: its dot sits on its coordinate, its name runs to the right.
    const TilePixel square = tilePixel(34.7537, 113.6651, 16);
    const Answer placeTile = tile(16, square.x, square.y);
    ASSERT_EQ(placeTile.status, 200);
    EXPECT_EQ(placeTile.image.pixelColor(square.pixel), QColor(0xE0, 0x60, 0x40));
    int dark = 0;
    for (int dx = 8; dx < 60 && square.pixel.x() + dx < 256; ++dx) {
        for (int dy = -6; dy <= 6; ++dy) {
            const QPoint at = square.pixel + QPoint(dx, dy);
            if (at.y() >= 0 && at.y() < 256 && placeTile.image.pixelColor(at).lightness() < 120)
                ++dark;
        }
    }
    EXPECT_GT(dark, 10) << "no name beside the place";

    // The Yellow River north of Zhengzhou, at 34.94 N 113.60 E, at level 10.
    const TilePixel river = tilePixel(34.94, 113.60, 10);
    const Answer riverTile = tile(10, river.x, river.y);
    ASSERT_EQ(riverTile.status, 200);
    EXPECT_EQ(riverTile.image.pixelColor(river.pixel), QColor(0xAA, 0xD3, 0xDF));

    // Beijing is not on the stand-in's map: land and nothing else.
    const TilePixel beijing = tilePixel(39.9042, 116.4074, 12);
    const Answer far = tile(12, beijing.x, beijing.y);
    ASSERT_EQ(far.status, 200);
    bool bare = true;
    for (int y = 0; y < 256 && bare; y += 7)
        for (int x = 0; x < 256 && bare; x += 7)
            bare = far.image.pixelColor(x, y) == land;
    EXPECT_TRUE(bare);
}

} // namespace
