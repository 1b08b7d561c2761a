#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/Pictures.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The level panels' pictures, each with its path in the data folder: under game/interface/panels/
// the start, pause and fail panels (start.png, esc.png, fail.png), their button faces
// (button_<state>.png), the goal bullet (bullet.png), the pause panel's fade (fade.png) and the
// frame's fillers (frame_left.png, frame_right.png); the guide panel under
// ce/game/interface/guide/panel.png (each level's page picture beside it is its vignette's, see
// VignetteFiles.h).
namespace pictures {

constexpr unsigned kLevelStartPanelWidth = 600;
constexpr unsigned kLevelStartPanelHeight = 460;
constexpr unsigned kLevelEscPanelWidth = 360;
constexpr unsigned kLevelEscPanelHeight = 440;
constexpr unsigned kLevelFailPanelWidth = 420;
constexpr unsigned kLevelFailPanelHeight = 280;
constexpr unsigned kLevelGuidePanelWidth = 560;
constexpr unsigned kLevelGuidePanelHeight = 420;
// The plate under an earned trophy's title: room for the longest title in the title font.
constexpr unsigned kTrophyPlateWidth = 560;
constexpr unsigned kTrophyPlateHeight = 52;
constexpr unsigned kLevelPanelButtonWidth = 180;
constexpr unsigned kLevelPanelButtonHeight = 44;
// A level's start picture on the start panel and its page picture on the guide panel.
constexpr unsigned kStartPictureWidth = 240;
constexpr unsigned kStartPictureHeight = 150;
constexpr unsigned kLevelGuidePictureWidth = 200;
constexpr unsigned kLevelGuidePictureHeight = 120;
// The fields of the panels: the one parchment of the panels and dialogs (see kDialogFill), each a
// shade of its own so that the screen tells them apart.
constexpr sRgba kLevelStartPanelFill = kPanelParchment;
constexpr sRgba kLevelEscPanelFill = kPanelParchment;
constexpr sRgba kLevelFailPanelFill = kPanelParchment;
constexpr sRgba kLevelGuidePanelFill = kPanelParchment;

std::vector<std::pair<std::string, cCanvas>> makeLevelPanelPictures();

// A level panel's button face in the state (kButtonStateNames' order), `width` wide and
// kLevelPanelButtonHeight high: a rim round the state's fill.
cCanvas makeLevelPanelButton(size_t state, unsigned width = kLevelPanelButtonWidth);

} // namespace pictures
