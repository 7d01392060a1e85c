#include "platform/Geo.h"

#include <gtest/gtest.h>

#include <QGeoCoordinate>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace vantro;

namespace {

struct Pair {
    double latitude1, longitude1, latitude2, longitude2;
};

// The bits, so that 0 and -0 and the last place all count.
std::uint64_t bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

void expectAsQtPositioning(const Pair &p)
{
    const QGeoCoordinate from(p.latitude1, p.longitude1), to(p.latitude2, p.longitude2);
    SCOPED_TRACE(testing::Message() << std::hexfloat << p.latitude1 << ", " << p.longitude1 << " -> " << p.latitude2
                                    << ", " << p.longitude2);
    EXPECT_EQ(bits(Geo::distanceMeters(p.latitude1, p.longitude1, p.latitude2, p.longitude2)),
              bits(from.distanceTo(to)));
    EXPECT_EQ(bits(Geo::azimuthDegrees(p.latitude1, p.longitude1, p.latitude2, p.longitude2)),
              bits(from.azimuthTo(to)));
}

} // namespace

TEST(Geo, DistancesAndHeadingsAreQtPositioningsToTheLastBit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Pair> table = {
        {34.7466, 113.6253, 34.758, 113.7785},          // across Zhengzhou
        {34.7466, 113.6253, 34.6197, 112.454},          // Zhengzhou to Luoyang
        {34.7466, 113.6253, 34.7466, 113.6253},         // no distance, no heading
        {34.7466, 113.6253, 34.74660001, 113.6253},     // a hair north
        {34.7466, 113.6253, 34.7466, 113.62530001},     // a hair east
        {39.9042, 116.4074, 31.2304, 121.4737},         // Beijing to Shanghai
        {0, 0, 0, 180},                                 // half the equator
        {0, 0, 0, -180},
        {0, 179.9, 0, -179.9},                          // over the date line
        {90, 0, -90, 0},                                // pole to pole
        {90, 0, 89.9, 45},
        {-90, 10, -89, -170},
        {10, 20, -10, -160},                            // nearly antipodal
        {-33.8688, 151.2093, 51.5074, -0.1278},
        {0, 0, 1e-12, 1e-12},
        {-0.0, -0.0, 0.0, 0.0},
        // Not positions: 0, as Qt Positioning answers.
        {91, 0, 0, 0},
        {0, 0, -90.0001, 0},
        {0, 180.5, 0, 0},
        {0, 0, 0, -181},
        {nan, 0, 0, 0},
        {0, 0, 0, nan},
        {inf, 0, 0, 0},
        {0, -inf, 0, 0},
    };
    for (const Pair &p : table)
        expectAsQtPositioning(p);
}

TEST(Geo, ManyPairsNearAndFarAreQtPositioningsToTheLastBit)
{
    std::mt19937_64 random(20240103);
    std::uniform_real_distribution<double> latitude(-90, 90), longitude(-180, 180), step(-0.05, 0.05);
    for (int i = 0; i < 20000; ++i) {
        const double lat = latitude(random), lon = longitude(random);
        // Far apart, then a city's drive apart (kept on the globe).
        expectAsQtPositioning({lat, lon, latitude(random), longitude(random)});
        expectAsQtPositioning({lat, lon, std::clamp(lat + step(random), -90.0, 90.0),
                               std::clamp(lon + step(random), -180.0, 180.0)});
        if (testing::Test::HasFailure())
            return;     // one pair is enough to show it
    }
}
