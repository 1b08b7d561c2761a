/*
 * Builds a work order from a rules section and returns it by value, for the caller to complete
 * with whatever else it needs.
 */
#include "game/objects/TakeOrder.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"

namespace Game {

WorkParams readTakeOrder(Workplace& owner, const iIni& rules, const RBS::String& section, int kind)
{
    WorkParams order;
    // The order only points to its owner, so it must not outlive it.
    order.owner = &owner;
    order.kind = kind;
    fromString(order.time, rules.getValue(section, "need_time"));
    const EnumRegistry<eCharacter>& names = EnumRegistry<eCharacter>::get();
    for (size_t character = 0; character < CHARACTER_COUNT; ++character)
        fromString(order.characters[character], rules.getValue(section, "need_" + names.toName(eCharacter(character))));
    return order;
}

} // namespace Game
