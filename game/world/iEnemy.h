#pragma once

#include <cstdint>

namespace Game {

class Object;

// What the world asks of an enemy (implementation: the enemy).
class iEnemy
{
public:
    virtual ~iEnemy() = default;

    // The object behind the face: its place in the draw order, its name.
    virtual Object& getObject() = 0;

    // On the map and hostile by its logic: worker and clerk orders wait while one is.
    virtual bool isHostile() const = 0;
    // Orders (pays for) or cancels (refunds) a fight against it.
    virtual void setAttackOrdered(bool ordered) = 0;
    // Leaves the map, defeated by a fight or not.
    virtual void leave(bool defeated) = 0;
    // One end of the road edge it stands on (warriors are sent there); -1 off the roads.
    virtual int32_t getEdgeEndA() const = 0;
};

} // namespace Game
