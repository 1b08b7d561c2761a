/*
 * Runs a map obstacle that stands until work, a script or another object's event clears it, and
 * that may come back by a timer or an event. Loading fills the clear order from the rules, then
 * the level element picks which source drives the obstacle, and onResolveLinks enters the first
 * state once other objects can be looked up. After that, clear() and restore() are the two main
 * transitions: each starts an effect, changes the state, tells the event bus and then swaps the
 * standing and clean pictures. State entry also offers or withdraws the clear order and locks the
 * map nodes.
 */
#include "game/objects/Obstacle.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/Random.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "game/effects/FxFactorySkill.h"
#include "game/effects/FxObstacleCleanup.h"
#include "game/effects/FxObstacleConjure.h"
#include "game/effects/FxObstacleLeaves.h"
#include "game/effects/FxObstacleProduct.h"
#include "game/effects/FxObstacleTake.h"
#include "game/effects/iFxObstacle.h"
#include "game/interface/HintDataResource.h"
#include "game/objects/Building.h"
#include "game/objects/RulesValues.h"
#include "game/world/BoostCalculator.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/ParamList.h"
#include "game/world/Skills.h"
#include "game/world/Terrain.h"
#include "game/world/iCharacter.h"
#include "game/world/iLevel.h"
#include "game/world/iTrophyManager.h"

#include <algorithm>
#include <utility>

