/*
 * Carries one order at a level object from payment to product, with the marks, hints, blinks and
 * scripts that go with it. init builds the controls that loadAppearance then positions, so it has
 * to run first. An order passes through prepareWork and orderWork, then characterSent and
 * characterArrived until nobody is missing; from there update drives tickWork. These steps share
 * m_order and use it up on the way: its node list and character counts shrink as characters are
 * sent.
 */
#include "game/objects/Workplace.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iCurve.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PictureFX.h"
#include "engine/ui/ProgressBar.h"
#include "game/effects/FxResourceBatch.h"
#include "game/interface/HintHolder.h"
#include "game/objects/Decor.h"
#include "game/world/BoostCalculator.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/Storage.h"
#include "game/world/iCharacter.h"
#include "game/world/iLevel.h"

#include <algorithm>
#include <list>
#include <utility>

namespace Game {

namespace {

const char* const kInstantWorkCheat = "I";

UI::cControl* makeLayer(UI::cControl* parent)
{
    UI::cControl* layer = UI::createControl<UI::cControl>(parent);
    layer->show();
    layer->enable();
    layer->activate();
    return layer;
}

template <class T>
T* loadHidden(UI::cControl* parent, const iIni& ini, const char* section)
{
    T* control = UI::createControl<T>(parent);
    control->load(ini, section);
    control->hide();
    return control;
}

} // namespace

void Workplace::init()
{
    Object::init();
    m_bodyLayer = makeLayer(this);
    m_overlayLayer = makeLayer(this);
    readCommonLook();
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(kInstantWorkCheat, newInstantWorkCheat());
    show();
    enable();
    activate();
}

void Workplace::readCommonLook()
{
    const iIni& common = *iResourceManager::getInstance()->getIni(kCommonIni);
    m_progressBar = loadHidden<UI::cProgressBar>(m_overlayLayer, common, "PROGRESS_BAR");
    m_checkpoint = loadHidden<UI::cPicture>(m_overlayLayer, common, "CHECKPOINT");
    m_checkpointWrong = loadHidden<UI::cPicture>(m_overlayLayer, common, "CHECKPOINT_WRONG");
    m_checkpointWrongCurve = UI::createControl<cCurveController>(m_checkpointWrong);
    m_checkpointWrongCurve->load(common, "CHECKPOINT_WRONG");
    m_checkpointWrongCurve->keepWhenFinished();
    m_hintHolder = UI::createControl<HintHolder>(m_overlayLayer);
    m_checkpointPictureNormal = common.getValue("CHECKPOINT", "picture_normal");
    m_checkpointPictureDisabled = common.getValue("CHECKPOINT", "picture_disabled");
    m_blinkCurveFile = common.getValue("BLINKING", "curve_file");
    const EnumRegistry<eBlinkReason>& reasons = EnumRegistry<eBlinkReason>::get();
    // The ini keys come from the reason's registry name: one named "x" would read "curve_x" and
    // "color_x". The cast needs the values of eBlinkReason to run from 0 without gaps.
    for (size_t reason = 0; reason < kBlinkReasonCount; ++reason)
    {
        const RBS::String name = reasons.toName(eBlinkReason(reason));
        m_blinkCurveNames[reason] = common.getValue("BLINKING", "curve_" + name);
        fromString(m_blinkColors[reason], common.getValue("BLINKING", "color_" + name));
    }
}

void Workplace::deinit()
{
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(kInstantWorkCheat, newInstantWorkCheat());
    Object::deinit();
}

iDelegate0<void>* Workplace::newInstantWorkCheat()
{
    return new MethodDelegate0<Workplace, void>(this, &Workplace::toggleInstantWork);
}

void Workplace::loadAppearance(const iIni& ini)
{
    Object::loadAppearance(ini);
    m_kindName = ini.getValue("OBJECT", "name");
    m_hintHolder->load(ini, "COMMON");
    fromString(m_hintPosTop, ini.getValue("COMMON", "hint_pos_top"));
    fromString(m_showProgress, ini.getValue("COMMON", "show_progress"));
    m_noWorkMessage = ini.getValue("MESSAGES", "no_work");
    if (ini.hasValue("COMMON", "progress_pos"))
    {
        Vector2 position;
        fromString(position, ini.getValue("COMMON", "progress_pos"));
        m_progressBar->setPosition(position);
    }
    if (ini.hasValue("COMMON", "checkpoint_pos"))
    {
        Vector2 position;
        fromString(position, ini.getValue("COMMON", "checkpoint_pos"));
        m_checkpoint->setPosition(position);
        m_checkpointWrong->setPosition(position);
    }
}

void Workplace::loadPlacement(const iXml& element)
{
    Object::loadPlacement(element);
    m_bodyLayer->setAngle(readRotation(element));
    parseNodeList(m_lockNodes, element.getAttribute("lock_nodes"), true, "lock");
    if (readFlag(element, "disabled"))
        disable();
    show();
    // readScript accepts registered events only, so a kind has to call registerEvent before its
    // placement is loaded.
    std::vector<iXml*> scripts;
    element.getChildren("script", scripts);
    for (const iXml* script : scripts)
        readScript(script->getAttribute("event"), script->getText());
}

void Workplace::updateDepth()
{
    m_bodyLayer->setDepth(getDepth());
    m_overlayLayer->setDepth(getOverlayDepth());
}

void Workplace::update()
{
    Object::update();
    m_hintHolder->setHovered(m_hovered);
    m_hintHolder->setHint(getHintData());
    if (m_workState == WORK_STATE_WORKING)
        tickWork();
    updateCheckpointPicture();
    updateBlink(getGameDelta());
}

void Workplace::prepareWork(const WorkParams& order)
{
    // The old order must be cancelled while m_order still holds it: cancelWork refunds
    // m_order.cost, which after the assignment below would be the new order's cost.
    if (m_workState == WORK_STATE_ORDERED || m_workState == WORK_STATE_WORKING)
        cancelWork();
    m_order = order;
    m_workState = WORK_STATE_PREPARED;
    m_progress = 0.0f;
    m_starterKind = CHARACTER_WORKER;
    m_coming = {};
    m_arrived = {};
    m_arrivedList.clear();
}

void Workplace::orderWork()
{
    if (m_workState != WORK_STATE_PREPARED)
        return;
    // Without a Storage the order goes through unpaid. When the stock can't cover the cost, the
    // state stays prepared, so the same order can be tried again.
    if (Storage* storage = Storage::getInstance(); storage && !storage->spendResources(m_order.cost))
    {
        writeLogLine(
            "game", eLogLevel::Warning,
            RBS::format("The object \"%1%\" was ordered without its cost in stock; the order waits.", getName()));
        return;
    }
    flyResources(m_order.cost, false);
    m_workState = WORK_STATE_ORDERED;
    onWorkOrdered(m_order);
    // With nobody to wait for, no arrival would start the work, so it starts within this call.
    if (isZeroCharacterList(m_order.characters))
        startWork(CHARACTER_WORKER);
}

void Workplace::cancelWork()
{
    // Just these two states have been paid for. Cancelling in another state refunds nothing, but
    // still releases the object and calls onWorkCancelled.
    if (m_workState == WORK_STATE_ORDERED || m_workState == WORK_STATE_WORKING)
    {
        if (Storage* storage = Storage::getInstance())
            storage->addResources(m_order.cost);
        flyResources(m_order.cost, true);
    }
    if (Location* world = Location::getInstance())
        world->releaseObject(this);
    m_workState = WORK_STATE_IDLE;
    onWorkCancelled(m_order);
}

// Moves one character from needed to coming: an order for two workers goes from 2 needed and 0
// coming to 1 and 1. A kind no longer needed changes neither count, but its node is still taken.
void Workplace::characterSent(int node, iCharacter& character)
{
    std::erase(m_order.workNodes, node);
    const size_t kind = size_t(character.getKind());
    if (m_order.characters[kind] > 0)
    {
        --m_order.characters[kind];
        ++m_coming[kind];
    }
}

void Workplace::characterArrived(int node, iCharacter& character)
{
    const eCharacter kind = character.getKind();
    if (m_coming[size_t(kind)] > 0)
        --m_coming[size_t(kind)];
    ++m_arrived[size_t(kind)];
    m_arrivedList.push_back(&character);
    onCharacterArrived(node, kind);
    // Both lists must be empty: m_order.characters counts those not sent yet, m_coming those on
    // their way. If the first of two workers arrives before the second is sent, coming is 0 but
    // needed is 1, so the work waits. The last to arrive becomes the starter, whose kind goes into
    // the speed factor in tickWork.
    if (m_workState == WORK_STATE_ORDERED && isZeroCharacterList(m_order.characters) && isZeroCharacterList(m_coming))
        startWork(kind);
}

void Workplace::startWork(eCharacter starter)
{
    m_workState = WORK_STATE_WORKING;
    m_progress = 0.0f;
    m_starterKind = starter;
    onWorkStarted(m_order);
}

void Workplace::onObjectReleased(Object* object)
{
    Object::onObjectReleased(object);
    // The list holds bare pointers, so a released character has to leave it before it is read
    // again. The counts in m_arrived stay as they are.
    std::erase_if(m_arrivedList, [object](iCharacter* character) { return &character->getObject() == object; });
}

uint32_t Workplace::getArrivedCount() const { return uint32_t(sumOf(m_arrived)); }

// With the cheat on, an order of 5 takes 0.1, while one of 0.05 keeps its own shorter time.
float Workplace::getWorkTime() const { return m_instantWork ? std::min(m_order.time, kInstantWorkTime) : m_order.time; }

// The exchange leaves an empty list, so a second call gives nothing. A product not taken is
// replaced when the next order finishes.
ResourceList Workplace::takeProduct() { return std::exchange(m_product, ResourceList{}); }

float Workplace::getOrderWeight(const WorkParams& order)
{
    return float(sumOf(order.characters) + sumOf(order.cost)) + order.time;
}

// Adds one time step, scaled by the boost. With a work time of 2, steps of 0.5 and a factor of 2,
// the first tick gives a progress of 1 and a done of 0.5; the second reaches 2 and finishes.
void Workplace::tickWork()
{
    const BoostCalculator* boosts = BoostCalculator::getInstance();
    const float factor = boosts ? boosts->getSpeedFactor(m_order.animation, m_starterKind) : 1.0f;
    // Read anew in each tick, so switching the cheat on during a long order caps the progress at
    // the short time and can finish the work at once.
    const float workTime = getWorkTime();
    m_progress = std::min(m_progress + getLevelTimeStep() * factor, workTime);
    const bool finished = m_progress >= workTime;
    // A time of 0 is done at once: a full bar, never 0 / 0.
    m_order.done = finished ? 1.0f : m_progress / workTime;
    onWorkProgress(m_order);
    if (!finished)
        return;
    m_workState = WORK_STATE_IDLE;
    m_product = std::exchange(m_order.gives, ResourceList{});
    // The handler gets a copy because it may call prepareWork, which overwrites m_order while the
    // handler is still reading its argument. The gives have already moved to m_product, so they
    // are empty in this copy.
    const WorkParams finishedOrder = m_order;
    onWorkFinished(finishedOrder);
}

void Workplace::onWorkOrdered(const WorkParams&)
{
    m_progressBar->hide();
    m_checkpoint->show();
    m_checkpointWrongCurve->finish();
    updateCheckpointPicture();
}

void Workplace::onWorkCancelled(const WorkParams&)
{
    m_progressBar->hide();
    m_checkpoint->hide();
}

void Workplace::onWorkStarted(const WorkParams&)
{
    m_progressBar->setVisible(m_showProgress);
    m_progressBar->setProgress(0.0f);
    m_checkpoint->hide();
}

void Workplace::onWorkProgress(const WorkParams& order)
{
    if (m_showProgress)
        m_progressBar->setProgress(order.done);
}

void Workplace::onWorkFinished(const WorkParams&)
{
    m_progressBar->hide();
    m_checkpoint->hide();
}

RBS::String Workplace::getRefusalMessage() const { return getLocalizedText(m_noWorkMessage); }

void Workplace::lockNodes()
{
    Location* world = Location::getInstance();
    if (m_nodesLocked || !world)
        return;
    for (const int node : m_lockNodes)
        world->getRoadGraph().lockNode(node, m_lockWeight);
    m_nodesLocked = true;
}

void Workplace::unlockNodes()
{
    Location* world = Location::getInstance();
    if (!m_nodesLocked || !world)
        return;
    // This passes the current m_lockWeight, so the weight has to stay unchanged between lockNodes
    // and unlockNodes for both calls to match.
    for (const int node : m_lockNodes)
        world->getRoadGraph().unlockNode(node, m_lockWeight);
    m_nodesLocked = false;
}

void Workplace::blinkIfOnPath(const std::vector<bool>& onRoute)
{
    if (!m_nodesLocked)
        return;
    // A node outside the list counts as not on the route: with 5 entries, node 7 is ignored. A
    // negative node becomes a huge size_t and fails the same test.
    const bool blocks = std::any_of(m_lockNodes.begin(), m_lockNodes.end(),
                                    [&](int node) { return size_t(node) < onRoute.size() && onRoute[size_t(node)]; });
    if (blocks)
        blinkOnce(BLINK_REASON_BLOCKING);
}

void Workplace::registerEvent(const RBS::String& name)
{
    ensure(m_events.emplace(name, RBS::String()).second,
           RBS::format("Can't register an event: the event '%1%' is already registered.", name));
}

void Workplace::readScript(const RBS::String& name, const RBS::String& text)
{
    const auto event = m_events.find(name);
    ensure(event != m_events.end(), RBS::format("Can't read a script: the event '%1%' is not registered.", name));
    event->second = text;
}

const RBS::String& Workplace::getScript(const RBS::String& name) const
{
    static const RBS::String none;
    const auto event = m_events.find(name);
    return event == m_events.end() ? none : event->second;
}

void Workplace::fireEvent(const RBS::String& name)
{
    const auto event = m_events.find(name);
    iLevel* level = iLevel::getInstance();
    if (event == m_events.end() || event->second.isEmpty() || !level)
        return;
    // Scripts whose commands fire each other's events (a "ruined" script that repairs, whose
    // "repaired" script ruins) end at the nesting bound.
    static int nesting = 0;
    // The counter is static and so shared by all workplaces: it measures the whole chain of nested
    // scripts, even across several objects. With 16 running, the next one is skipped with a
    // warning.
    if (nesting >= kMostNestedScripts)
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The object \"%1%\": the script of the event '%2%' is not run, scripts already run "
                                 "%3% deep.",
                                 getName(), name, kMostNestedScripts));
        return;
    }
    // The text is copied: the script may change what the object keeps.
    const RBS::String script = event->second;
    ++nesting;
    try
    {
        level->runScript(script);
    }
    catch (...)
    {
        // Without this step each throwing script would leave the counter one too high, until no
        // event script could run any more.
        --nesting;
        throw;
    }
    --nesting;
}

