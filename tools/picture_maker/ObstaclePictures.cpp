/*
 * Draws the trees, bushes and boulders that stand in the way, along with what is left of them.
 * Each maker paints a clear canvas from back to front: trunk or shaded clumps first, then lighter
 * clumps, then snow or berries. finishObject comes last, since it reads the finished shape to
 * place rims, outline and shadow. Pictures of one family share a canvas size, which keeps their
 * drawn positions comparable. Nothing is shared between calls but the colours and two helpers,
 * drawTrunk and fir.
 */
#include "tools/picture_maker/ObstaclePictures.h"

#include "tools/picture_maker/ObjectLook.h"

#include <tuple>
#include <utility>

namespace pictures {

namespace {

constexpr sRgba kBark = {96, 64, 36, 255};
constexpr sRgba kCut = {200, 170, 110, 255};
constexpr sRgba kLeaves = {52, 118, 48, 255};
constexpr sRgba kBerry = {196, 30, 52, 255};
constexpr sRgba kTwig = {110, 80, 50, 255};
constexpr sRgba kStoneLight = {168, 164, 156, 255};
constexpr sRgba kStoneDark = {96, 92, 88, 255};
constexpr sRgba kCrownShade = {24, 70, 30, 255};
constexpr sRgba kCrownLight = {72, 142, 62, 255};
constexpr sRgba kLeavesLight = {86, 160, 70, 255};
constexpr sRgba kSnow = {236, 242, 250, 255};
constexpr sRgba kSnowShade = {176, 192, 220, 255};
constexpr sRgba kFirShade = {22, 58, 44, 255};
constexpr sRgba kFir = {40, 88, 62, 255};
constexpr sRgba kBirchBark = {222, 216, 200, 255};
constexpr sRgba kBirchMark = {60, 56, 52, 255};
constexpr sRgba kHeathCrown = {110, 130, 56, 255};
constexpr sRgba kHeathCrownShade = {70, 86, 40, 255};
constexpr sRgba kHeathCrownLight = {164, 168, 80, 255};
constexpr sRgba kRowanBerry = {214, 84, 34, 255};
constexpr sRgba kHeathLeaves = {58, 92, 60, 255};
constexpr sRgba kBilberry = {70, 74, 150, 255};
constexpr sRgba kHolly = {30, 84, 52, 255};

// A trunk widening into its roots, from `top` down to the canvas's foot.
void drawTrunk(cCanvas& tree, int top, sRgba bark)
{
    // The trunk covers columns 21 to 27, centred on 24, and the two root triangles mirror each
    // other about that column (15 and 33, 21 and 27, 22 and 26). The roots always start at row 50,
    // whatever `top` is.
    tree.fillRect(21, top, 27, int(kTreeHeight) - 2, bark);
    tree.fillTriangle(15.0f, float(kTreeHeight) - 1.0f, 21.0f, 50.0f, 22.0f, float(kTreeHeight) - 1.0f, bark);
    tree.fillTriangle(33.0f, float(kTreeHeight) - 1.0f, 27.0f, 50.0f, 26.0f, float(kTreeHeight) - 1.0f, bark);
}

} // namespace

// Trunk and roots repeat drawTrunk's shapes with a top of 34, so a change to drawTrunk does not
// reach the oak. The crown is painted over the trunk's upper end.
cCanvas makeOak()
{
    cCanvas tree(kTreeWidth, kTreeHeight, kClear);
    // A trunk widening into its roots.
    tree.fillRect(21, 34, 27, int(kTreeHeight) - 2, kBark);
    tree.fillTriangle(15.0f, float(kTreeHeight) - 1.0f, 21.0f, 50.0f, 22.0f, float(kTreeHeight) - 1.0f, kBark);
    tree.fillTriangle(33.0f, float(kTreeHeight) - 1.0f, 27.0f, 50.0f, 26.0f, float(kTreeHeight) - 1.0f, kBark);
    // A crown of clumps: the shaded ones below, the lit ones on top to the upper left.
    for (const auto& [x, y, r] : {std::tuple{24.0f, 30.0f, 17.0f}, {12.0f, 31.0f, 10.0f}, {36.0f, 31.0f, 10.0f}})
        tree.fillCircle(x, y, r, kCrownShade);
    // The main clump has the same radius as its shaded one but sits 7 rows higher, so a dark band
    // stays visible underneath. Naming std::tuple in the first entry sets the list's element type
    // and lets the others be plain braces.
    for (const auto& [x, y, r] : {std::tuple{24.0f, 23.0f, 17.0f}, {13.0f, 27.0f, 10.0f}, {35.0f, 26.0f, 10.0f}})
        tree.fillCircle(x, y, r, kTreeCrown);
    for (const auto& [x, y, r] : {std::tuple{17.0f, 13.0f, 7.0f}, {28.0f, 10.0f, 5.0f}, {10.0f, 23.0f, 4.0f}})
        tree.fillCircle(x, y, r, kCrownLight);
    return finishObject(tree, kObstacleScale);
}

namespace {

// Three tiers of boughs, each shaded on its right, with snow lying on its upper edge when snowy.
cCanvas fir(bool snowy)
{
    cCanvas tree(kTreeWidth, kTreeHeight, kClear);
    drawTrunk(tree, 46, kBark);
    // Tiers run from top to bottom, and each starts above the end of the one before (14 against
    // 26, 26 against 40), so the lower boughs overlap the upper without a gap. The last tier also
    // hides the trunk's top at row 46.
    for (const auto& [top, bottom, half] :
         {std::tuple{5.0f, 26.0f, 12.0f}, {14.0f, 40.0f, 17.0f}, {26.0f, 54.0f, 22.0f}})
    {
        tree.fillTriangle(24.0f, top, 24.0f - half, bottom, 24.0f + half, bottom, kFirShade);
        // Covers the dark triangle except for a strip on the right. In the lowest tier, with a
        // half width of 22, the dark one spans columns 2 to 46 and this one stops at 24 + 6.6 =
        // 30.6.
        tree.fillTriangle(24.0f, top, 24.0f - half, bottom, 24.0f + half * 0.3f, bottom, kFir);
        if (!snowy)
        {
            tree.fillTriangle(24.0f, top + 2.0f, 24.0f - half * 0.5f, bottom - 8.0f, 24.0f, bottom - 10.0f,
                              scaled(kFir, 1.4f));
            continue;
        }
        // The snow's lower edge ends 5 to 7 rows above the tier's own, so green still shows
        // beneath it.
        tree.fillTriangle(24.0f, top, 24.0f - half * 0.8f, bottom - 5.0f, 24.0f + half * 0.5f, bottom - 7.0f, kSnow);
        tree.fillTriangle(24.0f + half * 0.5f, bottom - 7.0f, 24.0f + half * 0.8f, bottom - 4.0f, 24.0f, bottom - 6.0f,
                          kSnowShade);
    }
    return finishObject(tree, kObstacleScale);
}

} // namespace

cCanvas makeSnowyFir() { return fir(true); }

cCanvas makePineTree() { return fir(false); }

cCanvas makeBareTree()
{
    cCanvas tree(kTreeWidth, kTreeHeight, kClear);
    drawTrunk(tree, 20, kBark);
    // Boughs forking up and out, snow along their tops.
    for (const auto& [x0, y0, x1, y1] : {std::tuple{24.0f, 36.0f, 8.0f, 14.0f},
                                         {24.0f, 30.0f, 40.0f, 10.0f},
                                         {24.0f, 24.0f, 20.0f, 8.0f},
                                         {12.0f, 20.0f, 4.0f, 16.0f},
                                         {36.0f, 18.0f, 44.0f, 20.0f},
                                         {24.0f, 42.0f, 5.0f, 34.0f},
                                         {24.0f, 40.0f, 43.0f, 32.0f}})
    {
        tree.fillLine(x0, y0, x1, y1, 1.6f, kBark);
        // The same line as the bough, 1.5 rows higher and thinner, so bark stays visible below the
        // snow.
        tree.fillLine(x0, y0 - 1.5f, x1, y1 - 1.5f, 0.8f, kSnow);
    }
    // These points are the outer ends of the five main boughs in the list above; the two short
    // side twigs get none. Moving a bough means moving its point too.
    for (const auto& [x, y] : {std::pair{8.0f, 14.0f}, {40.0f, 10.0f}, {20.0f, 8.0f}, {5.0f, 34.0f}, {43.0f, 32.0f}})
        tree.fillCircle(x, y, 2.2f, kSnowShade);
    return finishObject(tree, kObstacleScale);
}

cCanvas makeHeathTree()
{
    cCanvas tree(kTreeWidth, kTreeHeight, kClear);
    // A birch's white trunk with its dark marks, leaning a little from the wind.
    drawTrunk(tree, 26, kBirchBark);
    // The remainder shifts each mark by 0 to 2 columns so they don't line up: row 30 gives 5 % 3 =
    // 2 and columns 23 to 26, row 36 gives 0 and columns 21 to 24. The largest shift still stays
    // inside the trunk's 21 to 27. The crown later hides the marks at rows 30 and 36.
    for (int y = 30; y < int(kTreeHeight) - 4; y += 6)
        tree.fillRect(21 + (y / 6) % 3, y, 24 + (y / 6) % 3, y + 1, kBirchMark);
    // A light, windswept crown of small clumps blown to the right, with rowan-red berries.
    for (const auto& [x, y, r] : {std::tuple{26.0f, 26.0f, 14.0f}, {10.0f, 28.0f, 8.0f}, {37.0f, 24.0f, 9.0f}})
        tree.fillCircle(x, y, r, kHeathCrownShade);
    // Seven rows above its shaded clump in the middle, but only 4 and 5 at the sides, so the shade
    // shows deepest under the centre.
    for (const auto& [x, y, r] : {std::tuple{26.0f, 19.0f, 13.0f}, {12.0f, 24.0f, 8.0f}, {37.0f, 19.0f, 8.0f}})
        tree.fillCircle(x, y, r, kHeathCrown);
    for (const auto& [x, y, r] : {std::tuple{20.0f, 12.0f, 6.0f}, {31.0f, 10.0f, 4.0f}, {12.0f, 21.0f, 3.0f}})
        tree.fillCircle(x, y, r, kHeathCrownLight);
    for (const auto& [x, y] : {std::pair{17.0f, 30.0f}, {33.0f, 27.0f}, {40.0f, 22.0f}, {26.0f, 31.0f}})
        tree.fillCircle(x, y, 2.0f, kRowanBerry);
    return finishObject(tree, kObstacleScale);
}

// Drawn on the trees' canvas, low down where a trunk would stand. finishObject's margin follows
// the object's width, so this narrow shape gets 6 pixels a side where the oak gets 8; the sizes
// differ, but the centres still agree.
cCanvas makeStump()
{
    cCanvas stump(kTreeWidth, kTreeHeight, kClear);
    stump.fillRect(18, 48, 30, int(kTreeHeight), kBark);
    // Painted after the block and overlapping its first row, the pale cut face rises two rows
    // above the bark.
    stump.fillRect(19, 46, 29, 49, kCut);
    stump.fillRect(12, 60, 36, int(kTreeHeight), kBark);
    return finishObject(stump, kObstacleScale);
}

// Three overlapping clumps merge into one shape because the outline is added only after all of
// them are painted. The berries go on last, or the leaves would cover them.
cCanvas makeBush()
{
    cCanvas bush(kBushWidth, kBushHeight, kClear);
    bush.fillCircle(12.0f, 20.0f, 11.0f, kLeaves);
    bush.fillCircle(28.0f, 20.0f, 11.0f, kLeaves);
    bush.fillCircle(20.0f, 12.0f, 11.0f, kLeaves);
    bush.fillCircle(16.0f, 8.0f, 5.0f, kLeavesLight);
    for (const auto& [x, y] : {std::pair{10.0f, 18.0f}, {20.0f, 10.0f}, {29.0f, 17.0f}, {17.0f, 23.0f}, {26.0f, 26.0f}})
        bush.fillCircle(x, y, 2.5f, kBerry);
    return finishObject(bush, kObstacleScale);
}

cCanvas makeSnowyBush()
{
    cCanvas bush(kBushWidth, kBushHeight, kClear);
    // Holly under snow: dark leaves, red berries, snow on the top of each clump.
    bush.fillCircle(12.0f, 20.0f, 11.0f, kHolly);
    bush.fillCircle(28.0f, 20.0f, 11.0f, kHolly);
    bush.fillCircle(20.0f, 12.0f, 11.0f, kHolly);
    // Its top touches the clump's top exactly (8 - 7 = 12 - 11 = 1), so this snow follows the
    // bush's height.
    bush.fillCircle(20.0f, 8.0f, 7.0f, kSnow);
    // The side caps bulge slightly past the leaves: their centres lie about 7.3 from the clump's,
    // and 7.3 + 5 exceeds its radius of 11. The right one takes the shaded tone because the light
    // comes from the upper left.
    bush.fillCircle(10.0f, 13.0f, 5.0f, kSnow);
    bush.fillCircle(30.0f, 13.0f, 5.0f, kSnowShade);
    for (const auto& [x, y] : {std::pair{10.0f, 22.0f}, {20.0f, 16.0f}, {29.0f, 21.0f}, {17.0f, 26.0f}, {25.0f, 27.0f}})
        bush.fillCircle(x, y, 2.5f, kBerry);
    return finishObject(bush, kObstacleScale);
}

cCanvas makeBramble()
{
    cCanvas bush(kBushWidth, kBushHeight, kClear);
    // Arching canes of dark leaves hung with blackberries, a few still red.
    for (const auto& [x, y, r] : {std::tuple{11.0f, 21.0f, 10.0f}, {21.0f, 12.0f, 11.0f}, {30.0f, 22.0f, 9.0f}})
        bush.fillCircle(x, y, r, kHolly);
    bush.fillCircle(18.0f, 9.0f, 5.0f, scaled(kHolly, 1.5f));
    // The canes run from near the ground up over the leaves, so they follow the clumps but come
    // before the berries.
    bush.fillLine(4.0f, 28.0f, 14.0f, 6.0f, 1.0f, kTwig);
    bush.fillLine(36.0f, 28.0f, 28.0f, 8.0f, 1.0f, kTwig);
    // The third value picks the colour: dark for a ripe berry, the common red for the two that are
    // not.
    for (const auto& [x, y, ripe] : {std::tuple{9.0f, 19.0f, true},
                                     {21.0f, 12.0f, true},
                                     {30.0f, 20.0f, true},
                                     {15.0f, 25.0f, false},
                                     {26.0f, 27.0f, true},
                                     {23.0f, 20.0f, false}})
        bush.fillCircle(x, y, 2.5f, ripe ? sRgba{48, 26, 58, 255} : kBerry);
    return finishObject(bush, kObstacleScale);
}

cCanvas makeHeathBush()
{
    cCanvas bush(kBushWidth, kBushHeight, kClear);
    // Bilberry: low, spreading clumps of small dark leaves hung with blue berries.
    for (const auto& [x, y, r] : {std::tuple{10.0f, 22.0f, 9.0f}, {20.0f, 13.0f, 12.0f}, {30.0f, 22.0f, 9.0f}})
        bush.fillCircle(x, y, r, kHeathLeaves);
    // Lighter patches go on the upper parts of the middle and right clumps, before the berries so
    // that none is hidden.
    bush.fillCircle(16.0f, 12.0f, 5.0f, scaled(kHeathLeaves, 1.35f));
    bush.fillCircle(29.0f, 16.0f, 3.0f, scaled(kHeathLeaves, 1.35f));
    for (const auto& [x, y] :
         {std::pair{8.0f, 20.0f}, {19.0f, 14.0f}, {30.0f, 19.0f}, {14.0f, 25.0f}, {25.0f, 26.0f}, {22.0f, 21.0f}})
        bush.fillCircle(x, y, 2.5f, kBilberry);
    return finishObject(bush, kObstacleScale);
}

// The three twigs share one base, columns 19 to 21 at row 31, and taper to separate tips, so they
// read as one plant growing from a single point.
cCanvas makeBareBush()
{
    cCanvas twigs(kBushWidth, kBushHeight, kClear);
    twigs.fillTriangle(19.0f, 31.0f, 21.0f, 31.0f, 8.0f, 10.0f, kTwig);
    twigs.fillTriangle(19.0f, 31.0f, 21.0f, 31.0f, 20.0f, 4.0f, kTwig);
    twigs.fillTriangle(19.0f, 31.0f, 21.0f, 31.0f, 32.0f, 9.0f, kTwig);
    return finishObject(twigs, kObstacleScale);
}

cCanvas makeBoulder()
{
    cCanvas boulder(kBoulderWidth, kBoulderHeight, kClear);
    boulder.fillRoundedRect(2, 6, int(kBoulderWidth) - 2, int(kBoulderHeight) - 1, 14.0f, kStoneDark);
    // Starts at the same upper left corner as the dark shape but ends 2 columns and 4 rows
    // earlier, which leaves a shaded edge on the right and along the foot.
    boulder.fillRoundedRect(2, 6, int(kBoulderWidth) - 4, int(kBoulderHeight) - 5, 14.0f, kRock);
    boulder.fillCircle(18.0f, 14.0f, 8.0f, kStoneLight);
    // A crack down its right side.
    boulder.fillLine(40.0f, 8.0f, 36.0f, 17.0f, 1.0f, kStoneDark);
    // Begins where the first stroke ends, at (36, 17), so the crack bends there without a break.
    boulder.fillLine(36.0f, 17.0f, 44.0f, 24.0f, 1.0f, kStoneDark);
    return finishObject(boulder, kObstacleScale);
}

// The stones lie near the foot of the boulder's canvas, at the level where it stood. finishObject
// takes one box around all solid pixels, so a single shadow runs under the three of them.
cCanvas makeRubble()
{
    cCanvas rubble(kBoulderWidth, kBoulderHeight, kClear);
    rubble.fillCircle(14.0f, 33.0f, 5.0f, kRock);
    rubble.fillCircle(27.0f, 35.0f, 4.0f, kStoneDark);
    rubble.fillCircle(40.0f, 32.0f, 6.0f, kRock);
    rubble.fillCircle(38.0f, 30.0f, 2.0f, kStoneLight);
    return finishObject(rubble, kObstacleScale);
}

} // namespace pictures