namespace Game {

namespace {

// Indexed by effect role: loadAppearance stores each section under its index here and startEffect
// reads it back by role, so the order must match eEffectRole.
const char* const kEffectKeys[Obstacle::EFFECT_ROLE_COUNT] = {"work_effect", "take_effect", "product_effect",
                                                              "show_effect", "hide_effect"};
constexpr unsigned kObstacleOutlineColour = 0xFF00FF00u;

// A picture can exist without a texture, so createConjure needs both checks before it picks one to
// draw.
bool hasTexture(const cPictureFX* picture) { return picture && picture->getTexture(); }

// Shown or hidden at once.
void setAllShown(cPanelFX& pictures, bool shown)
{
    if (shown)
        pictures.showAll();
    else
        pictures.hideAll();
}

} // namespace

Obstacle::Obstacle() = default;

Obstacle::~Obstacle() = default;

void Obstacle::init()
{
    // The hint and the effects ini must be in place before refreshHint and loadAppearance run, as
    // both use them without a null check.
    Workplace::init();
    m_hint = std::make_unique<HintDataResource>();
    m_effectsIni = iResourceManager::getInstance()->getIni(kEffectsIni);
    for (const char* event : {"cleared", "restored", "taken", "stolen"})
        registerEvent(event);
}

void Obstacle::deinit()
{
    // Listeners go first, so no event of another object can call into a half torn down obstacle.
    unsubscribeAll();
    // Each slot is emptied before its control is deleted, so no slot ever points at a deleted
    // effect. The pictures are left as they are, unlike in finishEffect.
    for (iFxObstacle*& effect : m_runningEffects)
        UI::deleteControl(std::exchange(effect, nullptr));
    Workplace::deinit();
}

void Obstacle::unsubscribeAll()
{
    // Removes the listeners of every source without asking which one readPlacementCase chose.
    // Sources left empty are skipped in subscribe, and the bus has to accept removal of a listener
    // that was not added.
    subscribe(EVENT_OBJECT_PRODUCED, m_factory, &Obstacle::onFactoryProduced, false);
    subscribe(EVENT_WIZARD_CONJURED, m_wizard, &Obstacle::onWizardConjured, false);
    subscribe(EVENT_OBJECT_RESEARCHED, m_research, &Obstacle::onResearched, false);
    subscribe(EVENT_CYCLOPS_LOCKED, m_cycloclope, &Obstacle::onCyclopsLocked, false);
    subscribe(EVENT_CYCLOPS_ACTIVATED, m_cycloclope, &Obstacle::onCyclopsActivated, false);
    subscribeInflictor(false);
}

void Obstacle::subscribe(eEvent event, const RBS::String& key,
                         void (Obstacle::*handler)(eEvent, const RBS::String&, const ParamList&), bool on)
{
    // An empty key means the level element names no such source. The listener is built anew for
    // both calls, so subscribing and unsubscribing must pass the same event, key and handler to
    // form a pair.
    EventManager* bus = EventManager::getInstance();
    if (!bus || key.isEmpty())
        return;
    if (on)
        bus->subscribe(event, key, makeEventListener(this, handler));
    else
        bus->unsubscribe(event, key, makeEventListener(this, handler));
}

void Obstacle::subscribeInflictor(bool on)
{
    // The event list stays empty until onResolveLinks has found the inflictor and its kind, so
    // before that this does nothing.
    for (const eEvent event : m_inflictorEvents)
        subscribe(event, m_inflictor, &Obstacle::onInflictorEvent, on);
}

// ---- loading ------------------------------------------------------------------------------------

void Obstacle::loadParameters(const iIni& rules, const RBS::String& section)
{
    // These values are a first version of the order: the animation comes in loadAppearance, the
    // cost can be given by the level element, and a factory's product later replaces what the
    // order gives.
    Workplace::loadParameters(rules, section);
    m_clearOrder.owner = this;
    m_clearOrder.kind = kOrderClear;
    m_clearOrder.animation.clear();
    m_clearOrder.time = 0.0f;
    fromString(m_clearOrder.time, rules.getValue(section, "need_time"));
    readCounts<eCharacter, CHARACTER_COUNT>(m_clearOrder.characters, rules, section, "need_");
    readCounts<eResource, RESOURCE_COUNT>(m_clearOrder.cost, rules, section, "need_");
    readCounts<eResource, RESOURCE_COUNT>(m_clearOrder.gives, rules, section, "gives_");
}

void Obstacle::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    m_standPictures = createEffectPictures(getBodyLayer(), ini, "PICTURE_STAND");
    m_cleanPictures = createEffectPictures(getBodyLayer(), ini, "PICTURE_CLEAN");
    for (cPanelFX* pictures : {m_standPictures, m_cleanPictures})
    {
        // Both sets end up hidden here; onResolveLinks shows the one that fits the starting state.
        pictures->showAll();
        pictures->hideAll();
    }
    m_workSound = ini.getValue("SOUND", "work_started");
    m_finishSound = ini.getValue("SOUND", "work_finished");
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    fromString(m_applySkill, ini.getValue("COMMON", "apply_skill"));
    if (m_applySkill)
    {
        // Made only for obstacles the skill applies to; updateSparkle takes a null sparkle as
        // nothing to do. The click area must already be read, since it bounds where the sparkle
        // emits.
        m_skillSparkle = UI::createControl<FxFactorySkill>(getBodyLayer());
        m_skillSparkle->load(*iResourceManager::getInstance()->getIni(kFactoryEffectsIni), "SKILL");
        m_skillSparkle->setEmitRect(m_clickArea);
    }
    fromString(m_lockOnClear, ini.getValue("COMMON", "lock_on_clear"));
    const RBS::String& hintText = ini.getValue("COMMON", "hint_text");
    // Without a "hint_text" the key already held stays in use.
    if (!hintText.isEmpty())
        m_hintTextKey = hintText;
    m_clearOrder.animation = ini.getValue("COMMON", "work_animation");
    for (size_t role = 0; role < EFFECT_ROLE_COUNT; ++role)
    {
        m_effectSections[role] = ini.getValue("COMMON", kEffectKeys[role]);
        // A role without a section keeps an empty type, which startEffect takes as "no effect for
        // this role".
        if (!m_effectSections[role].isEmpty())
            m_effectTypes[role] = m_effectsIni->getValue(m_effectSections[role], "effect_type");
    }
}

