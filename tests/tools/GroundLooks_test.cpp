// The regions' ground kinds and frames: named in a region's file, and painted each as its own land
// (peat pools in the marsh, heather, dry grass and granite on the heath, reeds standing as streaks).
#include "tests/common/TempFolder.h"
#include "tests/tools/GroundStyles.h"
#include "tools/picture_maker/GroundFiles.h"
#include "tools/picture_maker/GroundPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace pictures;

// Each case rewrites the same land.ini and reads it back by the level's name, so the reader has to
// go from levels/01 through levels.ini to the region's file every time.
TEST(GroundLooks, ARegionsFileNamesItsGroundItsFrameAndItsCrossing)
{
    const struct
    {
        const char* ground;
        const char* edge;
        const char* crossing;
        eGroundKind kind;
        eEdgeKind edgeKind;
        eCrossing crossingKind;
    } cases[] = {
        {"grass", "wood", "bridge", eGroundKind::Grass, eEdgeKind::Wood, eCrossing::Bridge},
        {"marsh", "reeds", "bridge", eGroundKind::Marsh, eEdgeKind::Reeds, eCrossing::Bridge},
        {"heath", "rocks", "stone_bridge", eGroundKind::Heath, eEdgeKind::Rocks, eCrossing::StoneBridge},
        {"rock", "reeds", "ford", eGroundKind::Rock, eEdgeKind::Reeds, eCrossing::Ford},
    };
    test::TempFolder regions;
    test::writeFile(regions / "levels.ini", "[LEVELS]\nlevels/01 = land\n");
    for (const auto& region : cases)
    {
        test::writeFile(regions / "land.ini",
                        test::regionStyle("shape = none\n", region.ground, region.edge, region.crossing));
        const sGroundStyle style = readRegionStyle(regions.path(), "levels/01");
        EXPECT_EQ(style.kind, region.kind) << region.ground;
        EXPECT_EQ(style.edge, region.edgeKind) << region.edge;
        EXPECT_EQ(style.crossing, region.crossingKind) << region.crossing;
    }
    // Each pair spoils one word and keeps the other valid: the ground in the first, the frame in
    // the second. An unknown word has to throw rather than fall back on a default kind.
    for (const auto& [ground, edge] : {std::pair{"bog", "wood"}, std::pair{"marsh", "hedge"}})
    {
        test::writeFile(regions / "land.ini", test::regionStyle("shape = none\n", ground, edge));
        EXPECT_THROW(readRegionStyle(regions.path(), "levels/01"), std::runtime_error) << ground << " " << edge;
    }
}

// The share of the ground's middle (clear of its frame) whose pixels pass the test.
float shareOfMiddle(const cCanvas& ground, const std::function<bool(sRgba)>& test)
{
    int passing = 0;
    int all = 0;
    // Every second pixel both ways is looked at, a quarter of the middle. The inner loop's header
    // counts them, so the share is taken of the pixels really tested.
    for (int y = 100; y < int(kGroundHeight) - 100; y += 2)
        for (int x = 100; x < int(kGroundWidth) - 100; x += 2, ++all)
            passing += test(ground.get(x, y));
    return float(passing) / float(all);
}

// The water shade 44,96,150 passes, as 150 is over 84. Heather of 110,50,130 does not, as 130 is
// under 150, so the heath's purple is not taken for a pool.
bool isWater(sRgba colour) { return colour.b > colour.r + 40; }
bool isHeather(sRgba colour) { return colour.b > colour.g + 40; }
// The yellowed grass 200,184,70 passes, as both 200 and 184 are over 150. The meadow's 92,148,64
// fails on its red, which would have to be over 144.
bool isDryGrass(sRgba colour) { return colour.r > colour.b + 80 && colour.g > colour.b + 80; }
bool isGrey(sRgba colour)
{
    // The spread between the strongest and the weakest channel: 2 for the granite 128,128,130, but
    // 60 for the brown earth 130,100,70.
    return std::max({colour.r, colour.g, colour.b}) - std::min({colour.r, colour.g, colour.b}) < 16;
}

