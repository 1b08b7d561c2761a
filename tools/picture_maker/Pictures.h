#pragma once

#include "tools/picture_maker/Canvas.h"

// The pictures of the data folder that the program draws, with the sizes and colours the tests of
// the running program check.
namespace pictures {

// The window icon.
constexpr unsigned kIconSide = 32;

// The test card the program shows over its game area: a frame, a grid, colour bars, a grey ramp,
// a ring in the middle and a triangle of its own colour in each corner, so that a flipped or
// mirrored picture shows at once.
constexpr unsigned kTestCardWidth = 512;
constexpr unsigned kTestCardHeight = 384;
// The corner triangles' legs, in pixels of the card.
constexpr int kCornerSize = 64;
constexpr sRgba kTopLeftCorner = {224, 48, 40, 255};
constexpr sRgba kTopRightCorner = {40, 192, 72, 255};
constexpr sRgba kBottomLeftCorner = {48, 88, 224, 255};
constexpr sRgba kBottomRightCorner = {232, 208, 48, 255};

// The side fillers: diagonal stripes of two browns, darker at the edge that meets the game area
// (the right edge of the left filler, the left edge of the right one). The colours survive the
// R5G6B5 format config/texture.description gives them.
constexpr unsigned kFillerWidth = 64;
constexpr unsigned kFillerHeight = 256;
constexpr sRgba kFillerDark = {90, 61, 41, 255};
constexpr sRgba kFillerLight = {140, 101, 58, 255};
constexpr sRgba kFillerEdge = {58, 36, 25, 255};

cCanvas makeIcon();
cCanvas makeTestCard();
// The left filler, or the right one (its mirror image).
cCanvas makeFiller(bool right);

} // namespace pictures
