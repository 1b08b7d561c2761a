/*
 * Carries a collectable thing through hidden, available, ordered and taking, driven by the work
 * callbacks and by the clearing of its inflictor. After loading, setState is the one place where
 * state, pictures, offered order and node locks change together. Finished work goes through take,
 * which hides the thing, scores it, starts the flying picture and plays the sound. The order is
 * assembled in steps: parameters first, then its animation, then its nodes, and onLoaded finally
 * puts it on offer if the first state is available.
 */
#include "game/objects/Holder.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "game/effects/FxObstacleTake.h"
#include "game/interface/HintDataResource.h"
#include "game/objects/Obstacle.h"
#include "game/objects/TakeOrder.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Terrain.h"
#include "game/world/iCharacter.h"
#include "game/world/iLevel.h"

#include <utility>

namespace Game {

namespace {

constexpr unsigned kHolderOutlineColour = 0xFF00FF00u;
constexpr uint32_t kHolderDefaultScore = 100;

// Accepts only values from 0 to Count - 1: with a Count of 5, both -1 and 5 become None. Artifacts
// pass ARTIFACT_COUNT as None and Count alike, so the count entry itself also means nothing given.
template <class E, E None, int32_t Count>
int32_t parseGiven(const RBS::String& name)
{
    const int32_t value = int32_t(EnumRegistry<E>::get().find(name.trim(), None));
    return value >= 0 && value < Count ? value : int32_t(None);
}

// The closing flags make an artifact ignore "visible" and, when it has an inflictor, start hidden
// until that is cleared.
const Holder::sHolderRules kArtifactRules = {
    OBJECT_TYPE_ARTIFACT,
    "gives_artifact",
    "Artifact is not specified in section ",
    ARTIFACT_COUNT,
    &parseGiven<eArtifact, ARTIFACT_COUNT, ARTIFACT_COUNT>,
    false,
    true,
};

// The closing flags are the reverse of the artifact's: "visible" picks the first state, and a
// clearing switches between available and hidden.
const Holder::sHolderRules kSkillRules = {
    OBJECT_TYPE_SKILL,
    "gives_skill",
    "Skill is not specified in section ",
    SKILL_NONE,
    &parseGiven<eSkill, SKILL_NONE, SKILL_COUNT>,
    true,
    false,
};

} // namespace

// m_rules is a reference, so the table must outlive the holder; both tables above have static
// storage.
Holder::Holder(const sHolderRules& rules) : m_rules(rules), m_given(rules.none) {}

Holder::~Holder() = default;

Artifact::Artifact() : Holder(kArtifactRules) {}

SkillHolder::SkillHolder() : Holder(kSkillRules) {}

void Holder::init()
{
    Workplace::init();
    m_hint = std::make_unique<HintDataResource>();
    m_effectsIni = iResourceManager::getInstance()->getIni(Obstacle::kEffectsIni);
}

void Holder::deinit()
{
    // Must run while m_inflictor still holds the name used to subscribe, since that name is the
    // key.
    subscribeInflictor(false);
    deleteTakeEffect();
    Workplace::deinit();
}

void Holder::subscribeInflictor(bool on)
{
    EventManager* bus = EventManager::getInstance();
    // An empty name means the thing has no inflictor, so there is no key to listen under.
    if (!bus || m_inflictor.isEmpty())
        return;
    if (on)
        bus->subscribe(EVENT_OBJECT_CLEARED, m_inflictor, makeEventListener(this, &Holder::onInflictorCleared));
    else
        bus->unsubscribe(EVENT_OBJECT_CLEARED, m_inflictor, makeEventListener(this, &Holder::onInflictorCleared));
}

// ---- loading ------------------------------------------------------------------------------------

void Holder::loadParameters(const iIni& rules, const RBS::String& section)
{
    Workplace::loadParameters(rules, section);
    const RBS::String& given = rules.getValue(section, m_rules.givesKey);
    // A missing key and an unknown name both end as the none value, so the one check below covers
    // both.
    m_given = given.isEmpty() ? m_rules.none : m_rules.parseGiven(given);
    ensure(m_given != m_rules.none, m_rules.missingMessage + section + ".");
    // Replaces the whole order, so it has to come before loadAppearance and loadPlacement, which
    // write the animation and work nodes into it; run later, it would overwrite them.
    m_takeOrder = readTakeOrder(*this, rules, section, kOrderTake);
}

void Holder::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    m_pictures = createEffectPictures(getBodyLayer(), ini, "PICTURE");
    m_icon = ini.getValue("OBJECT", "icon");
    m_collectedSound = ini.getValue("SOUND", "collected");
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    m_takeOrder.animation = ini.getValue("COMMON", "work_animation");
}

void Holder::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    if (m_rules.readsVisible)
    {
        bool visible = true;
        fromString(visible, element.getAttribute("visible"));
        // Only stored here; onLoaded passes it to setState, which applies the pictures, offer and
        // locks.
        m_state = visible ? STATE_AVAILABLE : STATE_HIDDEN;
    }
    m_inflictor = element.getAttribute("inflictor").trim();
    // Needs the name assigned just above, as it serves as the event key.
    subscribeInflictor(true);
    parseNodeList(m_takeOrder.workNodes, element.getAttribute("take_nodes"), false, "take");
    checkNodeCount(m_takeOrder, "take");
}

