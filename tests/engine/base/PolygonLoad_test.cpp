/*
 * Loads polygons from an in-memory ini section and checks that loading replaces the old points,
 * reads v1, v2 and so on until a key is absent, and ends with tracked bounds.
 */
#include "engine/base/Polygon.h"

#include "tests/common/FakeIni.h"

#include <gtest/gtest.h>

namespace {

TEST(PolygonLoad, ReadsTheNumberedPointsUpToTheFirstGap)
{
    test::FakeIni ini;
    // The missing v3 ends the list, so v4 is ignored, and the v3 of another section does not fill
    // the gap. The point added beforehand must go too, or min would be (-50, -50).
    ini.set("AREA", "v1", "0, 0");
    ini.set("AREA", "v2", "10,4");
    ini.set("AREA", "v4", "99,99");
    ini.set("OTHER", "v3", "50,50");
    Polygon polygon;
    polygon.addPoint(Vector2(-50, -50));
    polygon.load(ini, "AREA");
    ASSERT_EQ(polygon.size(), 2u);
    EXPECT_EQ(polygon[0], Vector2(0, 0));
    EXPECT_EQ(polygon[1], Vector2(10, 4));
    EXPECT_TRUE(polygon.isTracking());
    EXPECT_EQ(polygon.min(), Vector2(0, 0));
    EXPECT_EQ(polygon.max(), Vector2(10, 4));
}

TEST(PolygonLoad, ValuesAreReadFromZero)
{
    test::FakeIni ini;
    // A missing or unreadable number becomes 0 and a third number is ignored, yet each key still
    // yields a point.
    ini.set("AREA", "v1", "7");
    ini.set("AREA", "v2", "not a number");
    ini.set("AREA", "v3", "1,2,3");
    Polygon polygon;
    polygon.load(ini, "AREA");
    ASSERT_EQ(polygon.size(), 3u);
    EXPECT_EQ(polygon[0], Vector2(7, 0));
    EXPECT_EQ(polygon[1], Vector2(0, 0));
    EXPECT_EQ(polygon[2], Vector2(1, 2));
}

TEST(PolygonLoad, AnAbsentSectionLeavesAnEmptyTrackedPolygon)
{
    test::FakeIni ini;
    Polygon polygon;
    polygon.addPoint(Vector2(3, 3));
    // Tracking is switched off first, to show that load turns it on again even when it finds no
    // points.
    polygon.beginUpdate();
    polygon.load(ini, "AREA");
    EXPECT_TRUE(polygon.isEmpty());
    EXPECT_TRUE(polygon.isTracking());
    EXPECT_EQ(polygon.min(), Vector2(Polygon::kEmptyMin, Polygon::kEmptyMin));
    EXPECT_EQ(polygon.max(), Vector2(Polygon::kEmptyMax, Polygon::kEmptyMax));
    EXPECT_EQ(polygon.radius(), 0.0f);
}

} // namespace
