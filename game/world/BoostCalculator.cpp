/*
 * Combines settings read once at construction with live game state into speed factors. The getters
 * cache nothing: each call asks for the number of waiting orders or the skill state again, so a
 * factor can change between two calls. The warehouse bonus works the other way: it is summed on
 * building events, stored, and announced on the bus when it differs from the stored sum.
 */
#include "game/world/BoostCalculator.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "game/world/EventManager.h"
#include "game/world/Skills.h"
#include "game/world/iLocation.h"
#include "game/world/iTutorial.h"

#include <algorithm>

namespace Game {

namespace {

// One list serves both the constructor and the destructor, so an event added here is subscribed
// and unsubscribed alike.
const eEvent kBuildingEvents[] = {EVENT_OBJECT_UPGRADED, EVENT_OBJECT_RUINED, EVENT_OBJECT_REPAIRED};

const iIni& loadedIni(const RBS::String& name) { return *iResourceManager::getInstance()->getIni(name); }

// A key that divides or caps must be above 0: otherwise the load fails naming the file and key.
float readPositive(const iIni& ini, const RBS::String& file, const char* key, float defaultValue)
{
    float value = defaultValue;
    fromString(value, ini.getValue("COMMON", key));
    // Written as a negated comparison so that NaN is refused too; "value <= 0" would let it
    // through.
    if (!(value > 0.0f))
        throw Debug::Exception(RBS::format("%1%: [COMMON] \"%2%\" must be above 0", file, key));
    return value;
}

} // namespace

BoostCalculator::BoostCalculator()
{
    // "stand" has neither a queue kind nor a skill, so it ends up with factor 1, the same as a
    // name that is not listed.
    const std::pair<const char*, sActionBoost> actions[] = {
        {"stand", {QUEUE_NONE, SKILL_NONE}},         {"run", {QUEUE_MOVING, SKILL_RUN}},
        {"carry", {QUEUE_MOVING, SKILL_RUN}},        {"work", {QUEUE_WORKING, SKILL_WORK}},
        {"chop", {QUEUE_WORKING, SKILL_WORK}},       {"pick", {QUEUE_WORKING, SKILL_WORK}},
        {"build_high", {QUEUE_WORKING, SKILL_WORK}}, {"build_low", {QUEUE_WORKING, SKILL_WORK}},
        {"attack", {QUEUE_WORKING, SKILL_FIGHT}},    {"destroy", {QUEUE_WORKING, SKILL_FIGHT}},
    };
    for (const auto& [name, boost] : actions)
        m_actions.emplace(name, boost);
    for (int kind = 0; kind < CHARACTER_COUNT; ++kind)
        readKind(eCharacter(kind));
    readSkillBoosts();
    fromString(m_produceBoost, loadedIni("config/game/common.ini").getValue("TUTORIAL", "produce_boost"));
    // Subscribing comes after every read: if a read throws, the destructor does not run, and a
    // listener already on the bus would be left pointing at a dead object. The bus must exist by
    // now.
    EventManager* bus = EventManager::getInstance();
    for (eEvent event : kBuildingEvents)
        bus->subscribe(event, EventManager::kAnyKey,
                       makeEventListener(this, &BoostCalculator::recomputeWarehouseBonus));
}

BoostCalculator::~BoostCalculator()
{
    // The bus may already be gone at shutdown; then there is nothing to unsubscribe from.
    if (EventManager* bus = EventManager::getInstance())
        for (eEvent event : kBuildingEvents)
            bus->unsubscribe(event, EventManager::kAnyKey,
                             makeEventListener(this, &BoostCalculator::recomputeWarehouseBonus));
}

void BoostCalculator::readKind(eCharacter kind)
{
    const RBS::String file = RBS::format("config/game/characters/%s.ini", kind);
    const iIni& ini = loadedIni(file);
    sKindBoost& boost = m_kinds[size_t(kind)];
    const float base = readPositive(ini, file, "moving_speed_base", 1.0f);
    // The ini gives speeds, but the cap is a factor, hence the division: base 2 and max 5 give a
    // cap of 2.5. The base has been checked to be above 0 by then.
    boost.cap[QUEUE_MOVING] = readPositive(ini, file, "moving_speed_max", 1.0f) / base;
    fromString(boost.queueBoost[QUEUE_MOVING], ini.getValue("COMMON", "moving_queue_boost"));
    fromString(boost.queueBoost[QUEUE_WORKING], ini.getValue("COMMON", "working_queue_boost"));
    // Working has no base value, so its maximum is already a factor and is stored undivided.
    boost.cap[QUEUE_WORKING] = readPositive(ini, file, "working_rate_max", 1.0f);
}

void BoostCalculator::readSkillBoosts()
{
    const iIni& ini = loadedIni("config/game/skills.ini");
    for (size_t skill = 0; skill < m_skillBoosts.size(); ++skill)
    {
        // The section is the skill's registered name in upper case; renaming a skill means
        // renaming its section.
        const RBS::String section = EnumRegistry<eSkill>::get().toName(eSkill(skill)).toUpper();
        fromString(m_skillBoosts[skill], ini.getValue(section, "boost"));
    }
}

bool BoostCalculator::isSkillActive(int32_t skill)
{
    // Without a Skills instance every skill counts as inactive.
    const Skills* skills = Skills::getInstance();
    return skills && skills->getState(eSkill(skill)) == Skills::STATE_ACTIVE;
}

// The cap limits only the queue's part; the skill multiplies afterwards and may go beyond it. With
// 0.1 per order, 4 orders and a cap of 1.3, the queue gives min(1.4, 1.3) = 1.3, and an active
// skill of 2 makes it 2.6.
float BoostCalculator::getSpeedFactor(const RBS::String& action, eCharacter kind) const
{
    const auto found = m_actions.find(action);
    if (found == m_actions.end())
        return 1.0f;
    const sActionBoost& boost = found->second;
    float result = 1.0f;
    // QUEUE_NONE is 2, one past the end of the two-element arrays, so it must be ruled out before
    // indexing. The unsigned cast turns a negative kind into a huge number, so one comparison
    // covers both ends.
    if (boost.queueKind != QUEUE_NONE && unsigned(kind) < m_kinds.size())
    {
        const sKindBoost& kindBoost = m_kinds[size_t(kind)];
        const iLocation* location = iLocation::getInstance();
        const float queued = location ? float(location->getWaitingOrderCount()) : 0.0f;
        result = std::min(queued * kindBoost.queueBoost[size_t(boost.queueKind)] + 1.0f,
                          kindBoost.cap[size_t(boost.queueKind)]);
    }
    if (boost.skill != SKILL_NONE && isSkillActive(boost.skill))
        result *= m_skillBoosts[size_t(boost.skill)];
    return result;
}

float BoostCalculator::getSkillBoost(eSkill skill) const
{
    if (unsigned(skill) >= m_skillBoosts.size())
        return 1.0f;
    float result = isSkillActive(skill) ? m_skillBoosts[size_t(skill)] : 1.0f;
    const iTutorial* tutorial = iTutorial::getInstance();
    // The tutorial's boost does not depend on the skill being active: with a skill boost of 2 and
    // a tutorial boost of 3 the result is 6 with both, 3 with the tutorial alone.
    if (skill == SKILL_PRODUCE && tutorial && tutorial->isProductionBoosted())
        result *= m_produceBoost;
    return result;
}

void BoostCalculator::recomputeWarehouseBonus(eEvent, const RBS::String&, const ParamList&)
{
    const iLocation* location = iLocation::getInstance();
    // Without a location the sum is 0, so a bonus kept from before drops to 0 and is announced.
    const int32_t sum = location ? location->sumWarehouseBonuses() : 0;
    if (sum == m_warehouseBonus)
        return;
    // Stored before firing, so a listener that calls getWarehouseBonus() reads the new sum.
    m_warehouseBonus = sum;
    EventManager::getInstance()->fire(EVENT_WAREHOUSE_BONUS_CHANGED, RBS::String(), ParamList::getEmpty());
}

} // namespace Game
