/*
 * Turns a producer's announcement into goods that can be taken through one work order or stolen,
 * after which the object is empty again. An announcement fills the take order and makes the goods
 * ready; the workplace's order hooks then lead through ordered and taking to empty, or back to
 * ready on a cancel. Pictures, order and node locks are applied to a state in setState, so a
 * change of state has to go through it. The flights in and out run beside the states, and each is
 * held by a pointer that is cleared before its effect is deleted.
 */
#include "game/objects/MarketProduct.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "game/effects/FxObstacleProduct.h"
#include "game/effects/FxObstacleTake.h"
#include "game/effects/iFxObstacle.h"
#include "game/interface/HintDataResource.h"
#include "game/objects/Obstacle.h"
#include "game/objects/RulesValues.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Terrain.h"
#include "game/world/iCharacter.h"
#include "game/world/iLevel.h"

#include <utility>

namespace Game {

namespace {

constexpr unsigned kProductOutlineColour = 0xFF00FF00u;

} // namespace

MarketProduct::MarketProduct() = default;

MarketProduct::~MarketProduct() = default;

void MarketProduct::init()
{
    Workplace::init();
    m_hint = std::make_unique<HintDataResource>();
    m_effectsIni = iResourceManager::getInstance()->getIni(Obstacle::kEffectsIni);
    for (const char* event : {"cleared", "taken", "stolen"})
        registerEvent(event);
}

void MarketProduct::deinit()
{
    // Unsubscribed first, so that no announcement can start a new flight while the object is being
    // taken down.
    subscribeMarket(false);
    // The pointer is emptied before the delete begins, so nothing called meanwhile can reach a
    // half-deleted effect through it.
    UI::deleteControl(std::exchange(m_takeEffect, nullptr));
    UI::deleteControl(std::exchange(m_productEffect, nullptr));
    Workplace::deinit();
}

void MarketProduct::subscribeMarket(bool on)
{
    EventManager* bus = EventManager::getInstance();
    // The name is empty until loadPlacement has read it, so a deinit after an earlier failure has
    // nothing to undo.
    if (!bus || m_marketName.isEmpty())
        return;
    if (on)
        bus->subscribe(EVENT_OBJECT_PRODUCED, m_marketName, makeEventListener(this, &MarketProduct::onMarketProduced));
    else
        bus->unsubscribe(EVENT_OBJECT_PRODUCED, m_marketName,
                         makeEventListener(this, &MarketProduct::onMarketProduced));
}

// ---- loading --------------------------------------------------------------------------------------

void MarketProduct::loadParameters(const iIni& rules, const RBS::String& section)
{
    Workplace::loadParameters(rules, section);
    m_takeOrder.owner = this;
    m_takeOrder.kind = kOrderTake;
    fromString(m_takeOrder.time, rules.getValue(section, "need_time"));
    readCounts<eCharacter, CHARACTER_COUNT>(m_takeOrder.characters, rules, section, "need_");
}

void MarketProduct::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    m_pictures = createEffectPictures(getBodyLayer(), ini, "PICTURE");
    const EnumRegistry<eResource>& names = EnumRegistry<eResource>::get();
    for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
    {
        // The registered name builds both keys: a resource registered as "x" takes its picture
        // from "picture_x" and its title from "string_x". A new resource therefore needs both
        // entries in the ini.
        const RBS::String name = names.toName(eResource(resource));
        m_pictureNames[resource] = ini.getValue("PICTURE", "picture_" + name);
        m_titleKeys[resource] = ini.getValue("COMMON", "string_" + name);
    }
    // The pulse refers to the pictures, so it can be made only after they exist.
    m_pulse = std::make_unique<ProductPulse>(*m_pictures);
    m_startSound = ini.getValue("SOUND", "work_started");
    m_finishSound = ini.getValue("SOUND", "work_finished");
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    m_takeOrder.animation = ini.getValue("COMMON", "work_animation");
}

void MarketProduct::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    m_marketName = element.getAttribute("market");
    if (m_marketName.isEmpty())
        raiseLoadError("Market name is not defined.");
    // Has to follow the check of the name, as subscribeMarket quietly does nothing without one.
    subscribeMarket(true);
    if (element.hasAttribute("need_resources"))
        parseResourceList(m_takeOrder.cost, element.getAttribute("need_resources"));
    parseNodeList(m_takeOrder.workNodes, element.getAttribute("work_nodes"), false, "take");
    checkNodeCount(m_takeOrder, "take");
}

void MarketProduct::onLoaded()
{
    Workplace::onLoaded();
    refreshHint();
    // Applies the stored state once more, now that the pictures, the pulse and the order are all
    // in place.
    setState(m_state);
}

