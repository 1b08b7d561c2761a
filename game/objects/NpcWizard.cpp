/*
 * Plays a one-time talk and conjuring as a state machine on top of Workplace. Loading fills a
 * single talk order, the goal and a hint. The work callbacks then carry the state from waiting
 * through ordered and talking to conjuring, and from there update drives it by adding up game
 * time. Entering a state goes through setState, which applies its animation, sound and goal
 * change. init has to run before the load steps, because they write through the picture, the
 * animation player and the hint created there.
 */
#include "game/objects/NpcWizard.h"

#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/Random.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/PictureFX.h"
#include "game/effects/FxWizardConjure.h"
#include "game/interface/HintDataResource.h"
#include "game/objects/AnimationPlayer.h"
#include "game/objects/Obstacle.h"
#include "game/objects/RulesValues.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/Terrain.h"
#include "game/world/iLevel.h"

namespace Game {

namespace {

constexpr unsigned kWizardOutlineColour = 0xFF00FF00u;
constexpr const char* kConjureSection = "WIZARD_PARTICLES";

// The attribute's text when there is one, else the key kept.

} // namespace

NpcWizard::NpcWizard() = default;

// Defaulted here because the header only forward-declares AnimationPlayer and HintDataResource,
// and the unique_ptr members need the complete types to delete them.
NpcWizard::~NpcWizard() = default;

void NpcWizard::init()
{
    Workplace::init();
    m_picture = UI::createControl<cPictureFX>(getBodyLayer());
    // The player works on the picture, so the picture has to be created first.
    m_animationPlayer = std::make_unique<AnimationPlayer>(m_picture);
    m_hint = std::make_unique<HintDataResource>();
    // The name has to match the one tickConjuring fires.
    registerEvent("conjured");
}

// ---- loading ------------------------------------------------------------------------------------

void NpcWizard::loadParameters(const iIni& rules, const RBS::String& section)
{
    Workplace::loadParameters(rules, section);
    m_talkOrder.owner = this;
    // The callbacks compare this kind to tell the talk from other orders that Workplace reports.
    m_talkOrder.kind = kOrderTalk;
    // Cleared here and filled again by loadAppearance, so the rules have to be read before the
    // looks, as Object::load does.
    m_talkOrder.animation.clear();
    m_talkOrder.offset = Vector2();
    m_talkOrder.time = 0.0f;
    fromString(m_talkOrder.time, rules.getValue(section, "need_time"));
    readCounts<eCharacter, CHARACTER_COUNT>(m_talkOrder.characters, rules, section, "need_");
    // A negative time would run the stream backwards and never end it.
    const RBS::String& time = rules.getValue(section, "conjure_time");
    // An empty value keeps the member's default of 1.
    if (!time.isEmpty() && !readSeconds(time, m_conjureTime))
        raiseLoadError(RBS::format("The value '%1%' of \"conjure_time\" in the section [%2%] of '%3%' is not a time.",
                                   time, section, rules.getName()));
}

void NpcWizard::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    m_picture->load(ini, "PICTURE");
    // The frames advance through the animation player instead, which update feeds with the game
    // delta.
    m_picture->animate = false;
    m_animationPlayer->addAnimation("stand", DIRECTION_MODE_ONE, ini, "ANIM_STAND");
    m_animationPlayer->addAnimation("talk", DIRECTION_MODE_EIGHT, ini, "ANIM_TALK");
    m_animationPlayer->addAnimation("conjure", DIRECTION_MODE_EIGHT, ini, "ANIM_CONJURE");
    m_respondSound = ini.getValue("SOUND", "respond");
    m_conjureSound = ini.getValue("SOUND", "conjure");
    m_disappearSound = ini.getValue("SOUND", "disappear");
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    m_talkOrder.animation = ini.getValue("COMMON", "work_animation");
    // A fallback taken from the display name that Object::load sets before this step;
    // loadPlacement replaces it when the element gives a title.
    m_title = getDisplayName();
    m_hoverMessage = ini.getValue("MESSAGES", "hover");
    m_clickMessage = ini.getValue("MESSAGES", "click");
}

