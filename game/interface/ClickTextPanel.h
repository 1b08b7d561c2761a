#pragma once

#include "engine/ui/GamePanel.h"

class cCurveController;

namespace UI {
class cText;
}

namespace Game {

// The "click to start" text of a level waiting for its first click
// (config/game/interface/panel_click_to_start.ini): the text pulses along its looped curves for as
// long as the panel shows.
class ClickTextPanel : public cGamePanel
{
public:
    explicit ClickTextPanel(UI::cControl* parent) : cGamePanel(parent) {}

    // The text and its looped curve controller, then the panel, the text and the controller loaded.
    void init() override;

    UI::cText* getText() const { return m_text; }
    cCurveController* getPulse() const { return m_pulse; }

private:
    UI::cText* m_text = nullptr;
    cCurveController* m_pulse = nullptr;
};

} // namespace Game