// Paints three pictures for each seed and judges six looks on them, so a kind is painted once
// however many looks it has.
TEST(GroundLooks, EachGroundKindPaintsItsOwnLand)
{
    sGroundStyle heathStyle = test::paintStyle(eCrossing::Bridge);
    // Heather purple, brown earth, yellowed grass; grey granite.
    heathStyle.ground = {{110, 50, 130, 255}, {130, 100, 70, 255}, {200, 184, 70, 255}};
    heathStyle.edgeShades = {{70, 70, 72, 255}, {128, 128, 130, 255}, {200, 200, 204, 255}};
    const struct
    {
        eGroundKind kind;
        std::function<bool(sRgba)> test;
        const char* what;
        bool shown;
    } cases[] = {
        {eGroundKind::Marsh, isWater, "peat pools in the marsh", true},
        {eGroundKind::Grass, isWater, "no pools in the grass", false},
        {eGroundKind::Heath, isHeather, "heather on the heath", true},
        {eGroundKind::Heath, isDryGrass, "dry grass between the heather", true},
        {eGroundKind::Heath, isGrey, "granite on the heath", true},
        {eGroundKind::Grass, isGrey, "no granite in the grass", false},
    };
    // Two seeds, so that a look does not pass or fail by one lucky scatter.
    for (uint32_t seed : {1u, 7u})
    {
        std::map<eGroundKind, cCanvas> painted;
        for (const eGroundKind kind : {eGroundKind::Grass, eGroundKind::Marsh, eGroundKind::Heath})
        {
            // Grass and marsh are painted in the same colours and differ in their kind alone, so
            // pools that show in one and not in the other come from the kind.
            sGroundStyle style = kind == eGroundKind::Heath ? heathStyle : test::paintStyle(eCrossing::Bridge);
            style.kind = kind;
            // The test puts no road and no river, lake or sea into the layout, so blue in the
            // middle has to come from the ground itself.
            sGroundLayout layout;
            layout.seed = seed;
            painted.emplace(kind, paintGround(layout, style));
        }
        for (const auto& look : cases)
        {
            // A look that belongs to the kind needs more than 2 in 100 of the tested pixels. One
            // that does not must have none at all; 0 divided by the count is exactly 0, so
            // comparing floats for equality holds here.
            const float share = shareOfMiddle(painted.at(look.kind), look.test);
            if (look.shown)
                EXPECT_GT(share, 0.02f) << look.what << ", seed " << seed;
            else
                EXPECT_EQ(share, 0.0f) << look.what << ", seed " << seed;
        }
    }
}

// How much the frame's shade changes from a pixel to its neighbour to the right and to the one below,
// summed over the left frame's pixels.
std::pair<long, long> frameChanges(const cCanvas& ground, sRgba frameLight)
{
    // Picks the straw-coloured frame by colour. The shade 148,138,74 passes: 148 is over 104, 160
    // is not under 138 and 148 is not over 208. The meadow's light green 126,172,82 fails the
    // second test, as 138 is under 172, and its yellow detail 236,222,120 the third.
    const auto inFrame = [&](int x, int y) {
        const sRgba colour = ground.get(x, y);
        return colour.r > colour.b + 30 && colour.r + 12 >= colour.g && colour.r <= frameLight.r + 4;
    };
    long across = 0;
    long along = 0;
    // The 60 rows left out above and below keep the top and bottom frames out of the sums; the
    // pixel read below the last row still lies in the picture.
    for (int y = 60; y < int(kGroundHeight) - 60; ++y)
        for (int x = 0; x < 30; ++x)
            if (inFrame(x, y) && inFrame(x + 1, y) && inFrame(x, y + 1))
            {
                // Both neighbours had to be in the frame too, so the two sums run over the same
                // pixels and the step from the frame to the ground counts in neither.
                across += std::abs(int(ground.get(x, y).g) - int(ground.get(x + 1, y).g));
                along += std::abs(int(ground.get(x, y).g) - int(ground.get(x, y + 1).g));
            }
    return {across, along};
}

TEST(GroundLooks, AReedFrameStandsInStalksWhereAWoodsIsInRoundLeaves)
{
    sGroundStyle style = test::paintStyle(eCrossing::Bridge);
    // Straw-coloured, so that the frame stands apart from the green ground.
    style.edgeShades = {{88, 82, 40, 255}, {148, 138, 74, 255}, {204, 188, 118, 255}};
    // The second value is the expected answer to whether the frame stands in stalks.
    for (const auto& [edge, stalks] : {std::pair{eEdgeKind::Reeds, true}, std::pair{eEdgeKind::Wood, false}})
    {
        style.edge = edge;
        // The same empty layout and colours serve both frames, so the edge kind alone makes the
        // difference. With 100 along, more than 150 across counts as stalks.
        const auto [across, along] = frameChanges(paintGround(sGroundLayout{}, style), style.edgeShades.light);
        // Without a frame pixel both sums would be 0, and the comparison below would then come out
        // false, which the wood's case would take for a pass.
        ASSERT_GT(along, 0) << stalks;
        // Reeds change far more across their stalks than along them; leaves alike both ways.
        EXPECT_EQ(double(across) > 1.5 * double(along), stalks) << across << " across, " << along << " along";
    }
}

} // namespace
