#pragma once

#include "engine/base/Color.h"
#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Matrix3.h"
#include "engine/base/Polygon.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/base/iInput.h"
#include "engine/ui/Control.h"

class iIni;

namespace UI {

class cPicture;
class cText;

// The visual states of a button; the ini suffixes of the first four are "normal", "hover",
// "pressed" and "disabled".
enum eButtonState : int
{
    BUTTON_NORMAL = 0,
    BUTTON_HOVER = 1,
    BUTTON_PRESSED = 2,
    BUTTON_DISABLED = 3,
    // Before the first refresh after a load.
    BUTTON_UNSET = 4,
};
constexpr int kButtonStateCount = 4;

// A clickable control: four looks by state (face texture and caption style), a sound on entering
// hover and one on press, a hit area in its own space (a rectangle of `size` centred on the
// origin, edges inside, or a polygon of three or more points, edges outside) and three events.
//
// Input: the left button's press, release and cancel and the mouse's movement are subscribed in
// onEnable and removed in onDisable. A press over the button presses it; a release over a pressed
// button clicks it; a release elsewhere makes it normal. Movement only marks the state for a
// refresh at the next update, which also tells the input that the cursor is over something active.
class iButton : public cControl
{
public:
    using Event = DelegateList<iDelegate1<void, iButton*>>;

    // A press and release over the button.
    Event clicked;
    // The button was pressed, or a click completed (fired before clicked).
    Event pressChanged;
    // The left button was released while the button is active and visible.
    Event released;

    explicit iButton(cControl* parent);

    // A button of the section's "button_type" ("button" or "cloud_button", in any case), else of
    // the type whose keys the section holds ("rect_center" besides the four face textures makes a
    // cloud), both looked up through "ini"/"tag" includes; made under the parent and loaded.
    // Throws when no type fits, and when the includes form a cycle.
    static iButton* create(cControl* parent, const iIni& ini, const RBS::String& section);

    eControlType getControlType() const override { return CONTROL_TYPE_IBUTTON; }
    bool isControlType(eControlType type) const override;
    // The control keys, then per state the plain key and the suffixed one ("text_font",
    // "text_offset", "text_scale", "text_color"), "texture_" + state, "sound_active",
    // "sound_pressed", "size" and the polygon "v1", "v2", ...; the state is unset afterwards.
    void load(const iIni& ini, const RBS::String& section) override;
    void update() override;
    // Follows the renderer's device-restored event.
    void init() override;
    void deinit() override;
    void onShow() override;
    void onEnable() override;
    void onDisable() override;
    void onActivate() override;
    void onDeactivate() override;
    void invalidateLocalTransform() override;
    void invalidateWorldTransform() override;

    // Fires clicked.
    virtual void click();
    virtual bool isPressed() const { return m_state == BUTTON_PRESSED; }
    virtual bool isHovered() const { return m_state == BUTTON_HOVER; }

    virtual void setTextByKey(const RBS::String& key) = 0;
    virtual void setText(const RBS::String& text) = 0;
    virtual const RBS::String& getText() const = 0;
    virtual const RBS::String& getTextKey() const = 0;

    // Stored for the state; the caption takes it at once when the state is the current one.
    virtual void setTextColorNormal(const Color& color) { setTextColor(BUTTON_NORMAL, color); }
    virtual void setTextColorPressed(const Color& color) { setTextColor(BUTTON_PRESSED, color); }
    virtual void setTextColorHover(const Color& color) { setTextColor(BUTTON_HOVER, color); }
    virtual void setTextColorDisabled(const Color& color) { setTextColor(BUTTON_DISABLED, color); }

    // Stored for the state, then the look is refreshed.
    virtual void setTextureNormal(const RBS::String& name) { setTexture(BUTTON_NORMAL, name); }
    virtual void setTexturePressed(const RBS::String& name) { setTexture(BUTTON_PRESSED, name); }
    virtual void setTextureHover(const RBS::String& name) { setTexture(BUTTON_HOVER, name); }
    virtual void setTextureDisabled(const RBS::String& name) { setTexture(BUTTON_DISABLED, name); }
    virtual const RBS::String& getTextureNormal() const { return m_stateTextures[BUTTON_NORMAL]; }
    virtual const RBS::String& getTexturePressed() const { return m_stateTextures[BUTTON_PRESSED]; }
    virtual const RBS::String& getTextureHover() const { return m_stateTextures[BUTTON_HOVER]; }
    virtual const RBS::String& getTextureDisabled() const { return m_stateTextures[BUTTON_DISABLED]; }

    // The hit rectangle's size; setting it keeps it from being fitted to the face.
    virtual void setSize(const Vector2& size);
    virtual Vector2 getSize() const { return m_size; }
    // False unless visible, enabled and active in the tree; otherwise the mouse in the button's
    // own space against the polygon (edges outside) or the rectangle (edges inside).
    virtual bool isMouseOver();
    // The mouse in the hit area whatever the flags.
    bool isMouseInHitArea();
    // Hover plays the hover sound unless it comes from pressed; pressed plays the press sound.
    virtual void setState(eButtonState state);
    // Disabled when neither enabled nor active in the tree; otherwise hover when the mouse is over
    // (entered from normal, unset or disabled; pressed stays pressed), else normal. A button being
    // deleted (it or an ancestor closed) keeps its state.
    virtual void refreshState();
    // Applies the current state's face again.
    virtual void refreshLook() = 0;