// ---- states ---------------------------------------------------------------------------------------

void MarketProduct::setState(int state)
{
    // Stored first: the cancels and orders below call back into the workplace hooks, which read it.
    m_state = state;
    switch (state)
    {
    case STATE_READY:
        m_pictures->showAllAnimated();
        prepareWork(m_takeOrder);
        // Locked here and unlocked in the empty state; ordered and taking leave the lock as it is.
        lockNodes();
        m_pulse->restart();
        break;
    case STATE_ORDERED:
    case STATE_TAKING:
        m_pictures->showAllAnimated();
        break;
    default:
        m_pictures->hideAllAnimated();
        // Nothing to take: no order is left on offer, and a paid one is refunded.
        if (getWorkState() != WORK_STATE_IDLE)
            cancelWork();
        unlockNodes();
        break;
    }
}

void MarketProduct::executeCommand(eScriptAction action, const std::vector<RBS::String>& words)
{
    Workplace::executeCommand(action, words);
    if (action == SCRIPT_ACTION_CLEAR)
        setState(STATE_EMPTY);
    else if (action == SCRIPT_ACTION_RESTORE)
        setState(STATE_READY);
}

void MarketProduct::onMarketProduced(eEvent, const RBS::String& key, const ParamList& params)
{
    // A name the registry does not know becomes RESOURCE_NONE and is refused below.
    const eResource resource = EnumRegistry<eResource>::get().find(params.get("resource"), RESOURCE_NONE);
    uint32_t count = 0;
    uint32_t position = 0;
    // Both values are checked before any member changes, so an unusable announcement leaves the
    // present goods as they were.
    if (resource == RESOURCE_NONE || !readCount(params.get("count"), position, count))
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The object \"%1%\" ignores goods of \"%2%\" with the resource '%3%' and count '%4%'.",
                                 getName(), key, params.get("resource"), params.get("count")));
        return;
    }
    m_productResource = resource;
    if (cPictureFX* picture = m_pictures->getFirstPicture())
        picture->setPicture(m_pictureNames[resource]);
    // Cleared first, or the previous goods would be given as well: 5 of one resource followed by 3
    // of another must leave only the 3.
    m_takeOrder.gives = ResourceList{};
    m_takeOrder.gives[resource] = count;
    // Taking the goods pays one point a unit, so 20 units are worth 20.
    m_score = count;
    refreshHint();
    // The order must hold the new goods before the ready state offers it. The flight comes last
    // because it hides the pictures that the ready state has just shown.
    setState(STATE_READY);
    startProductEffect();
}

// ---- effects --------------------------------------------------------------------------------------

void MarketProduct::startProductEffect()
{
    // A flight still under way is ended through its own handler, which deletes it and frees the
    // pointer for the new one.
    if (m_productEffect)
        onProductEffectFinished(m_productEffect);
    const Location* world = Location::getInstance();
    const auto* producer = dynamic_cast<const Workplace*>(world ? world->findObject(m_marketName) : nullptr);
    cPictureFX* picture = m_pictures->getFirstPicture();
    // Without a producer that is a workplace, or without a picture, the flight is skipped and the
    // goods stay visible as the ready state left them.
    if (!producer || !picture)
        return;
    m_productEffect = new FxObstacleProduct(producer, picture);
    m_productEffect->init();
    m_productEffect->load(*m_effectsIni, "PRODUCT");
    m_productEffect->finished.add(
        new MethodDelegate1<MarketProduct, void, iFxObstacle*>(this, &MarketProduct::onProductEffectFinished));
    m_pictures->hideAll();
}

void MarketProduct::onProductEffectFinished(iFxObstacle* effect)
{
    // Goods taken or stolen while they flew stay hidden.
    if (effect->hidesStandPicture() && m_state != STATE_EMPTY)
        m_pictures->showAll();
    // Cleared before the delete, so that deinit or the next flight does not touch a deleted
    // effect.
    if (effect == m_productEffect)
        m_productEffect = nullptr;
    UI::deleteControl(effect);
}

void MarketProduct::startTakeEffect()
{
    if (m_takeEffect)
        onTakeEffectFinished(m_takeEffect);
    // Stands before the early return, so that goods without a picture to fly or a character to
    // receive them are hidden as well.
    m_pictures->hideAll();
    cPictureFX* picture = m_pictures->getFirstPicture();
    if (!picture || getArrivedList().empty())
        return;
    m_takeEffect = new FxObstacleTake(picture, &getArrivedList().front()->getObject());
    m_takeEffect->init();
    m_takeEffect->load(*m_effectsIni, "TAKE");
    m_takeEffect->finished.add(
        new MethodDelegate1<MarketProduct, void, iFxObstacle*>(this, &MarketProduct::onTakeEffectFinished));
}

