#pragma once

#include "app/LoadList.h"
#include "engine/ui/Control.h"
#include "engine/ui/Loop.h"

// The menu stage's stand-in until the menus exist: the test screen with its dialog buttons, opened as
// the first window when the stage is made, the scene faded in and the menu music on. It never ends.
class cStandInStage : public UI::cControl, public iLoop
{
public:
    // The test screen's texts, added to the string table as the stage starts.
    static constexpr const char* kStringsFile = "xml/showcase_strings.xml";

    explicit cStandInStage(UI::cControl* parent) : UI::cControl(parent) {}

    // Builds and opens the test screen; a bad layout or a missing picture throws.
    void init() override;
    bool isReady() const override { return true; }

    // Folder "pictures".
    static LoadList getResources();
};
