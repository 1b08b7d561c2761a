/*
 * Runs a merchant whose single work order, m_tradeOrder, is offered again after each trade. The
 * order is built in stages: loadParameters replaces it whole, loadAppearance adds the work
 * animation, loadPlacement adds price, goods and nodes, and onLoaded hands it to prepareWork. From
 * then on the work callbacks switch between the standing and trading animations, and both
 * finishing and cancelling prepare the same order anew. Link resolution chooses the inflictor
 * events that later show or hide the figure. init must come before the loading calls, because they
 * write into the picture, animation player and hint it creates.
 */
#include "game/objects/NpcTrader.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/Random.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/PictureHL.h"
#include "game/interface/HintDataTrade.h"
#include "game/objects/Building.h"
#include "game/objects/PictureHighlight.h"
#include "game/objects/Ship.h"
#include "game/objects/TakeOrder.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/ParamList.h"
#include "game/world/PathGraph.h"
#include "game/world/SoundQueue.h"
#include "game/world/Terrain.h"
#include "game/world/iLevel.h"
#include "game/world/iTrophyManager.h"

namespace Game {

namespace {

constexpr float kFigureDepth = 0.01f;
constexpr uint32_t kTraderDefaultScore = 5;
constexpr unsigned kTraderOutlineColour = 0xFF00FF00u;
// The node role and the animation name below share the same text but serve different calls, so
// either can change without the other.
const char* const kTradeRole = "trade";
const char* const kTraderStand = "stand";
const char* const kTrade = "trade";

} // namespace

NpcTrader::NpcTrader() = default;

// Defined here because the header only forward-declares HintDataTrade, and deleting it through the
// unique_ptr needs the complete type.
NpcTrader::~NpcTrader() = default;

void NpcTrader::init()
{
    Workplace::init();
    m_figure = UI::createControl<cPictureHL>(getBodyLayer());
    m_animationPlayer = std::make_unique<AnimationPlayer>(m_figure);
    m_hintData = std::make_unique<HintDataTrade>();
}

void NpcTrader::deinit()
{
    Workplace::deinit();
    m_animationPlayer.reset();
    subscribeInflictor(false);
}

// Works through m_inflictorEvents, so the list has to be filled before switching on. A trader
// without an inflictor has an empty list, which makes the call from deinit do nothing.
void NpcTrader::subscribeInflictor(bool on)
{
    EventManager* bus = EventManager::getInstance();
    if (!bus)
        return;
    for (const eEvent event : m_inflictorEvents)
    {
        EventListener* listener = makeEventListener(this, &NpcTrader::onInflictorEvent);
        if (on)
            bus->subscribe(event, m_inflictorName, listener);
        else
            bus->unsubscribe(event, m_inflictorName, listener);
    }
    // Emptied only after the loop has used it; a repeated switch-off then finds nothing to remove.
    if (!on)
        m_inflictorEvents.clear();
}

// ---- loading ------------------------------------------------------------------------------------

void NpcTrader::loadParameters(const iIni& rules, const RBS::String& section)
{
    Workplace::loadParameters(rules, section);
    // This assignment overwrites the whole order, so it has to precede the animation, cost, goods
    // and nodes set by the later loading steps.
    m_tradeOrder = readTakeOrder(*this, rules, section, kTradeOrderKind);
}

void NpcTrader::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    m_figure->load(ini, "PICTURE");
    m_figure->setPosition(Vector2(0.0f, 0.0f));
    m_figure->setDepth(kFigureDepth);
    const auto makeHandler = [this] {
        return new MethodDelegate1<NpcTrader, void, const RBS::String&>(this, &NpcTrader::onActionFrame);
    };
    // Standing has one direction, while trading has eight, which is where the direction set in
    // onCharacterArrived shows.
    declareAnimation(*m_animationPlayer, kTraderStand, DIRECTION_MODE_ONE, ini, "ANIM_STAND", m_actions, makeHandler,
                     false);
    declareAnimation(*m_animationPlayer, kTrade, DIRECTION_MODE_EIGHT, ini, "ANIM_TRADE", m_actions, makeHandler,
                     false);
    // Read after the picture is loaded, as update passes this value to the highlight each frame as
    // its base.
    m_baseHighlightAlpha = m_figure->getHighlightAlpha();
    m_respondSound = ini.getValue("SOUND", "respond");
    m_tradeSound = ini.getValue("SOUND", "trade");
    readQueueChannel(ini);
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    m_tradeOrder.animation = ini.getValue("COMMON", "work_animation");
}

