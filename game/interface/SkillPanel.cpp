/*
 * Creates the skill slots in the configured order, keeps them in a centred row and times their
 * flashes. An update first runs the panel's own, then recomputes the row start, places the slots
 * and advances the flash timer, so a skill that gets unlocked shifts the row without further
 * calls. The panel decides when a flash is due and with what delay; the slot decides whether its
 * state lets it flash.
 */
#include "game/interface/SkillPanel.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/IniKey.h"
#include "game/interface/SkillSlot.h"
#include "game/world/Skills.h"

namespace Game {

namespace {

const char* const kSkillPanelIni = "config/game/interface/panel_skills.ini";

// No Skills counts as locked, which matches how a slot reads its own state.
bool isLocked(eSkill skill)
{
    const Skills* skills = Skills::getInstance();
    return !skills || skills->getState(skill) == Skills::STATE_LOCKED;
}

} // namespace

void SkillPanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kSkillPanelIni);
    loadPanel(ini);
    loadSlots(ini);
    computeLayoutStart();
    layoutSlots();
}

void SkillPanel::loadPanel(const iIni& ini)
{
    cGamePanel::load(ini, "PANEL");
    requireTransitionCurves();
    UI::readKey(ini, "SLOT_COMMON", "center_position", m_centerPosition);
    UI::readKey(ini, "FX_AVAILABLE", "flash_period", m_flashPeriod);
    UI::readKey(ini, "FX_AVAILABLE", "flash_offset", m_flashOffset);
    UI::readKey(ini, "FX_AVAILABLE", "jump_cycles", m_jumpCycles);
    // The timer starts full, so the first flash comes a whole period after loading.
    m_flashTimer = m_flashPeriod;
    m_jumpCountdown = m_jumpCycles;
}

void SkillPanel::loadSlots(const iIni& ini)
{
    std::vector<RBS::String> names;
    split(ini.getValue("SLOT_COMMON", "order"), ",", names, true, true);
    // The names are all checked before the first slot is made, so a bad one throws with no slots
    // created.
    std::vector<eSkill> order;
    for (const RBS::String& name : names)
    {
        const eSkill skill = EnumRegistry<eSkill>::get().find(name, SKILL_NONE);
        // Catches both unknown names, found as SKILL_NONE, and registered values outside the range
        // of skills.
        if (skill < SKILL_WORK || skill >= SKILL_COUNT)
            throw Debug::Exception(RBS::format(
                "The skill panel's [SLOT_COMMON] \"order\" in '%1%' names no skill: '%2%'.", ini.getName(), name));
        order.push_back(skill);
    }
    for (eSkill skill : order)
        m_slots.push_back(UI::createControl<SkillSlot>(this, skill));
}

void SkillPanel::update()
{
    cGamePanel::update();
    computeLayoutStart();
    layoutSlots();
    updateFlash();
}

void SkillPanel::computeLayoutStart()
{
    size_t unlocked = 0;
    for (const SkillSlot* slot : m_slots)
        if (!isLocked(slot->getSkill()))
            ++unlocked;
    m_rowStart = m_centerPosition;
    // The check for zero keeps the unsigned "unlocked - 1" from wrapping. Three unlocked slots of
    // width 60 around x 400 start at 400 - 2 * 60 / 2 = 340 and stand at 340, 400 and 460.
    if (unlocked > 0 && !m_slots.empty())
        m_rowStart.x = m_centerPosition.x - float(unlocked - 1) * m_slots.front()->getSize().x / 2.0f;
}

void SkillPanel::layoutSlots()
{
    Vector2 place = m_rowStart;
    for (SkillSlot* slot : m_slots)
    {
        slot->setPosition(place);
        // A hidden slot gets a position but takes no room, so the next one is put in the same
        // place.
        if (slot->isVisibleInTree())
            place.x += slot->getSize().x;
    }
}

void SkillPanel::updateFlash()
{
    m_flashTimer -= getAppDelta();
    if (m_flashTimer > 0.0f)
        return;
    // With jump_cycles 2 the countdown goes 2, 1, 0: the first flash is plain, the second jumps
    // and refills it. A value of 1 or less jumps each time.
    --m_jumpCountdown;
    const bool jump = m_jumpCountdown < 1;
    if (jump)
        m_jumpCountdown = m_jumpCycles;
    float stagger = 0.0f;
    for (SkillSlot* slot : m_slots)
    {
        slot->flash(jump, stagger * m_flashOffset);
        // An unlocked slot that is not ready ignores the flash but still takes its turn in the
        // stagger. With an offset of 0.1 the third unlocked slot waits 0.2.
        if (!isLocked(slot->getSkill()))
            stagger += 1.0f;
    }
    m_flashTimer = m_flashPeriod;
}

bool SkillPanel::isMouseOver() const
{
    if (containsPoint(getMousePosition()))
        return true;
    // Slots are asked too, since they may reach beyond the panel's bounds.
    for (const SkillSlot* slot : m_slots)
        if (slot->isMouseOver())
            return true;
    return false;
}

void SkillPanel::getSlotPositions(std::vector<Vector2>& positions) const
{
    positions.clear();
    for (const SkillSlot* slot : m_slots)
        if (slot->isVisibleInTree())
            positions.push_back(slot->getPosition());
}

Vector2 SkillPanel::getSlotPosition(eSkill skill) const
{
    for (const SkillSlot* slot : m_slots)
        if (slot->getSkill() == skill && slot->isVisibleInTree())
            return slot->getPosition();
    return Vector2(0.0f, 0.0f);
}

} // namespace Game