void MarketProduct::onTakeEffectFinished(iFxObstacle* effect)
{
    if (effect == m_takeEffect)
        m_takeEffect = nullptr;
    UI::deleteControl(effect);
}

// ---- taking ---------------------------------------------------------------------------------------

void MarketProduct::onWorkOrdered(const WorkParams& order)
{
    Workplace::onWorkOrdered(order);
    if (order.kind == kOrderTake)
        setState(STATE_ORDERED);
}

void MarketProduct::onWorkCancelled(const WorkParams& order)
{
    Workplace::onWorkCancelled(order);
    // Only a cancel while ordered or taking brings the goods back. When setState cancels the order
    // on the way to empty, m_state is already STATE_EMPTY, and going to ready here would revive
    // goods that are gone.
    if (order.kind == kOrderTake && (m_state == STATE_ORDERED || m_state == STATE_TAKING))
        setState(STATE_READY);
}

void MarketProduct::onWorkStarted(const WorkParams& order)
{
    Workplace::onWorkStarted(order);
    if (order.kind != kOrderTake)
        return;
    setState(STATE_TAKING);
    playSound(m_startSound);
}

void MarketProduct::onWorkFinished(const WorkParams& order)
{
    Workplace::onWorkFinished(order);
    if (order.kind != kOrderTake)
        return;
    setState(STATE_EMPTY);
    if (iLevel* level = iLevel::getInstance())
        level->addScoreAt(m_score, getPosition() + getProgressBarPosition());
    startTakeEffect();
    playSound(m_finishSound);
    // Comes last: the event lets the producer begin its next cycle, and it must find this object
    // already empty and the take effect started.
    announceCleared("taken");
}

void MarketProduct::onStolen()
{
    // Cancelling an ordered take can pass through onWorkCancelled, which makes the goods ready
    // again; the empty state must therefore be set after it.
    cancelWork();
    setState(STATE_EMPTY);
    announceCleared("stolen");
    if (Location* world = Location::getInstance())
        world->releaseObject(this);
}

void MarketProduct::announceCleared(const char* reason)
{
    // The key is this object's own name, by which the producer tells its product from others.
    // Without an event manager the script events below still fire.
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_OBJECT_CLEARED, getName(), ParamList::getEmpty());
    fireEvent("cleared");
    fireEvent(reason);
}

// ---- every frame ----------------------------------------------------------------------------------

void MarketProduct::update()
{
    Workplace::update();
    if (m_state == STATE_READY)
        m_pulse->update(getGameDelta());
    // Applied in every state and on every frame, so that the highlight also goes out once the
    // hover or the blinking ends.
    applyHighlight(*m_pictures, isHovered() || isBlinking());
}

// ---- queries --------------------------------------------------------------------------------------

bool MarketProduct::hitTest(const Vector2& point) const
{
    // The click area is relative to the object's position, so the point is shifted first: (110,
    // 55) on goods at (100, 50) is tested as (10, 5).
    return isVisibleInTree() && m_state != STATE_EMPTY && Math::pointInPolygon(point - getPosition(), m_clickArea);
}

// The hint object keeps the text of the last goods, so it has to be withheld while there are none.
iHintData* MarketProduct::getHintData() { return m_state == STATE_EMPTY ? nullptr : m_hint.get(); }

bool MarketProduct::givesResources(const ResourceList& resources, bool) const
{
    // Ordered goods no longer count as a source, since a take is already under way for them. The
    // second argument makes no difference here.
    return m_state == STATE_READY && sharesResource(resources, m_takeOrder.gives);
}

void MarketProduct::refreshHint()
{
    // Built anew for each delivery, since title and amounts depend on the goods. Before the first
    // delivery it carries the title of RESOURCE_FOOD and no amounts, which getHintData keeps out
    // of sight while the state is empty.
    m_hint->clear();
    m_hint->setTitle(getLocalizedText(m_titleKeys[m_productResource]));
    m_hint->addLine(getLocalizedText("hint_clear"), m_takeOrder.characters, m_takeOrder.cost,
                    HintDataResource::LINE_RED_WHEN_LACKING);
    m_hint->addLine(getLocalizedText("hint_gives"), CharacterList{}, m_takeOrder.gives,
                    HintDataResource::LINE_WAREHOUSE_BONUS);
}

void MarketProduct::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    debugDrawPolygon(m_clickArea, getPosition(), Color(kProductOutlineColour));
}

} // namespace Game
