/*
 * Checks the projection from latitude and longitude onto the square map plane and back, with 0,0
 * at its centre and x running from 0 at 180 degrees west to worldSize at 180 degrees east.
 */
#include "platform/MapPoint.h"

#include <gtest/gtest.h>

using namespace vantro;

TEST(MapPoint, ProjectsOntoASquareWorldWithNorthAtTheTopAndBack)
{
    const double half = MapPoint::worldSize / 2;
    EXPECT_EQ(MapPoint::forCoordinate({0, 0}), (MapPoint{half, half}));
    EXPECT_DOUBLE_EQ(MapPoint::forCoordinate({0, -180}).x, 0.0);
    EXPECT_DOUBLE_EQ(MapPoint::forCoordinate({0, 180}).x, MapPoint::worldSize);

    const MapPoint zhengzhou = MapPoint::forCoordinate({34.7466, 113.6253});
    const MapPoint northEast = MapPoint::forCoordinate({34.8, 113.7});
    EXPECT_LT(northEast.y, zhengzhou.y);    // y grows southward
    EXPECT_GT(northEast.x, zhengzhou.x);

    const Coordinate cases[] = {{34.7466, 113.6253}, {-33.9, -70.6}, {60.0, 10.75}, {0, 0}};
    // Both signs of each axis are covered; 1e-9 degrees of latitude is about 0.1 mm.
    for (const Coordinate &c : cases) {
        const Coordinate back = MapPoint::forCoordinate(c).coordinate();
        EXPECT_NEAR(back.latitude, c.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.longitude, 1e-9);
    }
}
