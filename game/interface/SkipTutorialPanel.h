#pragma once

#include "game/interface/ConfirmButtonPanel.h"

namespace Game {

// The offer to skip the level's tutorial (config/game/interface/panel_skip_tutorial.ini: "PANEL",
// and "BUTTON_SKIP_TUTORIAL" with its "confirm" text key). It comes when the tutorial shows its
// first step (or at once, when that happened before the panel was made) and goes when the tutorial
// finishes. Its button asks first; yes skips the tutorial and the hints, and once the panel has
// gone the level loop shows the restart panel.
class SkipTutorialPanel : public ConfirmButtonPanel
{
public:
    explicit SkipTutorialPanel(UI::cControl* parent)
        : ConfirmButtonPanel(parent, "config/game/interface/panel_skip_tutorial.ini", "BUTTON_SKIP_TUTORIAL")
    {}

    // The panel, its button, and the tutorial's started and finished signals heard.
    void init() override;
    // The tutorial's signals let go (the tutorial outlives the panels), then the panel's deinit.
    void deinit() override;
    // The restart panel comes when a skip was confirmed.
    void onDisappeared() override;

protected:
    iDelegate0<void>* makeConfirmedAction() override;

private:
    void onSkipConfirmed();
    void onTutorialStarted();
    void onTutorialFinished();
    // Subscribes to the tutorial's signals, or unsubscribes.
    void listenToTutorial(bool listen);

    bool m_skipped = false;
};

} // namespace Game
