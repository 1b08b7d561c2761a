#pragma once

#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

namespace UI {
class cCloudButton;
}

namespace Game {

// The cloud naming a trophy while the pointer rests on its icon on the level complete panel. Its
// look is the trophy room's: the panel from POPUP_PANEL of config/menu/screen_trophy_room.ini (with
// "show_delay", seconds, 0 when absent) and the cloud from POPUP_BACKGROUND. Hidden until hovered
// long enough; placed by its owner.
class TrophyPopup : public cGamePanel
{
public:
    static constexpr const char* kFile = "config/menu/screen_trophy_room.ini";

    explicit TrophyPopup(UI::cControl* parent) : cGamePanel(parent) {}

    // Makes the cloud and loads both sections; the popup stays hidden.
    void init() override;
    // Never anchored to an edge: the position the owner gave is the rest position of the appear and
    // disappear animations.
    void realign() override;

    // The popup's position and rest position.
    void place(const Vector2& position);
    // The cloud's caption, laid out at once; the cloud's lower edge lies on the popup's position,
    // centred on it.
    void setText(const RBS::String& text);
    // The owner's step, every frame: a shown, ready popup that is not hovered disappears without
    // sound; a hidden, ready one that is hovered adds the application step to the hover time and
    // appears without sound once the time reaches the show delay, the time starting again from 0.
    // Short hovers add up.
    void setHovered(bool hovered);

    UI::cCloudButton* getBackground() const { return m_background; }
    float getShowDelay() const { return m_showDelay; }
    float getHoverTime() const { return m_hoverTime; }

private:
    UI::cCloudButton* m_background = nullptr;
    float m_showDelay = 0.0f;
    float m_hoverTime = 0.0f;
};

} // namespace Game
