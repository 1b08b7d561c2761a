#include "game/objects/Market.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/PanelFX.h"
#include "game/effects/FxFactorySkill.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/world/BoostCalculator.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Skills.h"
#include "game/world/Storage.h"
#include "game/world/iLevel.h"

#include <algorithm>
#include <limits>

namespace Game {

namespace {

const char* const kFactoryEffectsIni = "config/game/effects/factory.ini";

// The smallest shortfall of a resource so far and its resource; ties keep the first.
class ShortfallChoice
{
public:
    ShortfallChoice()
    {
        const Storage* storage = Storage::getInstance();
        for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
            m_stock[resource] = storage ? storage->getAmount(eResource(resource)) : 0;
    }

    // Whether the needed amount of the resource would be the new choice.
    bool improves(size_t resource, uint32_t needed) const
    {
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

void Market::init()
{
    Building::init();
    m_skillSparkle = UI::createControl<FxFactorySkill>(getBodyLayer());
    m_skillSparkle->load(*iResourceManager::getInstance()->getIni(kFactoryEffectsIni), "SKILL");
    registerEvent("produced");
}

void Market::deinit()
{
    if (EventManager* bus = EventManager::getInstance(); bus && !m_productName.isEmpty())
        bus->unsubscribe(EVENT_OBJECT_CLEARED, m_productName, makeEventListener(this, &Market::onProductCleared));
    Building::deinit();
}

// ---- loading --------------------------------------------------------------------------------------

void Market::loadParameters(const iIni& rules, const RBS::String& section)
{
    Building::loadParameters(rules, section);
    const std::vector<float> times = readLevelTimes(rules, section, "work_time");
    const std::vector<uint32_t> counts = readLevelCounts(rules, section, "gives_product");
    m_levels.assign(getRulesMaxLevel() + 1, sLevel{});
    for (size_t level = 1; level < m_levels.size(); ++level)
    {
        m_levels[level].workTime = times[level - 1];
        m_levels[level].count = counts[level - 1];
    }
}

void Market::loadAppearance(const iIni& ini)
{
    Building::loadAppearance(ini);
    m_produceSound = ini.getValue("SOUND", "produce");
    for (unsigned level = 1; level < m_levels.size(); ++level)
    {
        cPanelFX* pictures = createEffectPictures(getBodyLayer(), ini, RBS::format("LEVEL_%d_WORK", level));
        pictures->hideAll();
        m_levels[level].workPictures = pictures;
    }
}

void Market::loadPlacement(const iXml& element)
{
    Building::loadPlacement(element);
    m_productName = element.getAttribute("product");
    if (m_productName.isEmpty())
        raiseLoadError("Product is not specified.");
    if (EventManager* bus = EventManager::getInstance())
        bus->subscribe(EVENT_OBJECT_CLEARED, m_productName, makeEventListener(this, &Market::onProductCleared));
}

void Market::onLoaded()
{
    Building::onLoaded();
    if (cPanelFX* pictures = currentLevel().workPictures)
        pictures->setRandomPhase();
}

void Market::onResolveLinks()
{
    Building::onResolveLinks();
    const Location* world = Location::getInstance();
    if (!world || world->findObject(m_productName))
        return;
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("'%1%': the market \"%2%\" names the product \"%3%\", which is no object of the level.",
                             world->getLevelFile(), getName(), m_productName));
}

// ---- the choice -----------------------------------------------------------------------------------

eResource Market::chooseProductResource() const
{
    ShortfallChoice choice;
    if (const Location* world = Location::getInstance())
        for (iWorkplace* workplace : world->getWorkplaces())
        {
            if (workplace == static_cast<const iWorkplace*>(this) || workplace->getWorkState() != WORK_STATE_PREPARED)
                continue;
            const ResourceList cost = workplace->getNeededResources();
            // The route check costs most: only an order that would change the choice asks for it.
            if (!choice.improvesAny(cost) ||
                !world->hasReachableCharacters(workplace->getNeededCharacters(), workplace->getWorkNodes()))
                continue;
            for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
                choice.consider(resource, cost[resource]);
        }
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
    return eResource(Math::randomInt(RESOURCE_COUNT - 1));
}

// ---- production -----------------------------------------------------------------------------------

void Market::restartProduction()
{
    if (!isOperational() || m_waiting)
        return;
    if (cPanelFX* pictures = currentLevel().workPictures)
        pictures->showAllAnimated();
    m_stopped = false;
    m_productResource = chooseProductResource();
    m_countdown = currentLevel().workTime;
    refreshHint();
}

void Market::stopProduction()
{
    if (cPanelFX* pictures = currentLevel().workPictures)
        pictures->hideAllAnimated();
    m_stopped = true;
    refreshHint();
}

void Market::update()
{
    Building::update();
    if (isVisibleInTree())
        updateCycle();
    if (cPanelFX* pictures = currentLevel().workPictures)
        applyHighlight(*pictures);
    updateSparkle();
}

void Market::updateCycle()
{
    const bool running = isOperational() && !m_stopped;
    showHintProgress(running);
    if (!running)
        return;
    const BoostCalculator* boosts = BoostCalculator::getInstance();
    m_countdown -= getLevelTimeStep() * (boosts ? boosts->getSkillBoost(SKILL_PRODUCE) : 1.0f);
    const float workTime = currentLevel().workTime;
    // A cycle of no time is full at once: never 0 / 0.
    setHintProgress(workTime > 0.0f ? std::clamp(1.0f - m_countdown / workTime, 0.0f, 1.0f) : 1.0f);
    if (m_countdown <= 0.0f)
        produce();
}

void Market::produce()
{
    stopProduction();
    m_waiting = true;
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_OBJECT_PRODUCED, getName(),
                  ParamList()
                      .set("resource", EnumRegistry<eResource>::get().toName(m_productResource))
                      .set("count", toString(currentLevel().count)));
    fireEvent("produced");
    playSound(m_produceSound);
}

void Market::updateSparkle()
{
    const Skills* skills = Skills::getInstance();
    const bool boosted = skills && skills->getState(SKILL_PRODUCE) == Skills::STATE_ACTIVE;
    m_skillSparkle->setEmitting(isVisibleInTree() && isOperational() && boosted);
}

void Market::onProductCleared(eEvent, const RBS::String&, const ParamList&)
{
    m_waiting = false;
    restartProduction();
}

// ---- building hooks -------------------------------------------------------------------------------

void Market::onWorkStarted(const WorkParams& order)
{
    Building::onWorkStarted(order);
    stopProduction();
}

void Market::onRuined()
{
    Building::onRuined();
    stopProduction();
}

void Market::onRepaired()
{
    Building::onRepaired();
    restartProduction();
}

void Market::onLevelBuilt()
{
    Building::onLevelBuilt();
    // A level reached by a command skips onWorkStarted: the old level's pictures go at once.
    for (const sLevel& level : m_levels)
        if (level.workPictures && &level != &currentLevel())
            level.workPictures->hideAll();
    restartProduction();
    m_skillSparkle->setEmitRect(getClickArea());
}

void Market::composeHint(HintDataResource& hint) const
{
    ResourceList gives{};
    if (!m_stopped && m_productResource < RESOURCE_COUNT)
        gives[m_productResource] = currentLevel().count;
    composeProductionHint(hint, gives, ResourceList{});
}

} // namespace Game