void NpcTrader::readQueueChannel(const iIni& ini)
{
    const RBS::String name = ini.getValue("SOUND", "queue_channel").trim();
    if (name.isEmpty())
        return;
    // A name the table lacks gives back each default.
    const EnumRegistry<eSoundQueue>& table = EnumRegistry<eSoundQueue>::get();
    // Looks the name up twice with different defaults to tell a known name from an unknown one. A
    // known name gives the same queue both times; an unknown one gives SOUND_QUEUE_CYCLOCLOPE and
    // then SOUND_QUEUE_THIEF, which differ, so the current channel stays and a warning is logged.
    const eSoundQueue queue = table.find(name, SOUND_QUEUE_CYCLOCLOPE);
    if (queue == table.find(name, SOUND_QUEUE_THIEF))
    {
        m_queueChannel = queue;
        return;
    }
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("'%1%': [SOUND] \"queue_channel\" names no sound queue: '%2%'; the trader keeps '%3%'.",
                             ini.getName(), name, table.toName(m_queueChannel)));
}

void NpcTrader::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    m_inflictorName = element.getAttribute("inflictor");
    eResource needResource = RESOURCE_NONE;
    eResource giveResource = RESOURCE_NONE;
    uint32_t needCount = 0;
    uint32_t giveCount = 0;
    readTradeSide(element, "need", needResource, needCount);
    readTradeSide(element, "give", giveResource, giveCount);
    // Both lists are reset before one entry is written to each, so the trade is exactly one
    // resource for one other amount, whatever the rules section put there.
    m_tradeOrder.cost = {};
    m_tradeOrder.gives = {};
    m_tradeOrder.cost[needResource] = needCount;
    m_tradeOrder.gives[giveResource] = giveCount;
    parseNodeList(m_tradeOrder.workNodes, element.getAttribute("work_nodes"), false, kTradeRole);
    checkNodeCount(m_tradeOrder, kTradeRole);
    m_hintData->setTitle(getDisplayName());
    // The casts to int32_t keep the value because readTradeSide has already refused counts above
    // INT32_MAX.
    m_hintData->setTrade(needResource, int32_t(needCount), giveResource, int32_t(giveCount));
    const iLevel* level = iLevel::getInstance();
    m_score = level ? level->getScoring("OBJECTS", getKindName(), kTraderDefaultScore) : kTraderDefaultScore;
}

// Builds the attribute names from the side: "need" reads need_resource and need_count. The caller
// passes in RESOURCE_NONE and 0, the very values the checks refuse. Accepted counts run from 1 to
// 2147483647; 2147483648 fails with the same message as 0.
void NpcTrader::readTradeSide(const iXml& element, const char* side, eResource& resource, uint32_t& count) const
{
    const RBS::String prefix(side);
    const RBS::String title = prefix == "need" ? RBS::String("Need") : RBS::String("Give");
    readEnumName(resource, element, prefix + "_resource");
    fromString(count, element.getAttribute(prefix + "_count"));
    ensure(resource != RESOURCE_NONE, title + " resource type is not specified.");
    // A count above the largest int would read as a negative amount in the hint.
    ensure(count != 0 && count <= uint32_t(INT32_MAX), title + " resource count is not specified.");
}

void NpcTrader::onLoaded()
{
    m_animationPlayer->setAnimation(kTraderStand);
    Workplace::onLoaded();
    // Makes the first trade available; it needs the order complete, with price, goods and nodes in
    // place.
    prepareWork(m_tradeOrder);
    // A random starting point keeps traders loaded together from moving in step. A picture without
    // frames is left alone.
    if (m_figure->getFrameCount() > 0)
        m_figure->setAnimationTime(Math::random(m_figure->getAnimationLength()));
}

// Requires the level's objects to exist, since the inflictor is found by name. An inflictor that
// is neither a building nor a ship leaves the event list empty, so such a trader simply stays
// visible.
void NpcTrader::onResolveLinks()
{
    Workplace::onResolveLinks();
    if (m_inflictorName.isEmpty())
        return;
    parseInflictor(m_inflictorName, &m_inflictorLevel);
    const Location* world = Location::getInstance();
    m_inflictor = world ? world->findObject(m_inflictorName) : nullptr;
    if (!m_inflictor)
        raiseLoadError(RBS::format("Can't find an inflictor '%1%'.", m_inflictorName));
    if (const auto* building = dynamic_cast<const Building*>(m_inflictor))
    {
        // A building that starts ruined keeps its trader away until it is repaired.
        if (building->isRuined())
            hide();
        m_inflictorEvents = {EVENT_OBJECT_RUINED, EVENT_OBJECT_REPAIRED};
    }
    else if (dynamic_cast<const Ship*>(m_inflictor))
    {
        // Hidden unconditionally, unlike the building case; EVENT_SHIP_DEPARTURED is what brings
        // the trader into view.
        hide();
        m_inflictorEvents = {EVENT_SHIP_DEPARTURED};
    }
    subscribeInflictor(true);
}

