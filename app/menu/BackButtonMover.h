#pragma once

#include "engine/base/String.h"

#include <cstdint>
#include <optional>

class cCurveController;
class cGamePanel;
class iIni;

namespace UI {
class iButton;
}

namespace Menu {

// Moves a screen's back button out of the way while the menu's image screen is open: along the
// "folder_hide" curves of its "curve" set (section BUTTON_BACK) when an image is shown, along
// "folder_show" when it closes. Only while the screen is visible and the set is named; a running
// move is finished before the next one starts.
class BackButtonMover
{
public:
    explicit BackButtonMover(const cGamePanel& screen) : m_screen(screen) {}
    BackButtonMover(const BackButtonMover&) = delete;
    BackButtonMover& operator=(const BackButtonMover&) = delete;

    // The keys of BUTTON_BACK and the button to move.
    void setup(const iIni& ini, UI::iButton* button);
    // Follows the image events of the menu loop there is; none without one.
    void listen();
    // Lets go of the loop it listens to when that one is still there: a loop that has ended took
    // the subscriptions with it.
    void stopListening();

    void onImageShown() { move(m_hideFolder); }
    void onImageClosed() { move(m_showFolder); }

    // The running move, or null.
    cCurveController* getAnimation() const { return m_animation; }
    const RBS::String& getCurve() const { return m_curve; }

private:
    void move(const RBS::String& folder);
    void onFinished(cCurveController* finished);

    const cGamePanel& m_screen;
    UI::iButton* m_button = nullptr;
    // The creation number of the loop listened to, found again through Loop::getInstance().
    std::optional<uint64_t> m_loopNumber;
    RBS::String m_curve;
    RBS::String m_showFolder;
    RBS::String m_hideFolder;
    cCurveController* m_animation = nullptr;
};

} // namespace Menu