void Obstacle::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    m_ruinedGoal = element.getAttribute("ruined_goal");
    // The goal is switched off until onRuined turns it on; the cleared goals below wait for
    // onWorkFinished in the same way.
    if (!m_ruinedGoal.isEmpty())
        setGoalsActive({m_ruinedGoal}, false);
    split(element.getAttribute("cleared_goal"), ",", m_clearedGoals, true, false);
    setGoalsActive(m_clearedGoals, false);
    m_factory = element.getAttribute("factory");
    m_wizard = element.getAttribute("wizard");
    m_research = element.getAttribute("research");
    m_cycloclope = element.getAttribute("cycloclope");
    m_inflictor = element.getAttribute("inflictor");
    parseInflictor(m_inflictor, &m_inflictorLevel);
    readEnumName(m_inflictorAction, element, "inflictor_action");
    fromString(m_period, element.getAttribute("period"));
    bool periodic = false;
    fromString(periodic, element.getAttribute("periodic"));
    m_fixed = !periodic;
    bool existsAtStart = true;
    fromString(existsAtStart, element.getAttribute("exists_at_start"));
    // Must come before the work nodes are read, because the case can take m_clearable away. It can
    // also overrule "periodic": a factory's obstacle is fixed even with periodic="true".
    readPlacementCase(existsAtStart);
    // Read only when the attribute is there, so otherwise the cost from the rules stands.
    if (element.hasAttribute("need_resources"))
        parseResourceList(m_clearOrder.cost, element.getAttribute("need_resources"));
    parseNodeList(m_clearOrder.workNodes, element.getAttribute("work_nodes"), !m_clearable, "work");
    // An obstacle that work can't clear at the start needs no set number of work nodes.
    if (m_clearable)
        checkNodeCount(m_clearOrder, "clean");
}

void Obstacle::readPlacementCase(bool existsAtStart)
{
    // The first source that is not empty wins, in the order factory, wizard, research, cycloclope,
    // inflictor. With both a factory and an inflictor, the factory decides the start, yet
    // onResolveLinks still subscribes to the inflictor. The state is only stored here; its side
    // effects wait for enterState in onResolveLinks.
    const int startState = existsAtStart ? STATE_STANDING : STATE_CLEARED;
    if (!m_factory.isEmpty())
    {
        // The pile starts cleared whatever "exists_at_start" says, and first stands when the
        // factory produces. The pulse refers to the standing pictures, so loadAppearance must have
        // run.
        m_fixed = true;
        m_state = STATE_CLEARED;
        subscribe(EVENT_OBJECT_PRODUCED, m_factory, &Obstacle::onFactoryProduced, true);
        m_pulse = std::make_unique<ProductPulse>(*m_standPictures);
    }
    else if (!m_wizard.isEmpty())
    {
        m_fixed = true;
        m_state = startState;
        // With this off, enterState offers no order and getHintData returns no hint, so the
        // wizard's event is what switches the obstacle.
        m_clearable = false;
        subscribe(EVENT_WIZARD_CONJURED, m_wizard, &Obstacle::onWizardConjured, true);
    }
    else if (!m_research.isEmpty())
    {
        m_fixed = true;
        m_state = startState;
        // Hidden in either state until onResearched shows it; the research itself does not change
        // the state.
        hide();
        subscribe(EVENT_OBJECT_RESEARCHED, m_research, &Obstacle::onResearched, true);
    }
    else if (!m_cycloclope.isEmpty())
    {
        m_fixed = true;
        // Stands whatever "exists_at_start" says; the two events below then move it between locked
        // and standing.
        m_state = STATE_STANDING;
        subscribe(EVENT_CYCLOPS_LOCKED, m_cycloclope, &Obstacle::onCyclopsLocked, true);
        subscribe(EVENT_CYCLOPS_ACTIVATED, m_cycloclope, &Obstacle::onCyclopsActivated, true);
    }
    else if (!m_inflictor.isEmpty())
    {
        m_fixed = true;
        m_state = startState;
        // Work can clear it only after onInflictorEvent has accepted an event. Subscribing waits
        // for onResolveLinks, as the events depend on the kind of the inflictor.
        m_clearable = false;
    }
    else
    {
        m_state = startState;
        if (!m_fixed && m_state == STATE_CLEARED)
        {
            // The first wait may be shorter than later ones: a period of 10 to 20 gives 5 to 20
            // here, while setState draws from the full period at each later clearing.
            const float total = Math::randomRange(m_period.min / 2.0f, m_period.max);
            m_regrowthTotal = total;
            m_regrowthLeft = total;
        }
    }
}

void Obstacle::onLoaded()
{
    Workplace::onLoaded();
    setLockWeight(getOrderWeight(m_clearOrder));
    // Needs the finished order, since the score can come from what it gives or from its time.
    m_score = computeScore();
    const bool yields = !isZeroResourceList(m_clearOrder.gives);
    // Only an obstacle that regrows, has a clean picture and yields something stays hoverable
    // while cleared; isLive and the hint progress rely on this.
    m_liveWhenCleared = !m_fixed && !m_cleanPictures->getPictures().empty() && yields;
    // Only the time left is cut, not the total, so the progress starts part of the way in: a total
    // of 10 with a factor of 0.8 leaves 8, shown as 1 - 8/10 = 0.2.
    if (!m_fixed && m_state == STATE_CLEARED)
        m_regrowthLeft *= Math::randomRange(0.7f, 1.0f);
}

