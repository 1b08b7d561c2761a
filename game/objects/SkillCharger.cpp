/*
 * Alternates between a timed charge and a take order. tickCharge counts the time down and
 * becomeCharged offers the order; the work callbacks of the workplace then move the state through
 * ordered and taking, and onWorkFinished either collects the charge or offers it again. setState
 * handles just the pictures, the timer and the order, while scores, sounds, effects and events
 * belong to becomeCharged and collect, so entering a state on loading or after a cancelled order
 * sets none of them off.
 */
#include "game/objects/SkillCharger.h"

#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/ui/PanelFX.h"
#include "game/interface/HintDataText.h"
#include "game/objects/TakeOrder.h"
#include "game/world/EventManager.h"
#include "game/world/Makers.h"
#include "game/world/Skills.h"
#include "game/world/Terrain.h"
#include "game/world/iLevel.h"

namespace Game {

namespace {

constexpr unsigned kChargerOutlineColour = 0xFF00FF00u;
constexpr uint32_t kChargerDefaultScore = 10;
const char* const kCollectedEvent = "collected";

bool anySkillCharging()
{
    const Skills* skills = Skills::getInstance();
    // Without a Skills instance no skill counts as charging, so a finished take order leaves the
    // charge in place.
    if (!skills)
        return false;
    for (int skill = 0; skill < SKILL_COUNT; ++skill)
        if (skills->getState(eSkill(skill)) == Skills::STATE_CHARGING)
            return true;
    return false;
}

void fireChargerEvent(eEvent event, const RBS::String& key)
{
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(event, key, ParamList::getEmpty());
}

} // namespace

SkillCharger::SkillCharger() = default;

SkillCharger::~SkillCharger() = default;

void SkillCharger::init()
{
    Workplace::init();
    m_hint = std::make_unique<HintDataText>();
    registerEvent(kCollectedEvent);
}

// ---- loading ------------------------------------------------------------------------------------

void SkillCharger::loadParameters(const iIni& rules, const RBS::String& section)
{
    Workplace::loadParameters(rules, section);
    // Replaces the whole order, so it has to run before loadAppearance and loadPlacement, which
    // add the animation and the work nodes to it; run later, it would wipe them.
    m_takeOrder = readTakeOrder(*this, rules, section, kOrderTake);
    fromString(m_chargeTime, rules.getValue(section, "charge_time"));
    m_timeLeft = m_chargeTime;
    // tickCharge divides by this time, so 0 must not get through; the comparison fails for NaN as
    // well.
    ensure(m_chargeTime > 0.0f, "The charge time must be greater than 0.");
}

void SkillCharger::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    // Only the address is kept. collect and becomeCharged read their effect sections through it
    // much later, so the ini has to outlive the charger.
    m_objectIni = &ini;
    m_rackPictures = createEffectPictures(getBodyLayer(), ini, "PICTURE_RACK");
    m_chargePictures = createEffectPictures(getBodyLayer(), ini, "PICTURE_CHARGE");
    m_chargedSound = ini.getValue("SOUND", "charged");
    m_collectedSound = ini.getValue("SOUND", "collected");
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    m_takeOrder.animation = ini.getValue("COMMON", "work_animation");
}

void SkillCharger::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    const iLevel* level = iLevel::getInstance();
    m_score = level ? level->getScoring("OBJECTS", getKindName(), kChargerDefaultScore) : kChargerDefaultScore;
    parseNodeList(m_takeOrder.workNodes, element.getAttribute("take_nodes"), false, "take");
    checkNodeCount(m_takeOrder, "take");
}

void SkillCharger::onLoaded()
{
    Workplace::onLoaded();
    m_rackPictures->showAllAnimated();
    m_hint->clear();
    m_hint->setTitle(getDisplayName());
    m_hint->addLine(getLocalizedText("hint_skill_charger"));
    // Enters the current state again for its effects: a new charger starts charging, with the
    // charge pictures hidden and the full time ahead.
    setState(m_state);
    m_rackPictures->setRandomPhase();
    m_chargePictures->setRandomPhase();
}

// ---- states -------------------------------------------------------------------------------------

