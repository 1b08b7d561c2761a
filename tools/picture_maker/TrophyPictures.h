#pragma once

#include "tools/picture_maker/Canvas.h"

#include <cstddef>

// The trophy room's pictures: each trophy earned (its deed painted, outlined, on a disc of its own
// colour) and locked (the same deed as a dark silhouette on a grey disc); the three medal
// counters' faces, plain and lit under the pointer; the room's panel; and the popups' cloud, cut
// into nine pieces around its text.
namespace pictures {

constexpr unsigned kTrophyCount = 36;
constexpr unsigned kTrophySide = 72;
constexpr unsigned kMedalSide = 56;
constexpr unsigned kRoomPanelWidth = 960;
constexpr unsigned kRoomPanelHeight = 720;
constexpr unsigned kTrophyCloudSide = 30;
// File names of the medals without ".png", in the order of makeMedal's index: gold, silver, bronze.
constexpr const char* kMedalNames[] = {"gold", "silver", "bronze"};
constexpr size_t kMedalCount = sizeof(kMedalNames) / sizeof(kMedalNames[0]);
// The room panel's wood between the shelves, and the popup cloud's inside.
constexpr sRgba kRoomPanelFill = {120, 82, 46, 255};
constexpr sRgba kTrophyCloudFill = {250, 236, 200, 255};

// Trophy number 1 to kTrophyCount, in the order of config/trophy/trophies.ini.
cCanvas makeTrophy(unsigned number, bool earned);
cCanvas makeMedal(size_t medal, bool lit);
cCanvas makeRoomPanel();
cCanvas makeTrophyCloud();

} // namespace pictures