void NpcTrader::onInflictorEvent(eEvent event, const RBS::String&, const ParamList&)
{
    // Ruin is the one followed event that hides the trader. The others, a repair or the ship's
    // event, show it.
    setVisible(event != EVENT_OBJECT_RUINED);
}

// ---- the trade ----------------------------------------------------------------------------------

void NpcTrader::onWorkOrdered(const WorkParams& order)
{
    Workplace::onWorkOrdered(order);
    m_animationPlayer->setAnimation(kTraderStand);
    playSound(m_respondSound);
}

void NpcTrader::onWorkCancelled(const WorkParams& order)
{
    Workplace::onWorkCancelled(order);
    m_animationPlayer->setAnimation(kTraderStand);
    // The cancelled order has to be prepared again, or the trader would have nothing to offer.
    prepareWork(m_tradeOrder);
}

void NpcTrader::onWorkStarted(const WorkParams& order)
{
    Workplace::onWorkStarted(order);
    m_animationPlayer->setAnimation(kTrade);
    playSound(m_tradeSound);
}

void NpcTrader::onWorkFinished(const WorkParams& order)
{
    Workplace::onWorkFinished(order);
    m_animationPlayer->setAnimation(kTraderStand);
    // Offers the next trade straight away, before the score and trophies of this one are given.
    prepareWork(m_tradeOrder);
    // The progress bar position is relative to the trader, so adding the trader's own position
    // places the score at the bar.
    if (iLevel* level = iLevel::getInstance())
        level->addScoreAt(m_score, getPosition() + getProgressBarPosition());
    if (iTrophyManager* trophies = iTrophyManager::getInstance())
    {
        trophies->award(TROPHY_GOOD_DEAL);
        trophies->addProgress(TROPHY_EXPERT_TRADER, 1);
        trophies->addProgress(TROPHY_MAJOR_DEALER, 1);
    }
}

void NpcTrader::onCharacterArrived(int node, eCharacter)
{
    // The direction is the vector from the trader to the node: a node at (120, 80) and a trader at
    // (100, 80) give (20, 0).
    if (const Location* world = Location::getInstance())
        m_animationPlayer->setDirection(world->getRoadGraph().getNodePosition(node) - getPosition());
}

// Called through the handlers made in loadAppearance. An animation with no entry in
// m_actions.sounds stays silent.
void NpcTrader::onActionFrame(const RBS::String& animation)
{
    const auto sound = m_actions.sounds.find(animation);
    if (sound == m_actions.sounds.end())
        return;
    if (SoundQueue* queue = SoundQueue::getInstance())
        queue->play(m_queueChannel, sound->second, getPosition());
}

// ---- frame --------------------------------------------------------------------------------------

void NpcTrader::update()
{
    Workplace::update();
    applyPictureHighlight(*m_figure, *this, m_baseHighlightAlpha);
    m_animationPlayer->update(getGameDelta());
}

bool NpcTrader::hitTest(const Vector2& point) const
{
    // The click area is stored relative to the trader, so the point is shifted first: (110, 95)
    // with the trader at (100, 80) is tested as (10, 15). A hidden or disabled trader is never
    // hit.
    return isVisibleInTree() && isEnabledInTree() && Math::pointInPolygon(point - getPosition(), m_clickArea);
}

// Judges by the goods of the order alone; the second argument makes no difference, even while a
// trade is running.
bool NpcTrader::givesResources(const ResourceList& resources, bool) const
{
    return sharesResource(resources, m_tradeOrder.gives);
}

iHintData* NpcTrader::getHintData() { return m_hintData.get(); }

void NpcTrader::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    // Drawn with the same offset hitTest uses, so the outline matches the clickable area.
    debugDrawPolygon(m_clickArea, getPosition(), Color(kTraderOutlineColour));
}

} // namespace Game
