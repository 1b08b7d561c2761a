#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"

namespace fuzz {

// A control tree with a root for the controls a run makes; clear() deletes them after each run.
class ControlRoot
{
public:
    ControlRoot() = default;
    ~ControlRoot()
    {
        UI::deleteControl(root);
        UI::flushDeletedControls();
    }
    ControlRoot(const ControlRoot&) = delete;
    ControlRoot& operator=(const ControlRoot&) = delete;

    void clear()
    {
        while (!root->getChildren().empty())
        {
            UI::deleteControl(root->getChildren().front());
            UI::flushDeletedControls();
        }
    }

    UI::cControlTree tree;
    UI::cControl* const root = UI::createControl<UI::cControl>(nullptr);
};

} // namespace fuzz
