/*
 * Runs a camp that keeps its nodes locked until a work order pays it or a named obstacle is
 * cleared. A cleared camp opens its nodes and sends an actor to the next camp or to a plain target
 * node; a next camp is locked while links are resolved and wakes through onActorArrived. Loading
 * has to go from parameters to appearance to placement, because each step builds on what the one
 * before stored. Links may be resolved only when the camps they name have read their lock nodes.
 */
#include "game/objects/NpcCycloclope.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/Random.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/PictureHL.h"
#include "game/interface/HintDataResource.h"
#include "game/interface/HintDataText.h"
#include "game/objects/AnimationPlayer.h"
#include "game/objects/CycloclopeActor.h"
#include "game/objects/MakeInitialised.h"
#include "game/objects/PictureHighlight.h"
#include "game/objects/RulesValues.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/SoundQueue.h"
#include "game/world/Terrain.h"
#include "game/world/iLevel.h"

#include <set>

namespace Game {

namespace {

constexpr float kCycloclopePictureDepth = 0.01f;
constexpr unsigned kCycloclopeOutlineColour = 0xFFFF8000u;

struct sCycloclopeAnimation
{
    const char* name;
    const char* section;
};

// These are the names setState plays, each with the ini section that describes it; a state that
// plays another name needs an entry here.
const sCycloclopeAnimation kCycloclopeAnimations[] = {{"rest", "ANIM_REST"}, {"talk", "ANIM_TALK"}};

// Null when there is no world, when no object has the name, and also when the object found is not
// a camp.
NpcCycloclope* findCamp(const RBS::String& name)
{
    const Location* world = Location::getInstance();
    return dynamic_cast<NpcCycloclope*>(world ? world->findObject(name) : nullptr);
}

} // namespace

NpcCycloclope::NpcCycloclope() = default;

NpcCycloclope::~NpcCycloclope() = default;

void NpcCycloclope::init()
{
    Workplace::init();
    m_picture = UI::createControl<cPictureHL>(getBodyLayer());
    // The player works on the picture, so the picture is made first. Both must exist before
    // loadAppearance, which fills them.
    m_player = std::make_unique<AnimationPlayer>(m_picture);
    registerEvent("cleared");
    registerEvent("activated");
}

void NpcCycloclope::deinit()
{
    subscribeRequest(false);
    Workplace::deinit();
}

void NpcCycloclope::subscribeRequest(bool on)
{
    EventManager* bus = EventManager::getInstance();
    // Nothing to listen for in a camp without a request obstacle, or in one taken down before its
    // placement was read.
    if (!bus || m_requestObstacle.isEmpty())
        return;
    // Made only after the return above, since from here on it is handed to the event manager in
    // either case.
    EventListener* listener = makeEventListener(this, &NpcCycloclope::onRequestCleared);
    if (on)
        bus->subscribe(EVENT_OBJECT_CLEARED, m_requestObstacle, listener);
    else
        bus->unsubscribe(EVENT_OBJECT_CLEARED, m_requestObstacle, listener);
}

// ---- loading ------------------------------------------------------------------------------------

void NpcCycloclope::loadParameters(const iIni& rules, const RBS::String& section)
{
    Workplace::loadParameters(rules, section);
    // Starts from a fresh order, which wipes everything set before. The animation, cost and work
    // nodes are filled in later by loadAppearance and readPayment, so this must not run after
    // them.
    m_order = WorkParams();
    m_order.owner = this;
    m_order.kind = kOrderTalk;
    const RBS::String& time = rules.getValue(section, "need_time");
    // An empty time is accepted and keeps the order's default; a text that is not a time stops the
    // load.
    if (!time.isEmpty() && !readSeconds(time, m_order.time))
        raiseLoadError(
            RBS::format("'%1%': [%2%] \"need_time\" is not a time ('%3%').", rules.getName(), section, time));
    readCounts<eCharacter, CHARACTER_COUNT>(m_order.characters, rules, section, "need_");
}

void NpcCycloclope::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    m_picture->load(ini, "PICTURE");
    m_picture->setPosition(Vector2(0.0f, 0.0f));
    m_picture->setDepth(kCycloclopePictureDepth);
    declareAnimations(ini);
    // Kept as loaded, because update hands it to the highlight on every frame as the value to
    // start from.
    m_baseHighlightAlpha = m_picture->getHighlightAlpha();
    m_respondSound = ini.getValue("SOUND", "respond");
    m_actSound = ini.getValue("SOUND", "act");
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    m_order.animation = ini.getValue("COMMON", "work_animation");
    m_actorIni = ini.getValue("COMMON", "actor_ini");
    checkActorIni(ini);
    // Only the default: a title given in the placement replaces it.
    m_title = getDisplayName();
    m_hoverKey = ini.getValue("MESSAGES", "hover");
    m_clickKey = ini.getValue("MESSAGES", "click");
}