void Holder::onLoaded()
{
    Workplace::onLoaded();
    // The weight is in place before setState below locks the nodes.
    setLockWeight(getOrderWeight(m_takeOrder));
    const iLevel* level = iLevel::getInstance();
    m_score = level ? level->getScoring("OBJECTS", getKindName(), kHolderDefaultScore) : kHolderDefaultScore;
    m_hint->clear();
    m_hint->setTitle(getDisplayName());
    // A kind without the reveal rule enters the state held in m_state, whether read from the level
    // file or left at its default. The other kind ignores that value and goes by whether an
    // inflictor is named.
    if (!m_rules.inflictorReveals)
        setState(m_state);
    else
    {
        setState(m_inflictor.isEmpty() ? STATE_AVAILABLE : STATE_HIDDEN);
        // The level starts without a fade.
        if (m_state == STATE_HIDDEN)
            m_pictures->hideAll();
        else
            m_pictures->showAll();
    }
    m_pictures->setRandomPhase();
}

void Holder::onResolveLinks()
{
    Workplace::onResolveLinks();
    const Location* world = Location::getInstance();
    // Subscribing by name in loadPlacement did not need the object, so a wrong name is noticed
    // only here.
    if (!m_inflictor.isEmpty() && world && !world->findObject(m_inflictor))
        raiseLoadError(RBS::format("Can't find an inflictor '%1%'.", m_inflictor));
}

// ---- states -------------------------------------------------------------------------------------

void Holder::setState(int state)
{
    // Stored before any order is cancelled: onWorkCancelled tests m_state, and an old ordered or
    // taking value would make it call setState again from inside this call.
    m_state = state;
    if (state == STATE_HIDDEN)
    {
        m_pictures->hideAllAnimated();
        // Nothing to take: an offer left from available is withdrawn, so no click pays for it.
        if (getWorkState() == WORK_STATE_PREPARED)
            cancelWork();
        unlockNodes();
        return;
    }
    m_pictures->showAllAnimated();
    // A fresh order; one under way is cancelled first (its characters released).
    if (state == STATE_AVAILABLE)
        prepareWork(m_takeOrder);
    lockNodes();
}

void Holder::onInflictorCleared(eEvent, const RBS::String&, const ParamList&)
{
    // Only an available skill turns hidden. From hidden, ordered or taking it becomes available,
    // and setState prepares a fresh order; a thing already taken is hidden, so it is offered again
    // too.
    if (!m_rules.inflictorReveals && m_state == STATE_AVAILABLE)
        setState(STATE_HIDDEN);
    else
        setState(STATE_AVAILABLE);
}

void Holder::onWorkOrdered(const WorkParams& order)
{
    Workplace::onWorkOrdered(order);
    if (order.kind == kOrderTake)
        setState(STATE_ORDERED);
}

void Holder::onWorkCancelled(const WorkParams& order)
{
    Workplace::onWorkCancelled(order);
    // The state test ignores the withdrawal of an offer nobody ordered, and cancellations made by
    // setState itself, which has already stored the new state.
    if (order.kind == kOrderTake && (m_state == STATE_ORDERED || m_state == STATE_TAKING))
        setState(STATE_AVAILABLE);
}

void Holder::onWorkStarted(const WorkParams& order)
{
    Workplace::onWorkStarted(order);
    if (order.kind == kOrderTake)
        setState(STATE_TAKING);
}

void Holder::onWorkFinished(const WorkParams& order)
{
    Workplace::onWorkFinished(order);
    if (order.kind == kOrderTake)
        take();
}

void Holder::take()
{
    // Hiding comes first, so hit tests and the hint stop at once and the nodes are free before the
    // score and the effect follow.
    setState(STATE_HIDDEN);
    if (iLevel* level = iLevel::getInstance())
        level->addScoreAt(m_score, getPosition() + getProgressBarPosition());
    startTakeEffect();
    playSound(m_collectedSound);
}

// ---- the take effect ----------------------------------------------------------------------------

void Holder::startTakeEffect()
{
    // The thing can be taken again after another clearing, so an effect still running from the
    // last time is removed before m_takeEffect is reused.
    deleteTakeEffect();
    const std::vector<cPictureFX*>& pictures = m_pictures->getPictures();
    if (!pictures.empty() && !getArrivedList().empty() && m_effectsIni)
    {
        UI::cControl* character = &getArrivedList().front()->getObject();
        m_takeEffect = m_icon.isEmpty() ? new FxObstacleTake(pictures.front(), character)
                                        : new FxObstacleTake(pictures.front(), m_icon, character);
        m_takeEffect->init();
        m_takeEffect->load(*m_effectsIni, "TAKE");
        m_takeEffect->finished.add(
            new MethodDelegate1<Holder, void, iFxObstacle*>(this, &Holder::onTakeEffectFinished));
    }
    // Cuts short the fade that setState began in take, after the effect has been given the first
    // picture.
    m_pictures->hideAll();
}

void Holder::onTakeEffectFinished(iFxObstacle* effect)
{
    // The member is cleared before the effect is deleted, so deinit cannot delete the same effect
    // a second time.
    if (effect == m_takeEffect)
        m_takeEffect = nullptr;
    UI::deleteControl(effect);
}

void Holder::deleteTakeEffect() { UI::deleteControl(std::exchange(m_takeEffect, nullptr)); }

// ---- every frame and queries --------------------------------------------------------------------

void Holder::update()
{
    Workplace::update();
    applyHighlight(*m_pictures, isHovered() || isBlinking());
}

bool Holder::hitTest(const Vector2& point) const
{
    // Testing the state keeps a hidden thing from catching clicks while its pictures are still
    // fading. The point is made relative first: with the holder at (100, 50), a click on (120, 60)
    // is tested as (20, 10).
    return isVisibleInTree() && m_state != STATE_HIDDEN && Math::pointInPolygon(point - getPosition(), m_clickArea);
}

iHintData* Holder::getHintData() { return m_state == STATE_HIDDEN ? nullptr : m_hint.get(); }

void Holder::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    debugDrawPolygon(m_clickArea, getPosition(), Color(kHolderOutlineColour));
}

} // namespace Game
