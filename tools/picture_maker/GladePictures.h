#pragma once

#include "tools/picture_maker/Canvas.h"

// The pictures of the glade level (levels/03 of the data folder): its ground, a clearing of light
// grass ringed by the darker forest floor, and a tree of the first level's design for its edge.
namespace pictures {

constexpr sRgba kForestFloor = {58, 104, 52, 255};
constexpr sRgba kGladeGrass = {118, 170, 80, 255};

// Of the terrain size.
cCanvas makeGladeGround();

} // namespace pictures