uint32_t Obstacle::computeScore() const
{
    // The level's scoring for the kind comes first, and 0 counts as not set. Next comes the sum of
    // the yield, so 3 of one resource and 2 of another score 5; the work time is used only when
    // there is no yield.
    const iLevel* level = iLevel::getInstance();
    const uint32_t scoring = level ? level->getScoring("OBJECTS", getKindName(), 0) : 0;
    if (scoring != 0)
        return scoring;
    const uint32_t yield = uint32_t(sumOf(m_clearOrder.gives));
    return yield != 0 ? yield : wholeScore(double(m_clearOrder.time));
}

void Obstacle::onResolveLinks()
{
    Workplace::onResolveLinks();
    const Location* world = Location::getInstance();
    if (!m_inflictor.isEmpty())
    {
        // Looked up here and not during loading, because the inflictor may be an object loaded
        // later. A missing one stops the level load, while a missing factory only costs the
        // product effect.
        const Object* inflictor = world ? world->findObject(m_inflictor) : nullptr;
        if (!inflictor)
            raiseLoadError(RBS::format("Can't find an inflictor '%1%'.", m_inflictor));
        // The kind decides which events count. An inflictor of some other kind leaves the list
        // empty, so the obstacle never reacts to it.
        if (dynamic_cast<const Obstacle*>(inflictor) || inflictor->getType() == OBJECT_TYPE_ENEMY_SPAWNER)
            m_inflictorEvents = {EVENT_OBJECT_CLEARED};
        else if (dynamic_cast<const Building*>(inflictor))
            m_inflictorEvents = {EVENT_OBJECT_UPGRADED, EVENT_OBJECT_REPAIRED, EVENT_OBJECT_RUINED_CHAR};
        else if (inflictor->getType() == OBJECT_TYPE_RESEARCH_PLACE)
            m_inflictorEvents = {EVENT_OBJECT_RESEARCHED};
        subscribeInflictor(true);
    }
    checkProductSource();
    refreshHint();
    // Calls enterState and not setState, which would draw a new regrowth time over the one set
    // during loading.
    enterState(m_state);
    const bool cleared = m_state == STATE_CLEARED;
    setAllShown(*m_standPictures, !cleared);
    setAllShown(*m_cleanPictures, cleared);
    // Random phases keep obstacles with the same pictures from moving in step.
    m_standPictures->setRandomPhase();
    m_cleanPictures->setRandomPhase();
}

void Obstacle::checkProductSource()
{
    if (m_factory.isEmpty())
        return;
    const Location* world = Location::getInstance();
    const Object* factory = world ? world->findObject(m_factory) : nullptr;
    // Kept for createEffect, which makes the product effect only when the name belongs to a
    // factory.
    m_factoryFound = factory && factory->getType() == OBJECT_TYPE_FACTORY;
    if (!m_factoryFound && m_effectTypes[EFFECT_PRODUCT] == "product")
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The object \"%1%\": its factory \"%2%\" is no factory of the level; its product "
                                 "effect is not played.",
                                 getName(), m_factory));
}

// ---- states -------------------------------------------------------------------------------------

void Obstacle::setState(int state)
{
    // Each clearing of a regrowing obstacle draws a new wait. Total and left start equal, so the
    // hint progress begins at 0.
    if (state == STATE_CLEARED && !m_fixed)
    {
        const float total = Math::randomRange(m_period);
        m_regrowthTotal = total;
        m_regrowthLeft = total;
    }
    enterState(state);
}

void Obstacle::enterState(int state)
{
    m_state = state;
    if (state == STATE_STANDING)
    {
        // The clear order is offered anew each time the obstacle comes to stand, which is how a
        // regrown one can be worked on again.
        if (m_clearable)
            prepareWork(m_clearOrder);
        if (isProductPile())
            m_pulse->restart();
    }
    // Nothing to clear: an offer left from standing is withdrawn, so no click pays for it.
    else if ((state == STATE_LOCKED || state == STATE_CLEARED) && getWorkState() == WORK_STATE_PREPARED)
        cancelWork();
    // Runs for every state, since ordered, clearing and locked count as "not cleared" for the
    // nodes.
    updateNodeLocks();
}

