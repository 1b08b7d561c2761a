#pragma once

#include "tools/picture_maker/Canvas.h"

// The pictures of the obstacle and flying effects (effects/ of the data folder): the route
// preview's dot, a collapse's debris, a leaf, the flying ship with its flag's frames and the
// wrong-click mark, each on a clear background.
namespace pictures {

// A white dot with a dark rim, tinted by the route preview.
constexpr unsigned kPathDotSide = 10;
// A heap of grey stones and splinters.
constexpr unsigned kDebrisWidth = 64;
constexpr unsigned kDebrisHeight = 40;
// A green leaf.
constexpr unsigned kLeafWidth = 12;
constexpr unsigned kLeafHeight = 8;
// A boat with a mast, seen from the side.
constexpr unsigned kShipWidth = 96;
constexpr unsigned kShipHeight = 80;
// The flag's frames side by side.
constexpr unsigned kShipFlagFrameWidth = 24;
constexpr unsigned kShipFlagFrameHeight = 16;
constexpr unsigned kShipFlagFrameCount = 4;
// A red cross in a ring.
constexpr unsigned kWrongClickSide = 32;

cCanvas makePathDot();
cCanvas makeDebris();
cCanvas makeLeaf();
cCanvas makeShip();
cCanvas makeShipFlagSheet();
cCanvas makeWrongClickMark();

} // namespace pictures
