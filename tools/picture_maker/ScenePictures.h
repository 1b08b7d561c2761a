#pragma once

#include "tools/picture_maker/Pictures.h"

#include <cstddef>

// The cut-scene screen's pictures (the strips, the dark centre, the rolls and the button faces) and
// the stages' pictures. Each stage's backdrop has a field of its own colour, so that a look at the
// middle of the screen tells the stages apart.
namespace pictures {

constexpr unsigned kSceneBackdropWidth = 800;
constexpr unsigned kSceneBackdropHeight = 480;
constexpr unsigned kSceneSheetFrames = 4;

// The backdrops' fields where a test looks (their middle band).
constexpr sRgba kSceneDawnSky = {248, 184, 120, 255};
constexpr sRgba kSceneField = {120, 184, 56, 255};
constexpr sRgba kSceneNight = {24, 32, 80, 255};
constexpr sRgba kSceneHarvest = {224, 184, 64, 255};

cCanvas makeScenePanelTop();
cCanvas makeScenePanelBottom();
cCanvas makeScenePanelCenter();
cCanvas makeSceneRoll();
// State 0 to kButtonStateCount - 1.
cCanvas makeSceneButton(size_t state);

// A backdrop of the field colour (its top rows plain, hazier toward the horizon) with far hills and a
// strip of ground along its bottom, lit along its rim and tufted.
cCanvas makeSceneBackdrop(sRgba field, sRgba ground);
cCanvas makeSceneHouse();
cCanvas makeSceneSun();
// The house and the cart are lit, shaded and outlined as the level's objects are (ObjectLook.h), at
// their drawn size in a margin.
// Sheets of kSceneSheetFrames frames side by side: puffs of smoke growing, a figure striding (its
// frames outlined).
cCanvas makeSceneSmokeSheet();
cCanvas makeSceneWalkerSheet();
cCanvas makeSceneCart();

} // namespace pictures