void Obstacle::updateNodeLocks()
{
    // With m_lockOnClear off, the nodes are blocked in every state but cleared: a standing one
    // compares false == false and locks. With it on, they are blocked only while cleared.
    if (m_lockOnClear == (m_state == STATE_CLEARED))
        lockNodes();
    else
        unlockNodes();
}

void Obstacle::clear(bool taken)
{
    // The effect is started first because its answers decide how the pictures change below.
    // Without an effect, both sets change with their own animation.
    const iFxObstacle* effect = startEffect(taken ? EFFECT_TAKE : EFFECT_HIDE);
    setState(STATE_CLEARED);
    // Fired after the state change, so a listener that asks this obstacle finds it cleared.
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_OBJECT_CLEARED, getName(), ParamList::getEmpty());
    if (effect && effect->hidesStandPicture())
        m_standPictures->hideAll();
    else
        m_standPictures->hideAllAnimated();
    // A clean picture held back here is shown by onClearingEffectFinished when the effect ends.
    if (effect && effect->hidesCleanPicture())
        m_cleanPictures->hideAll();
    else
        m_cleanPictures->showAllAnimated();
}

void Obstacle::restore(bool product)
{
    // The mirror of clear(): a standing picture the effect hides comes back in
    // onStandingEffectFinished. It does not check the current state, so a pile that still stands
    // is simply set up again.
    const iFxObstacle* effect = startEffect(product ? EFFECT_PRODUCT : EFFECT_SHOW);
    setState(STATE_STANDING);
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_OBSTACLE_RESTORED, getName(), ParamList::getEmpty());
    if (effect && effect->hidesStandPicture())
        m_standPictures->hideAll();
    else
        m_standPictures->showAllAnimated();
    if (effect && effect->hidesCleanPicture())
        m_cleanPictures->hideAll();
    else
        m_cleanPictures->hideAllAnimated();
    // The registered event runs like the others, once the obstacle stands again.
    fireEvent("restored");
}

void Obstacle::executeCommand(eScriptAction action, const std::vector<RBS::String>& words)
{
    Workplace::executeCommand(action, words);
    // A script's clearing uses the hide effect and gives no score, goals or trophies; those belong
    // to onWorkFinished.
    if (action == SCRIPT_ACTION_CLEAR)
        clear(false);
    else if (action == SCRIPT_ACTION_RESTORE)
        restore(false);
}

// ---- effects ------------------------------------------------------------------------------------

iFxObstacle* Obstacle::startEffect(eEffectRole role)
{
    // A slot is filled only further down, so for a role without a type this returns null.
    if (m_effectTypes[role].isEmpty())
        return m_runningEffects[role];
    // An effect of the same role still running is ended first; overwriting its slot would lose it
    // and leave the picture it hides unseen.
    finishEffect(role);
    const auto handler =
        isFinishedByStanding(role) ? &Obstacle::onStandingEffectFinished : &Obstacle::onClearingEffectFinished;
    m_runningEffects[role] = createEffect(m_effectSections[role], m_effectTypes[role],
                                          new MethodDelegate1<Obstacle, void, iFxObstacle*>(this, handler));
    return m_runningEffects[role];
}

void Obstacle::finishEffect(eEffectRole role)
{
    // Runs the handler that a normal end would call. The handler deletes the effect, so the
    // pointer must not be used afterwards.
    iFxObstacle* effect = m_runningEffects[role];
    if (!effect)
        return;
    if (isFinishedByStanding(role))
        onStandingEffectFinished(effect);
    else
        onClearingEffectFinished(effect);
}

