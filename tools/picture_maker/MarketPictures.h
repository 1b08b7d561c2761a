#pragma once

#include "tools/picture_maker/Canvas.h"

// The market's pictures (game/objects/market/ of the data folder), each on a clear background: a
// market hall of two levels under a striped awning, its ruin, the scales that swing while a cycle
// runs, and the stall beside it laid out with one kind of goods. The halls, the ruin and the
// stalls are finished at kPlaceScale (ObjectLook.h); the scales keep their frame size.
namespace pictures {

constexpr unsigned kMarketWidth = 96;
constexpr unsigned kMarketHeight = 80;
constexpr unsigned kScalesSide = 24;
constexpr unsigned kScalesFrameCount = 4;
constexpr unsigned kStallWidth = 48;
constexpr unsigned kStallHeight = 36;

// The goods a stall can show, in the order of the game's resources.
enum class eGoods
{
    Food,
    Wood,
    Stone,
    Money,
};

// Level 1: a hall under one awning; level 2 adds an upper floor with a second awning.
cCanvas makeMarket(unsigned level);
cCanvas makeMarketRuin();
// The scales tipping left and right: kScalesFrameCount frames of kScalesSide side by side.
cCanvas makeScalesSheet();
cCanvas makeStallGoods(eGoods goods);

} // namespace pictures
