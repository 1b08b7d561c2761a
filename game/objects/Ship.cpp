/*
 * Runs a cargo ship as a state machine: the events of the bus and the ends of the curve runs start
 * some steps, the countdowns in update start the others. The placement names the pier and the
 * product, and subscribe listens for the clearing of both. From the arrival on, pickBatch takes a
 * batch off the cargo, updateBatch times it and finishBatch decides between waiting for the
 * product and leaving. All changes of state go through setState, which also shows or hides the
 * pictures and starts the curves.
 */
#include "game/objects/Ship.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/PanelFX.h"
#include "game/interface/HintDataResource.h"
#include "game/world/EventManager.h"
#include "game/world/Terrain.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

constexpr unsigned kShipOutlineColour = 0xFF00FF00u;
constexpr uint32_t kShipCurveFlags = cCurveController::FLAG_SET_END | cCurveController::FLAG_USE_GAME_TIMER;

} // namespace

Ship::Ship() = default;

// Defined here, where HintDataResource is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
Ship::~Ship() = default;

void Ship::init()
{
    Workplace::init();
    m_hint = std::make_unique<HintDataResource>();
}

void Ship::deinit()
{
    // Leaves the bus while the names used as keys are still held; when the placement never
    // subscribed, the flag makes this do nothing.
    subscribe(false);
    Workplace::deinit();
}

void Ship::subscribe(bool on)
{
    EventManager* bus = EventManager::getInstance();
    // Repeating the current setting does nothing, so listeners are neither added nor removed
    // twice.
    if (!bus || m_subscribed == on)
        return;
    m_subscribed = on;
    // One helper serves both directions, so that unsubscribing uses the same event, key and
    // handler as subscribing did.
    const auto change = [&](const RBS::String& key,
                            void (Ship::*handler)(eEvent, const RBS::String&, const ParamList&)) {
        if (on)
            bus->subscribe(EVENT_OBJECT_CLEARED, key, makeEventListener(this, handler));
        else
            bus->unsubscribe(EVENT_OBJECT_CLEARED, key, makeEventListener(this, handler));
    };
    change(m_productName, &Ship::onProductCleared);
    change(m_pierName, &Ship::onPierCleared);
}

// ---- loading --------------------------------------------------------------------------------------

void Ship::loadParameters(const iIni& rules, const RBS::String& section)
{
    Workplace::loadParameters(rules, section);
    const RBS::String& time = rules.getValue(section, "work_time");
    fromString(m_workTime, time);
    // The negated comparison also refuses NaN, which a plain "less than 0" would let through. A
    // time of 0 is allowed: the batch then ends in the next update.
    if (!(m_workTime >= 0.0f) || !std::isfinite(m_workTime))
        raiseLoadError(
            RBS::format("The value '%1%' of \"work_time\" in the section [%2%] is not a time.", time, section));
    // An empty batch would never empty the cargo.
    const RBS::String& size = rules.getValue(section, "gives_product");
    uint32_t position = 0;
    // Text left after the count is refused too, so "3x" does not pass as 3.
    if (!readCount(size, position, m_batchSize) || !size.substr(position).trim().isEmpty() || m_batchSize == 0)
        raiseLoadError(RBS::format("The value '%1%' of \"gives_product\" in the section [%2%] is not a count above 0.",
                                   size, section));
}

void Ship::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    m_pictures = createEffectPictures(getBodyLayer(), ini, "PICTURE_STAND");
    m_arrival = makeCurveRun(ini, "show_folder", &Ship::onArrived);
    m_departure = makeCurveRun(ini, "hide_folder", &Ship::onDeparted);
    m_produceSound = ini.getValue("SOUND", "produce");
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
}

cCurveController* Ship::makeCurveRun(const iIni& ini, const char* folderKey, void (Ship::*handler)(cCurveController*))
{
    auto* controller = UI::createControl<cCurveController>(this, kShipCurveFlags);
    const RBS::String& file = ini.getValue("CURVES", "curve_file");
    // Without a curve file the controller is still made and still gets its handler, so setState
    // can use both runs without a null check.
    if (!file.isEmpty())
        controller->setCurves(file, ini.getValue("CURVES", folderKey));
    controller->finished.add(new MethodDelegate1<Ship, void, cCurveController*>(this, handler));
    // Kept idle until setState activates the run on entering the arriving or departing state.
    controller->deactivate();
    return controller;
}

void Ship::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    fromString(m_arrivalCountdown, element.getAttribute("arrival_delay"));
    parseResourceList(m_cargo, element.getAttribute("resources"));
    m_productName = element.getAttribute("product");
    if (m_productName.isEmpty())
        raiseLoadError("Product is not specified.");
    m_pierName = element.getAttribute("pier");
    if (m_pierName.isEmpty())
        raiseLoadError("Pier is not specified.");
    // Comes after both names are read, since they are the keys of the subscriptions.
    subscribe(true);
}

void Ship::onLoaded()
{
    Workplace::onLoaded();
    setState(STATE_HIDDEN);
    m_pictures->setRandomPhase();
}

// ---- states ---------------------------------------------------------------------------------------

