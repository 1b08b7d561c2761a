/*
 * Paints the level decorations in code. A maker starts from a canvas, lays flat shapes over it
 * from back to front, so a later shape covers an earlier one, and returns the canvas by value. The
 * tree, the rock and the reeds leave through finishObject at the obstacles' scale, and the flag
 * sheet through finishFrames, while the bird, the water and the caustics go out as painted. The
 * makers share only constants, so they can be called in any order.
 */
#include "tools/picture_maker/DressingPictures.h"

#include "tools/picture_maker/ObjectLook.h"

#include <cmath>
#include <tuple>

namespace pictures {

namespace {

constexpr sRgba kTrunk = {96, 64, 36, 255};
constexpr sRgba kStem = {70, 120, 50, 255};
constexpr sRgba kCattail = {120, 84, 40, 255};

} // namespace

cCanvas makeTree()
{
    cCanvas tree(kTreeWidth, kTreeHeight, kClear);
    // The trunk starts at row 46, four rows above the lowest tier's foot at row 50, so the crown
    // painted later hides its upper end.
    tree.fillRect(21, 46, 27, int(kTreeHeight) - 1, kTrunk);
    tree.fillRect(21, 46, 23, int(kTreeHeight) - 1, scaled(kTrunk, 1.3f));
    // A fir: three tiers from the widest at the foot to the tip, each shaded on its right half and
    // lit along its upper left slope.
    for (const auto& [top, bottom, half] :
         {std::tuple{22.0f, 50.0f, 22.0f}, {10.0f, 38.0f, 17.0f}, {1.0f, 26.0f, 12.0f}})
    {
        // The dark triangle spans the whole tier, the plain one then covers its left half, and the
        // last is a sliver five pixels wide at the foot that narrows to nothing at the tip.
        // Swapping them would bury the light under the shade.
        tree.fillTriangle(24.0f - half, bottom, 24.0f + half, bottom, 24.0f, top, scaled(kTreeCrown, 0.75f));
        tree.fillTriangle(24.0f - half, bottom, 24.0f, bottom, 24.0f, top, kTreeCrown);
        tree.fillTriangle(24.0f - half, bottom, 24.0f - half + 5.0f, bottom, 24.0f, top, scaled(kTreeCrown, 1.5f));
    }
    return finishObject(tree, kObstacleScale);
}

cCanvas makeRock()
{
    cCanvas rock(kRockWidth, kRockHeight, kClear);
    rock.fillRoundedRect(1, 3, int(kRockWidth) - 1, int(kRockHeight) - 1, 10.0f, scaled(kRock, 0.75f));
    // Same corner as the shade but four pixels less on the right and at the bottom, which leaves
    // the darker stone showing along those two sides.
    rock.fillRoundedRect(1, 3, int(kRockWidth) - 5, int(kRockHeight) - 5, 9.0f, kRock);
    rock.fillCircle(14.0f, 10.0f, 5.0f, {168, 164, 156, 255});
    // A crack down its face.
    rock.fillTriangle(24.0f, 6.0f, 26.0f, 6.0f, 22.0f, 18.0f, scaled(kRock, 0.6f));
    return finishObject(rock, kObstacleScale);
}

cCanvas makeReeds()
{
    cCanvas reeds(kReedsSide, kReedsSide, kClear);
    for (int stem = 0; stem < 5; ++stem)
    {
        // Stems stand at x 4, 10, 16, 22 and 28, and the last head ends at x 31, inside the 32
        // pixel side. Odd stems start four rows lower.
        const int x = 4 + stem * 6;
        const int top = 6 + (stem % 2) * 4;
        reeds.fillRect(x, top, x + 2, int(kReedsSide), kStem);
        reeds.fillRect(x, top, x + 1, int(kReedsSide), scaled(kStem, 1.35f));
        reeds.fillRoundedRect(x - 1, top - 2, x + 3, top + 4, 1.5f, kCattail);
    }
    return finishObject(reeds, kObstacleScale);
}

cCanvas makeFlagSheet()
{
    cCanvas sheet(kFlagFrameSide * kFlagFrameCount, kFlagFrameSide, kClear);
    for (unsigned frame = 0; frame < kFlagFrameCount; ++frame)
    {
        const float left = float(frame * kFlagFrameSide);
        sheet.fillRect(int(left) + 4, 2, int(left) + 6, int(kFlagFrameSide), {70, 50, 30, 255});
        // The cloth's far corner rises and falls with the frame.
        const float wave = 3.0f * std::sin(float(frame) * 1.5708f);
        // The sine gives 0, 3, 0 and -3 over the frames, so the tip sits at rows 10, 13, 10 and 7,
        // and a fifth frame would equal the first. The tip's x of 29 keeps the cloth inside its 32
        // pixel frame.
        sheet.fillTriangle(left + 6.0f, 3.0f, left + 6.0f, 17.0f, left + 29.0f, 10.0f + wave, kFlagCloth);
        // The cloth's fold in shade below the middle.
        sheet.fillTriangle(left + 6.0f, 11.0f, left + 6.0f, 17.0f, left + 29.0f, 10.0f + wave,
                           scaled(kFlagCloth, 0.75f));
    }
    finishFrames(sheet, kFlagFrameSide);
    return sheet;
}

cCanvas makeBird()
{
    cCanvas bird(kBirdWidth, kBirdHeight, kClear);
    const sRgba dark = {40, 36, 44, 255};
    bird.fillTriangle(0.0f, 2.0f, 10.0f, 6.0f, 8.0f, 10.0f, dark);
    bird.fillTriangle(20.0f, 2.0f, 10.0f, 6.0f, 12.0f, 10.0f, dark);
    return bird;
}

cCanvas makeWater()
{
    cCanvas water(kWaterSide, kWaterSide, kWater);
    // Ripples whose period divides the side, so the tile repeats without a seam.
    for (int y = 0; y < int(kWaterSide); ++y)
        for (int x = 0; x < int(kWaterSide); ++x)
            if ((x + 2 * y) % 32 < 3)
                water.set(x, y, {70, 124, 182, 255});
    return water;
}

cCanvas makeCausticsSheet()
{
    cCanvas sheet(kCausticsFrameSide * kCausticsFrameCount, kCausticsFrameSide, kClear);
    const float side = float(kCausticsFrameSide);
    for (unsigned frame = 0; frame < kCausticsFrameCount; ++frame)
    {
        const float left = float(frame * kCausticsFrameSide);
        const float shift = float(frame) * side / float(kCausticsFrameCount);
        for (int ring = 0; ring < 3; ++ring)
        {
            // The remainder stays below 48, so the centre lies from 8 to under 56 and a ring of
            // radius 7 never crosses into the next frame. In frame 2, ring 1 has 32 + 21 = 53,
            // which wraps to 5 and lands at 13.
            const float x = left + std::fmod(shift + float(ring) * 21.0f, side - 16.0f) + 8.0f;
            const float y = 12.0f + float(ring) * 20.0f;
            sheet.fillRing(x, y, 5.0f, 7.0f, {220, 240, 255, 120});
        }
    }
    return sheet;
}

} // namespace pictures
