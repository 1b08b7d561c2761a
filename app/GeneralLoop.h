#pragma once

#include "engine/base/String.h"
#include "engine/ui/Control.h"

#include <vector>

// The application's root control. For now it only runs and shows the test screen; a close request
// asks the platform to quit.
class cGeneralLoop : public UI::cControl
{
public:
    cGeneralLoop() : UI::cControl(nullptr) {}

    // Switches the loop on (shown, enabled and active) and shows the test screen.
    void init() override;
    // Sets the quitting flag first, then lets go of the test screen's resources.
    void deinit() override;

    // The window is to close: asks the platform to quit at once.
    void onClose();
    // True once the tear-down has begun; never cleared.
    bool isQuitting() const { return m_quitting; }

private:
    // The test card placed by section "TEST_CARD" of "config/test_screen.ini": a stand-in screen
    // until there are stages to show. A screen that cannot be loaded is logged as a warning and
    // nothing is shown.
    void showTestScreen();

    bool m_quitting = false;
    // The resources this loop loaded, to unload.
    std::vector<RBS::String> m_resources;
};
