#pragma once

#include "tools/picture_maker/Canvas.h"

#include <cstddef>

// The goal panel's pictures (game/interface/goal/ of the data folder): the panel, the timer bar's
// empty and full strips, the three medals and the goal lines' open and completed marks.
namespace pictures {

constexpr unsigned kGoalPanelWidth = 420;
constexpr unsigned kGoalPanelHeight = 108;
// The bar: its whole strip is the part a full bar shows.
constexpr unsigned kGoalBarWidth = 300;
constexpr unsigned kGoalBarHeight = 12;
constexpr unsigned kGoalMedalSide = 22;
constexpr unsigned kGoalMarkSide = 12;
// File names without ".png", in the order of makeGoalMedal's index (eMedal order).
constexpr const char* kGoalMedalNames[] = {"medal_gold", "medal_silver", "medal_bronze"};
constexpr size_t kGoalMedalCount = sizeof(kGoalMedalNames) / sizeof(kGoalMedalNames[0]);

cCanvas makeGoalPanel();
// The empty strip, or the full one.
cCanvas makeGoalBar(bool full);
cCanvas makeGoalMedal(size_t index);
// The open mark, or the completed one.
cCanvas makeGoalMark(bool done);

} // namespace pictures
