/*
 * Asks the terrain singleton at each call and keeps no pointer of its own, so the result is never
 * null.
 */
#include "game/effects/TerrainParent.h"

#include "engine/base/Exception.h"
#include "game/world/Terrain.h"

namespace Game {

UI::cControl* terrainParent()
{
    Terrain* terrain = Terrain::getInstance();
    if (!terrain)
        throw Debug::Exception("A level effect was made without a level terrain to place it on.");
    return terrain;
}

} // namespace Game