void SkillCharger::setState(int state)
{
    m_state = state;
    if (state == STATE_CHARGING)
    {
        m_chargePictures->hideAllAnimated();
        m_timeLeft = m_chargeTime;
        return;
    }
    // Charged, ordered and taking all show the charge; it disappears only when the next charging
    // begins.
    m_chargePictures->showAllAnimated();
    // Each return to the charged state prepares the order anew, which also covers a cancelled
    // order and a take that found no charging skill.
    if (state == STATE_CHARGED)
        prepareWork(m_takeOrder);
}

void SkillCharger::onWorkOrdered(const WorkParams& order)
{
    Workplace::onWorkOrdered(order);
    if (order.kind == kOrderTake)
        setState(STATE_ORDERED);
}

void SkillCharger::onWorkCancelled(const WorkParams& order)
{
    Workplace::onWorkCancelled(order);
    // The state is checked because a cancel that arrives while charging would otherwise fill the
    // rack at once and skip the rest of the time.
    if (order.kind == kOrderTake && (m_state == STATE_ORDERED || m_state == STATE_TAKING))
        setState(STATE_CHARGED);
}

void SkillCharger::onWorkStarted(const WorkParams& order)
{
    Workplace::onWorkStarted(order);
    if (order.kind == kOrderTake)
        setState(STATE_TAKING);
}

void SkillCharger::onWorkFinished(const WorkParams& order)
{
    Workplace::onWorkFinished(order);
    if (order.kind != kOrderTake)
        return;
    // Useless while no skill charges: it stays full and may be ordered again.
    if (!anySkillCharging())
        setState(STATE_CHARGED);
    else
        collect();
}

void SkillCharger::collect()
{
    // Restarts the charge first, so that whatever reacts to the events below already finds the
    // charger charging with its full time.
    setState(STATE_CHARGING);
    if (iLevel* level = iLevel::getInstance())
        level->addScoreAt(m_score, getPosition() + getProgressBarPosition());
    const Makers& makers = Makers::get();
    // The effect makers are optional; one that is not set is skipped and the rest of the
    // collecting goes on.
    if (makers.chargerTakenBoom)
        makers.chargerTakenBoom(getBodyLayer(), *m_objectIni, "FX_TAKEN_BOOM");
    if (makers.chargerTakenFly)
        makers.chargerTakenFly(getPosition(), *m_objectIni, "FX_TAKEN_FLY");
    playSound(m_collectedSound);
    // The charger changes no skill itself. It announces the taking twice: on the bus under its own
    // name, and as the object's "collected" event registered in init.
    fireChargerEvent(EVENT_SKILL_CHARGER_COLLECTED, getName());
    fireEvent(kCollectedEvent);
}

// ---- every frame --------------------------------------------------------------------------------

void SkillCharger::update()
{
    Workplace::update();
    tickCharge();
    const bool lit = isHovered() || isBlinking();
    applyHighlight(*m_rackPictures, lit);
    applyHighlight(*m_chargePictures, lit);
}

void SkillCharger::tickCharge()
{
    if (m_state != STATE_CHARGING)
    {
        // Runs in every update outside charging, so the bar also goes away in the update after the
        // charge is full.
        showHintProgress(false);
        return;
    }
    m_timeLeft -= getLevelTimeStep();
    showHintProgress(true);
    // With a charge time of 20 and 5 seconds left the bar stands at 0.75.
    setHintProgress(1.0f - m_timeLeft / m_chargeTime);
    if (m_timeLeft <= 0.0f)
        becomeCharged();
}

void SkillCharger::becomeCharged()
{
    // Prepares the order before the event is fired, so a listener finds the charger ready to be
    // ordered.
    setState(STATE_CHARGED);
    fireChargerEvent(EVENT_SKILL_CHARGER_CHARGED, getName());
    if (const Makers& makers = Makers::get(); makers.chargerCharged)
        makers.chargerCharged(getBodyLayer(), *m_objectIni, "FX_CHARGED");
    playSound(m_chargedSound);
}

// ---- queries ------------------------------------------------------------------------------------

bool SkillCharger::hitTest(const Vector2& point) const
{
    // The polygon is relative to the object's position, so the point is moved into the same space
    // before the test.
    return isVisibleInTree() && Math::pointInPolygon(point - getPosition(), m_clickArea);
}

iHintData* SkillCharger::getHintData() { return m_hint.get(); }

void SkillCharger::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    debugDrawPolygon(m_clickArea, getPosition(), Color(kChargerOutlineColour));
}

} // namespace Game
