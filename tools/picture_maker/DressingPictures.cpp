#include "tools/picture_maker/DressingPictures.h"

#include <cmath>

namespace pictures {

cCanvas makeTree()
{
    cCanvas tree(kTreeWidth, kTreeHeight, kClear);
    tree.fillRect(20, 36, 28, int(kTreeHeight), {96, 64, 36, 255});
    tree.fillCircle(24.0f, 24.0f, 22.0f, kTreeCrown);
    tree.fillCircle(18.0f, 18.0f, 7.0f, {60, 128, 60, 255});
    return tree;
}

cCanvas makeRock()
{
    cCanvas rock(kRockWidth, kRockHeight, kClear);
    rock.fillRoundedRect(1, 3, int(kRockWidth) - 1, int(kRockHeight) - 1, 10.0f, kRock);
    rock.fillCircle(14.0f, 10.0f, 5.0f, {168, 164, 156, 255});
    return rock;
}

cCanvas makeReeds()
{
    cCanvas reeds(kReedsSide, kReedsSide, kClear);
    for (int stem = 0; stem < 5; ++stem)
    {
        const int x = 4 + stem * 6;
        reeds.fillRect(x, 6 + (stem % 2) * 4, x + 2, int(kReedsSide), {70, 120, 50, 255});
        reeds.fillRect(x - 1, 4 + (stem % 2) * 4, x + 3, 10 + (stem % 2) * 4, {120, 84, 40, 255});
    }
    return reeds;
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
        sheet.fillTriangle(left + 6.0f, 3.0f, left + 6.0f, 17.0f, left + 29.0f, 10.0f + wave, kFlagCloth);
    }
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
            const float x = left + std::fmod(shift + float(ring) * 21.0f, side - 16.0f) + 8.0f;
            const float y = 12.0f + float(ring) * 20.0f;
            sheet.fillRing(x, y, 5.0f, 7.0f, {220, 240, 255, 120});
        }
    }
    return sheet;
}

} // namespace pictures
