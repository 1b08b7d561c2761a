#pragma once

#include "engine/base/DelegateList.h"
#include "engine/base/String.h"
#include "engine/ui/Control.h"

#include <vector>

class cLoadVisualizer;
class cPeriodicEvent;

// Stands in for the resource loader until the stages exist: at start it shows the loading screen,
// loads the files of folder "pictures/" one per tick of a periodic event on the application clock,
// reporting (done, total) after each, hides the screen and then tells loaded. The files stay loaded
// as long as it exists.
class cStartLoader : public UI::cControl
{
public:
    using Event = DelegateList<iDelegate0<void>>;

    explicit cStartLoader(UI::cControl* parent) : UI::cControl(parent) {}
    // Lets go of the files it loaded.
    ~cStartLoader() override;

    // Makes the loading screen and lists the files; active, so the loading starts at the first update.
    void init() override;
    // Shows the screen, starts the loading once it is shown, hides it when all is loaded and tells
    // loaded once it is hidden.
    void update() override;

    cLoadVisualizer* getScreen() const { return m_screen; }

    // Once, after the screen has disappeared.
    Event loaded;

private:
    enum eStep
    {
        STEP_START,
        STEP_SHOWING,
        STEP_LOADING,
        STEP_HIDING,
        STEP_DONE,
    };

    void loadNext(cPeriodicEvent* event);
    void onAllLoaded(cPeriodicEvent* event);

    cLoadVisualizer* m_screen = nullptr;
    std::vector<RBS::String> m_files;
    size_t m_loadedCount = 0;
    eStep m_step = STEP_START;
};
