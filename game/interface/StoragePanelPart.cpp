/*
 * Draws the pieces of the stock bar and keeps their numbers current. The base part loads the
 * picture, borders and hit polygon and answers whether the pointer is over it; the score and the
 * slots build on it and call its init, update and deinit from their own. Bus events just set
 * m_dirty, and the next update reads the score, storage or artifacts afresh. A slot also steps its
 * blink and feeds its hint holder, if it has one, in update. Subscriptions made in init are
 * dropped in deinit with the same event, key and method.
 */
#include "game/interface/StoragePanelPart.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/iCurve.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/graphics/DebugPrimitives.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Text.h"
#include "game/interface/HintDataText.h"
#include "game/interface/HintHolder.h"
#include "game/objects/Workplace.h"
#include "game/world/Artifacts.h"
#include "game/world/EventManager.h"
#include "game/world/Storage.h"
#include "game/world/iLevel.h"

namespace Game {

namespace {

const char* const kHintSection = "SLOT_HINT";
constexpr unsigned kStorageOutlineColour = 0xFF000000u;
const RBS::String kNoKey;

} // namespace

// ---- StoragePanelPart -----------------------------------------------------------------------------

void StoragePanelPart::load(const iIni& ini, const RBS::String& section)
{
    UI::cPicture::load(ini, section);
    if (!getTexture())
        throw Debug::Exception(
            RBS::format("The storage panel part [%1%] in '%2%' has no picture.", section, ini.getName()));
    UI::readKey(ini, section, "borders", m_borders);
    UI::readKey(ini, section, "hit_poly", m_hitPolygon);
}

void StoragePanelPart::init()
{
    UI::cPicture::init();
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(iLevel::kInterfaceOutlineCheat, newOutlineCheat());
}

void StoragePanelPart::deinit()
{
    // A new delegate is passed, so it must name the same object and method as the one registered
    // in init.
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(iLevel::kInterfaceOutlineCheat, newOutlineCheat());
    UI::cPicture::deinit();
}

void StoragePanelPart::update()
{
    UI::cPicture::update();
    // The polygon is kept relative to the part, so the world position is passed along for drawing.
    if (m_outlined)
        drawPolygon(m_hitPolygon, getWorldPosition(), Color(kStorageOutlineColour));
}

bool StoragePanelPart::isMouseOver() const
{
    // Brings the pointer into the part's own coordinates: pointer (500, 40) and a part at (450,
    // 30) test the point (50, 10). The part's scale does not enter into it.
    return Math::pointInPolygon(getMousePosition() - getWorldPosition(), m_hitPolygon);
}

iDelegate0<void>* StoragePanelPart::newOutlineCheat()
{
    return new MethodDelegate0<StoragePanelPart, void>(this, &StoragePanelPart::toggleOutline);
}

// ---- StorageScore ---------------------------------------------------------------------------------

void StorageScore::init()
{
    StoragePanelPart::init();
    m_text = UI::createControl<UI::cText>(this);
    const iIni& ini = *iResourceManager::getInstance()->getIni(kPanelIni);
    load(ini, "SLOT_SCORE");
    m_text->load(ini, "SLOT_SCORE_TEXT");
    m_pattern = ini.getValue("SLOT_SCORE_TEXT", "string");
    EventManager::getInstance()->subscribe(EVENT_SCORE_CHANGED, kNoKey,
                                           makeEventListener(this, &StorageScore::onScoreChanged));
}

void StorageScore::deinit()
{
    // The bus is checked here, as it may be gone by now, while init relies on it being there.
    if (EventManager* bus = EventManager::getInstance())
        bus->unsubscribe(EVENT_SCORE_CHANGED, kNoKey, makeEventListener(this, &StorageScore::onScoreChanged));
    StoragePanelPart::deinit();
}

void StorageScore::update()
{
    StoragePanelPart::update();
    if (!m_dirty)
        return;
    const iLevel* level = iLevel::getInstance();
    // The pattern is a string key, looked up at each rebuild; without a level the score reads 0.
    m_text->setText(RBS::format(getLocalizedText(m_pattern), level ? level->getScore() : 0u));
    m_dirty = false;
}

void StorageScore::onScoreChanged(eEvent, const RBS::String&, const ParamList&) { m_dirty = true; }

// ---- StorageSlot ----------------------------------------------------------------------------------

void StorageSlot::init()
{
    StoragePanelPart::init();
    m_icon = UI::createControl<UI::cPicture>(this);
    m_counter = UI::createControl<UI::cText>(this);
    m_blinker = UI::createControl<UI::cPicture>(this);
    m_blinker->hide();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kPanelIni);
    // A layout without hints makes no cloud.
    if (ini.hasSection(kHintSection))
    {
        m_hintHolder = UI::createControl<HintHolder>(this);
        // The slot owns the data and deletes it in deinit; the holder is just handed the pointer
        // in update.
        m_hintData = new HintDataText();
    }
    load(ini, "PANEL_SLOT");
    m_icon->load(ini, "SLOT_ICON");
    m_counter->load(ini, "SLOT_COUNTER");
    m_blinker->load(ini, "SLOT_BLINKER");
    // The registered name of the resource or artifact completes the keys "icon_", "title_" and
    // "text_", so renaming an enumerator there means renaming the ini keys with it.
    const RBS::String name = isResourceSlot() ? EnumRegistry<eResource>::get().toName(m_resource)
                                              : EnumRegistry<eArtifact>::get().toName(m_artifact);
    m_icon->setPicture(ini.getValue("SLOT_ICON", "icon_" + name));
    if (m_hintHolder)
    {
        m_hintHolder->load(ini, "PANEL_SLOT");
        loadHint(ini, name);
    }
    readBlinkCurves();
    EventManager::getInstance()->subscribe(listenedEvent(), listenedKey(),
                                           makeEventListener(this, &StorageSlot::onStockChanged));
}

