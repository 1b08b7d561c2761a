#pragma once

namespace UI {

class cControl;

// What the frame driver applies to a control: the main loop passes functions that call the
// control's update, or its draw.
using ControlFunction = void (*)(cControl* control);

// The top of the tree that updateAll starts from; none at first.
void setRootControl(cControl* control);
cControl* getRootControl();

// One update pass: the function on the root (whose update walks the active tree), then the
// deletion pass (flushDeletedControls).
void updateAll(ControlFunction update);
// One draw pass over every control visible in the tree, from the lowest effective depth to the
// highest (equal depths in a fixed order). The walk steps on before each call, so a control may
// leave the draw set while it is drawn.
void drawAll(ControlFunction draw);

// The draw set, kept by onShow, onHide and depth changes.
void addToDrawSet(cControl* control);
void removeFromDrawSet(cControl* control);
// Files the control under its new effective depth; a control that is not in the draw set only
// takes the new depth.
void resortInDrawSet(cControl* control);

// The only way to delete a control: deinit runs at once on it and on its subtree (controls already
// closed are skipped, their children are not), so the subtree leaves the draw set and stops taking
// input; the controls are detached and destroyed by the next deletion pass. Null is ignored.
void deleteControl(cControl* control);
// The steps of deleteControl: the control goes to the pending set (to the next pass while a
// deletion pass runs), then deinitTree.
void scheduleDelete(cControl* control);
// deinit on the control when it is not closed, then on each child, parents first.
void deinitTree(cControl* control);
// Detaches the subtree, children first, and files every control of it for destruction.
void collectTree(cControl* control);
// The deletion pass: detaches and destroys every scheduled control with its subtree; controls
// scheduled meanwhile (by destructors) wait for the next pass. A control scheduled twice, or
// together with an ancestor, is destroyed once.
void flushDeletedControls();

} // namespace UI
