#pragma once

#include "tools/picture_maker/Canvas.h"

#include <cstddef>

// The hint clouds' icons and progress bar (common/hints/ of the data folder), each on a clear
// background: the three kinds of characters as small figures, the four resources, the trade's
// arrow, and the bar's empty and full strips.
namespace pictures {

constexpr unsigned kHintIconSide = 20;
// File names without ".png", in the order of makeHintIcon's index: the characters (worker, clerk,
// warrior), the resources (food, wood, stone, money), the arrow.
constexpr const char* kHintIconNames[] = {"worker", "clerk", "warrior", "food", "wood", "stone", "money", "arrow"};
constexpr size_t kHintIconCount = sizeof(kHintIconNames) / sizeof(kHintIconNames[0]);
// The progress bar: its whole strip is the part a full bar shows.
constexpr unsigned kHintBarWidth = 48;
constexpr unsigned kHintBarHeight = 8;

cCanvas makeHintIcon(size_t index);
// A resource (food, wood, stone, money) as the hint icons draw it, `side` pixels square: the hint
// icons at kHintIconSide, the storage bar's slots larger.
cCanvas makeResourcePicture(size_t resource, unsigned side);
// The empty strip, or the full one.
cCanvas makeHintBar(bool full);

} // namespace pictures