void Workplace::startBlinking(eBlinkReason reason) { startBlink(reason, BLINK_LOOP); }

void Workplace::blinkOnce(eBlinkReason reason)
{
    // A loop takes precedence, since startBlink would end it. A single blink under way is replaced
    // by the new one.
    if (m_blinkMode == BLINK_LOOP)
        return;
    startBlink(reason, BLINK_ONCE);
}

void Workplace::startBlink(eBlinkReason reason, eBlinkMode mode)
{
    // Stopping first means that a reason without a curve leaves the object unlit instead of still
    // blinking for the previous reason.
    stopBlinking();
    const size_t index = size_t(reason);
    if (index >= kBlinkReasonCount || m_blinkCurveFile.isEmpty() || m_blinkCurveNames[index].isEmpty())
        return;
    m_blinkCurve = iResourceManager::getInstance()->getCurve(m_blinkCurveFile, m_blinkCurveNames[index]);
    if (!m_blinkCurve)
        return;
    m_blinkMode = mode;
    m_blinkTime = 0.0f;
    m_blinkColor = m_blinkColors[index];
    updateBlink(0.0f);
}

void Workplace::stopBlinking()
{
    m_blinkMode = BLINK_OFF;
    m_blinkCurve = nullptr;
    m_blinkColor = Color(0x00FFFFFFu);
}

