/*
 * Makes world values relative to the terrain by plain subtraction: a control at x 500 over a
 * terrain at 120 gives 380.
 */
#include "game/effects/TerrainPlace.h"

#include "engine/ui/Control.h"
#include "game/effects/TerrainParent.h"

namespace Game {

Vector2 placeOnTerrain(const UI::cControl& control)
{
    return control.getWorldPosition() - terrainParent()->getWorldPosition();
}

float depthOnTerrain(const UI::cControl& control)
{
    return control.getEffectiveDepth() - terrainParent()->getEffectiveDepth();
}

} // namespace Game
