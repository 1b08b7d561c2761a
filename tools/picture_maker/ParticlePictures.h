#pragma once

#include "tools/picture_maker/Canvas.h"

// The particle pictures of the effects (effects/ of the data folder): soft dust and smoke puffs,
// wood chips, sparks, flames and stars, each on a clear background.
namespace pictures {

// A soft brown puff whose alpha falls off toward its rim.
constexpr unsigned kDustSide = 32;
constexpr sRgba kDust = {176, 148, 108, 255};
// A small chip of light wood.
constexpr unsigned kChipWidth = 10;
constexpr unsigned kChipHeight = 6;
// A white-hot spark with a yellow rim.
constexpr unsigned kSparkSide = 8;
// A flame: a yellow core in an orange teardrop, tip up.
constexpr unsigned kFlameWidth = 24;
constexpr unsigned kFlameHeight = 32;
constexpr sRgba kFlame = {240, 120, 30, 255};
// A soft grey smoke puff.
constexpr unsigned kSmokeSide = 48;
constexpr sRgba kSmoke = {120, 118, 116, 255};
// A five-pointed golden star.
constexpr unsigned kStarSide = 16;
constexpr sRgba kStar = {255, 214, 80, 255};

cCanvas makeDustParticle();
cCanvas makeChipParticle();
cCanvas makeSparkParticle();
cCanvas makeFlameParticle();
cCanvas makeSmokeParticle();
cCanvas makeStarParticle();

} // namespace pictures
