/*
 * Shows one skill by switching parts on and off according to m_state, a cached copy of the state
 * held by Skills. update compares the copy with the source, and on a change applyState chooses the
 * visible parts; between changes only the running flash, the highlight and the bars are refreshed.
 * A click asks Skills to activate the skill and leaves m_state alone, so the new look arrives
 * through the next syncState. The hint data belongs to the slot and is lent to the hint holder.
 */
#include "game/interface/SkillSlot.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ProgressBar.h"
#include "game/effects/FxFlyingScore.h"
#include "game/interface/HintDataText.h"
#include "game/interface/HintHolder.h"
#include "game/world/Makers.h"
#include "game/world/Skills.h"
#include "game/world/iLevel.h"
#include "game/world/iSkillSlotEffect.h"

#include <cmath>
#include <tuple>

namespace Game {

namespace {

const char* const kSkillSlotIni = "config/game/interface/panel_skills.ini";
const char* const kCommon = "SLOT_COMMON";

// Without Skills the slot counts as locked and stays hidden.
int32_t stateOf(eSkill skill)
{
    const Skills* skills = Skills::getInstance();
    return skills ? skills->getState(skill) : Skills::STATE_LOCKED;
}

// Zero without a level, and zero is also passed as the default for the scoring entry.
uint32_t useScore()
{
    const iLevel* level = iLevel::getInstance();
    return level ? level->getScoring("COMMON", "use_skill", 0) : 0u;
}

void setShown(UI::cControl& control, bool shown) { shown ? control.show() : control.hide(); }

} // namespace

// State and score are read here, before init, because loading the hint and the first applyState
// depend on the state. The score is not read again later.
SkillSlot::SkillSlot(UI::cControl* parent, eSkill skill)
    : UI::cControl(parent), m_skill(skill), m_state(stateOf(skill)), m_useScore(useScore())
{}

void SkillSlot::init()
{
    UI::cControl::init();
    // The parts must exist before load fills them, and applyState comes last because it shows,
    // hides and starts what the earlier steps made.
    createParts();
    load(*iResourceManager::getInstance()->getIni(kSkillSlotIni));
    m_button->clicked.add(new MethodDelegate1<SkillSlot, void, UI::iButton*>(this, &SkillSlot::onClick));
    applyState();
}

void SkillSlot::createParts()
{
    m_effectBar = UI::createControl<UI::cProgressBar>(this);
    m_chargeBar = UI::createControl<UI::cProgressBar>(this);
    // A child of the charge bar, so it is hidden along with the bar and is positioned relative to
    // it.
    m_chargeLevel = UI::createControl<UI::cPicture>(m_chargeBar);
    m_button = UI::createControl<UI::cButton>(this);
    m_highlight = UI::createControl<UI::cPicture>(m_button);
    m_activePicture = UI::createControl<UI::cPicture>(this);
    m_lockPicture = UI::createControl<UI::cPicture>(this);
    // The maker is optional; without one both effects stay null, which startEffect and stopEffect
    // accept.
    if (const auto& makeEffects = Makers::get().skillSlotEffects)
        std::tie(m_chargedEffect, m_activeEffect) = makeEffects(this);
    m_hintHolder = UI::createControl<HintHolder>(this);
    // This is not a control, so the control tree does not free it; deinit does.
    m_hintData = new HintDataText();
}

void SkillSlot::load(const iIni& ini)
{
    UI::cControl::load(ini, kCommon);
    m_effectBar->load(ini, "SLOT_PROGRESS_EFFECT");
    m_chargeBar->load(ini, "SLOT_PROGRESS_CHARGE");
    m_chargeLevel->load(ini, "SLOT_CHARGE_LEVEL");
    m_button->load(ini, "SLOT_BUTTON_ACTIVATE");
    m_highlight->load(ini, "SLOT_PICTURE_HIGHLIGHT");
    m_activePicture->load(ini, "SLOT_PICTURE_ACTIVE");
    m_lockPicture->load(ini, "SLOT_PICTURE_LOCK");
    m_hintHolder->load(ini, kCommon);
    UI::readKey(ini, "FX_SCORE", "position", m_scorePosition);
    UI::readKey(ini, "FX_SCORE", "deep", m_scoreDepth);
    // The section name is the skill's registered name in upper case after the prefix: "abc" gives
    // "SKILL_ABC".
    const RBS::String section = "SKILL_" + EnumRegistry<eSkill>::get().toName(m_skill).toUpper();
    loadFaces(ini, section);
    loadHint(ini, section);
    // This size serves both the hover test and the panel's row spacing.
    UI::readKey(ini, kCommon, "size", m_size);
    loadCurves(ini);
}

void SkillSlot::loadFaces(const iIni& ini, const RBS::String& section)
{
    const RBS::String& normal = ini.getValue(section, "picture_normal");
    const RBS::String& disabled = ini.getValue(section, "picture_disabled");
    m_activePicture->setPicture(ini.getValue(section, "picture_activated"));
    m_button->setTextureNormal(normal);
    m_button->setTextureHover(ini.getValue(section, "picture_hover"));
    m_button->setTexturePressed(ini.getValue(section, "picture_pressed"));
    m_button->setTextureDisabled(normal);
    // The charge bar draws the normal face over the disabled one, so the skill's picture fills in
    // as the charge grows. At progress 0 just the disabled face is left.
    m_chargeBar->setBackgroundPicture(disabled);
    m_chargeBar->setProgressPicture(normal);
}

void SkillSlot::loadHint(const iIni& ini, const RBS::String& section)
{
    m_hintData->setTitle(getLocalizedText(ini.getValue(section, "hint_title")));
    m_hintData->addLine(getLocalizedText(ini.getValue(section, "hint_text")));
    // The extra line depends on the state read at construction.
    if (m_state == Skills::STATE_DISABLED)
        m_hintData->addLine(getLocalizedText(ini.getValue(kCommon, "hint_locked")));
}

void SkillSlot::loadCurves(const iIni& ini)
{
    const RBS::String& curves = ini.getValue("FX_AVAILABLE", "curve_file");
    m_flashCurves = UI::createControl<cCurveController>(m_highlight, cCurveController::FLAG_SET_END);
    m_jumpCurves = UI::createControl<cCurveController>(m_button, cCurveController::FLAG_SET_END);
    m_flashCurves->setCurves(curves, ini.getValue("FX_AVAILABLE", "folder_flash"));
    m_jumpCurves->setCurves(curves, ini.getValue("FX_AVAILABLE", "folder_jump"));
    // Both controllers rest until updateReady activates them for a due flash.
    m_flashCurves->deactivate();
    m_jumpCurves->deactivate();
}

void SkillSlot::deinit()
{
    // The holder and its popups let go of the data before it goes.
    UI::deleteControl(m_hintHolder);
    // Cleared so that the getters do not return a deleted object.
    m_hintHolder = nullptr;
    delete m_hintData;
    m_hintData = nullptr;
    UI::cControl::deinit();
}

void SkillSlot::applyState()
{
    // Hiding the slot is enough here, since its parts are hidden with it.
    if (m_state == Skills::STATE_LOCKED)
    {
        hide();
        return;
    }
    show();
    const bool disabled = m_state == Skills::STATE_DISABLED;
    const bool charging = m_state == Skills::STATE_CHARGING;
    const bool ready = m_state == Skills::STATE_READY;
    const bool active = m_state == Skills::STATE_ACTIVE;
    setShown(*m_effectBar, active);
    // One bar serves two states: empty under the lock while disabled, filling while charging.
    // updateBars leaves it alone while disabled, so the zero has to be set here.
    setShown(*m_chargeBar, disabled || charging);
    if (disabled)
        m_chargeBar->setProgress(0.0f);
    setShown(*m_chargeLevel, charging);
    setShown(*m_button, ready);
    setShown(*m_activePicture, active);
    setShown(*m_lockPicture, disabled);
    // This runs from init and on state changes, not each frame, so the effect starts once per
    // entry into the ready state.
    if (ready)
        startEffect(m_chargedEffect);
    if (active)
        startEffect(m_activeEffect);
    else
        stopEffect(m_activeEffect);
}

void SkillSlot::startEffect(iSkillSlotEffect* effect)
{
    if (effect)
        effect->start();
}

void SkillSlot::stopEffect(iSkillSlotEffect* effect)
{
    if (effect)
        effect->stop();
}

void SkillSlot::update()
{
    UI::cControl::update();
    // Runs before syncState and so works with the state of the previous frame. The bars come after
    // it, so a bar that has just been shown gets its progress in the same frame.
    updateReady();
    syncState();
    updateBars();
    m_hintHolder->setHint(m_hintData);
    m_hintHolder->setHovered(isMouseOver());
}

void SkillSlot::updateReady()
{
    if (m_state != Skills::STATE_READY)
        return;
    if (m_flashPending)
    {
        // The delay counts down by frame time: 0.2 at 0.1 per frame starts the curves on the
        // second update, and a delay of 0 on the next one.
        m_flashDelay -= getAppDelta();
        if (m_flashDelay <= 0.0f)
        {
            // The curves were deactivated at load, so they are activated first; restart then plays
            // them from the beginning, also when they have run before.
            m_flashCurves->activate();
            m_flashCurves->restart();
            if (m_jump)
            {
                m_jumpCurves->activate();
                m_jumpCurves->restart();
            }
            m_flashPending = false;
        }
    }
    // The highlight copies the button's current face so that the flash matches it. Pressed is
    // tested first, because a pressed button is usually hovered as well.
    m_highlight->setPicture(m_button->isPressed()   ? m_button->getTexturePressed()
                            : m_button->isHovered() ? m_button->getTextureHover()
                                                    : m_button->getTextureNormal());
}

void SkillSlot::syncState()
{
    const int32_t state = stateOf(m_skill);
    if (state == m_state)
        return;
    m_state = state;
    applyState();
    // Drops a flash still waiting, which would otherwise go off when the skill next becomes ready.
    m_flashPending = false;
    m_jump = false;
}

void SkillSlot::updateBars()
{
    const Skills* skills = Skills::getInstance();
    if (!skills)
        return;
    if (m_state == Skills::STATE_CHARGING)
    {
        const float progress = skills->getChargeProgress(m_skill);
        m_chargeBar->setProgress(progress);
        // The marker follows the point the bar reports for the same progress, so the two move
        // together.
        m_chargeLevel->setPosition(m_chargeBar->getProgressPoint(progress));
    }
    else if (m_state == Skills::STATE_ACTIVE)
        m_effectBar->setProgress(skills->getEffectLeft(m_skill));
}

void SkillSlot::flash(bool jump, float delay)
{
    if (m_state != Skills::STATE_READY)
        return;
    // A call made before an earlier delay has run out replaces it, with its own jump flag and
    // delay.
    m_flashPending = true;
    m_jump = jump;
    m_flashDelay = delay;
}

bool SkillSlot::isMouseOver() const
{
    if (!isVisibleInTree() || !isActiveInTree() || !isEnabledInTree() || m_state == Skills::STATE_LOCKED)
        return false;
    const Vector2 point = getMousePosition() - getWorldPosition();
    // The slot's position is the middle of the rectangle: a width of 60 accepts x between -30 and
    // 30, both excluded. A zero size is never hit.
    return std::fabs(point.x) * 2.0f < std::fabs(m_size.x) && std::fabs(point.y) * 2.0f < std::fabs(m_size.y);
}

void SkillSlot::onClick(UI::iButton*)
{
    Skills* skills = Skills::getInstance();
    // A refused activation ends here, with no points and no flying score.
    if (!skills || !skills->activate(m_skill))
        return;
    if (iLevel* level = iLevel::getInstance())
        level->addScore(m_useScore);
    // Created even without a level, showing the same number that a level would have been given.
    auto* score = UI::createControl<FxFlyingScore>(this, m_scorePosition, m_useScore);
    score->setDepth(m_scoreDepth);
}

} // namespace Game
