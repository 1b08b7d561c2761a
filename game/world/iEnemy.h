#pragma once

#include "engine/base/Vector2.h"
#include "game/world/ParamList.h"

#include <cstdint>

namespace Game {

class Actor;
class Object;
class iHintData;

// What the world, the input and the fight task ask of an enemy (implementation: the enemy).
class iEnemy
{
public:
    virtual ~iEnemy() = default;

    // The object behind the face: its place in the draw order, its name.
    virtual Object& getObject() = 0;
    // The figure behind the face, for the warriors that chase it.
    virtual Actor& getActor() = 0;

    // On the map and hostile by its logic: worker and clerk orders wait while one is.
    virtual bool isHostile() const = 0;
    // On the map and allowed by its logic: a click may order a fight against it.
    virtual bool isAttackable() const = 0;
    // The point (level coordinates) lies in its click area.
    virtual bool hitTest(const Vector2& point) const = 0;
    // The cursor is over it this frame (set and cleared by the input every frame).
    virtual void setHovered(bool hovered) = 0;
    // Orders (pays for) or cancels (refunds) a fight against it.
    virtual void setAttackOrdered(bool ordered) = 0;
    // A fight against it is ordered and paid.
    virtual bool isAttackOrdered() const = 0;
    // The characters a fight needs and what it costs.
    virtual CharacterList getFightingCharacters() const = 0;
    virtual ResourceList getFightingCost() const = 0;
    // Seconds of action time a warrior fights it.
    virtual float getFightTime() const = 0;
    // A warrior reached it: the fight begins.
    virtual void onAttacked(Actor& attacker) = 0;
    // Shows the data (taken, may be null) in its message cloud.
    virtual void showHint(iHintData* data) = 0;
    // Leaves the map, defeated by a fight or not.
    virtual void leave(bool defeated) = 0;
    // One end of the road edge it stands on (warriors are sent there); -1 off the roads.
    virtual int32_t getEdgeEndA() const = 0;
};

} // namespace Game
