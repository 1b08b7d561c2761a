/*
 * Runs a building's repeating work cycle on two flags: one says the cycle is stopped, the other
 * that a finished product has not been taken yet. The frame update counts the cycle down and at
 * zero stops it, raises the waiting flag and announces the product. The clear event of the
 * product's object lowers that flag and starts the next cycle. Construction, ruin, repair and new
 * levels go through the same stop and restart methods, so restarting checks both the flag and
 * whether the building is operational.
 */
#include "game/objects/ProductionBuilding.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/PanelFX.h"
#include "game/effects/FxFactorySkill.h"
#include "game/world/BoostCalculator.h"
#include "game/world/EventManager.h"
#include "game/world/Skills.h"

namespace Game {

namespace {


} // namespace

ProductionBuilding::ProductionBuilding() = default;

ProductionBuilding::~ProductionBuilding() = default;

void ProductionBuilding::init()
{
    Building::init();
    m_skillSparkle = UI::createControl<FxFactorySkill>(getBodyLayer());
    m_skillSparkle->load(*iResourceManager::getInstance()->getIni(kFactoryEffectsIni), "SKILL");
    registerEvent("produced");
}

void ProductionBuilding::deinit()
{
    // The key and listener must match those given to subscribe, so the product name has to stay
    // unchanged until here.
    if (EventManager* bus = EventManager::getInstance(); bus && m_subscribed)
        bus->unsubscribe(EVENT_OBJECT_CLEARED, m_productName,
                         makeEventListener(this, &ProductionBuilding::onProductCleared));
    m_subscribed = false;
    Building::deinit();
}

// ---- loading --------------------------------------------------------------------------------------

void ProductionBuilding::loadAppearance(const iIni& ini)
{
    Building::loadAppearance(ini);
    m_produceSound = ini.getValue("SOUND", "produce");
}

cPanelFX* ProductionBuilding::loadWorkPictures(const iIni& ini, unsigned level)
{
    cPanelFX* pictures = createEffectPictures(getBodyLayer(), ini, RBS::format("LEVEL_%d_WORK", level));
    pictures->hideAll();
    return pictures;
}

void ProductionBuilding::loadProductName(const iXml& element, const char* attribute, const char* missingError)
{
    m_productName = element.getAttribute(attribute);
    // The name is the key the clear event is heard under; without it a finished product could
    // never release the next cycle.
    if (m_productName.isEmpty())
        raiseLoadError(missingError);
    if (EventManager* bus = EventManager::getInstance())
    {
        bus->subscribe(EVENT_OBJECT_CLEARED, m_productName,
                       makeEventListener(this, &ProductionBuilding::onProductCleared));
        m_subscribed = true;
    }
}

void ProductionBuilding::randomizeWorkPhase() const
{
    if (cPanelFX* pictures = currentWorkPictures())
        pictures->setRandomPhase();
}

// ---- production -----------------------------------------------------------------------------------

void ProductionBuilding::restartProduction()
{
    // A repair or new level can ask for a cycle while the last product still lies there; the clear
    // event starts it then.
    if (!isOperational() || m_waiting)
        return;
    if (cPanelFX* pictures = currentWorkPictures())
        pictures->showAllAnimated();
    m_stopped = false;
    m_countdown = getWorkTime(getLevel());
    onCycleStarted();
}

void ProductionBuilding::stopProduction()
{
    if (cPanelFX* pictures = currentWorkPictures())
        pictures->hideAllAnimated();
    m_stopped = true;
    onCycleStopped();
}

float ProductionBuilding::getCycleProgress() const
{
    const float workTime = getWorkTime(getLevel());
    // With a work time of 20 and 5 left this gives 1 - 5 / 20 = 0.75. The test also avoids
    // dividing by zero.
    return workTime > 0.0f ? 1.0f - m_countdown / workTime : 1.0f;
}

void ProductionBuilding::updateCycle()
{
    if (isProducing())
    {
        const BoostCalculator* boosts = BoostCalculator::getInstance();
        // A step of 0.1 with a boost of 1.5 takes 0.15 off the countdown; without a calculator
        // time runs unscaled.
        m_countdown -= getLevelTimeStep() * (boosts ? boosts->getSkillBoost(SKILL_PRODUCE) : 1.0f);
        showHintProgress(true);
        setHintProgress(getCycleProgress());
        if (m_countdown <= 0.0f)
            produce();
    }
    // Tested again, not as an else, because produce() above may just have stopped the cycle; the
    // progress then goes in the same frame.
    if (!isProducing())
        showHintProgress(false);
}

void ProductionBuilding::produce()
{
    stopProduction();
    // Raised before the event is fired: a listener that clears the product at once lowers it
    // again, and raising it afterwards would leave the building waiting for a clear that has
    // already come.
    m_waiting = true;
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_OBJECT_PRODUCED, getName(), getProductParams());
    fireEvent("produced");
    playSound(m_produceSound);
}

void ProductionBuilding::onProductCleared(eEvent, const RBS::String&, const ParamList&)
{
    // Has to drop before the restart, which refuses while it is set. If the building is not
    // operational now, only the flag changes and a later repair or built level starts the cycle.
    m_waiting = false;
    restartProduction();
}

void ProductionBuilding::update()
{
    Building::update();
    if (isVisibleInTree())
        updateCycle();
    if (cPanelFX* pictures = currentWorkPictures())
        applyHighlight(*pictures);
    updateSparkle();
}

void ProductionBuilding::updateSparkle()
{
    const Skills* skills = Skills::getInstance();
    const bool boosted = skills && skills->getState(SKILL_PRODUCE) == Skills::STATE_ACTIVE;
    m_skillSparkle->setEmitting(isVisibleInTree() && isOperational() && boosted);
}

// ---- building hooks -------------------------------------------------------------------------------

void ProductionBuilding::onWorkStarted(const WorkParams& order)
{
    Building::onWorkStarted(order);
    stopProduction();
}

void ProductionBuilding::onWorkCancelled(const WorkParams& order)
{
    Building::onWorkCancelled(order);
    // Also true while a product waits, but restartProduction() itself turns that case down.
    if (m_stopped)
        restartProduction();
}

void ProductionBuilding::onRuined()
{
    Building::onRuined();
    stopProduction();
}

void ProductionBuilding::onRepaired()
{
    Building::onRepaired();
    restartProduction();
}

void ProductionBuilding::onLevelBuilt()
{
    Building::onLevelBuilt();
    // A level reached by a command skips onWorkStarted: the old level's pictures go at once.
    hideOtherWorkPictures();
    // The countdown is taken from the work time of the level just reached, not from what was left
    // of the old one.
    restartProduction();
    m_skillSparkle->setEmitRect(getClickArea());
}

void ProductionBuilding::hideOtherWorkPictures()
{
    // Levels count from 1, and a level without work pictures is skipped.
    for (unsigned level = 1; level <= getRulesMaxLevel(); ++level)
        if (cPanelFX* pictures = getWorkPictures(level); pictures && level != getLevel())
            pictures->hideAll();
}

} // namespace Game
