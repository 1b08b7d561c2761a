#pragma once

#include "engine/base/Color.h"
#include "engine/base/Matrix3.h"
#include "engine/base/Sprite.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/base/iInput.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class iIni;
class iTexture;
class Timer;

namespace UI {

// Bits of a control's transform flags.
enum eTransformFlag : unsigned
{
    TRANSFORM_MIRROR_X = 1, // mirrored across the horizontal axis: upside down
    TRANSFORM_MIRROR_Y = 2, // mirrored across the vertical axis: left to right
    TRANSFORM_CENTERED = 4, // without it the half size is added to the translation
};

// What getControlType answers; 4 and 9 are not used.
enum eControlType : int
{
    CONTROL_TYPE_CONTROL = 0,
    CONTROL_TYPE_PICTURE = 1,
    CONTROL_TYPE_IBUTTON = 2,
    CONTROL_TYPE_BUTTON = 3,
    CONTROL_TYPE_CHECK_BUTTON = 5,
    CONTROL_TYPE_CLOUD_BUTTON = 6,
    CONTROL_TYPE_EDIT_BOX = 7,
    CONTROL_TYPE_LIST_BOX = 8,
    CONTROL_TYPE_SCROLL_BAR = 10,
    CONTROL_TYPE_TEXT = 11,
    CONTROL_TYPE_PROGRESS_BAR = 12,
};

// The base of everything that takes part in the frame: one node of the control tree, with three
// switches (visible, enabled, active), each in force only while every ancestor has it on too; a
// transform relative to the parent, a depth that places it in the draw order, a colour multiplied
// down the tree, and an optional picture with blend and address settings.
//
// Lifecycle: made under its parent (the control tree, ControlTree.h, must exist), then init once;
// load switches it on unless its section says otherwise; deleted only through UI::deleteControl,
// which deinitialises the subtree at once and destroys it after the update pass.
// Main thread only.
class cControl
{
public:
    // Appends the control to the parent's children (none for a root) and takes the parent's
    // switches, timer, depth and colour. Its own switches start off.
    explicit cControl(cControl* parent);
    // Neither detaches the control nor deletes its children: the deletion pass has done both.
    virtual ~cControl();
    cControl(const cControl&) = delete;
    // Copies depth, transform, blend flags, picture and own colour, then invalidates the
    // transform. Switches, parent, children, timer, parent colour and address modes stay.
    cControl& operator=(const cControl& other);

    // A copy under another parent; throws "clone() method not implemented" here.
    virtual cControl* clone(cControl* newParent);
    virtual eControlType getControlType() const { return CONTROL_TYPE_CONTROL; }
    // True for this class's id and its bases'. Overrides test their own id, then ask the base.
    virtual bool isControlType(eControlType type) const { return type == CONTROL_TYPE_CONTROL; }
    // Reads the keys every control shares from an ini section (ControlLoad.cpp); overrides call
    // the base first. An "ini" and "tag" pair applies that section first; a cycle of them throws.
    virtual void load(const iIni& ini, const RBS::String& section);
    // Per-frame work; here the walk over the active children, passing over those whose update would
    // do nothing (setOwnWorkIdle). The count of children is read again at every step, so children
    // appended during the walk are updated in the same pass.
    virtual void update();
    // Rebuilds the matrices that are out of date; the draw pass calls it before draw.
    virtual void updateTransform();
    // Submits what the control shows; empty here.
    virtual void draw() {}
    virtual Timer* getTimer() const { return m_timer; }

    virtual Vector2 getPosition() const { return m_position; }
    virtual void setPosition(const Vector2& position);
    virtual Vector2 getScale() const { return m_scale; }
    virtual void setScale(const Vector2& scale);
    // Degrees.
    virtual float getAngle() const { return m_angle; }
    virtual void setAngle(float angle);
    // The pivot: a translation applied before scale and rotation.
    virtual Vector2 getTransformOffset() const { return m_transformOffset; }
    virtual void setTransformOffset(const Vector2& offset);
    // Added to the translation while the control is not centred.
    virtual Vector2 getHalfSize() const { return m_halfSize; }
    virtual void setHalfSize(const Vector2& halfSize);
    // eTransformFlag bits.
    virtual bool hasTransformFlag(unsigned flag) const { return (m_transformFlags & flag) != 0; }
    virtual void setTransformFlag(unsigned flag, bool on);

    virtual float getDepth() const { return m_depth; }
    virtual void setDepth(float depth);
    virtual float getParentDepth() const { return m_parentDepth; }
    virtual void setParentDepth(float depth);
    // depth + parent depth when the depth is relative, else depth alone. A larger one draws later.
    virtual float getEffectiveDepth() const { return m_relativeDepth ? m_depth + m_parentDepth : m_depth; }
    virtual bool isRelativeDepth() const { return m_relativeDepth; }
    virtual void setRelativeDepth(bool relative);