void NpcCycloclope::declareAnimations(const iIni& ini)
{
    const auto makeHandler = [this] {
        return new MethodDelegate1<NpcCycloclope, void, const RBS::String&>(this, &NpcCycloclope::onActionFrame);
    };
    AnimationActions actions;
    for (const sCycloclopeAnimation& entry : kCycloclopeAnimations)
        declareAnimation(*m_player, entry.name, DIRECTION_MODE_ONE, ini, entry.section, actions, makeHandler, false);
    // Keyed by animation name, which is how onActionFrame looks up the sound.
    m_actionSounds = std::move(actions.sounds);
}

// Reads the actor's ini while the camp loads, although the actor is made only when the camp is
// cleared, so that a bad file stops the load and not the running level. A speed left empty passes
// as 1.
void NpcCycloclope::checkActorIni(const iIni& campIni) const
{
    const iIni* actorIni = nullptr;
    try
    {
        actorIni = iResourceManager::getInstance()->getIni(m_actorIni);
    }
    catch (const Debug::Exception& error)
    {
        // Raised again with the camp's own file and key, so the message leads to the entry that
        // names the actor's ini.
        raiseLoadError(RBS::format("'%1%': [COMMON] \"actor_ini\" ('%2%'): %3%", campIni.getName(), m_actorIni,
                                   error.getMessage()));
    }
    const RBS::String& speedText = actorIni->getValue("COMMON", "moving_speed");
    float speed = 1.0f;
    if (!speedText.isEmpty())
        fromString(speed, speedText);
    // At or below 0 the cyclops would never arrive and the chain would stall.
    if (!(speed > 0.0f))
        raiseLoadError(RBS::format("'%1%': [COMMON] \"moving_speed\" must be above 0 ('%2%').", m_actorIni, speedText));
}

void NpcCycloclope::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    // The first lock node is where this camp's actor sets out and where the actor of the camp
    // before it is sent, so there must be at least one.
    ensure(!getLockNodes().empty(), "The lock node list can't be empty.");
    m_nextName = element.getAttribute("next_cycloclope");
    // Counts only for a camp without a next one; otherwise onResolveLinks overwrites it with the
    // next camp's first lock node.
    m_targetNode = parseNodeIndex(element.getAttribute("next_node"), true, "target");
    const RBS::String title = getLocalizedText(element.getAttribute("title"));
    if (!title.isEmpty())
        m_title = title;
    // The message keys must be final before the hints are built below, because the hints take the
    // text at once.
    replaceIfGiven(m_hoverKey, element, "msg_hover");
    replaceIfGiven(m_clickKey, element, "msg_click");
    m_requestObstacle = element.getAttribute("request_obstacle");
    if (isPaymentMode())
        readPayment(element);
    else
        readObstacleRequest();
    // Summed after readPayment has filled the cost: 10 of one resource and 5 of another give 15.
    // The level's scoring receives this sum as its default, and without a level the sum itself is
    // the score.
    const auto byDefault = uint32_t(sumOf(m_order.cost));
    const iLevel* level = iLevel::getInstance();
    m_score = level ? level->getScoring("OBJECTS", getKindName(), byDefault) : byDefault;
}

void NpcCycloclope::readPayment(const iXml& element)
{
    parseResourceList(m_order.cost, element.getAttribute("request_resources"));
    parseNodeList(m_order.workNodes, element.getAttribute("work_nodes"), false, "talk");
    checkNodeCount(m_order, "talk");
    auto hint = std::make_unique<HintDataResource>();
    hint->setTitle(m_title);
    if (!m_hoverKey.isEmpty())
        hint->addLine(getLocalizedText(m_hoverKey), CharacterList{}, ResourceList{},
                      HintDataResource::LINE_KEEP_WHEN_EMPTY);
    hint->addLine(getLocalizedText("hint_need"), m_order.characters, m_order.cost,
                  HintDataResource::LINE_RED_WHEN_LACKING);
    m_hint = std::move(hint);
}

