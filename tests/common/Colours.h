#pragma once

#include "tools/picture_maker/Canvas.h"

#include <cstdlib>

// Comparing the picture maker's colours.
namespace test {

// The sum of the channels' differences.
inline int difference(sRgba a, sRgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The sum of the channels.
inline int brightness(sRgba colour) { return colour.r + colour.g + colour.b; }

} // namespace test
