#include "game/objects/Factory.h"

#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/PanelFX.h"
#include "game/effects/FxFactorySkill.h"
#include "game/interface/HintDataResource.h"
#include "game/objects/Obstacle.h"
#include "game/world/BoostCalculator.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Skills.h"

#include <algorithm>

namespace Game {

namespace {

const char* const kFactoryEffectsIni = "config/game/effects/factory.ini";

} // namespace

Factory::Factory() = default;

Factory::~Factory() = default;

void Factory::init()
{
    Building::init();
    m_skillSparkle = UI::createControl<FxFactorySkill>(getBodyLayer());
    m_skillSparkle->load(*iResourceManager::getInstance()->getIni(kFactoryEffectsIni), "SKILL");
    registerEvent("produced");
}

void Factory::deinit()
{
    if (EventManager* bus = EventManager::getInstance(); bus && m_subscribed)
        bus->unsubscribe(EVENT_OBJECT_CLEARED, m_pileName, makeEventListener(this, &Factory::onProductCleared));
    m_subscribed = false;
    Building::deinit();
}

// ---- loading --------------------------------------------------------------------------------------

void Factory::loadParameters(const iIni& rules, const RBS::String& section)
{
    Building::loadParameters(rules, section);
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
    Building::loadAppearance(ini);
    m_produceSound = ini.getValue("SOUND", "produce");
    for (unsigned level = 1; level < m_levels.size(); ++level)
    {
        cPanelFX* pictures = createEffectPictures(getBodyLayer(), ini, RBS::format("LEVEL_%d_WORK", level));
        pictures->hideAll();
        m_levels[level].pictures = pictures;
    }
}

void Factory::loadPlacement(const iXml& element)
{
    Building::loadPlacement(element);
    m_pileName = element.getAttribute("obstacle");
    if (m_pileName.isEmpty())
        raiseLoadError("Product obstacle is not specified.");
    if (EventManager* bus = EventManager::getInstance())
    {
        bus->subscribe(EVENT_OBJECT_CLEARED, m_pileName, makeEventListener(this, &Factory::onProductCleared));
        m_subscribed = true;
    }
}

void Factory::onLoaded()
{
    Building::onLoaded();
    restartProduction();
    if (isProducing())
        m_countdown *= Math::randomRange(0.7f, 1.0f);
    if (cPanelFX* pictures = currentWork().pictures)
        pictures->setRandomPhase();
}

void Factory::onResolveLinks()
{
    Building::onResolveLinks();
    const Location* world = Location::getInstance();
    m_pile = dynamic_cast<const Obstacle*>(world ? world->findObject(m_pileName) : nullptr);
    if (!m_pile)
        raiseLoadError(RBS::format("Can't find a product '%1%'.", m_pileName));
}

// ---- production -----------------------------------------------------------------------------------

void Factory::restartProduction()
{
    if (!isOperational() || m_productWaiting)
        return;
    if (cPanelFX* pictures = currentWork().pictures)
        pictures->showAllAnimated();
    m_stopped = false;
    m_countdown = currentWork().workTime;
}

void Factory::stopProduction()
{
    if (cPanelFX* pictures = currentWork().pictures)
        pictures->hideAllAnimated();
    m_stopped = true;
}

float Factory::getCycleProgress() const
{
    const float workTime = currentWork().workTime;
    return workTime > 0.0f ? 1.0f - m_countdown / workTime : 1.0f;
}

void Factory::updateProduction()
{
    if (isProducing())
    {
        const BoostCalculator* boosts = BoostCalculator::getInstance();
        m_countdown -= getLevelTimeStep() * (boosts ? boosts->getSkillBoost(SKILL_PRODUCE) : 1.0f);
        showHintProgress(true);
        setHintProgress(getCycleProgress());
        if (m_countdown <= 0.0f)
            produce();
    }
    if (!isProducing())
        showHintProgress(false);
}

void Factory::produce()
{
    stopProduction();
    m_productWaiting = true;
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_OBJECT_PRODUCED, getName(), ParamList().set("product", resourcesToString(currentWork().yield)));
    fireEvent("produced");
    playSound(m_produceSound);
}

void Factory::onProductCleared(eEvent, const RBS::String&, const ParamList&)
{
    m_productWaiting = false;
    restartProduction();
}

void Factory::update()
{
    Building::update();
    if (isVisibleInTree())
        updateProduction();
    if (cPanelFX* pictures = currentWork().pictures)
        applyHighlight(*pictures);
    const Skills* skills = Skills::getInstance();
    const bool skillActive = skills && skills->getState(SKILL_PRODUCE) == Skills::STATE_ACTIVE;
    m_skillSparkle->setEmitting(isVisibleInTree() && isOperational() && skillActive);
}

// ---- building hooks -------------------------------------------------------------------------------

void Factory::onWorkStarted(const WorkParams& order)
{
    Building::onWorkStarted(order);
    stopProduction();
}

void Factory::onWorkCancelled(const WorkParams& order)
{
    Building::onWorkCancelled(order);
    // Building work given up half-way: the cycle it stopped starts again.
    if (m_stopped)
        restartProduction();
}

void Factory::onRuined()
{
    Building::onRuined();
    stopProduction();
}

void Factory::onRepaired()
{
    Building::onRepaired();
    restartProduction();
}

void Factory::onLevelBuilt()
{
    Building::onLevelBuilt();
    hideOtherWorkPictures();
    restartProduction();
    m_skillSparkle->setEmitRect(getClickArea());
}

void Factory::hideOtherWorkPictures()
{
    for (unsigned level = 1; level < m_levels.size(); ++level)
        if (level != getLevel())
            m_levels[level].pictures->hideAll();
}

void Factory::composeHint(HintDataResource& hint) const
{
    const unsigned level = getLevel();
    const unsigned next = isRuined() ? level : std::min<unsigned>(level + 1, unsigned(m_levels.size() - 1));
    composeProductionHint(hint, m_levels[level].yield, m_levels[next].yield);
}

// ---- queries --------------------------------------------------------------------------------------

bool Factory::givesResources(const ResourceList& resources, bool onlyNow) const
{
    if (onlyNow)
        return isOperational() && sharesResource(resources, currentWork().yield);
    return sharesResource(resources, m_levels[std::max(getLevel(), 1u)].yield);
}

bool Factory::givesResourcesNow(const ResourceList& resources) const
{
    return m_pile && m_pile->isCleared() && givesResources(resources, true);
}

} // namespace Game
