#pragma once

#include "engine/base/String.h"
#include "engine/ui/Control.h"

#include <list>

// The application's root control. For now it loads the common resources and shows the test
// screen; a close request asks the platform to quit.
class cGeneralLoop : public UI::cControl
{
public:
    // Registers the control classes with the control factory.
    cGeneralLoop();
    // Lets go of the common resources.
    ~cGeneralLoop() override;

    // Loads the common resources, shows the test screen and switches the loop on (shown, enabled
    // and active). A common file, layout or picture that cannot be loaded throws.
    void init() override;
    // Sets the quitting flag first.
    void deinit() override;

    // The window is to close: asks the platform to quit at once.
    void onClose();
    // True once the tear-down has begun; never cleared.
    bool isQuitting() const { return m_quitting; }

private:
    // Every file under config/, common/ and fonts/, loaded for the whole run.
    void loadCommonResources();

    bool m_quitting = false;
    // The common resources loaded so far, to unload.
    std::list<RBS::String> m_commonResources;
};
