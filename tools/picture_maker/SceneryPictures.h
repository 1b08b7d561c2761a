#pragma once

#include "tools/picture_maker/Canvas.h"

#include <vector>

// The scenery every region dresses its levels with (game/objects/scenery/): still decorations and
// the frame sheets of the animated ones. Scenery is drawn softer than the objects a player clicks:
// its colours are muted toward the ground's, its contrast is low and it has no outline, only a faint
// shadow at its foot.
namespace pictures {

struct sScenery
{
    const char* name;
    cCanvas (*paint)();
};

// The still decorations, each painted at its size with its shadow.
const std::vector<sScenery>& sceneryDecorations();
// The animated ones: frames side by side, each kAnimatedFrames[i] wide as the object's ini says.
const std::vector<sScenery>& sceneryAnimations();
// The cloud shadows a scroller moves over the ground: a seamless tile of soft, faint patches.
constexpr unsigned kCloudsSide = 256;
cCanvas makeCloudShadows();

// The muting applied to every scenery pixel: its colour mixed this far toward kSceneryMute, and
// its distance from the mean grey cut by kSceneryContrast.
constexpr sRgba kSceneryMute = {150, 146, 118, 255};
constexpr float kSceneryMuting = 0.28f;
constexpr float kSceneryContrast = 0.75f;
sRgba softened(sRgba colour);

} // namespace pictures
