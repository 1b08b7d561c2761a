#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/Pictures.h"

#include <string>
#include <utility>
#include <vector>

// The tutorial's pictures, each with its path in the data folder, under game/interface/tutorial/:
// the arrow pointing down (arrow.png), the ring drawn round things (circle.png), the step window
// (window.png), the skip and restart panels' plate (plate.png) and its button's faces
// (button_<state>.png: a level panel's button, as wide as the German labels need) and the first
// level's start message (message.png).
namespace pictures {

constexpr unsigned kTutorialArrowWidth = 48;
constexpr unsigned kTutorialArrowHeight = 64;
constexpr unsigned kTutorialCircleSide = 128;
constexpr unsigned kTutorialWindowWidth = 380;
constexpr unsigned kTutorialWindowHeight = 170;
constexpr unsigned kTutorialPlateWidth = 260;
constexpr unsigned kTutorialPlateHeight = 70;
constexpr unsigned kTutorialPlateButtonWidth = 220;
constexpr unsigned kTutorialMessageWidth = 520;
constexpr unsigned kTutorialMessageHeight = 320;
// Where a test looks: the arrow's body and the ring, and the start message's field.
constexpr sRgba kTutorialMarkerColour = {255, 200, 40, 255};
constexpr sRgba kTutorialMessageFill = kPanelParchment;

std::vector<std::pair<std::string, cCanvas>> makeTutorialPictures();

} // namespace pictures
