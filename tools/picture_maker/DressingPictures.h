#pragma once

#include "tools/picture_maker/Canvas.h"

// The levels' dressing: the decorations a level file places (a tree, a rock, reeds), the waving
// flag, the bird, the river's water and the caustics laid over it, with the colours the level
// check's frame is compared with.
namespace pictures {

// The decorations' drawn sizes, finished at the obstacles' scale (ObjectLook.h). A tree: a fir of
// kTreeCrown in three tiers over a brown trunk, on a clear background.
constexpr unsigned kTreeWidth = 48;
constexpr unsigned kTreeHeight = 64;
constexpr sRgba kTreeCrown = {34, 96, 40, 255};
// A grey rock and a tuft of reeds.
constexpr unsigned kRockWidth = 40;
constexpr unsigned kRockHeight = 28;
constexpr sRgba kRock = {128, 124, 118, 255};
constexpr unsigned kReedsSide = 32;
// A flag on a pole, four frames of a wave side by side, each lit, shaded and outlined at its size.
constexpr unsigned kFlagFrameSide = 32;
constexpr unsigned kFlagFrameCount = 4;
constexpr sRgba kFlagCloth = {200, 40, 40, 255};
// A small bird seen from above.
constexpr unsigned kBirdWidth = 20;
constexpr unsigned kBirdHeight = 12;
// Water that tiles seamlessly, and the caustics sheet: four frames of light lines on clear.
constexpr unsigned kWaterSide = 64;
constexpr sRgba kWater = {44, 92, 150, 255};
constexpr unsigned kCausticsFrameSide = 64;
constexpr unsigned kCausticsFrameCount = 4;

cCanvas makeTree();
cCanvas makeRock();
cCanvas makeReeds();
cCanvas makeFlagSheet();
cCanvas makeBird();
cCanvas makeWater();
cCanvas makeCausticsSheet();

} // namespace pictures
