#pragma once

#include "engine/ui/GamePanel.h"

namespace UI {
class iButton;
}

// The test screen's page window (config/test_page.ini): a panel ("PANEL") holding a page view
// ("PAGE") of config/pages/test_page.ini and a close button ("CLOSE") that makes it disappear, after
// which the window manager pops it. A button on the screen ("PAGE_BUTTON") opens it as the top
// window, which leaves the screen under it without input until it is closed.
class cTestPage : public cGamePanel
{
public:
    explicit cTestPage(UI::cControl* parent) : cGamePanel(parent) {}

    // The panel, hidden, beside the screen (under the screen's parent, so that the screen's loss
    // of input while covered does not reach it), and its opening button on the screen.
    static cTestPage* create(UI::cControl* screen);

    // Loads the panel, its page and its close button.
    void init() override;

private:
    void open(UI::iButton* button);
    void close(UI::iButton* button);
};
