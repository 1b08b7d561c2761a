#pragma once

#include "tools/picture_maker/Pictures.h"

#include <cstddef>

// The main screen's and the player screens' pictures: the main buttons' panel and faces, the
// player's plate and the player button's face, the boxes of the start and the player setup screens
// and the mark of the selected player.
namespace pictures {

constexpr unsigned kButtonsPanelWidth = 240;
constexpr unsigned kButtonsPanelHeight = 320;
constexpr unsigned kMainButtonWidth = 200;
constexpr unsigned kMainButtonHeight = 56;
constexpr unsigned kPlayerPlateWidth = 460;
constexpr unsigned kPlayerPlateHeight = 80;
constexpr unsigned kPlayerFaceSide = 64;
constexpr unsigned kStartPanelWidth = 480;
constexpr unsigned kStartPanelHeight = 260;
constexpr unsigned kSetupPanelWidth = 520;
constexpr unsigned kSetupPanelHeight = 480;
constexpr unsigned kPlayerMarkWidth = 300;
constexpr unsigned kPlayerMarkHeight = 40;

// Where a test looks: the buttons' panel's wood, the player plate's field and the boxes' fill.
constexpr sRgba kButtonsPanelWood = kPanelBoard;
constexpr sRgba kPlayerPlateField = kPanelBoard;
constexpr sRgba kScreenBoxFill = kPanelBoard;

cCanvas makeButtonsPanel();
// State 0 to kButtonStateCount - 1.
cCanvas makeMainButton(size_t state);
cCanvas makePlayerPlate();
cCanvas makePlayerFace(size_t state);
cCanvas makeStartPanel();
cCanvas makeSetupPanel();
cCanvas makePlayerMark();

} // namespace pictures
