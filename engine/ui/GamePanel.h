#pragma once

#include "engine/base/DelegateList.h"
#include "engine/base/Polygon.h"
#include "engine/ui/AlignedPanel.h"
#include "engine/ui/Loop.h"
#include "engine/ui/TransformState.h"

class cCurveController;

// The base of every panel and dialog: an aligned picture that appears and disappears along curves
// of a curve set (folders "appear_folder" and "disappear_folder" of "curve"), playing a sound as it
// starts, taking no input while a transition runs, and reporting through iLoop.
//
// States (visible meaning visible in the tree):
//   Hidden       not visible, ready                  appear -> Appearing (Shown without curves)
//   Appearing    visible, active, disabled, busy     curves' end -> Shown
//   Shown        visible, active, enabled, ready     disappear -> Disappearing (Closed without curves)
//   Disappearing visible, active, disabled, busy     curves' end -> Closed
//   Closed       hidden, inactive, disabled, ready, finished; may appear again
// Any other request is ignored. Appear curves run from the rest transform, disappear curves from
// the transform the panel shows when the disappear starts. The controller of a transition is a
// child of the panel and deletes itself when it ends.
class cGamePanel : public cAlignedPanel, public iLoop
{
public:
    using PanelEvent = DelegateList<iDelegate1<void, cGamePanel*>>;

    explicit cGamePanel(UI::cControl* parent) : cAlignedPanel(parent) {}

    // The aligned panel's init, then not finished.
    void init() override;
    // Tells deinitialised, then the aligned panel's deinit.
    void deinit() override;
    // The aligned panel's keys, the rest transform ("position", "scale", "angle", "alpha" as
    // 0..1), "curve", "appear_folder", "disappear_folder", "appear_sound", "disappear_sound" (an
    // empty value keeps the field) and "bounds" (x, y pairs).
    void load(const iIni& ini, const RBS::String& section) override;
    // Places the panel; the rest position follows, so the next appear starts from the new place.
    void realign() override;
    bool isReady() const override { return m_ready; }

    // Nothing while visible in the tree or during a transition.
    virtual void appear(bool withSound);
    // Nothing while hidden in the tree or during a transition.
    virtual void disappear(bool withSound);
    // A disappear would be taken now: visible in the tree and no transition running.
    bool canDisappear() const { return isVisibleInTree() && m_ready; }
    // Visible in the tree and the point, relative to the world position, inside the bounds (scale
    // and rotation of the panel not applied).
    virtual bool containsPoint(const Vector2& point) const;
    // Completes the running transition at once with the curves' end values.
    virtual void finishAnimation();
    virtual void onAppeared() {}
    virtual void onDisappeared() {}

    // An appear has ended (after onAppeared): the panel is enabled and ready.
    PanelEvent appeared;
    // The panel is being deinitialised (scheduled for deletion); holders of plain pointers let go.
    PanelEvent deinitialised;

    const sTransformState& getRest() const { return m_rest; }
    const Polygon& getBounds() const { return m_bounds; }
    cCurveController* getController() const { return m_controller; }

protected:
    // Asks for the curve set now, so that one that is not loaded fails the build instead of its first
    // use later: the resource manager's error, naming the set.
    static void requireCurveSet(const RBS::String& curveSet);
    // For a panel's build, after its load: the set of "curve" when an appear or disappear folder
    // takes curves of it (requireCurveSet).
    void requireTransitionCurves() const;

private:
    // A controller of the transition's curves whose end calls the completion.
    cCurveController* startTransition(const RBS::String& folder, void (cGamePanel::*complete)(cCurveController*));
    void completeAppear(cCurveController* finished);
    void completeDisappear(cCurveController* finished);
    static void playSound(const RBS::String& sound);

    RBS::String m_curve;
    RBS::String m_appearFolder;
    RBS::String m_disappearFolder;
    RBS::String m_appearSound;
    RBS::String m_disappearSound;
    bool m_ready = true;
    Polygon m_bounds;
    sTransformState m_rest;
    cCurveController* m_controller = nullptr;
};
