#pragma once

#include "engine/ui/GamePanel.h"

namespace UI {
class iButton;
}

namespace Game {

// The panel that opens a level (config/game/interface/panel_start.ini): the level's title and
// intro, its active goals each with a bullet, a tip and the level's start picture; its play button
// makes it disappear. Its controls come from the ini's layout and belong to the panel.
class StartPanel : public cGamePanel
{
public:
    explicit StartPanel(UI::cControl* parent) : cGamePanel(parent) {}

    // Builds the panel for the current campaign and level. A missing control throws the layout's
    // error; neither start picture leaves the picture empty with a warning.
    void init() override;

private:
    void onPlay(UI::iButton* button);
};

} // namespace Game
