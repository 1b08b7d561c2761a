#pragma once

#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"

#include <cstdint>
#include <vector>

namespace Game {

class Object;

// The work state of a workplace.
enum eWorkState : int32_t
{
    WORK_STATE_IDLE = 0,
    WORK_STATE_PREPARED = 1, // an order is set and may be clicked
    WORK_STATE_ORDERED = 2,  // paid; characters are being found and sent
    WORK_STATE_WORKING = 3,  // every needed character has arrived
};

// What the world asks of a workplace (implementation: every workplace kind).
class iWorkplace
{
public:
    virtual ~iWorkplace() = default;

    // The object behind the face: its place in the draw order, its name.
    virtual Object& getObject() = 0;

    virtual eWorkState getWorkState() const = 0;
    // The current order's characters still to be sent, by kind.
    virtual CharacterList getNeededCharacters() const = 0;
    // The current order's cost.
    virtual ResourceList getNeededResources() const = 0;
    // The current order's work nodes that no character has been sent to yet.
    virtual const std::vector<int>& getWorkNodes() const = 0;
    // Takes the cost and marks the order as ordered.
    virtual void orderWork() = 0;
    // Gives a paid cost back, releases the object from every actor, back to idle.
    virtual void cancelWork() = 0;

    // Home of characters of one of the kinds the list counts.
    virtual bool housesCharacters(const CharacterList& kinds) const = 0;
    // Gives one of the resources the list counts: now, or at all.
    virtual bool givesResources(const ResourceList& resources, bool onlyNow) const = 0;
    // Where characters of the kind drop carried resources; -1 when they may not.
    virtual int32_t getDeliveryNode(eCharacter kind) const = 0;
    // A building that is built and not ruined; false for other kinds.
    virtual bool isStanding() const = 0;
    // The delivery bonus it adds to the level as a warehouse; 0 for other kinds.
    virtual int32_t getWarehouseBonus() const = 0;

    virtual void blinkOnce(eBlinkReason reason) = 0;
    virtual void startBlinking(eBlinkReason reason) = 0;
    virtual void stopBlinking() = 0;
    // Blinks "blocking" once when it locks a node the flags (one per road node) mark.
    virtual void blinkIfOnPath(const std::vector<bool>& onRoute) = 0;
};

} // namespace Game