    // The world matrix's translation row, and its diagonal (rotation not taken out).
    virtual Vector2 getWorldPosition() const;
    virtual Vector2 getWorldScale() const;
    // Both rebuild first when out of date.
    virtual const Matrix3& getLocalMatrix() const;
    virtual const Matrix3& getWorldMatrix() const;
    // When false the world matrix is the local one, whatever the parent.
    virtual bool isInheritingTransform() const { return m_inheritTransform; }
    virtual void setInheritTransform(bool inherit);

    // The own colour, the parent's final colour, and their channel-wise product, which is drawn.
    // Every colour change passes the final colour on to the children.
    virtual Color getColor() const { return m_color; }
    virtual void setColor(const Color& color);
    virtual float getAlpha() const { return m_color.a; }
    virtual void setAlpha(float alpha);
    virtual Color getParentColor() const { return m_parentColor; }
    virtual void setParentColor(const Color& color);
    virtual Color getFinalColor() const { return m_finalColor; }
    virtual float getFinalAlpha() const { return m_finalColor.a; }

    // Not owned; setTexture leaves the picture name alone.
    virtual iTexture* getTexture() const { return m_texture; }
    virtual void setTexture(iTexture* texture) { m_texture = texture; }
    virtual const RBS::String& getPictureName() const { return m_pictureName; }
    // A texture name, or a frame folder (one holding "01.png"), which leaves no texture. The
    // current name changes nothing; a texture that is not loaded throws.
    virtual void setPicture(const RBS::String& name);
    // eBlendFlag bits.
    virtual unsigned getBlendFlags() const { return m_blendFlags; }
    virtual void setBlendFlags(unsigned flags) { m_blendFlags = flags; }
    virtual bool hasBlendFlag(unsigned flag) const { return (m_blendFlags & flag) != 0; }
    virtual void setBlendFlag(unsigned flag, bool on);
    // eTextureAddress per axis.
    virtual void setAddressModeU(int mode) { m_addressModeU = mode; }
    virtual void setAddressModeV(int mode) { m_addressModeV = mode; }
    virtual int getAddressModeU() const { return m_addressModeU; }
    virtual int getAddressModeV() const { return m_addressModeV; }
    // Fetches the texture of the picture name again (none for an empty name).
    virtual void reloadTexture();

    // Called once by the creator right after construction; empty here.
    virtual void init() {}
    // Called when the control is scheduled for deletion: marks it closed, then switches it off
    // (hidden, disabled, inactive, with the usual notifications).
    virtual void deinit();
    // The control became visible in the tree: it joins the draw set. Overrides call the base.
    virtual void onShow();
    // The control stopped being visible in the tree: it leaves the draw set. Overrides call the base.
    virtual void onHide();
    // Controls that take input subscribe their delegates here and remove them in onDisable.
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    // Marking stops at controls already marked: a burst of changes costs one rebuild.
    virtual void invalidateTransform();
    virtual void invalidateLocalTransform();
    virtual void invalidateWorldTransform();

    // A change of the switch in the tree notifies the subtree: children first (deepest first),
    // then the control itself. Showing a child of a hidden parent sets only its own switch.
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
    // Appends the child and passes it this control's world transform, effective depth and final
    // colour. The child's parent field and switches are not touched.
    void addChild(cControl* child);
    // Removes every occurrence of the child, keeping the order of the rest.
    void removeChild(cControl* child);
    // Calls the function on every child in order (with the extra argument after the child).
    template <class Function>
    void forEachChild(Function&& function)
    {
        for (std::size_t i = 0; i < m_children.size(); ++i)
            function(m_children[i]);
    }
    template <class Function, class Argument>
    void forEachChild(Function&& function, Argument&& argument)
    {
        for (std::size_t i = 0; i < m_children.size(); ++i)
            function(m_children[i], argument);
    }

    // Children made afterwards inherit the timer; existing children keep theirs.
    void setTimer(Timer* timer) { m_timer = timer; }
    // The timer's steps when the control has one, else the clock's (0 without a clock).
    float getGameDelta() const;
    float getAppDelta() const;
    Vector2 getMousePosition() const;
    // Forwarded to iInput, which owns every delegate handed over (without an input it is deleted).
    void addKeyListener(eControl code, iInput::ControlListener* delegate);
    void removeKeyListener(eControl code, iInput::ControlListener* probe);
    void addMouseAxisListener(iInput::MouseAxisListener* delegate);
    void removeMouseAxisListener(iInput::MouseAxisListener* probe);
    void addCharListener(iInput::CharListener* delegate);
    void removeCharListener(iInput::CharListener* probe);
    // Moves the control under another parent at the end of the next update pass.
    void queueReparent(cControl* newParent);

