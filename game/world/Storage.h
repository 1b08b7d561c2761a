#pragma once

#include "engine/base/Singleton.h"
#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"

#include <cstdint>

namespace Game {

// The player's stock of the four resources during one level. Every change fires storage_changed
// (empty key; "resource" = the name, "change" = the signed change in decimal), one event per
// resource in eResource order. Main thread only.
class Storage : public Singleton<Storage>
{
public:
    // Starts from the "start_" + resource name attributes of the current level file's params; an
    // absent or unreadable amount ("-1", above 4294967295) starts at 0.
    Storage();
    ~Storage() override;

    uint32_t getAmount(eResource resource) const;
    // True when the stock holds at least every amount of the list.
    bool hasResources(const ResourceList& list) const;
    // Pays the whole list or nothing: the stock is taken in full before the first event fires, so a
    // listener that takes stock meanwhile never leaves part of the cost unpaid.
    bool spendResources(const ResourceList& list);
    // Gives every non-zero amount in order; always true.
    bool addResources(const ResourceList& list);
    // False and no change when the stock holds less than the amount.
    bool takeResource(eResource resource, uint32_t amount);
    // Adds up to the largest amount a stock can hold (the event names what was added); true.
    bool giveResource(eResource resource, uint32_t amount);

    // The amounts held, indexed by eResource.
    ResourceList stock{};

private:
    void readStartAmounts();
    // storage_changed for one resource; change is negative for a take.
    static void fireChange(eResource resource, int64_t change);
};

} // namespace Game
