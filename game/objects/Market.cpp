/*
 * Decides what a market makes next and how much of it. The rules give each level a cycle time and
 * a unit count, and the appearance then adds that level's pictures, so loadParameters must size
 * the level table before loadAppearance walks it. When a cycle starts, the stock is compared with
 * the prepared orders and, failing those, with the level's goals. The answer stays in
 * m_productResource, which the hint and the product parameters read until the next cycle starts.
 */
#include "game/objects/Market.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iLogManager.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/world/Location.h"
#include "game/world/Storage.h"
#include "game/world/iLevel.h"

#include <limits>

namespace Game {

namespace {

// The smallest shortfall of a resource so far and its resource; ties keep the first.
class ShortfallChoice
{
public:
    // The stock is read once, so that all comparisons of one choice use the same amounts. Without
    // a storage every stock counts as 0 and the whole need is the shortfall.
    ShortfallChoice()
    {
        const Storage* storage = Storage::getInstance();
        for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
            m_stock[resource] = storage ? storage->getAmount(eResource(resource)) : 0;
    }

    // Whether the needed amount of the resource would be the new choice.
    bool improves(size_t resource, uint32_t needed) const
    {
        // The first test also guards the unsigned subtraction, which would wrap when the stock
        // covers the need. With 5 in stock a need of 8 lacks 3 and beats a best of 4, but not a
        // best of 3.
        return needed > m_stock[resource] && needed - m_stock[resource] < m_best;
    }
    bool improvesAny(const ResourceList& needed) const
    {
        for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
            if (improves(resource, needed[resource]))
                return true;
        return false;
    }
    void consider(size_t resource, uint32_t needed)
    {
        // Tested again here, so a caller may offer every resource of an order without checking
        // each one first.
        if (!improves(resource, needed))
            return;
        m_best = needed - m_stock[resource];
        m_choice = eResource(resource);
    }

    eResource getChoice() const { return m_choice; }

private:
    ResourceList m_stock{};
    uint32_t m_best = std::numeric_limits<uint32_t>::max();
    eResource m_choice = RESOURCE_NONE;
};

} // namespace

Market::Market() = default;

Market::~Market() = default;

// ---- loading --------------------------------------------------------------------------------------

void Market::loadParameters(const iIni& rules, const RBS::String& section)
{
    ProductionBuilding::loadParameters(rules, section);
    const std::vector<float> times = readLevelTimes(rules, section, "work_time");
    const std::vector<uint32_t> counts = readLevelCounts(rules, section, "gives_product");
    // Level 0 keeps an empty entry so that the building's level indexes the table directly; the
    // lists from the rules begin with level 1, hence the level - 1 below.
    m_levels.assign(getRulesMaxLevel() + 1, sLevel{});
    for (size_t level = 1; level < m_levels.size(); ++level)
    {
        m_levels[level].workTime = times[level - 1];
        m_levels[level].count = counts[level - 1];
    }
}

void Market::loadAppearance(const iIni& ini)
{
    ProductionBuilding::loadAppearance(ini);
    for (unsigned level = 1; level < m_levels.size(); ++level)
        m_levels[level].workPictures = loadWorkPictures(ini, level);
}

void Market::loadPlacement(const iXml& element)
{
    ProductionBuilding::loadPlacement(element);
    loadProductName(element, "product", "Product is not specified.");
}

void Market::onLoaded()
{
    ProductionBuilding::onLoaded();
    randomizeWorkPhase();
}

void Market::onResolveLinks()
{
    ProductionBuilding::onResolveLinks();
    const Location* world = Location::getInstance();
    if (!world || world->findObject(getProductName()))
        return;
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("'%1%': the market \"%2%\" names the product \"%3%\", which is no object of the level.",
                             world->getLevelFile(), getName(), getProductName()));
}

// ---- the choice -----------------------------------------------------------------------------------

eResource Market::chooseProductResource() const
{
    ShortfallChoice choice;
    if (const Location* world = Location::getInstance())
        for (iWorkplace* workplace : world->getWorkplaces())
        {
            // The market's own order must not steer its choice, and an order in another state than
            // prepared is passed over too.
            if (workplace == static_cast<const iWorkplace*>(this) || workplace->getWorkState() != WORK_STATE_PREPARED)
                continue;
            const ResourceList cost = workplace->getNeededResources();
            // The route check costs most: only an order that would change the choice asks for it.
            if (!choice.improvesAny(cost) ||
                !world->hasReachableCharacters(workplace->getNeededCharacters(), workplace->getWorkNodes()))
                continue;
            // Each resource is judged on its own: an order for 10 and 4 with 8 and 3 in stock
            // lacks 2 and 1, so the second is chosen.
            for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
                choice.consider(resource, cost[resource]);
        }
    // A shortfall of a reachable order wins over the goals whatever its size: 50 lacking for an
    // order goes before 1 lacking for a goal.
    if (choice.getChoice() != RESOURCE_NONE)
        return choice.getChoice();
    if (iLevel* level = iLevel::getInstance())
        for (const Goal* goal : level->getGoals().getGoals())
        {
            const eResource resource = goal->getResource();
            // Only the four resources have a stock to fall short of.
            if (resource < RESOURCE_COUNT && goal->getCount() != 0)
                choice.consider(resource, goal->getCount());
        }
    if (choice.getChoice() != RESOURCE_NONE)
        return choice.getChoice();
    // Reached when no order and no goal lacks anything, so the cycle still gets a resource to
    // make.
    return eResource(Math::randomInt(RESOURCE_COUNT - 1));
}

// ---- production -----------------------------------------------------------------------------------

void Market::onCycleStarted()
{
    // Stored before the hint is rebuilt, because composeHint reads the stored resource.
    m_productResource = chooseProductResource();
    refreshHint();
}

ParamList Market::getProductParams() const
{
    // MarketProduct::onMarketProduced reads these two keys back, so names and number format must
    // stay in step with it. The count is that of the level at the moment of the call.
    return ParamList()
        .set("resource", EnumRegistry<eResource>::get().toName(m_productResource))
        .set("count", toString(currentLevel().count));
}

void Market::composeHint(HintDataResource& hint) const
{
    ResourceList gives{};
    // Only a value below RESOURCE_COUNT may index the list. While the market is stopped the list
    // stays all zero, so the hint promises nothing.
    if (!isStopped() && m_productResource < RESOURCE_COUNT)
        gives[m_productResource] = currentLevel().count;
    composeProductionHint(hint, gives, ResourceList{});
}

} // namespace Game
