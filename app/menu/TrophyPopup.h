#pragma once

#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

class iIni;

namespace UI {
class cCloudButton;
class iButton;
} // namespace UI

namespace Menu {

// The hover popup of the menu screens: a cloud carrying a text, placed by its owner, appearing
// after the owner has counted the show delay. It always reads "config/menu/screen_trophy_room.ini":
// the panel from POPUP_PANEL (with "show_delay", seconds, 0 when absent) and the cloud from
// POPUP_BACKGROUND. It is never aligned to a screen edge.
class TrophyPopup : public cGamePanel
{
public:
    static constexpr const char* kFile = "config/menu/screen_trophy_room.ini";

    explicit TrophyPopup(UI::cControl* parent) : cGamePanel(parent) {}

    // Makes the cloud and loads both sections; the popup starts hidden.
    void init() override;
    // The current position becomes the rest position of the appear and disappear animations.
    void realign() override;

    // The cloud's caption, laid out at once and placed so that the text is centred vertically on
    // the popup's position. Callers then make the popup appear.
    void setText(const RBS::String& text);

    // Placed and filled by its owner's section: "position" (also the rest position), "deep" (the
    // depth) and the text "<color r,g,b,a>text</color>": "color" as red, green, blue and alpha from 0
    // to 1 (white where absent) each times 255, and the string-table text of the key "text".
    void loadPlacement(const iIni& ini, const RBS::String& section);

    // The owner's hover step: a shown popup disappears without sound once the pointer no longer
    // rests; a hidden one adds the step to the hover time while it does and appears without sound
    // once the time reaches the show delay, the time starting again from 0. Leaving early keeps
    // the time reached.
    void followHover(bool restedOn, float& hoverTime, float step);
    // The mouse position minus the button's world position lies within -size/2 .. +size/2, edges
    // included.
    static bool isPointerOver(const UI::iButton& button);

    float getShowDelay() const { return m_showDelay; }
    UI::cCloudButton* getBubble() const { return m_bubble; }

private:
    UI::cCloudButton* m_bubble = nullptr;
    float m_showDelay = 0.0f;
};

} // namespace Menu
