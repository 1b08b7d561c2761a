#pragma once

#include "tools/picture_maker/Pictures.h"

#include <cstddef>

// The cut-scene screen's pictures (the strips, the dark centre, the rolls and the button faces) and
// the stages' pictures.
namespace pictures {

constexpr unsigned kSceneBackdropWidth = 800;
constexpr unsigned kSceneBackdropHeight = 480;
constexpr unsigned kSceneSheetFrames = 4;

// The dawn sky's glow at the horizon (the opening scene's and the story's) and the harvest backdrop's
// field.
constexpr sRgba kSceneDawnSky = {248, 184, 120, 255};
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
// The opening scene's backdrops, painted as the region scenes' are (Landscape.h): the village at
// dawn (the meadow and woods under a sky glowing toward the rising sun), the walk to the fields (far
// hills and woods, fields of crop rows and the path the walker treads) and the village at night
// (stars, the moon, the dark meadow lit before the house). The house's foot and the walker's path
// lie where the stage inis put them.
cCanvas makeSceneDawn();
cCanvas makeSceneField();
cCanvas makeSceneNight();
cCanvas makeSceneHouse();
cCanvas makeSceneSun();
// The house and the cart with the horse that pulls it are lit, shaded and outlined as the level's
// objects are (ObjectLook.h), at their drawn size in a margin.
// Sheets of kSceneSheetFrames frames side by side: puffs of smoke growing, a figure striding (its
// frames outlined).
cCanvas makeSceneSmokeSheet();
cCanvas makeSceneWalkerSheet();
cCanvas makeSceneCart();

} // namespace pictures
