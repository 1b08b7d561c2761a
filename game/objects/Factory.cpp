/*
 * Gives a factory its work time, yield and pictures for each level, and ties it to the obstacle
 * that serves as its product pile. The loading steps fill one table indexed by level, which the
 * hint and the resource queries then read. Parameters must be loaded before the appearance,
 * because they set the table's size.
 */
#include "game/objects/Factory.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "game/interface/HintDataResource.h"
#include "game/objects/Obstacle.h"
#include "game/world/Location.h"

#include <algorithm>

namespace Game {

Factory::Factory() = default;

Factory::~Factory() = default;

// ---- loading --------------------------------------------------------------------------------------

void Factory::loadParameters(const iIni& rules, const RBS::String& section)
{
    ProductionBuilding::loadParameters(rules, section);
    // Level 0 keeps a blank entry, so a maximum of 3 gives four entries. The lists read below
    // start at level 1, hence the shift by one: times[0] goes to entry 1.
    m_levels.assign(getRulesMaxLevel() + 1, sLevelWork{});
    const std::vector<float> times = readLevelTimes(rules, section, "work_time");
    for (size_t level = 0; level < times.size(); ++level)
        m_levels[level + 1].workTime = times[level];
    const EnumRegistry<eResource>& names = EnumRegistry<eResource>::get();
    for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
    {
        const std::vector<uint32_t> amounts =
            readLevelCounts(rules, section, "gives_" + names.toName(eResource(resource)));
        for (size_t level = 0; level < amounts.size(); ++level)
            m_levels[level + 1].yield[resource] = amounts[level];
    }
}

void Factory::loadAppearance(const iIni& ini)
{
    ProductionBuilding::loadAppearance(ini);
    for (unsigned level = 1; level < m_levels.size(); ++level)
        m_levels[level].pictures = loadWorkPictures(ini, level);
}

void Factory::loadPlacement(const iXml& element)
{
    ProductionBuilding::loadPlacement(element);
    loadProductName(element, "obstacle", "Product obstacle is not specified.");
}

void Factory::onLoaded()
{
    ProductionBuilding::onLoaded();
    restartProduction();
    // Shortens the first run at random, so a 10 second countdown starts between 7 and 10 and
    // factories loaded together drift apart. There is nothing to scale unless production has
    // started.
    if (isProducing())
        scaleCountdown(Math::randomRange(0.7f, 1.0f));
    randomizeWorkPhase();
}

void Factory::onResolveLinks()
{
    ProductionBuilding::onResolveLinks();
    const Location* world = Location::getInstance();
    // A missing object and one that isn't an obstacle both give null and end in the same error.
    m_pile = dynamic_cast<const Obstacle*>(world ? world->findObject(getPileName()) : nullptr);
    if (!m_pile)
        raiseLoadError(RBS::format("Can't find a product '%1%'.", getPileName()));
}

// ---- production -----------------------------------------------------------------------------------

ParamList Factory::getProductParams() const
{
    return ParamList().set("product", resourcesToString(currentWork().yield));
}

void Factory::composeHint(HintDataResource& hint) const
{
    const unsigned level = getLevel();
    // The second yield shown is the next level's, capped at the top: with four entries, level 1
    // looks at 2 and level 3 stays at 3. A ruined factory compares with its own level.
    const unsigned next = isRuined() ? level : std::min<unsigned>(level + 1, unsigned(m_levels.size() - 1));
    composeProductionHint(hint, m_levels[level].yield, m_levels[next].yield);
}

// ---- queries --------------------------------------------------------------------------------------

bool Factory::givesResources(const ResourceList& resources, bool onlyNow) const
{
    if (onlyNow)
        return isOperational() && sharesResource(resources, currentWork().yield);
    // At level 0 the yield of level 1 answers, since entry 0 is blank and would match no resource.
    return sharesResource(resources, m_levels[std::max(getLevel(), 1u)].yield);
}

bool Factory::givesResourcesNow(const ResourceList& resources) const
{
    // The pile must be found and cleared, and the factory must be operational with a matching
    // current yield.
    return m_pile && m_pile->isCleared() && givesResources(resources, true);
}

} // namespace Game
