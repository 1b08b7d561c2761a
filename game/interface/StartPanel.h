#pragma once

#include "engine/ui/GamePanel.h"

#include <array>

class iIni;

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
    static constexpr const char* kPanelIni = "config/game/interface/panel_start.ini";

    explicit StartPanel(UI::cControl* parent) : cGamePanel(parent) {}

    // The string-table key the section's text control shows for the level ("TITLE", "INTRO"): the
    // campaign's pattern ("ce_string" in the extra campaign, else "string") with the level number.
    static RBS::String getTextKey(const iIni& ini, const RBS::String& section, unsigned campaign, unsigned level);
    // The files the level's start picture may come from, in order (the first that exists shows):
    // "path_1" with the level number, "path_2" with it twice, behind the campaign's prefix.
    static std::array<RBS::String, 2> getStartPicturePaths(const iIni& ini, unsigned campaign, unsigned level);

    // Builds the panel for the current campaign and level. A missing control throws the layout's
    // error; neither start picture leaves the picture empty with a warning.
    void init() override;

private:
    void onPlay(UI::iButton* button);
};

} // namespace Game
