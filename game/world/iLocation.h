#pragma once

#include "engine/base/Singleton.h"
#include "game/world/Vocabulary.h"

#include <cstddef>
#include <cstdint>

namespace Game {

// What the level's managers ask of the world (implementation: the location).
class iLocation : public Singleton<iLocation>
{
public:
    // Ordered workplaces to which no character has been sent yet.
    virtual size_t getWaitingOrderCount() const = 0;
    // The delivery bonuses of every warehouse of the level (0 for a ruined or unbuilt one).
    virtual int32_t sumWarehouseBonuses() const = 0;
    // The characters of the kind in the level.
    virtual size_t getCharacterCount(eCharacter kind) const = 0;
};

} // namespace Game
