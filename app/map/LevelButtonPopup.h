#pragma once

#include "engine/base/Rect.h"
#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

namespace UI {
class cCloudButton;
}

namespace Map {

// The map's hover popup: a cloud with the level's text whose lower edge sits at the popup's
// position, where the map put it; near the window's top it hangs below its button instead, and
// near a side it moves along, so it stays whole inside the window. The panel keys come from
// POPUP_PANEL and the cloud from POPUP_BACKGROUND of the map ini.
class LevelButtonPopup : public cGamePanel
{
public:
    explicit LevelButtonPopup(UI::cControl* parent) : cGamePanel(parent) {}

    void init() override;
    // Only records the current position as the rest position: never aligned to the screen.
    void realign() override;

    // The cloud's text ("<br>" breaks lines), fitted at once, the cloud above the position.
    void setText(const RBS::String& text);
    // Places the popup of the fitted cloud for a button at `button` (the parent's space): the
    // cloud's lower edge at button + offset; where its top would leave the area, its upper edge at
    // button - offset; then moved sideways, and up or down, as little as keeps it inside the area
    // (the parent's space too), kEdgeMargin units from its edges.
    void placeAt(const Vector2& button, const Vector2& offset, const Rect& area);

    // How far the cloud keeps from the area's edges.
    static constexpr float kEdgeMargin = 4.0f;

    UI::cCloudButton* getBubble() const { return m_bubble; }

private:
    UI::cCloudButton* m_bubble = nullptr;
};

} // namespace Map
