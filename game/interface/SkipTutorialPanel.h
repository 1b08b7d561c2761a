#pragma once

#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

namespace UI {
class iButton;
}

namespace Game {

// The offer to skip the level's tutorial (config/game/interface/panel_skip_tutorial.ini: "PANEL",
// and "BUTTON_SKIP_TUTORIAL" with its "confirm" text key). It comes when the tutorial shows its
// first step (or at once, when that happened before the panel was made) and goes when the tutorial
// finishes. Its button asks first; yes skips the tutorial and the hints, and once the panel has
// gone the level loop shows the restart panel.
class SkipTutorialPanel : public cGamePanel
{
public:
    explicit SkipTutorialPanel(UI::cControl* parent) : cGamePanel(parent) {}

    // The panel, its button, and the tutorial's started and finished signals heard.
    void init() override;
    // The tutorial's signals let go (the tutorial outlives the panels), then the panel's deinit.
    void deinit() override;
    // The restart panel comes when a skip was confirmed.
    void onDisappeared() override;

    UI::iButton* getButton() const { return m_button; }

private:
    void onSkipClicked(UI::iButton* button);
    void onSkipConfirmed();
    void onTutorialStarted();
    void onTutorialFinished();
    // Subscribes to the tutorial's signals, or unsubscribes.
    void listenToTutorial(bool listen);

    UI::iButton* m_button = nullptr;
    RBS::String m_confirmKey;
    bool m_skipped = false;
};

} // namespace Game
