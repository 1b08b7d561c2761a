#pragma once

#include "engine/ui/GamePanel.h"

class cScreenFrame;

namespace UI {
class iButton;
}

namespace Menu {

// The door to the extra material, from "ce/config/menu/screen_extras.ini": the panel of COMMON,
// the frame of FRAME and the layout's controls with BUTTON_GUIDE, BUTTON_MAKING,
// BUTTON_EXTRA_LEVELS and BUTTON_BACK. The extra levels show the locked-map notice while the extra
// campaign is locked; the typed cheat "O" lifts that until the screen appears again.
class ExtrasScreen : public cGamePanel
{
public:
    static constexpr const char* kFile = "ce/config/menu/screen_extras.ini";
    static constexpr const char* kUnlockCheat = "O";

    explicit ExtrasScreen(UI::cControl* parent) : cGamePanel(parent) {}

    // A missing button throws the layout's error.
    void init() override;
    // The cheat let go, then the panel's deinit.
    void deinit() override;
    // The panel's appear, then, when it was taken, the locked look read again from the player's data.
    void appear(bool withSound) override;

    bool isCampaignLocked() const { return m_campaignLocked; }
    cScreenFrame* getScreenFrame() const { return m_frame; }

private:
    void onGuide(UI::iButton*);
    void onMaking(UI::iButton*);
    void onExtraLevels(UI::iButton*);
    void onBack(UI::iButton*);
    void onUnlockCheat();

    cScreenFrame* m_frame = nullptr;
    bool m_campaignLocked = false;
};

} // namespace Menu