void NpcCycloclope::readObstacleRequest()
{
    subscribeRequest(true);
    // The message is the only line of this hint, so it must be there; the payment hint has a line
    // of needs and may do without it.
    ensure(!m_hoverKey.isEmpty(), "Message should not be empty if a request obstacle is specified.");
    auto hint = std::make_unique<HintDataText>();
    hint->setTitle(m_title);
    hint->addLine(getLocalizedText(m_hoverKey));
    m_hint = std::move(hint);
}

void NpcCycloclope::onLoaded()
{
    // Chosen first: the workplace's first update already plays it.
    m_player->setAnimation("rest");
    Workplace::onLoaded();
    update();
    setLockWeight(getOrderWeight(m_order));
    setState(m_state);
    // A random starting point keeps several camps from moving in step. A picture of one frame has
    // nothing to shift.
    if (m_picture->getFrameCount() > 1)
        m_picture->setAnimationTime(Math::random(m_picture->getAnimationLength()));
}

void NpcCycloclope::onResolveLinks()
{
    Workplace::onResolveLinks();
    if (!m_nextName.isEmpty())
    {
        m_nextCycloclope = findCamp(m_nextName);
        if (!m_nextCycloclope)
            raiseLoadError(RBS::format("No cycloclope named '%1%' is found.", m_nextName));
        // Checked before the next camp is locked, so a chain that leads back is reported first.
        checkChainEnds();
        m_targetNode = m_nextCycloclope->getLockNodes().front();
        m_nextCycloclope->lock();
    }
    // The actor needs somewhere to go: either a next camp or a node other than -1.
    ensure(m_nextCycloclope || m_targetNode != -1, "Target node or cycloclope are not specified.");
}

// Follows the chain by name, because camps further on may not have resolved their pointers yet.
// The set starts with this camp, so with A to B to A the walk meets A again at its second step and
// fails; a loop that this camp merely leads into is caught as well. A name that finds no camp just
// ends the walk, since the camp holding that name raises the error when its own links are
// resolved.
void NpcCycloclope::checkChainEnds() const
{
    std::set<const NpcCycloclope*> seen{this};
    for (const NpcCycloclope* camp = m_nextCycloclope; camp; camp = findCamp(camp->m_nextName))
    {
        if (!seen.insert(camp).second)
            raiseLoadError(RBS::format("The chain of cycloclopes from '%1%' leads back to '%2%'; its camps would "
                                       "stay locked.",
                                       getName(), camp->getName()));
        if (camp->m_nextName.isEmpty())
            return;
    }
}

// ---- states -------------------------------------------------------------------------------------

void NpcCycloclope::setState(int state)
{
    // Stored first, so that hooks and listeners called from the cases below already see the new
    // state.
    m_state = state;
    switch (state)
    {
    case STATE_LOCKED:
        m_picture->hide();
        unlockNodes();
        break;
    case STATE_WAITING:
        m_picture->show();
        m_player->setAnimation("rest");
        // Only a camp that takes payment offers an order; the other kind leaves this state through
        // onRequestCleared.
        if (isPaymentMode())
            prepareWork(m_order);
        lockNodes();
        break;
    case STATE_ORDERED:
        m_picture->show();
        m_player->setAnimation("rest");
        break;
    case STATE_TALKING:
        m_picture->show();
        m_player->setAnimation("talk");
        break;
    case STATE_CLEARED:
        m_picture->hide();
        unlockNodes();
        // The actor sets out from the first lock node, so the nodes are opened before it is sent.
        // The events come last, when the way is free and the actor is on it.
        sendActor();
        if (EventManager* bus = EventManager::getInstance())
            bus->fire(EVENT_OBJECT_CLEARED, getName(), ParamList::getEmpty());
        fireEvent("cleared");
        break;
    default:
        break;
    }
}

