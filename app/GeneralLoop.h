#pragma once

#include "engine/ui/Control.h"

// The application's root control. For now it only runs and shows the test card; a close request
// asks the platform to quit.
class cGeneralLoop : public UI::cControl
{
public:
    cGeneralLoop() : UI::cControl(nullptr) {}

    // Switches the loop on: shown, enabled and active.
    void init() override;
    // Sets the quitting flag first.
    void deinit() override;

    // The window is to close: asks the platform to quit at once.
    void onClose();
    // True once the tear-down has begun; never cleared.
    bool isQuitting() const { return m_quitting; }

private:
    bool m_quitting = false;
};