void NpcWizard::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    m_targets = readNameList(element, "targets");
    // startConjureEffect takes the front of this list without checking, so an empty list has to be
    // refused here.
    ensure(!m_targets.empty(), "Targets are not specified.");
    m_goal = element.getAttribute("goal");
    // Switches the goal off until STATE_GONE switches it on again. A false result is reported as
    // an unknown goal name; without a level or a goal name nothing is checked.
    if (iLevel* level = iLevel::getInstance(); level && !m_goal.isEmpty() && !level->setGoalActive(m_goal, false))
        raiseLoadError(RBS::format("Goal '%1%' is not found.", m_goal));
    parseResourceList(m_talkOrder.cost, element.getAttribute("resources"));
    parseNodeList(m_talkOrder.workNodes, element.getAttribute("work_nodes"), false, "talk");
    // Compares the nodes parsed just above with the characters read in loadParameters, so both
    // have to be in place by now.
    checkNodeCount(m_talkOrder, "talk");
    const RBS::String title = getLocalizedText(element.getAttribute("title"));
    if (!title.isEmpty())
        m_title = title;
    replaceIfGiven(m_hoverMessage, element, "msg_hover");
    replaceIfGiven(m_clickMessage, element, "msg_click");
    // Comes last because the hint copies together the final title, hover key, characters and
    // price.
    composeHint();
}

void NpcWizard::composeHint()
{
    m_hint->clear();
    m_hint->setTitle(m_title);
    if (!m_hoverMessage.isEmpty())
        m_hint->addLine(getLocalizedText(m_hoverMessage), CharacterList{}, ResourceList{},
                        HintDataResource::LINE_KEEP_WHEN_EMPTY);
    m_hint->addLine(getLocalizedText("hint_need"), m_talkOrder.characters, m_talkOrder.cost,
                    HintDataResource::LINE_RED_WHEN_LACKING);
}

void NpcWizard::onLoaded()
{
    m_animationPlayer->setAnimation("stand");
    Workplace::onLoaded();
    setLockWeight(getOrderWeight(m_talkOrder));
    // The summed price is the default score: a price of 20 and 10 offers 30, which the level's
    // scoring table may replace and which stands as it is when there is no level.
    const uint32_t byDefault = wholeScore(double(sumOf(m_talkOrder.cost)));
    const iLevel* level = iLevel::getInstance();
    m_score = level ? level->getScoring("OBJECTS", getKindName(), byDefault) : byDefault;
    prepareWork(m_talkOrder);
    // Applies the stored state, so that the picture and animation match it from the first frame.
    setState(m_state);
    // A random starting point keeps wizards loaded together from moving in step; a picture without
    // frames has no length to pick from.
    if (m_picture->getFrameCount() != 0)
        m_picture->setAnimationTime(Math::random(m_picture->getAnimationLength()));
}

// ---- states -------------------------------------------------------------------------------------

void NpcWizard::setState(int state)
{
    switch (state)
    {
    case STATE_WAITING:
        m_picture->show();
        m_animationPlayer->setAnimation("stand");
        // Prepares the order again, which a talk cancelled after being ordered needs.
        prepareWork(m_talkOrder);
        break;
    case STATE_ORDERED:
        m_animationPlayer->setAnimation("stand");
        break;
    case STATE_TALKING:
        m_animationPlayer->setAnimation("talk");
        break;
    // The elapsed time and the fired flag are not reset here, so this state can be played through
    // only once per object.
    case STATE_CONJURING:
        m_animationPlayer->setAnimation("conjure");
        startConjureEffect();
        playSound(m_conjureSound);
        break;
    case STATE_GONE:
        m_picture->hideAnimated();
        if (iLevel* level = iLevel::getInstance(); level && !m_goal.isEmpty())
            level->setGoalActive(m_goal, true);
        playSound(m_disappearSound);
        break;
    default:
        break;
    }
    // Stored last: whatever the cases above call still sees the previous state, for example
    // STATE_TALKING while the conjuring effect is being started.
    m_state = state;
}