void Workplace::updateBlink(float dt)
{
    if (m_blinkMode == BLINK_OFF || !m_blinkCurve)
        return;
    // The curve's value is alpha on a scale of 255, so 51 becomes 0.2. It is sampled before the
    // time advances, which lets the call with a step of 0 in startBlink show the curve's start at
    // once.
    m_blinkColor.a = m_blinkCurve->getValue(m_blinkTime) / 255.0f;
    m_blinkTime += dt;
    if (m_blinkMode == BLINK_ONCE && m_blinkCurve->getMaxPosition() <= m_blinkTime)
        stopBlinking();
}

void Workplace::showRefusal(iHintData* data)
{
    m_hintHolder->showMessage(data);
    flashWrongCheckpoint();
}

void Workplace::hideHint() { m_hintHolder->hideHint(); }

void Workplace::setHintProgress(float progress) { m_hintHolder->setProgress(progress); }

void Workplace::showHintProgress(bool shown) { m_hintHolder->showProgress(shown); }

void Workplace::flashWrongCheckpoint()
{
    if (m_workState == WORK_STATE_ORDERED)
        return;
    m_checkpointWrong->show();
    m_checkpointWrongCurve->restart();
}

Vector2 Workplace::getProgressBarPosition() const { return m_progressBar->getPosition(); }

