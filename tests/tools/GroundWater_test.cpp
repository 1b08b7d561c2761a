// A level's own water: read from the regions folder's water.ini (a river along its course, a lake, the
// sea on any side), else its region's band or sea; painted where it lies, with the region's bridge or
// ford where a road crosses it.
#include "tests/common/TempFolder.h"
#include "tests/tools/GroundStyles.h"
#include "tools/picture_maker/GroundFiles.h"
#include "tools/picture_maker/GroundPainter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using namespace pictures;
using test::paintStyle;
using test::regionStyle;

// A regions folder with three levels in two regions: levels/05 and levels/06 lie in the vale,
// which has no water, levels/07 in the delta with its river band. There is no water.ini until a
// test writes one, and each write replaces the whole file, so the sections of an earlier call are
// gone.
class GroundWater : public testing::Test
{
protected:
    GroundWater()
    {
        test::writeFile(m_regions / "levels.ini", "[LEVELS]\nlevels/05 = vale\nlevels/06 = vale\nlevels/07 = delta\n");
        test::writeFile(m_regions / "vale.ini", regionStyle("shape = none\n"));
        test::writeFile(m_regions / "delta.ini", regionStyle("shape = river\nfrom = 600\nto = 680\n"));
    }

    void writeLevelWater(const std::string& text) { test::writeFile(m_regions / "water.ini", text); }
    // Reads the folder afresh, so a test may write another water.ini between two calls.
    sGroundWater water(const std::string& level) const { return readGroundWater(m_regions.path(), level); }

    test::TempFolder m_regions;
};

// The three levels take the three ways: levels/06 has a section of its own, levels/05 has none in
// a region without water, and levels/07 has none in a region with a river.
TEST_F(GroundWater, ALevelsOwnWaterComesBeforeItsRegionsAndALevelWithoutKeepsItsRegions)
{
    // A course may begin outside the picture, here at y -20, so that the river enters over the
    // edge.
    writeLevelWater("[levels/06]\nriver = 300,-20 360,300 1044,700\nriver_width = 54\nlake = 200,500\n"
                    "lake_size = 160,90\nsea = south\nsea_shore = 640\n");
    const sGroundWater own = water("levels/06");
    ASSERT_EQ(own.rivers.size(), 1u);
    ASSERT_EQ(own.rivers[0].course.size(), 3u);
    EXPECT_FLOAT_EQ(own.rivers[0].course[1].x, 360.0f);
    EXPECT_FLOAT_EQ(own.rivers[0].course[2].y, 700.0f);
    EXPECT_FLOAT_EQ(own.rivers[0].width, 54.0f);
    ASSERT_EQ(own.lakes.size(), 1u);
    EXPECT_FLOAT_EQ(own.lakes[0].x, 200.0f);
    EXPECT_FLOAT_EQ(own.lakes[0].height, 90.0f);
    ASSERT_EQ(own.seas.size(), 1u);
    EXPECT_EQ(own.seas[0].side, eSeaSide::South);
    EXPECT_FLOAT_EQ(own.seas[0].shore, 640.0f);

    const sGroundWater none = water("levels/05");
    EXPECT_TRUE(none.rivers.empty() && none.lakes.empty() && none.seas.empty());
    // The region's band from x 600 to 680: a river down its middle, as wide.
    const sGroundWater band = water("levels/07");
    // The width is 680 - 600 = 80 and the middle (600 + 680) / 2 = 640. The loop wants every point
    // of the course on that x, so the river runs straight down.
    ASSERT_EQ(band.rivers.size(), 1u);
    EXPECT_FLOAT_EQ(band.rivers[0].width, 80.0f);
    for (const sPlace& point : band.rivers[0].course)
        EXPECT_FLOAT_EQ(point.x, 640.0f);
}

// Both sections give a river, but the first alone names a crossing, so levels/07 shows that a
// section without one keeps the region's bridge, and levels/05 that a level without a section does
// too.
TEST_F(GroundWater, ALevelsSectionMayNameItsOwnCrossingOverItsRegionsBridge)
{
    writeLevelWater("[levels/06]\nriver = 300,-20 360,788\nriver_width = 54\ncrossing = ford\n"
                    "[levels/07]\nriver = 300,-20 360,788\nriver_width = 54\n");
    EXPECT_EQ(readRegionStyle(m_regions.path(), "levels/06").crossing, eCrossing::Ford);
    EXPECT_EQ(readRegionStyle(m_regions.path(), "levels/07").crossing, eCrossing::Bridge);
    EXPECT_EQ(readRegionStyle(m_regions.path(), "levels/05").crossing, eCrossing::Bridge);
    // An unknown crossing throws here as well, rather than leaving the region's bridge in place.
    writeLevelWater("[levels/06]\ncrossing = raft\n");
    EXPECT_THROW(readRegionStyle(m_regions.path(), "levels/06"), std::runtime_error);
}

