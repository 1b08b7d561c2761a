#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/Pictures.h"

#include <string>
#include <utility>
#include <vector>

// The level complete panel's pictures, each with its path in the data folder, under
// game/interface/continue/: the panel (panel.png), the plate behind the medal (medal_back.png),
// the shelf of the trophies earned (trophies_back.png) and the medals medal_gold.png,
// medal_silver.png, medal_bronze.png and medal_none.png (an empty socket), and the faces of its
// buttons (button_<state>.png: the common button's, as wide as the German labels need).
namespace pictures {

constexpr unsigned kContinuePanelWidth = 560;
constexpr unsigned kContinuePanelHeight = 440;
constexpr unsigned kContinueMedalSide = 96;
constexpr unsigned kContinueMedalBackSide = 128;
constexpr unsigned kContinueShelfWidth = 480;
constexpr unsigned kContinueShelfHeight = 96;
constexpr unsigned kContinueButtonWidth = 170;
// The panel's field, inside its frame.
constexpr sRgba kContinuePanelFill = kPanelParchment;
// The medals in eMedal order: gold, silver, bronze, none.
constexpr const char* kContinueMedalNames[] = {"gold", "silver", "bronze", "none"};

std::vector<std::pair<std::string, cCanvas>> makeContinuePictures();

} // namespace pictures
