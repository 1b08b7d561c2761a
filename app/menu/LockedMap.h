#pragma once

#include "engine/ui/GamePanel.h"

class cScreenFrame;
class cCurveController;

namespace UI {
class iButton;
}

namespace Menu {

// The notice that the extra campaign cannot be played yet, from
// "ce/config/menu/screen_locked_map.ini": the panel of COMMON, the frame of FRAME, the layout's
// controls with BUTTON_BACK, and TEXT_LOCK_MESSAGE, when there is one, moving endlessly along the
// curves of its section.
class LockedMap : public cGamePanel
{
public:
    static constexpr const char* kFile = "ce/config/menu/screen_locked_map.ini";

    explicit LockedMap(UI::cControl* parent) : cGamePanel(parent) {}

    // A missing BUTTON_BACK throws the layout's error.
    void init() override;

    cScreenFrame* getScreenFrame() const { return m_frame; }
    // Null without TEXT_LOCK_MESSAGE.
    cCurveController* getMessageMovement() const { return m_messageMovement; }

private:
    void onBack(UI::iButton* button);

    cScreenFrame* m_frame = nullptr;
    cCurveController* m_messageMovement = nullptr;
};

} // namespace Menu