void NpcWizard::startConjureEffect()
{
    const Location* world = Location::getInstance();
    const Object* target = world ? world->findObject(m_targets.front()) : nullptr;
    // Only the stream is lost without the target; the clock, the event and the goal go on as
    // usual.
    if (!target)
        return;
    m_animationPlayer->setDirection(target->getPosition() - getPosition());
    // Given the same time that tickConjuring counts to, so the stream and the state share one
    // length. No pointer to the effect is kept here.
    auto* effect = new FxWizardConjure(getPosition(), target->getPosition(), m_conjureTime);
    effect->init();
    if (const iIni* effects = iResourceManager::getInstance()->getIni(Obstacle::kEffectsIni))
        effect->load(*effects, kConjureSection);
}

void NpcWizard::onWorkOrdered(const WorkParams& order)
{
    Workplace::onWorkOrdered(order);
    if (order.kind != kOrderTalk)
        return;
    setState(STATE_ORDERED);
    playSound(m_respondSound);
}

void NpcWizard::onWorkCancelled(const WorkParams& order)
{
    Workplace::onWorkCancelled(order);
    // Only a paid talk goes back to waiting: a cancel while conjuring or gone would bring him back
    // for a second conjuring.
    if (order.kind == kOrderTalk && (m_state == STATE_ORDERED || m_state == STATE_TALKING))
        setState(STATE_WAITING);
}

void NpcWizard::onWorkStarted(const WorkParams& order)
{
    Workplace::onWorkStarted(order);
    if (order.kind == kOrderTalk)
        setState(STATE_TALKING);
}

void NpcWizard::onWorkFinished(const WorkParams& order)
{
    Workplace::onWorkFinished(order);
    if (order.kind != kOrderTalk)
        return;
    setState(STATE_CONJURING);
    if (iLevel* level = iLevel::getInstance())
        level->addScoreAt(m_score, getPosition() + getProgressBarPosition());
}

void NpcWizard::onCharacterArrived(int node, eCharacter)
{
    if (const Location* world = Location::getInstance())
        m_animationPlayer->setDirection(world->getRoadGraph().getNodePosition(node) - getPosition());
}

// ---- every frame --------------------------------------------------------------------------------

void NpcWizard::update()
{
    Workplace::update();
    m_picture->highlight = isHovered() || isBlinking();
    m_picture->highlightColor = getHighlightColor();
    m_animationPlayer->update(getGameDelta());
    if (m_state == STATE_CONJURING)
        tickConjuring();
}

void NpcWizard::tickConjuring()
{
    // With a conjure time of 2 and a delta of 0.2, going from 0.9 to 1.1 passes the half-way mark
    // of 1 and fires the event; reaching 2 ends the state. One long frame may do both, with the
    // event still first.
    m_conjureElapsed += getGameDelta();
    if (!m_conjuredFired && m_conjureElapsed >= m_conjureTime * 0.5f)
    {
        // Set before firing, so that nothing the listeners do can make the event fire twice.
        m_conjuredFired = true;
        if (EventManager* bus = EventManager::getInstance())
            bus->fire(EVENT_WIZARD_CONJURED, getName(), ParamList::getEmpty());
        fireEvent("conjured");
    }
    // Leaving STATE_CONJURING also stops update from calling this method again.
    if (m_conjureElapsed >= m_conjureTime)
        setState(STATE_GONE);
}

// ---- queries ------------------------------------------------------------------------------------

bool NpcWizard::hitTest(const Vector2& point) const
{
    // The click area is relative to the wizard: at (300, 200) a point at (310, 190) is tested as
    // (10, -10). Outside the waiting state he can't be hit at all.
    return isVisibleInTree() && m_state == STATE_WAITING && Math::pointInPolygon(point - getPosition(), m_clickArea);
}

RBS::String NpcWizard::getRefusalMessage() const { return getLocalizedText(m_clickMessage); }

// The wizard keeps ownership of the hint; callers have to expect null in the other states.
iHintData* NpcWizard::getHintData() { return m_state == STATE_WAITING ? m_hint.get() : nullptr; }

void NpcWizard::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    debugDrawPolygon(m_clickArea, getPosition(), Color(kWizardOutlineColour));
}

} // namespace Game