iFxObstacle* Obstacle::createEffect(const RBS::String& section, const RBS::String& type,
                                    iDelegate1<void, iFxObstacle*>* finishHandler)
{
    // Owned here until the effect's finished list takes it, so a load that throws leaks nothing.
    std::unique_ptr<iDelegate1<void, iFxObstacle*>> handler(finishHandler);
    cPictureFX* stand = m_standPictures->getFirstPicture();
    iFxObstacle* effect = nullptr;
    if (type == "collapse" && stand)
        effect = UI::createControl<FxObstacleCleanup>(getBodyLayer(), stand);
    else if (type == "take" && stand && !getArrivedList().empty())
    {
        // The first worker to arrive carries the obstacle off, hence the check that someone has
        // arrived. It is built with new, so init has to be called by hand.
        effect = new FxObstacleTake(stand, &getArrivedList().front()->getObject());
        effect->init();
    }
    else if (type == "product" && stand && m_factoryFound)
        effect = createProduct(*stand);
    else if (type == "leaves")
        effect = UI::createControl<FxObstacleLeaves>(getBodyLayer());
    else if (type == "conjure")
        effect = createConjure();
    // An unknown type or an unmet condition, such as "take" with nobody arrived, ends here. The
    // handler is freed on return, and callers treat null as having no effect.
    if (!effect)
        return nullptr;
    effect->load(*m_effectsIni, section);
    effect->finished.add(handler.release());
    return effect;
}

iFxObstacle* Obstacle::createProduct(cPictureFX& stand)
{
    // Looked up again at each product, since the factory found at load time may no longer be in
    // the level.
    const Location* world = Location::getInstance();
    const Object* factory = world ? world->findObject(m_factory) : nullptr;
    if (!factory)
        return nullptr;
    auto* effect = new FxObstacleProduct(factory, &stand);
    effect->init();
    return effect;
}

iFxObstacle* Obstacle::createConjure()
{
    // The standing picture is preferred and the clean one is the fallback; the last argument tells
    // the effect which of the two it got. If neither has a texture, no effect plays.
    cPictureFX* stand = m_standPictures->getFirstPicture();
    if (hasTexture(stand))
        return UI::createControl<FxObstacleConjure>(getBodyLayer(), stand, m_clickArea, true);
    cPictureFX* clean = m_cleanPictures->getFirstPicture();
    if (hasTexture(clean))
        return UI::createControl<FxObstacleConjure>(getBodyLayer(), clean, m_clickArea, false);
    return nullptr;
}

void Obstacle::onClearingEffectFinished(iFxObstacle* effect)
{
    // Shown only if the effect held it back; otherwise clear() has already brought it in.
    if (effect->hidesCleanPicture())
        m_cleanPictures->showAll();
    forgetEffect(effect);
}

void Obstacle::onStandingEffectFinished(iFxObstacle* effect)
{
    if (effect->hidesStandPicture())
        m_standPictures->showAll();
    forgetEffect(effect);
}

void Obstacle::forgetEffect(iFxObstacle* effect)
{
    // The handlers get the effect but not its role, so the slot is found by its pointer. It is
    // emptied before the deletion to leave nothing dangling.
    std::replace(m_runningEffects.begin(), m_runningEffects.end(), effect, static_cast<iFxObstacle*>(nullptr));
    UI::deleteControl(effect);
}

// ---- player clearing ----------------------------------------------------------------------------

void Obstacle::onWorkOrdered(const WorkParams& order)
{
    Workplace::onWorkOrdered(order);
    if (order.kind == kOrderClear)
        setState(STATE_ORDERED);
}

void Obstacle::onWorkCancelled(const WorkParams& order)
{
    Workplace::onWorkCancelled(order);
    // The state check matters because enterState stores locked or cleared before it calls
    // cancelWork: a cancellation arriving then must not make the obstacle stand again.
    if (order.kind == kOrderClear && (m_state == STATE_ORDERED || m_state == STATE_CLEARING))
        setState(STATE_STANDING);
}

void Obstacle::onWorkStarted(const WorkParams& order)
{
    Workplace::onWorkStarted(order);
    if (order.kind != kOrderClear)
        return;
    setState(STATE_CLEARING);
    const iFxObstacle* effect = startEffect(EFFECT_WORK);
    // Unlike clear() and restore(), the start of work only hides pictures, and only those the
    // effect replaces.
    if (effect && effect->hidesStandPicture())
        m_standPictures->hideAll();
    if (effect && effect->hidesCleanPicture())
        m_cleanPictures->hideAll();
    playSound(m_workSound);
}

void Obstacle::onWorkProgress(const WorkParams& order)
{
    Workplace::onWorkProgress(order);
    if (order.kind == kOrderClear && m_runningEffects[EFFECT_WORK])
        m_runningEffects[EFFECT_WORK]->setProgress(order.done);
}

