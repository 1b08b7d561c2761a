/*
 * Paints the glade's ground as one round clearing on a forest-coloured canvas, with sixteen
 * patches over it.
 */
#include "tools/picture_maker/GladePictures.h"

#include "tools/picture_maker/LevelPictures.h"

namespace pictures {

cCanvas makeGladeGround()
{
    cCanvas ground(kGroundWidth, kGroundHeight, kForestFloor);
    ground.fillCircle(float(kGroundWidth) / 2.0f, float(kGroundHeight) / 2.0f, 360.0f, kGladeGrass);
    for (int patch = 0; patch < 16; ++patch)
    {
        // Fixed steps and remainders scatter the patches alike on each run: patch 1 lands at 463,
        // 289.
        const float x = float(200 + (patch * 263) % 620);
        const float y = float(140 + (patch * 149) % 480);
        ground.fillCircle(x, y, 14.0f + float(patch % 4) * 5.0f, kMeadowPatch);
    }
    return ground;
}

} // namespace pictures
