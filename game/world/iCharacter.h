#pragma once

#include "game/world/Vocabulary.h"

#include <cstdint>

namespace Game {

class Object;
class iEnemy;
class iWorkplace;

// What the world asks of a player's figure (implementation: the character).
class iCharacter
{
public:
    virtual ~iCharacter() = default;

    // The object behind the face: its place in the draw order, its name.
    virtual Object& getObject() = 0;

    virtual eCharacter getKind() const = 0;
    // Idle and its home not ruined: it may take an order.
    virtual bool isAvailable() const = 0;
    // The door node of its home hut.
    virtual int32_t getHomeNode() const = 0;
    // The road distance from where it stands to the node; false when there is no route.
    virtual bool getPathDistance(int32_t node, float& distance) = 0;

    virtual void goToWork(iWorkplace* workplace, int32_t node) = 0;
    virtual void attackEnemy(iEnemy* enemy) = 0;
    virtual void dance() = 0;

    // Goes into its home hut (the hut counts it inside).
    virtual void enterHome() = 0;
    // Stops what it does: an idle figure ends its task; one coming home to a ruined hut leaves it.
    virtual void interrupt() = 0;
    // Shows or hides the figure (the door figure of a hut stands for those inside).
    virtual void setFigureShown(bool shown) = 0;
};

} // namespace Game