void StorageSlot::loadHint(const iIni& ini, const RBS::String& name)
{
    // Both values are string keys. With neither one the data stays empty, and update then passes
    // the holder no hint.
    const RBS::String& title = ini.getValue(kHintSection, "title_" + name);
    const RBS::String& text = ini.getValue(kHintSection, "text_" + name);
    if (!title.isEmpty())
        m_hintData->setTitle(getLocalizedText(title));
    if (!text.isEmpty())
        m_hintData->addLine(getLocalizedText(text));
}

void StorageSlot::readBlinkCurves()
{
    const iIni& common = *iResourceManager::getInstance()->getIni(Workplace::kCommonIni);
    const RBS::String& file = common.getValue("BLINKING", "curve_file");
    if (file.isEmpty())
        return;
    const EnumRegistry<eBlinkReason>& reasons = EnumRegistry<eBlinkReason>::get();
    for (size_t reason = 0; reason < kBlinkReasonCount; ++reason)
    {
        // A reason without a curve name keeps its null entry, which startBlink takes as no blink.
        const RBS::String& name = common.getValue("BLINKING", "curve_" + reasons.toName(eBlinkReason(reason)));
        if (!name.isEmpty())
            m_blinkCurves[reason] = iResourceManager::getInstance()->getCurve(file, name);
    }
}

void StorageSlot::deinit()
{
    // Both helpers depend on m_resource alone, so they give the same pair that init subscribed
    // with.
    if (EventManager* bus = EventManager::getInstance())
        bus->unsubscribe(listenedEvent(), listenedKey(), makeEventListener(this, &StorageSlot::onStockChanged));
    // The holder and its popups let go of the data before it goes.
    if (m_hintHolder)
        UI::deleteControl(m_hintHolder);
    m_hintHolder = nullptr;
    delete m_hintData;
    m_hintData = nullptr;
    StoragePanelPart::deinit();
}

eEvent StorageSlot::listenedEvent() const
{
    return isResourceSlot() ? EVENT_STORAGE_CHANGED : EVENT_ARTIFACT_COLLECTED;
}

// Artifact slots listen under kAnyKey, so an event for another artifact also marks this one;
// counterText still reads its own artifact's numbers.
const RBS::String& StorageSlot::listenedKey() const { return isResourceSlot() ? kNoKey : EventManager::kAnyKey; }

void StorageSlot::update()
{
    StoragePanelPart::update();
    if (m_dirty)
    {
        m_counter->setText(counterText());
        m_dirty = false;
    }
    // Stepped before the blinker is shown, so a blink that ends in this step is hidden in the same
    // update.
    blinkStep(getAppDelta());
    if (m_blinking)
    {
        m_blinker->show();
        m_blinker->setAlpha(m_blinkAlpha);
    }
    else
        m_blinker->hide();
    if (m_hintHolder)
    {
        // A slot without a hint keeps its holder idle.
        m_hintHolder->setHint(m_hintData->isEmpty() ? nullptr : m_hintData);
        m_hintHolder->setHovered(isMouseOver());
    }
}

RBS::String StorageSlot::counterText() const
{
    if (isResourceSlot())
        return toString(Storage::getInstance()->getAmount(m_resource));
    const Artifacts& artifacts = *Artifacts::getInstance();
    return RBS::format("%1%/%2%", artifacts.getCollected(m_artifact), artifacts.getTotal(m_artifact));
}

void StorageSlot::startBlink(eBlinkReason reason)
{
    // The running blink ends even when the new reason turns out to have no curve.
    if (m_blinking)
        stopBlink();
    const size_t index = size_t(reason);
    if (index >= kBlinkReasonCount || !m_blinkCurves[index])
        return;
    m_blinking = true;
    m_blinkCurve = m_blinkCurves[index];
    m_blinkTime = 0.0f;
    // A step of 0 sets the alpha for time 0 at once without moving the time on.
    blinkStep(0.0f);
}

void StorageSlot::blinkStep(float step)
{
    if (!m_blinking || !m_blinkCurve)
        return;
    // The value is read before the time moves, and the curve's 0 to 255 becomes an alpha of 0 to
    // 1. On a curve ending at 1 with steps of 0.25, three updates show the values at 0, 0.25 and
    // 0.5; the fourth reaches 1 and stops the blink.
    m_blinkAlpha = m_blinkCurve->getValue(m_blinkTime) / 255.0f;
    m_blinkTime += step;
    if (m_blinkCurve->getMaxPosition() <= m_blinkTime)
        stopBlink();
}

void StorageSlot::stopBlink()
{
    m_blinking = false;
    m_blinkCurve = nullptr;
    m_blinkAlpha = 0.0f;
}

void StorageSlot::onStockChanged(eEvent, const RBS::String&, const ParamList&) { m_dirty = true; }

} // namespace Game
