#pragma once

#include "engine/ui/GamePanel.h"
#include "game/world/Vocabulary.h"

#include <vector>

namespace Game {

class SkillSlot;

// The row of skill buttons of the level, one per skill of "order", the visible ones centred on
// "center_position"; every flash_period the ready buttons flash one after another, and every
// jump_cycles-th time they jump too. Reads config/game/interface/panel_skills.ini.
class SkillPanel : public cGamePanel
{
public:
    explicit SkillPanel(UI::cControl* parent) : cGamePanel(parent) {}
    // A piece of "order" that names no skill is an error naming the file, the key and the piece.
    void init() override;
    void update() override;
    // Inside the panel's bounds or over a slot.
    bool isMouseOver() const;
    // The positions, relative to the panel, of the visible slots in order.
    void getSlotPositions(std::vector<Vector2>& positions) const;
    // The position of the first visible slot of the skill; (0, 0) when none.
    Vector2 getSlotPosition(eSkill skill) const;

    const std::vector<SkillSlot*>& getSlots() const { return m_slots; }

private:
    void loadPanel(const iIni& ini);
    void loadSlots(const iIni& ini);
    void computeLayoutStart();
    void layoutSlots();
    void updateFlash();

    std::vector<SkillSlot*> m_slots;
    Vector2 m_centerPosition;
    Vector2 m_rowStart;
    float m_flashTimer = 3.0f;
    float m_flashPeriod = 3.0f;
    float m_flashOffset = 0.1f;
    int m_jumpCountdown = 2;
    int m_jumpCycles = 2;
};

} // namespace Game
