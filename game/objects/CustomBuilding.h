#pragma once

#include "game/objects/Building.h"

namespace Game {

// A building of a level's own: built, upgraded, repaired or ruined, with no function beyond what
// the level's goals and scripts give it.
class CustomBuilding : public Building
{
public:
    eObjectType getType() const override { return OBJECT_TYPE_CUSTOM; }
};

} // namespace Game