TEST_F(GroundWater, AWrongLineOfALevelsWaterNamesTheFileAndTheLevel)
{
    // One wrong thing in each section: a course of a single point, a point that is no x,y pair, a
    // river without its width, and a side that does not exist.
    for (const char* section :
         {"[levels/06]\nriver = 300,-20\nriver_width = 54\n", "[levels/06]\nriver = 300,-20 north\nriver_width = 54\n",
          "[levels/06]\nriver = 300,-20 360,300\n", "[levels/06]\nsea = up\nsea_shore = 40\n"})
    {
        writeLevelWater(section);
        try
        {
            water("levels/06");
            // Reached when the reading did not throw. It marks the test as failed without leaving
            // it, so the remaining sections are still tried.
            ADD_FAILURE() << section;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find("water.ini"), std::string::npos) << error.what();
        }
    }
}

// Water is blue over red; a bridge's planks red over blue.
bool isWater(sRgba colour) { return colour.b > colour.r + 40; }
// The margin of 40 keeps grey stone out, whose red and blue lie close together.
bool isPlank(sRgba colour) { return colour.r > colour.b + 40; }

TEST(GroundWaterPainting, EachKindOfWaterLiesWhereTheLevelPutsIt)
{
    // Each case has a point in the water and one beyond its bank. The river is 60 wide, so it
    // reaches 30 from its course, and 500,480 lies 80 from the bend. The lake is given by its
    // centre and full size: 120 high around y 500, it ends at 560, short of 600. A sea fills the
    // picture from its side up to its shore.
    const struct
    {
        const char* name;
        sGroundWater water;
        sPlace inside;
        sPlace outside;
    } cases[] = {
        {"a river along its bent course",
         {{{{{-20, 100}, {500, 400}, {1044, 300}}, 60.0f}}, {}, {}},
         {500, 400},
         {500, 480}},
        {"a lake", {{}, {{300, 500, 200, 120}}, {}}, {300, 500}, {300, 600}},
        {"the sea in the south", {{}, {}, {{eSeaSide::South, 600.0f}}}, {512, 700}, {512, 520}},
        {"the sea in the west", {{}, {}, {{eSeaSide::West, 220.0f}}}, {120, 384}, {320, 384}},
        {"the sea in the north", {{}, {}, {{eSeaSide::North, 200.0f}}}, {512, 100}, {512, 300}},
    };
    for (const auto& level : cases)
    {
        sGroundLayout layout;
        layout.water = level.water;
        const cCanvas ground = paintGround(layout, paintStyle(eCrossing::Bridge));
        EXPECT_TRUE(isWater(ground.get(int(level.inside.x), int(level.inside.y)))) << level.name;
        EXPECT_FALSE(isWater(ground.get(int(level.outside.x), int(level.outside.y)))) << level.name;
    }
}

// Paints one layout three times and changes the crossing alone, so what differs at the road comes
// from the region's style.
TEST(GroundWaterPainting, ARoadOverALevelsRiverCrossesOnTheRegionsBridgeOrFord)
{
    sGroundLayout layout;
    layout.water.rivers.push_back({{{480, -20}, {540, 788}}, 70.0f});
    layout.roads.push_back({100, 400, 900, 400});
    // The course goes from x 480 at y -20 to 540 at 788, so at the road's y 400 it is at about
    // 511. At y 200 it is at about 496, where 510 still lies within the river's 35 to each side.
    const int riverX = 510;
    const cCanvas bridged = paintGround(layout, paintStyle(eCrossing::Bridge));
    const cCanvas stoneBridged = paintGround(layout, paintStyle(eCrossing::StoneBridge));
    const cCanvas forded = paintGround(layout, paintStyle(eCrossing::Ford));
    EXPECT_TRUE(isPlank(bridged.get(riverX, 400)));
    EXPECT_FALSE(isPlank(forded.get(riverX, 400)));
    // The stone bridge's deck: grey blocks, neither planks nor water, from one bank to the other.
    for (int x = riverX - 30; x <= riverX + 30; x += 10)
    {
        // The points run from x 480 to 540, inside the river's banks at about 476 and 546, so a
        // gap in the deck would show water.
        const sRgba deck = stoneBridged.get(x, 400);
        EXPECT_TRUE(std::abs(int(deck.r) - int(deck.b)) < 24 && !isWater(deck)) << x;
    }
    // The ford's stepping stones: grey among its shallows.
    int stones = 0;
    // The stones' exact places are left open: one grey pixel among the 320 around the crossing's
    // middle is enough.
    for (int y = 396; y < 404; ++y)
        for (int x = riverX - 20; x < riverX + 20; ++x)
        {
            const sRgba colour = forded.get(x, y);
            // Red and green both have to lie close to blue. The water shade 124,172,204 is out, as
            // its red is 80 below its blue.
            stones += std::abs(int(colour.r) - int(colour.b)) < 24 && std::abs(int(colour.g) - int(colour.b)) < 24;
        }
    EXPECT_GT(stones, 0);
    // 200 above the road the crossing must have changed nothing, whichever kind it is.
    for (const cCanvas* ground : {&bridged, &stoneBridged, &forded})
        EXPECT_TRUE(isWater(ground->get(riverX, 200))) << "the river away from the road";
}

} // namespace
