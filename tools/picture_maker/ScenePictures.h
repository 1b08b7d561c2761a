#pragma once

#include "tools/picture_maker/Pictures.h"

#include <cstddef>

// The cut-scene screen's pictures (the strips, the dark centre, the rolls and the button faces) and
// the pictures the Meadow Vale's scenes share (OpeningScenePictures.h).
namespace pictures {

constexpr unsigned kSceneBackdropWidth = 800;
constexpr unsigned kSceneBackdropHeight = 480;
constexpr unsigned kSceneSheetFrames = 4;

// Where a stage's text stands on its backdrop (the stage inis put it 200 below the backdrop's middle).
constexpr int kSceneCaptionRow = 440;
// The backdrop darkened along the band its text stands on, softly toward the band's top, so that a
// light text reads over any ground.
void shadeCaptionBand(cCanvas& backdrop);

cCanvas makeScenePanelTop();
cCanvas makeScenePanelBottom();
cCanvas makeScenePanelCenter();
cCanvas makeSceneRoll();
// State 0 to kButtonStateCount - 1.
cCanvas makeSceneButton(size_t state);

// Puffs of smoke growing, kSceneSheetFrames frames of 32 x 32 side by side.
cCanvas makeSceneSmokeSheet();
// The cart of hay and the horse that pulls it (rightward), lit, shaded and outlined as the level's
// objects are (ObjectLook.h), finished at the scale.
cCanvas makeSceneCart(float scale);

} // namespace pictures