void Workplace::showGainedResources(const ResourceList& resources) { flyResources(resources, true); }

// The bar's position is an offset from the object: with the object at (100, 50) and the bar at (0,
// -30), the effect starts at (100, 20). A list of zeros makes no effect.
void Workplace::flyResources(const ResourceList& resources, bool add) const
{
    if (isZeroResourceList(resources))
        return;
    // It places itself under the terrain and deletes itself when done.
    auto* batch = new FxResourceBatch(getPosition() + getProgressBarPosition(), resources, 0, add);
    batch->init();
}

cPanelFX* Workplace::createEffectPictures(UI::cControl* parent, const iIni& ini, const RBS::String& prefix)
{
    cPanelFX* panel = UI::createControl<cPanelFX>(parent);
    std::list<RBS::String> sections;
    ini.getSections(sections);
    // When no section matches the prefix, the caller still gets a panel, just an empty one.
    for (const RBS::String& section : sections)
        if (section.startsWith(prefix))
        {
            cPictureFX* picture = UI::createControl<cPictureFX>(panel);
            picture->load(ini, section);
            panel->addPicture(picture);
        }
    return panel;
}

void Workplace::applyHighlight(cPanelFX& pictures, bool lit) const
{
    pictures.setHighlight(lit);
    const Color color = getHighlightColor();
    pictures.setHighlightColor(color.r, color.g, color.b, color.a);
}

void Workplace::updateCheckpointPicture()
{
    if (!m_checkpoint->isVisible())
        return;
    const Location* world = Location::getInstance();
    // characterSent lowers these counts, so the disabled picture applies only while a worker or
    // clerk is still to be sent; once they are on their way, enemies no longer change the mark.
    const bool needsWorkers = m_order.characters[CHARACTER_WORKER] != 0 || m_order.characters[CHARACTER_CLERK] != 0;
    const bool threatened = needsWorkers && world && world->hasActiveEnemies();
    const RBS::String& picture = threatened ? m_checkpointPictureDisabled : m_checkpointPictureNormal;
    // update comes through here each frame; comparing the names first limits setPicture to real
    // changes.
    if (m_checkpoint->getPictureName() != picture)
        m_checkpoint->setPicture(picture);
}

} // namespace Game
