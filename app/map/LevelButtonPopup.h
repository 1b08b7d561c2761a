#pragma once

#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

namespace UI {
class cCloudButton;
}

namespace Map {

// The map's hover popup: a cloud with the level's text whose lower edge sits at the popup's
// position, where the map put it. The panel keys come from POPUP_PANEL and the cloud from
// POPUP_BACKGROUND of the map ini.
class LevelButtonPopup : public cGamePanel
{
public:
    explicit LevelButtonPopup(UI::cControl* parent) : cGamePanel(parent) {}

    void init() override;
    // Only records the current position as the rest position: never aligned to the screen.
    void realign() override;

    // The cloud's text ("<br>" breaks lines), fitted at once, the cloud above the position.
    void setText(const RBS::String& text);

    UI::cCloudButton* getBubble() const { return m_bubble; }

private:
    UI::cCloudButton* m_bubble = nullptr;
};

} // namespace Map
