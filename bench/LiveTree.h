#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/ControlTree.h"

namespace bench {

// Shows, enables and activates the control, as on a live screen.
inline void switchOn(UI::cControl* control)
{
    control->show();
    control->enable();
    control->activate();
}

// A control tree of its own with a live root; what is made under the root goes with it. Declared
// after the renderer and resources its controls use, so it goes first.
struct sLiveTree
{
    UI::cControlTree tree;
    UI::cControl* root = new UI::cControl(nullptr);

    sLiveTree()
    {
        switchOn(root);
        UI::setRootControl(root);
    }
    ~sLiveTree()
    {
        UI::setRootControl(nullptr);
        UI::deleteControl(root);
        UI::flushDeletedControls();
    }
    sLiveTree(const sLiveTree&) = delete;
    sLiveTree& operator=(const sLiveTree&) = delete;

    // The main loop's update pass, then its draw pass.
    static void updatePass()
    {
        UI::updateAll([](UI::cControl* control) { control->update(); });
    }
    static void drawPass()
    {
        UI::drawAll([](UI::cControl* control) {
            control->updateTransform();
            control->draw();
        });
    }
};

} // namespace bench
