#pragma once

#include "engine/ui/GamePanel.h"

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
    // The controller is not kept: the text's file may make it one that deletes itself at its end.
    void init() override;

    UI::cText* getText() const { return m_text; }

private:
    UI::cText* m_text = nullptr;
};

} // namespace Game