void Ship::setState(int state)
{
    // Stored first: an arrival of no length ends inside this call and enters unloading.
    m_state = state;
    switch (state)
    {
    case STATE_HIDDEN:
    case STATE_GONE:
        m_pictures->hideAll();
        break;
    case STATE_ARRIVING:
        m_pictures->showAllAnimated();
        m_arrival->captureBase();
        m_arrival->activate();
        // A run of no length can call onArrived from here, and the ship is then already unloading;
        // code added after this line must not count on the arriving state.
        m_arrival->update();
        break;
    case STATE_DEPARTING:
        m_departure->captureBase();
        m_departure->activate();
        // Goes out as the ship starts to sail away, not when it is gone.
        if (EventManager* bus = EventManager::getInstance())
            bus->fire(EVENT_SHIP_DEPARTURED, getName(), ParamList::getEmpty());
        break;
    default:
        break;
    }
}

void Ship::startUnloading()
{
    setState(STATE_UNLOADING);
    pickBatch();
    // The hint names the batch now unloading, not the one before it.
    refreshHint();
    m_batchCountdown = m_workTime;
    showHintProgress(true);
    setHintProgress(0.0f);
}

void Ship::pickBatch()
{
    size_t index = 0;
    // The strict comparison keeps the first of equal amounts. With a batch size of 3, a cargo of
    // 5, 7, 7 gives 3 of the second resource and leaves 5, 4, 7; the next batch comes from the
    // third.
    for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
        if (m_cargo[index] < m_cargo[resource])
            index = resource;
    m_batchResource = eResource(index);
    m_batchCount = std::min(m_cargo[index], m_batchSize);
    // The batch leaves the cargo when it is picked, not when it is finished, so the cargo holds
    // only what is still to come.
    m_cargo[index] -= m_batchCount;
}

void Ship::finishBatch()
{
    // As the batch was taken off beforehand, an empty cargo here means that this was the last one;
    // the ship then leaves without waiting for its product to be cleared.
    setState(isZeroResourceList(m_cargo) ? STATE_EMPTY : STATE_WAITING);
    showHintProgress(false);
}

// With a work time of 4 and 1 second left this gives 0.75; the test avoids a division by 0.
float Ship::getBatchProgress() const { return m_workTime > 0.0f ? 1.0f - m_batchCountdown / m_workTime : 1.0f; }

void Ship::updateBatch(float step)
{
    m_batchCountdown -= step;
    setHintProgress(getBatchProgress());
    if (m_batchCountdown > 0.0f)
        return;
    // Ends the batch before the event goes out: onProductCleared acts only in the waiting state,
    // so a clearing that happens while the event is handled would otherwise be lost.
    finishBatch();
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_OBJECT_PRODUCED, getName(),
                  ParamList()
                      .set("resource", EnumRegistry<eResource>::get().toName(m_batchResource))
                      .set("count", toString(m_batchCount)));
    playSound(m_produceSound);
}

void Ship::update()
{
    Workplace::update();
    const float step = getLevelTimeStep();
    if (m_state == STATE_DELAY)
    {
        m_arrivalCountdown -= step;
        // A delay of 0 ends in the first update whose step is above 0; with a step of 0 the ship
        // keeps waiting.
        if (m_arrivalCountdown < 0.0f)
            setState(STATE_ARRIVING);
    }
    else if (m_state == STATE_UNLOADING)
        updateBatch(step);
    else if (m_state == STATE_EMPTY)
    {
        m_departureCountdown -= step;
        if (m_departureCountdown < 0.0f)
            setState(STATE_DEPARTING);
    }
    applyHighlight(*m_pictures, isHovered() || isBlinking());
}

void Ship::onPierCleared(eEvent, const RBS::String&, const ParamList&)
{
    // Only a hidden ship reacts. A departed one looks the same but is in STATE_GONE, so clearing
    // the pier again does not bring it back.
    if (m_state == STATE_HIDDEN)
        setState(STATE_DELAY);
}

void Ship::onArrived(cCurveController*) { startUnloading(); }

void Ship::onProductCleared(eEvent, const RBS::String&, const ParamList&)
{
    if (m_state == STATE_WAITING)
        startUnloading();
}

void Ship::onDeparted(cCurveController*) { setState(STATE_GONE); }

// ---- queries --------------------------------------------------------------------------------------

bool Ship::givesResources(const ResourceList& resources, bool) const
{
    // The batch being unloaded is no longer in the cargo and does not count: during the last batch
    // the answer is already based on an empty cargo.
    return (m_state == STATE_UNLOADING || m_state == STATE_WAITING) && sharesResource(resources, m_cargo);
}

iHintData* Ship::getHintData() { return m_hint.get(); }

void Ship::refreshHint()
{
    m_hint->clear();
    m_hint->setTitle(getDisplayName());
    ResourceList batch{};
    // The other entries stay 0, so the hint line carries just the current batch.
    batch[m_batchResource] = m_batchCount;
    m_hint->addLine(getLocalizedText("hint_gives"), CharacterList{}, batch, HintDataResource::LINE_WAREHOUSE_BONUS);
}

void Ship::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    // The click area serves only this outline, as hitTest refuses every point.
    debugDrawPolygon(m_clickArea, getPosition(), Color(kShipOutlineColour));
}

} // namespace Game