void Obstacle::onWorkFinished(const WorkParams& order)
{
    Workplace::onWorkFinished(order);
    if (order.kind != kOrderClear)
        return;
    // The take effect is used whenever the ini names one, otherwise the hide effect.
    clear(!m_effectTypes[EFFECT_TAKE].isEmpty());
    if (iLevel* level = iLevel::getInstance())
        level->addScoreAt(m_score, getPosition() + getProgressBarPosition());
    playSound(m_finishSound);
    fireEvent("cleared");
    fireEvent("taken");
    // The list is emptied as it is used, so an obstacle that regrows turns its goals on only at
    // the first clearing by work.
    setGoalsActive(std::exchange(m_clearedGoals, {}), true);
    awardTrophies();
}

void Obstacle::awardTrophies() const
{
    iTrophyManager* trophies = iTrophyManager::getInstance();
    if (!trophies)
        return;
    // Warriors take precedence: an order for 1 warrior and 2 workers earns only the three warrior
    // trophies. The worker trophy also needs an order with a cost, and product piles don't count.
    if (m_clearOrder.characters[CHARACTER_WARRIOR] != 0)
    {
        trophies->award(TROPHY_BRAVE_CRUSHER);
        trophies->addProgress(TROPHY_HARDENED_DESTROYER, 1);
        trophies->addProgress(TROPHY_EXTERMINATOR, 1);
    }
    else if (m_clearOrder.characters[CHARACTER_WORKER] != 0 && !isZeroResourceList(m_clearOrder.cost) &&
             !isProductPile())
        trophies->award(TROPHY_BRAVE_CLEANER);
}

void Obstacle::onStolen()
{
    // Ends running work before the state changes, so workers are not left on an obstacle that is
    // gone.
    cancelWork();
    clear(false);
    fireEvent("cleared");
    fireEvent("stolen");
    // Kept last, as nothing here may use the obstacle once the world has released it.
    if (Location* world = Location::getInstance())
        world->releaseObject(this);
}

void Obstacle::onRuined()
{
    cancelWork();
    restore(false);
    // The exchange empties the name, so a second ruin does not turn the goal on again.
    if (!m_ruinedGoal.isEmpty())
        setGoalsActive({std::exchange(m_ruinedGoal, {})}, true);
}

// ---- events -------------------------------------------------------------------------------------

void Obstacle::onInflictorEvent(eEvent, const RBS::String&, const ParamList& params)
{
    if (!acceptsInflictorLevel(m_inflictorLevel, params))
        return;
    // Set before restore(), so that enterState offers the clear order. It stays on for good.
    m_clearable = true;
    // Without an action limit each accepted event flips the obstacle. With INFLICTOR_ACTION_APPEAR
    // a standing one is not cleared but falls to the last branch, which offers its order.
    if (m_state == STATE_STANDING && m_inflictorAction != INFLICTOR_ACTION_APPEAR)
        clear(false);
    else if (m_state == STATE_CLEARED && m_inflictorAction != INFLICTOR_ACTION_DISAPPEAR)
        restore(false);
    // Now clearable, a standing one that stays offers its clear order, as its hint says.
    else if (m_state == STATE_STANDING && getWorkState() == WORK_STATE_IDLE)
        enterState(STATE_STANDING);
}

void Obstacle::onWizardConjured(eEvent, const RBS::String&, const ParamList&)
{
    if (m_state == STATE_STANDING)
        clear(false);
    else
        restore(false);
}

void Obstacle::onFactoryProduced(eEvent, const RBS::String&, const ParamList& params)
{
    // The product replaces the old yield and is not added to it: a pile of 3 still standing when 3
    // more are made gives 3. Yield and hint are updated before restore(), so listeners to its
    // events see the new values.
    m_clearOrder.gives = params.getResources("product");
    m_score = uint32_t(sumOf(m_clearOrder.gives));
    refreshHint();
    restore(true);
}

void Obstacle::onResearched(eEvent, const RBS::String&, const ParamList&) { show(); }

// Locking withdraws an offered order and makes isLive false, so neither clicks nor hints reach the
// obstacle. No effect plays and no bus event is fired, as clear() and restore() are not used.
void Obstacle::onCyclopsLocked(eEvent, const RBS::String&, const ParamList&) { setState(STATE_LOCKED); }

