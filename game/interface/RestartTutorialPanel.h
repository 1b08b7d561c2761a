#pragma once

#include "game/interface/ConfirmButtonPanel.h"

namespace Game {

// The offer, after a skipped tutorial, to play the level again from its start
// (config/game/interface/panel_restart_tutorial.ini: "PANEL", and "BUTTON_RESTART_TUTORIAL" with its
// "confirm" text key). The level loop brings it; once shown it stays until the level ends. Its
// button asks first; yes restarts the level.
class RestartTutorialPanel : public ConfirmButtonPanel
{
public:
    explicit RestartTutorialPanel(UI::cControl* parent)
        : ConfirmButtonPanel(parent, "config/game/interface/panel_restart_tutorial.ini", "BUTTON_RESTART_TUTORIAL")
    {}

protected:
    iDelegate0<void>* makeConfirmedAction() override;
};

} // namespace Game
