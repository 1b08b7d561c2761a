#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <utility>
#include <vector>

// The storage and skill panels' pictures, each with its path in the data folder: under
// game/interface/storage/ the bar's parts (score.png, slot.png, right.png), the icons
// (icon_<resource or artifact>.png), blinker.png and the menu button's menu_<state>.png (three
// bars), and under ce/game/interface/ the guide button's guide_<state>.png (a question mark); under
// game/interface/skills/ each skill's <skill>_<face>.png (normal, hover, pressed, disabled,
// activated: its sign on a round face, a hammer, a sword, two arrows or a cog), lock.png,
// highlight.png, bar_back.png, bar.png and charge.png.
namespace pictures {

constexpr unsigned kStorageScoreWidth = 120;
constexpr unsigned kStorageSlotWidth = 84;
constexpr unsigned kStorageRightWidth = 24;
constexpr unsigned kStorageHeight = 48;
constexpr unsigned kSkillSide = 60;

std::vector<std::pair<std::string, cCanvas>> makePanelPictures();

} // namespace pictures
