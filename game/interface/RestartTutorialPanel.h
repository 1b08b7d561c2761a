#pragma once

#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

namespace UI {
class iButton;
}

namespace Game {

// The offer, after a skipped tutorial, to play the level again from its start
// (config/game/interface/panel_restart_tutorial.ini: "PANEL", and "BUTTON_RESTART_TUTORIAL" with its
// "confirm" text key). The level loop brings it; once shown it stays until the level ends. Its
// button asks first; yes restarts the level.
class RestartTutorialPanel : public cGamePanel
{
public:
    explicit RestartTutorialPanel(UI::cControl* parent) : cGamePanel(parent) {}

    // The panel and its button.
    void init() override;

    UI::iButton* getButton() const { return m_button; }

private:
    void onRestartClicked(UI::iButton* button);

    UI::iButton* m_button = nullptr;
    RBS::String m_confirmKey;
};

} // namespace Game
