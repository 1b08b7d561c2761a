#pragma once

#include "engine/base/Vector2.h"
#include "engine/ui/Control.h"
#include "game/world/Vocabulary.h"

#include <cstdint>

class cCurveController;

namespace UI {
class cButton;
class cPicture;
class cProgressBar;
class iButton;
} // namespace UI

namespace Game {

class HintDataText;
class HintHolder;
class iSkillSlotEffect;

// One skill's button on the skill panel, mirroring the skill's state with at most a frame's delay:
// hidden while locked, a lock while disabled, a filling charge bar while charging, a clickable
// button that flashes now and then while ready, a draining effect bar while active. Hovering it
// shows the skill's hint. Reads config/game/interface/panel_skills.ini.
class SkillSlot : public UI::cControl
{
public:
    SkillSlot(UI::cControl* parent, eSkill skill);
    void update() override;
    void init() override;
    // Lets the hint holder go of the hint data first, then deletes the data.
    void deinit() override;
    // Schedules a flash after the delay, with the jump when asked; only while ready.
    void flash(bool jump, float delay);
    // Visible, active and enabled in the tree, not locked, and the pointer strictly inside the size
    // rectangle around the slot.
    bool isMouseOver() const;

    eSkill getSkill() const { return m_skill; }
    int32_t getState() const { return m_state; }
    const Vector2& getSize() const { return m_size; }
    UI::cProgressBar* getEffectBar() const { return m_effectBar; }
    UI::cProgressBar* getChargeBar() const { return m_chargeBar; }
    UI::cPicture* getChargeLevel() const { return m_chargeLevel; }
    UI::cButton* getButton() const { return m_button; }
    UI::cPicture* getHighlight() const { return m_highlight; }
    UI::cPicture* getActivePicture() const { return m_activePicture; }
    UI::cPicture* getLockPicture() const { return m_lockPicture; }
    HintHolder* getHintHolder() const { return m_hintHolder; }
    HintDataText* getHintData() const { return m_hintData; }
    cCurveController* getFlashCurves() const { return m_flashCurves; }
    cCurveController* getJumpCurves() const { return m_jumpCurves; }
    bool isFlashPending() const { return m_flashPending; }

private:
    void createParts();
    void load(const iIni& ini);
    void loadFaces(const iIni& ini, const RBS::String& section);
    void loadHint(const iIni& ini, const RBS::String& section);
    void loadCurves(const iIni& ini);
    void applyState();
    void updateReady();
    void syncState();
    void updateBars();
    void onClick(UI::iButton* button);
    static void startEffect(iSkillSlotEffect* effect);
    static void stopEffect(iSkillSlotEffect* effect);

    eSkill m_skill;
    int32_t m_state;
    uint32_t m_useScore;
    UI::cProgressBar* m_effectBar = nullptr;
    UI::cProgressBar* m_chargeBar = nullptr;
    UI::cPicture* m_chargeLevel = nullptr;
    UI::cButton* m_button = nullptr;
    UI::cPicture* m_highlight = nullptr;
    UI::cPicture* m_activePicture = nullptr;
    UI::cPicture* m_lockPicture = nullptr;
    iSkillSlotEffect* m_chargedEffect = nullptr;
    iSkillSlotEffect* m_activeEffect = nullptr;
    Vector2 m_scorePosition;
    float m_scoreDepth = 0.0f;
    HintHolder* m_hintHolder = nullptr;
    HintDataText* m_hintData = nullptr;
    Vector2 m_size;
    bool m_flashPending = false;
    bool m_jump = false;
    float m_flashDelay = 0.0f;
    cCurveController* m_flashCurves = nullptr;
    cCurveController* m_jumpCurves = nullptr;
};

} // namespace Game
