/*
 * Adds the bonus of the warehouse's level to deliveries made in the level. It listens to every
 * collected event, whatever its key, and tells its own deliveries from others by comparing the key
 * with its name. What results goes into the storage and is shown as a gain.
 */
#include "game/objects/Warehouse.h"

#include "engine/base/Format.h"
#include "engine/base/iXml.h"
#include "game/world/EventManager.h"
#include "game/world/Storage.h"

#include <algorithm>
#include <limits>

namespace Game {

void Warehouse::deinit()
{
    if (EventManager* bus = EventManager::getInstance(); bus && m_subscribed)
        bus->unsubscribe(EVENT_RESOURCE_COLLECTED, EventManager::kAnyKey,
                         makeEventListener(this, &Warehouse::onResourceCollected));
    // Cleared even without a bus, so a second deinit does not unsubscribe again.
    m_subscribed = false;
    Building::deinit();
}

void Warehouse::loadParameters(const iIni& parameters, const RBS::String& section)
{
    Building::loadParameters(parameters, section);
    // Level 0 gets an entry of its own, so the list can be indexed by level: bonuses 2 and 4 give
    // 0, 2, 4.
    m_levelBonus.assign(1, 0);
    for (const uint32_t bonus : readLevelCounts(parameters, section, "bonus"))
    {
        // Checked before the cast below, which would not keep a larger value.
        if (bonus > uint32_t(std::numeric_limits<int32_t>::max()))
            raiseLoadError(RBS::format("The bonus %1% in the section [%2%] is too large.", bonus, section));
        m_levelBonus.push_back(int32_t(bonus));
    }
}

void Warehouse::loadPlacement(const iXml& element)
{
    Building::loadPlacement(element);
    m_doorNode = parseNodeIndex(element.getAttribute("door_node"), false, "door");
    if (EventManager* bus = EventManager::getInstance())
    {
        bus->subscribe(EVENT_RESOURCE_COLLECTED, EventManager::kAnyKey,
                       makeEventListener(this, &Warehouse::onResourceCollected));
        m_subscribed = true;
    }
}

int32_t Warehouse::getDeliveryNode(eCharacter) const { return isStanding() ? m_doorNode : -1; }

int32_t Warehouse::getBonus() const
{
    // A level beyond the listed bonuses gives 0 instead of reading past the end.
    return isStanding() && getLevel() < m_levelBonus.size() ? m_levelBonus[getLevel()] : 0;
}

void Warehouse::onResourceCollected(eEvent, const RBS::String& key, const ParamList& params)
{
    ResourceList resources = params.getResources("resources");
    const uint32_t bonus = uint32_t(getBonus());
    const bool here = key == getName();
    // Resources not delivered stay 0 and earn nothing. With a bonus of 2, a delivery of 5 counts
    // as 7 here and as 2 elsewhere; the min holds the sum at the largest uint32_t instead of
    // letting it wrap.
    for (uint32_t& amount : resources)
        if (amount != 0)
            amount = here ? std::min(amount, std::numeric_limits<uint32_t>::max() - bonus) + bonus : bonus;
    // Reached, for example, when the delivery was made elsewhere and the bonus is 0.
    if (isZeroResourceList(resources))
        return;
    if (Storage* storage = Storage::getInstance())
        storage->addResources(resources);
    showGainedResources(resources);
}

} // namespace Game
