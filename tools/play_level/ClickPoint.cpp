/*
 * Finds the level point to click for an object by adding its click area's centre, an offset from
 * the object, to its position.
 */
#include "tools/play_level/ClickPoint.h"

#include "game/objects/Building.h"
#include "game/objects/Enemy.h"

Vector2 clickPointOf(const Game::Object& object)
{
    const Polygon* area = nullptr;
    if (const auto* building = dynamic_cast<const Game::Building*>(&object))
        area = &building->getClickArea();
    else if (const auto* enemy = dynamic_cast<const Game::Enemy*>(&object))
        area = &enemy->getClickArea();
    // Other kinds, and empty areas, fall back to the bare position.
    if (!area || area->isEmpty())
        return object.getPosition();
    return object.getPosition() + area->centre();
}
