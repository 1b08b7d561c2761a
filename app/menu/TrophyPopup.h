#pragma once

#include "engine/base/String.h"
#include "game/interface/TrophyPopup.h"

class iIni;

namespace UI {
class iButton;
} // namespace UI

namespace Menu {

// The hover popup of the menu screens: the level complete panel's trophy popup (the look of
// "config/menu/screen_trophy_room.ini", placed by its owner), here placed and filled from the
// owner's section and following a hover time the owner keeps.
class TrophyPopup : public Game::TrophyPopup
{
public:
    explicit TrophyPopup(UI::cControl* parent) : Game::TrophyPopup(parent) {}

    // Placed and filled by its owner's section: "position" (also the rest position), "deep" (the
    // depth) and the text "<color r,g,b,a>text</color>": the channels of "color" (an ini colour, 0 to
    // 255 each; white where absent) times 255, and the string-table text of the key "text".
    void loadPlacement(const iIni& ini, const RBS::String& section);

    // The owner's hover step: a shown popup disappears without sound once the pointer no longer
    // rests; a hidden one adds the step to the hover time while it does and appears without sound
    // once the time reaches the show delay, the time starting again from 0. Leaving early keeps
    // the time reached.
    void followHover(bool restedOn, float& hoverTime, float step);
    // The mouse position minus the button's world position lies within -size/2 .. +size/2, edges
    // included.
    static bool isPointerOver(const UI::iButton& button);
};

} // namespace Menu