void NpcCycloclope::lock()
{
    setState(STATE_LOCKED);
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_CYCLOPS_LOCKED, getName(), ParamList::getEmpty());
}

void NpcCycloclope::sendActor()
{
    Location* world = Location::getInstance();
    if (!world)
        return;
    // If the actor's init throws, makeInitialised deletes it, so the world receives only a
    // finished one. For the last camp of a chain m_nextCycloclope is null, and the target node
    // alone tells where to go.
    auto* actor = makeInitialised<CycloclopeActor>(m_actorIni, getLockNodes().front(), m_targetNode, m_nextCycloclope);
    world->addObject(actor);
    playSound(m_actSound);
}

void NpcCycloclope::onActorArrived()
{
    // Only a locked camp wakes: a cleared one stays cleared, its road open, its score paid once.
    if (m_state != STATE_LOCKED)
        return;
    setState(STATE_WAITING);
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_CYCLOPS_ACTIVATED, getName(), ParamList::getEmpty());
    fireEvent("activated");
}

void NpcCycloclope::onRequestCleared(eEvent, const RBS::String&, const ParamList&)
{
    // The state test keeps a repeated event from clearing the camp twice and sending a second
    // actor.
    if (m_state == STATE_WAITING)
        setState(STATE_CLEARED);
}

void NpcCycloclope::onWorkOrdered(const WorkParams& order)
{
    Workplace::onWorkOrdered(order);
    if (order.kind != kOrderTalk)
        return;
    setState(STATE_ORDERED);
    playSound(m_respondSound);
}

void NpcCycloclope::onWorkCancelled(const WorkParams& order)
{
    Workplace::onWorkCancelled(order);
    // Going back to waiting also prepares the order anew, so the camp can be paid after a cancel.
    if (order.kind == kOrderTalk)
        setState(STATE_WAITING);
}

void NpcCycloclope::onWorkStarted(const WorkParams& order)
{
    Workplace::onWorkStarted(order);
    if (order.kind == kOrderTalk)
        setState(STATE_TALKING);
}

void NpcCycloclope::onWorkFinished(const WorkParams& order)
{
    Workplace::onWorkFinished(order);
    if (order.kind != kOrderTalk)
        return;
    // The state changes before the score is added. A camp cleared through its obstacle does not
    // come this way and adds no score.
    setState(STATE_CLEARED);
    if (iLevel* level = iLevel::getInstance())
        level->addScoreAt(m_score, getPosition() + getProgressBarPosition());
}

void NpcCycloclope::onCharacterArrived(int node, eCharacter)
{
    // The direction runs from the camp to the node the character reached: a camp at (100, 100) and
    // a node at (160, 100) give (60, 0).
    if (const PathGraph* roads = Actor::getRoadGraph())
        m_player->setDirection(roads->getNodePosition(node) - getPosition());
}

void NpcCycloclope::onActionFrame(const RBS::String& animation)
{
    const auto sound = m_actionSounds.find(animation);
    // An animation without a sound of its own stays silent.
    if (sound == m_actionSounds.end())
        return;
    if (SoundQueue* queue = SoundQueue::getInstance())
        queue->play(SOUND_QUEUE_CYCLOCLOPE, sound->second, getPosition());
}

// ---- every frame --------------------------------------------------------------------------------

void NpcCycloclope::update()
{
    Workplace::update();
    applyPictureHighlight(*m_picture, *this, m_baseHighlightAlpha);
    m_player->update(getGameDelta());
}

// ---- queries ------------------------------------------------------------------------------------

bool NpcCycloclope::hitTest(const Vector2& point) const
{
    // Limited to the waiting state, so a camp already ordered, talking, locked or cleared does not
    // react to the pointer.
    return isVisibleInTree() && m_state == STATE_WAITING && Math::pointInPolygon(point - getPosition(), m_clickArea);
}

RBS::String NpcCycloclope::getRefusalMessage() const { return getLocalizedText(m_clickKey); }

// Follows the same state as hitTest, so the hint goes as soon as the order is placed.
iHintData* NpcCycloclope::getHintData() { return m_state == STATE_WAITING ? m_hint.get() : nullptr; }

void NpcCycloclope::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    debugDrawPolygon(m_clickArea, getPosition(), Color(kCycloclopeOutlineColour));
}

} // namespace Game
