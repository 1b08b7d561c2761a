/*
 * Keeps the level's resource amounts and announces changes to them on the event bus. The
 * constructor fills the stock from the level file without firing anything; later changes made
 * through the methods go through fireChange after the stock has been altered. Listeners run inside
 * these calls, so the order of altering and firing decides what they see.
 */
#include "game/world/Storage.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/platform/ContentPath.h"
#include "game/world/EventManager.h"

#include <algorithm>

namespace Game {

namespace {

// The unsigned cast turns a negative value into a very large one, so a single comparison covers
// both ends of the range.
bool isResource(eResource resource) { return unsigned(resource) < unsigned(RESOURCE_COUNT); }

} // namespace

Storage::Storage() { readStartAmounts(); }

Storage::~Storage() = default;

void Storage::readStartAmounts()
{
    const iXml* level = iResourceManager::getInstance()->getXml(campaignContentPath("levels/%02d/level.xml"));
    const iXml* params = level->getChild("params");
    if (!params)
        return;
    for (size_t index = 0; index < stock.size(); ++index)
    {
        const RBS::String name = "start_" + EnumRegistry<eResource>::get().toName(eResource(index));
        uint32_t position = 0;
        readCount(params->getAttribute(name), position, stock[index]);
    }
}

uint32_t Storage::getAmount(eResource resource) const { return isResource(resource) ? stock[size_t(resource)] : 0; }

bool Storage::hasResources(const ResourceList& list) const
{
    for (size_t index = 0; index < stock.size(); ++index)
        if (stock[index] < list[index])
            return false;
    return true;
}

bool Storage::spendResources(const ResourceList& list)
{
    // Checking the whole list first also keeps the unsigned subtractions below from wrapping
    // around.
    if (!hasResources(list))
        return false;
    for (size_t index = 0; index < stock.size(); ++index)
        stock[index] -= list[index];
    for (size_t index = 0; index < stock.size(); ++index)
        if (list[index] != 0)
            fireChange(eResource(index), -int64_t(list[index]));
    return true;
}

bool Storage::addResources(const ResourceList& list)
{
    // Here each amount is added and announced before the next one, unlike in spendResources: a
    // listener to the first event does not yet see the later resources added.
    for (size_t index = 0; index < list.size(); ++index)
        if (list[index] != 0)
            giveResource(eResource(index), list[index]);
    return true;
}

bool Storage::takeResource(eResource resource, uint32_t amount)
{
    if (!isResource(resource) || stock[size_t(resource)] < amount)
        return false;
    stock[size_t(resource)] -= amount;
    // Widened before negating: a uint32_t 3 negated in its own type would give 4294967293 instead
    // of -3. An amount of 0 succeeds too and fires a change of 0.
    fireChange(resource, -int64_t(amount));
    return true;
}

bool Storage::giveResource(eResource resource, uint32_t amount)
{
    if (!isResource(resource))
        return false;
    uint32_t& held = stock[size_t(resource)];
    // Capped at the room left, so the sum cannot wrap. Holding 4294967290 and given 10, the stock
    // gains 5 and the event reports 5.
    const uint32_t added = std::min(amount, UINT32_MAX - held);
    held += added;
    fireChange(resource, int64_t(added));
    return true;
}

void Storage::fireChange(eResource resource, int64_t change)
{
    EventManager* bus = EventManager::getInstance();
    // Without an event manager the stock has still changed; only the announcement is skipped.
    if (!bus)
        return;
    ParamList params;
    params.set("resource", EnumRegistry<eResource>::get().toName(resource));
    params.set("change", RBS::String::printf("%lld", (long long)change));
    bus->fire(EVENT_STORAGE_CHANGED, RBS::String(), params);
}

} // namespace Game