    eButtonState getState() const { return m_state; }
    bool hasSize() const { return m_hasSize; }
    const Polygon& getClickPolygon() const { return m_clickPolygon; }
    const RBS::String& getSoundActive() const { return m_soundActive; }
    const RBS::String& getSoundPressed() const { return m_soundPressed; }

protected:
    // The caption the text colours go to.
    virtual cText* getCaptionText() const = 0;
    // The state's font (when one is given), offset, scale and colour on the caption.
    void applyCaptionStyle(cText& caption, eButtonState state) const;
    // Copies size, polygon and every per-state look to another button.
    void copyLooksTo(iButton& other) const;
    void markStateDirty() { m_stateDirty = true; }
    // The hit size a face fitted to, leaving it free to be fitted again.
    void setFittedSize(const Vector2& size) { m_size = size; }

    RBS::String m_stateTextures[kButtonStateCount];
    RBS::String m_stateFonts[kButtonStateCount];
    Vector2 m_textOffsets[kButtonStateCount];
    Vector2 m_textScales[kButtonStateCount];
    Color m_textColors[kButtonStateCount];

private:
    void setTextColor(eButtonState state, const Color& color);
    void setTexture(eButtonState state, const RBS::String& name);
    void loadStateKeys(const iIni& ini, const RBS::String& section);
    void onLeftDown();
    void onLeftUp();
    void onLeftCancel();
    void onMouseAxis(eMouseAxis axis, int delta);
    void onDeviceRestored() { m_hitTransformDirty = true; }

    bool m_hitTransformDirty = true;
    Matrix3 m_hitTransform;
    Vector2 m_size;
    bool m_hasSize = false;
    Polygon m_clickPolygon;
    bool m_stateDirty = true;
    eButtonState m_state = BUTTON_UNSET;
    RBS::String m_soundActive;
    RBS::String m_soundPressed;
};

// A button with a face picture (depth 0) and a caption (depth 0.5). Without a size it takes the
// face texture's size, each side raised to the caption's measured size when that is larger; its
// half size is half the face's texture rectangle.
class cButton : public iButton
{
public:
    explicit cButton(cControl* parent) : iButton(parent) {}

    // The control state, caption, face, size, polygon and looks; not the sounds or subscribers.
    cControl* clone(cControl* newParent) override;
    eControlType getControlType() const override { return CONTROL_TYPE_BUTTON; }
    bool isControlType(eControlType type) const override;
    // Makes the caption and the face.
    void init() override;
    // The button keys, the caption's text keys from the same section, "text" (a string-table
    // key) and "auto_filtering".
    void load(const iIni& ini, const RBS::String& section) override;
    void setState(eButtonState state) override;
    void refreshLook() override;
    void setBlendFlag(unsigned flag, bool on) override;

    void setTextByKey(const RBS::String& key) override;
    void setText(const RBS::String& text) override;
    const RBS::String& getText() const override;
    const RBS::String& getTextKey() const override;

    cText* getCaption() const { return m_caption; }
    cPicture* getFace() const { return m_face; }

protected:
    cText* getCaptionText() const override { return m_caption; }

private:
    // The size from the face and caption (unless given) and the half size from the face.
    void fitSize();

    cText* m_caption = nullptr;
    cPicture* m_face = nullptr;
};

// A button with a checked flag that a completed click flips, and a second face texture per state
// ("texture_" + state + "_checked") shown while checked. Its hit area comes from "size" or the
// polygon only. It cannot be cloned.
class cCheckButton : public iButton
{
public:
    explicit cCheckButton(cControl* parent) : iButton(parent) {}

    eControlType getControlType() const override { return CONTROL_TYPE_CHECK_BUTTON; }
    bool isControlType(eControlType type) const override;
    void init() override;
    // The button keys, "text", the caption's keys, the checked textures and "checked".
    void load(const iIni& ini, const RBS::String& section) override;
    void setState(eButtonState state) override;
    void refreshLook() override;

    void setTextByKey(const RBS::String& key) override;
    void setText(const RBS::String& text) override;
    const RBS::String& getText() const override;
    const RBS::String& getTextKey() const override;

    bool isChecked() const { return m_checked; }
    // The look follows at the next refresh (refreshLook).
    void setChecked(bool checked) { m_checked = checked; }
    const RBS::String& getCheckedTexture(eButtonState state) const { return m_checkedTextures[state]; }
    cText* getCaption() const { return m_caption; }
    cPicture* getFace() const { return m_face; }

protected:
    cText* getCaptionText() const override { return m_caption; }

private:
    bool m_checked = false;
    RBS::String m_checkedTextures[kButtonStateCount];
    cPicture* m_face = nullptr;
    cText* m_caption = nullptr;
};

} // namespace UI
