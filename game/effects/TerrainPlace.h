#pragma once

#include "engine/base/Vector2.h"

namespace UI {
class cControl;
}

namespace Game {

// Where a control stands in the coordinates of the level's terrain: its world position minus the
// terrain's. Throws as terrainParent does without a terrain.
Vector2 placeOnTerrain(const UI::cControl& control);
// The control's effective depth minus the terrain's.
float depthOnTerrain(const UI::cControl& control);

} // namespace Game