void Obstacle::onCyclopsActivated(eEvent, const RBS::String&, const ParamList&) { setState(STATE_STANDING); }

// ---- every frame --------------------------------------------------------------------------------

void Obstacle::update()
{
    Workplace::update();
    // Comes before updateLooks, so an obstacle that regrows in this frame no longer shows
    // progress.
    updateRegrowth();
    updatePulse();
    updateLooks();
    updateSparkle();
}

void Obstacle::updateRegrowth()
{
    if (m_state != STATE_CLEARED || m_fixed)
        return;
    float step = getLevelTimeStep();
    const BoostCalculator* boosts = BoostCalculator::getInstance();
    // The boost scales the time that passes, not the wait: a step of 0.02 with a boost of 1.5
    // takes 0.03 off the time left.
    if (m_applySkill && boosts)
        step *= boosts->getSkillBoost(SKILL_PRODUCE);
    m_regrowthLeft -= step;
    if (m_regrowthLeft <= 0.0f)
        restore(false);
}

void Obstacle::updatePulse()
{
    if (m_pulse && m_state == STATE_STANDING)
        m_pulse->update(getGameDelta());
}

void Obstacle::updateLooks()
{
    // Blinking lights up even an obstacle that can't be cleared, while hovering does so only for a
    // clearable one.
    const bool lit = (m_clearable && isHovered()) || isBlinking();
    applyHighlight(*m_standPictures, lit);
    applyHighlight(*m_cleanPictures, lit);
    // The check on the total also guards the division below. With a total of 20 and 5 left, the
    // progress is 1 - 5/20 = 0.75.
    const bool regrowing = m_state == STATE_CLEARED && m_liveWhenCleared && m_regrowthTotal > 0.0f;
    showHintProgress(regrowing);
    if (regrowing)
        setHintProgress(1.0f - m_regrowthLeft / m_regrowthTotal);
}

void Obstacle::updateSparkle()
{
    if (!m_skillSparkle)
        return;
    const Skills* skills = Skills::getInstance();
    const bool producing = skills && skills->getState(SKILL_PRODUCE) == Skills::STATE_ACTIVE;
    // A fixed obstacle has no regrowth for the skill to speed up, so it never sparkles.
    m_skillSparkle->setEmitting(isVisibleInTree() && m_applySkill && !m_fixed && producing);
}

// ---- queries ------------------------------------------------------------------------------------

bool Obstacle::isLive() const { return m_state != STATE_LOCKED && (m_state != STATE_CLEARED || m_liveWhenCleared); }

bool Obstacle::hitTest(const Vector2& point) const
{
    // The click area is relative to the obstacle: with the position at (100, 50), a point at (110,
    // 60) is tested as (10, 10).
    return isVisibleInTree() && isLive() && Math::pointInPolygon(point - getPosition(), m_clickArea);
}

iHintData* Obstacle::getHintData() { return m_clearable && isLive() ? m_hint.get() : nullptr; }

bool Obstacle::givesResources(const ResourceList& resources, bool) const
{
    // Only a standing obstacle counts as a source; one already being worked on does not.
    return m_state == STATE_STANDING && sharesResource(resources, m_clearOrder.gives);
}

void Obstacle::refreshHint()
{
    // Emptied first because each factory product calls this again, and the lines would otherwise
    // pile up.
    m_hint->clear();
    m_hint->setTitle(getDisplayName());
    m_hint->addLine(getLocalizedText(m_hintTextKey), m_clearOrder.characters, m_clearOrder.cost,
                    HintDataResource::LINE_RED_WHEN_LACKING);
    m_hint->addLine(getLocalizedText("hint_gives"), CharacterList{}, m_clearOrder.gives,
                    HintDataResource::LINE_WAREHOUSE_BONUS);
}

void Obstacle::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    debugDrawPolygon(m_clickArea, getPosition(), Color(kObstacleOutlineColour));
}

void Obstacle::setGoalsActive(const std::vector<RBS::String>& goals, bool active) const
{
    iLevel* level = iLevel::getInstance();
    if (!level)
        return;
    for (const RBS::String& goal : goals)
        level->setGoalActive(goal, active);
}

} // namespace Game
