#pragma once

#include <cstddef>
#include <vector>

namespace UI {

// The base of everything that takes part in the frame: one node of the control tree, with three
// switches (visible, enabled, active), each in force only while every ancestor has it on too, and
// a depth that places it in the draw order. Controls are made under their parent, then init; they
// are deleted only through UI::deleteControl (ControlTree.h).
class cControl
{
public:
    // Appends the control to the parent's children (none for a root) and takes the parent's
    // switches as its ancestors' switches. Its own switches start off.
    explicit cControl(cControl* parent);
    // Neither detaches the control nor deletes its children: the deletion pass has done both.
    virtual ~cControl() = default;
    cControl(const cControl&) = delete;
    cControl& operator=(const cControl&) = delete;

    // Called once by the creator right after construction; empty here.
    virtual void init() {}
    // Called when the control is scheduled for deletion: marks it closed, then switches it off
    // (hidden, disabled, inactive, with the usual notifications).
    virtual void deinit();
    // Per-frame work; here the walk over the active children. The count of children is read again
    // at every step, so children appended during the walk are updated in the same pass.
    virtual void update();
    // Submits what the control shows; empty here.
    virtual void draw() {}

    // The control became visible in the tree: it joins the draw set. Overrides call the base.
    virtual void onShow();
    // The control stopped being visible in the tree: it leaves the draw set. Overrides call the base.
    virtual void onHide();
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}

    void show() { setOwnSwitch(&cControl::m_visible, true, &cControl::onShow); }
    void hide() { setOwnSwitch(&cControl::m_visible, false, &cControl::onHide); }
    void enable() { setOwnSwitch(&cControl::m_enabled, true, &cControl::onEnable); }
    void disable() { setOwnSwitch(&cControl::m_enabled, false, &cControl::onDisable); }
    void activate() { setOwnSwitch(&cControl::m_active, true, &cControl::onActivate); }
    void deactivate() { setOwnSwitch(&cControl::m_active, false, &cControl::onDeactivate); }
    void setVisible(bool on) { on ? show() : hide(); }
    void setEnabled(bool on) { on ? enable() : disable(); }
    void setActive(bool on) { on ? activate() : deactivate(); }

    // Own switch and the switch in the tree (own and every ancestor's).
    bool isVisible() const { return m_visible.own; }
    bool isVisibleInTree() const { return m_visible.inTree(); }
    bool isEnabled() const { return m_enabled.own; }
    bool isEnabledInTree() const { return m_enabled.inTree(); }
    bool isActive() const { return m_active.own; }
    bool isActiveInTree() const { return m_active.inTree(); }
    bool isClosed() const { return m_closed; }

    cControl* getParent() const { return m_parent; }
    const std::vector<cControl*>& getChildren() const { return m_children; }
    // Appends the child and passes it this control's effective depth. The child's parent field and
    // switches are not touched.
    void addChild(cControl* child);
    // Removes every occurrence of the child, keeping the order of the rest.
    void removeChild(cControl* child);

    float getDepth() const { return m_depth; }
    void setDepth(float depth);
    float getParentDepth() const { return m_parentDepth; }
    void setParentDepth(float depth);
    bool isRelativeDepth() const { return m_relativeDepth; }
    void setRelativeDepth(bool relative);
    // depth + parent depth when the depth is relative, else depth alone. A larger one draws later.
    float getEffectiveDepth() const { return m_relativeDepth ? m_depth + m_parentDepth : m_depth; }
    // The effective depth under which the control is filed in the draw set.
    float getSortDepth() const { return m_sortDepth; }

private:
    struct sSwitch
    {
        bool own = false;
        bool ancestors = true;
        bool inTree() const { return own && ancestors; }
    };
    using SwitchMember = sSwitch cControl::*;
    using Notification = void (cControl::*)();

    friend void collectTree(cControl* control);
    friend void resortInDrawSet(cControl* control);

    // A change of the own switch, then of the ancestors' switch as an ancestor reports it. When the
    // switch in the tree changes, the subtree is notified: children first (deepest first), then the
    // control itself.
    void setOwnSwitch(SwitchMember member, bool on, Notification notify);
    void setAncestorsSwitch(SwitchMember member, bool on, Notification notify);
    void notifySubtree(SwitchMember member, bool on, Notification notify);
    void updateDepth();

    cControl* m_parent;
    std::vector<cControl*> m_children;
    sSwitch m_visible;
    sSwitch m_enabled;
    sSwitch m_active;
    bool m_closed = false;
    float m_depth = 0.0f;
    float m_parentDepth = 0.0f;
    float m_sortDepth = 0.0f;
    bool m_relativeDepth = true;
};

} // namespace UI