    // The effective depth under which the control is filed in the draw set.
    float getSortDepth() const { return m_sortDepth; }
    // Numbers the tree's controls in the order they were made: the draw order's tie-break.
    uint64_t getCreationNumber() const { return m_creationNumber; }

protected:
    // For a class with work of its own that has none while in some state: while idle, the update
    // walk passes over the control unless one of its children is due. Only a final class may say
    // so, since the update of a derived class may have work of its own.
    void setOwnWorkIdle(bool idle);

private:
    struct sSwitch
    {
        bool own = false;
        bool ancestors = true;
        bool inTree() const { return own && ancestors; }
    };
    using SwitchMember = sSwitch cControl::*;
    using Notification = void (cControl::*)();
    // The sections whose includes are being applied to this control, innermost first.
    struct sInclude
    {
        const iIni* ini;
        const RBS::String* section;
        const sInclude* outer;
    };

    friend class cControlTree;

    // The update walk passes over a child without touching it when the child is switched off or
    // its update would do nothing: its own work is idle (setOwnWorkIdle, or, learnt at its first
    // update, its class's update is this walk alone) and none of its children is due.
    bool hasPlainWalkUpdate() const;
    void learnUpdateKind();
    // Recomputes whether the walk must reach this control and tells the parent when that changed.
    void refreshUpdateDue();
    // Constant time: the child's entries among the first children are looked up, the rest counted.
    void setChildUpdateDue(const cControl* child, bool due);
    bool isChildDueAt(std::size_t index) const
    {
        return index >= kDueMaskBits || ((m_childDueMask >> index) & 1u) != 0;
    }
    // An entry of a control whose parent field names another is due for good: the control tells
    // only that one of its changes.
    bool isDueUnder(const cControl& parent) const { return m_parent != &parent || m_updateDue; }
    // How many of the due entries removing the child's `removed` entries takes away.
    uint32_t dueEntriesOf(const cControl& child, std::size_t removed) const;
    static constexpr std::size_t kDueMaskBits = 32;
    void forgetChildren();

    void setOwnSwitch(SwitchMember member, bool on, Notification notify);
    void setAncestorsSwitch(SwitchMember member, bool on, Notification notify);
    void notifySubtree(SwitchMember member, bool on, Notification notify);
    // Takes the parent's switches in the tree, notifying as a change calls for.
    void takeAncestorsSwitches(const cControl& parent);
    void updateDepth();
    void passFinalColor();
    void rebuildLocalMatrix() const;
    void rebuildWorldMatrix() const;
    void loadInclude(const iIni& ini, const RBS::String& section);
    void loadSwitches(const iIni& ini, const RBS::String& section);
    void loadTransform(const iIni& ini, const RBS::String& section);
    void loadColor(const iIni& ini, const RBS::String& section);
    void loadFlags(const iIni& ini, const RBS::String& section);

    // First what the update walk, the draw walk and the draw set read of every control: the first
    // 64 bytes.
    std::vector<cControl*> m_children;
    sSwitch m_visible;
    sSwitch m_enabled;
    sSwitch m_active;
    bool m_closed = false;
    // Set while the control is filed in the tree's draw set, so that a refiling can skip the lookup.
    bool m_inDrawSet = false;
    float m_sortDepth = 0.0f;
    mutable bool m_localDirty = true;
    mutable bool m_worldDirty = true;
    bool m_inheritTransform = true;
    bool m_relativeDepth = true;
    uint64_t m_creationNumber;
    // Bit i is set while entry i of m_children is due, for the first entries; the walk visits
    // later ones all.
    uint32_t m_childDueMask = 0;
    bool m_updateKindLearnt = false;
    bool m_updateDue = false;
    // Then what only a rebuild of the world matrix or a change of the tree reads.
    cControl* m_parent;
    // The due entries of m_children: each entry of a due child, and every entry filed while its
    // control's parent field named another control.
    uint32_t m_dueChildren = 0;
    // The entries of this control in its parent's children filed while the parent field named it:
    // one, unless addChild filed it again.
    uint32_t m_entriesInParent = 0;
    bool m_ownWorkIdle = false;
    Timer* m_timer = nullptr;
    Vector2 m_position;
    Vector2 m_scale{1.0f, 1.0f};
    float m_angle = 0.0f;
    Vector2 m_transformOffset;
    Vector2 m_halfSize;
    unsigned m_transformFlags = TRANSFORM_CENTERED;
    mutable Matrix3 m_localMatrix;
    mutable Matrix3 m_worldMatrix;
    float m_depth = 0.0f;
    float m_parentDepth = 0.0f;
    Color m_color;
    Color m_parentColor;
    Color m_finalColor;
    RBS::String m_pictureName;
    iTexture* m_texture = nullptr;
    unsigned m_blendFlags = 0;
    int m_addressModeU = TEXTURE_ADDRESS_CLAMP;
    int m_addressModeV = TEXTURE_ADDRESS_CLAMP;
    const sInclude* m_includes = nullptr;
};

// The function buttons and panels play their sounds through, by sound name. Until one is set it
// does nothing. Kept by the control tree.
using PlaySoundCallback = void (*)(const RBS::String& sound);
void setPlaySoundCallback(PlaySoundCallback callback);
PlaySoundCallback getPlaySoundCallback();

} // namespace UI
