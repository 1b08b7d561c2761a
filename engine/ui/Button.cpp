/*
 * Runs clickable controls as a small state machine with a picture and caption style per state.
 * Mouse listeners, added in onEnable and removed in onDisable, set the state directly or mark it
 * dirty; update then calls refreshState, which derives it from the tree flags and the mouse
 * position. setState is the virtual centre: cButton and cCheckButton dress their child controls
 * there, then let iButton play the sound and store the state. iButton::create picks the class from
 * an ini section. The children are made in init, so init has to run before load.
 */
#include "engine/ui/Button.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <initializer_list>

namespace UI {

namespace {

constexpr const char* kStateNames[kButtonStateCount] = {"normal", "hover", "pressed", "disabled"};

using ButtonListener = MethodDelegate0<iButton, void>;
using AxisListener = MethodDelegate2<iButton, void, eMouseAxis, int>;
using RestoreListener = MethodDelegate0<iButton, void>;

// The plain key for every state, then the suffixed key for its own state.
template <class T>
void readStateKeys(const iIni& ini, const RBS::String& section, const char* key, T (&targets)[kButtonStateCount])
{
    const RBS::String plain = key;
    for (int state = 0; state < kButtonStateCount; ++state)
    {
        readKey(ini, section, plain, targets[state]);
        // Read second so that it wins: text_color sets all four states, then text_color_hover
        // replaces the hover entry.
        readKey(ini, section, plain + "_" + kStateNames[state], targets[state]);
    }
}

// Keys are prefix + state + suffix, such as "texture_hover" or "texture_hover_checked". An empty
// value keeps the target as it was.
void readStateNames(const iIni& ini, const RBS::String& section, const RBS::String& prefix, const char* suffix,
                    RBS::String (&targets)[kButtonStateCount])
{
    for (int state = 0; state < kButtonStateCount; ++state)
    {
        const RBS::String& value = ini.getValue(section, prefix + kStateNames[state] + suffix);
        if (!value.isEmpty())
            targets[state] = value;
    }
}

void playSound(const RBS::String& name) { getPlaySoundCallback()(name); }

// From the deletion of the control or of an ancestor on: deinit closes a control before it switches
// the control and its subtree off, parents first.
bool isBeingDeleted(const cControl& control)
{
    for (const cControl* step = &control; step; step = step->getParent())
        if (step->isClosed())
            return true;
    return false;
}

// A button type of create: its creator and the keys that make a section guessed as it.
struct sButtonType
{
    const char* name;
    iButton* (*creator)(cControl* parent);
    std::initializer_list<const char*> keys;
};

// By the number of keys, most first: a guess takes the first type whose keys are all there.
const sButtonType kButtonTypes[] = {
    {"cloud_button",
     [](cControl* parent) -> iButton* { return createControl<cCloudButton>(parent); },
     {"texture_normal", "texture_pressed", "texture_hover", "texture_disabled", "rect_center"}},
    {"button",
     [](cControl* parent) -> iButton* { return createControl<cButton>(parent); },
     {"texture_normal", "texture_pressed", "texture_hover", "texture_disabled"}},
};

// The sections whose includes are being followed, innermost first.
struct sIncludeStep
{
    // The steps sit on the stack of the recursive calls and point at their arguments, so a chain
    // must not be kept after the call returns.
    const iIni* ini;
    const RBS::String* section;
    const sIncludeStep* outer;
};

// The section an "ini" and "tag" pair of the section names; false without both keys or when the
// ini is not loaded. A section already on the chain throws.
bool followInclude(const iIni& ini, const RBS::String& section, const sIncludeStep& chain, const iIni*& included,
                   RBS::String& tag)
{
    const RBS::String& file = ini.getValue(section, "ini");
    tag = ini.getValue(section, "tag");
    iResourceManager* resources = iResourceManager::getInstance();
    if (file.isEmpty() || tag.isEmpty() || !resources)
        return false;
    included = resources->getIni(file);
    if (!included)
        return false;
    // The chain starts with the including section itself, so a section naming itself is caught as
    // well as a longer loop such as A to B to A. Without this the recursion would not end.
    for (const sIncludeStep* step = &chain; step; step = step->outer)
        if (step->ini == included && *step->section == tag)
            throw Debug::Exception(
                RBS::format("Error in file '%1%'.\r\nThe section '%2%' includes itself through '%3%'.",
                            included->getName(), tag, ini.getName() + ":" + section));
    return true;
}

// The section's own button_type decides; a missing or unknown name moves on to the included
// section. The name is lowered first, so case does not matter.
const sButtonType* findNamedType(const iIni& ini, const RBS::String& section, const sIncludeStep* outer)
{
    const RBS::String name = ini.getValue(section, "button_type").toLower();
    for (const sButtonType& type : kButtonTypes)
        if (name == type.name)
            return &type;
    const sIncludeStep step{&ini, &section, outer};
    const iIni* included = nullptr;
    RBS::String tag;
    return followInclude(ini, section, step, included, tag) ? findNamedType(*included, tag, &step) : nullptr;
}

bool hasKey(const iIni& ini, const RBS::String& section, const char* key, const sIncludeStep* outer)
{
    if (!ini.getValue(section, key).isEmpty())
        return true;
    const sIncludeStep step{&ini, &section, outer};
    const iIni* included = nullptr;
    RBS::String tag;
    return followInclude(ini, section, step, included, tag) && hasKey(*included, tag, key, &step);
}

// Each key may come from a different level of the includes. The four textures plus rect_center
// give a cloud button, the four alone a plain one, three of them null. Testing the plain type
// first would hide the cloud type, whose keys contain the plain ones.
const sButtonType* guessType(const iIni& ini, const RBS::String& section)
{
    for (const sButtonType& type : kButtonTypes)
        if (std::all_of(type.keys.begin(), type.keys.end(),
                        [&](const char* key) { return hasKey(ini, section, key, nullptr); }))
            return &type;
    return nullptr;
}

} // namespace

// iButton

iButton::iButton(cControl* parent) : cControl(parent)
{
    std::fill(std::begin(m_textScales), std::end(m_textScales), Vector2(1.0f, 1.0f));
}

// A type named anywhere along the includes beats a guess from the keys, and without either it
// throws before a control is made.
iButton* iButton::create(cControl* parent, const iIni& ini, const RBS::String& section)
{
    const sButtonType* type = findNamedType(ini, section, nullptr);
    if (!type)
        type = guessType(ini, section);
    if (!type)
        throw Debug::Exception("iButton: can't define button type in ini \"" + ini.getName() + "\" with section \"" +
                               section + "\"");
    iButton* button = type->creator(parent);
    button->load(ini, section);
    return button;
}

bool iButton::isControlType(eControlType type) const
{
    return type == CONTROL_TYPE_IBUTTON || cControl::isControlType(type);
}

void iButton::load(const iIni& ini, const RBS::String& section)
{
    cControl::load(ini, section);
    loadStateKeys(ini, section);
    readKey(ini, section, "sound_active", m_soundActive);
    readKey(ini, section, "sound_pressed", m_soundPressed);
    const RBS::String& size = ini.getValue(section, "size");
    if (!size.isEmpty())
    {
        fromString(m_size, size);
        // A size of 0, 0 means no fixed size, which lets cButton fit itself to its face and
        // caption.
        m_hasSize = !(m_size == Vector2(0.0f, 0.0f));
    }
    if (!ini.getValue(section, "v1").isEmpty())
        m_clickPolygon.load(ini, section);
    // Unset differs from each real state, so the next refreshState applies the newly loaded looks
    // even when the state comes out the same as before; cButton and cCheckButton skip an unchanged
    // state.
    m_state = BUTTON_UNSET;
    m_stateDirty = true;
}

void iButton::loadStateKeys(const iIni& ini, const RBS::String& section)
{
    readStateKeys(ini, section, "text_font", m_stateFonts);
    readStateKeys(ini, section, "text_offset", m_textOffsets);
    readStateKeys(ini, section, "text_scale", m_textScales);
    readStateKeys(ini, section, "text_color", m_textColors);
    readStateNames(ini, section, "texture_", "", m_stateTextures);
}

void iButton::update()
{
    if (m_stateDirty)
        refreshState();
    if (isHovered())
        if (iInput* input = iInput::getInstance())
            input->setCursorActive(true);
    cControl::update();
}

void iButton::init()
{
    if (iGraphics* graphics = iGraphics::getInstance())
        graphics->onDeviceRestored.add(new RestoreListener(this, &iButton::onDeviceRestored));
}

void iButton::deinit()
{
    if (iGraphics* graphics = iGraphics::getInstance())
        graphics->onDeviceRestored.remove(new RestoreListener(this, &iButton::onDeviceRestored));
    cControl::deinit();
}

void iButton::onShow()
{
    cControl::onShow();
    refreshState();
}

// onDisable removes what is added here by passing new delegates with the same target and method,
// so both lists have to stay in step. refreshState comes last to show the state that fits the new
// tree flags.
void iButton::onEnable()
{
    addKeyListener(eControl::MouseLeftDown, new ButtonListener(this, &iButton::onLeftDown));
    addKeyListener(eControl::MouseLeftUp, new ButtonListener(this, &iButton::onLeftUp));
    addKeyListener(eControl::MouseLeftCancel, new ButtonListener(this, &iButton::onLeftCancel));
    addMouseAxisListener(new AxisListener(this, &iButton::onMouseAxis));
    refreshState();
}

void iButton::onDisable()
{
    removeKeyListener(eControl::MouseLeftDown, new ButtonListener(this, &iButton::onLeftDown));
    removeKeyListener(eControl::MouseLeftUp, new ButtonListener(this, &iButton::onLeftUp));
    removeKeyListener(eControl::MouseLeftCancel, new ButtonListener(this, &iButton::onLeftCancel));
    removeMouseAxisListener(new AxisListener(this, &iButton::onMouseAxis));
    refreshState();
}

void iButton::onActivate() { refreshState(); }

void iButton::onDeactivate() { refreshState(); }

// Both invalidations mark the cached inverse matrix stale; isMouseInHitArea computes it again at
// the next hit test.
void iButton::invalidateLocalTransform()
{
    cControl::invalidateLocalTransform();
    m_hitTransformDirty = true;
}

void iButton::invalidateWorldTransform()
{
    cControl::invalidateWorldTransform();
    m_hitTransformDirty = true;
}

void iButton::click() { clicked.fire(this); }

void iButton::setSize(const Vector2& size)
{
    m_size = size;
    m_hasSize = true;
}

// The tree flags come first, so the matrix work is skipped for a button that cannot react.
bool iButton::isMouseOver() { return isVisibleInTree() && isEnabledInTree() && isActiveInTree() && isMouseInHitArea(); }

bool iButton::isMouseInHitArea()
{
    if (m_hitTransformDirty)
    {
        getWorldMatrix().getInverse(m_hitTransform);
        m_hitTransformDirty = false;
    }
    // Brings the mouse into the button's own space, where the shape needs no transform. A polygon
    // of three or more points replaces the rectangle, which is centred on the origin: size 100 x
    // 40 spans -50..50 by -20..20.
    const Vector2 local = getMousePosition() * m_hitTransform;
    if (m_clickPolygon.size() >= 3)
        return Math::pointInPolygon(local, m_clickPolygon);
    return Math::pointInRect(local, Rect(m_size * -0.5f, m_size * 0.5f));
}

// Going from pressed back to hover is silent. This version does not test for an unchanged state;
// cButton and cCheckButton return before calling it in that case.
void iButton::setState(eButtonState state)
{
    if (state == BUTTON_HOVER && m_state != BUTTON_PRESSED)
        playSound(m_soundActive);
    else if (state == BUTTON_PRESSED)
        playSound(m_soundPressed);
    m_state = state;
}

// Dragging off a pressed button turns it normal, and coming back gives hover, not pressed, so a
// release there is no click. The disabled face needs both enabled and active to be off; with just
// one off, isMouseOver fails and the face is normal.
void iButton::refreshState()
{
    // A button being deleted keeps its face: switching it off must not fail on a picture.
    if (isBeingDeleted(*this))
        return;
    if (!isEnabledInTree() && !isActiveInTree())
        setState(BUTTON_DISABLED);
    else if (isMouseOver())
    {
        // A pressed button stays pressed while the mouse is on it.
        if (m_state != BUTTON_PRESSED && m_state != BUTTON_HOVER)
            setState(BUTTON_HOVER);
    }
    else
        setState(BUTTON_NORMAL);
    m_stateDirty = false;
}

void iButton::applyCaptionStyle(cText& caption, eButtonState state) const
{
    if (!m_stateFonts[state].isEmpty())
        caption.setFont(m_stateFonts[state]);
    caption.setPosition(m_textOffsets[state]);
    caption.setScale(m_textScales[state]);
    caption.setColor(m_textColors[state]);
}

void iButton::copyLooksTo(iButton& other) const
{
    other.m_size = m_size;
    other.m_hasSize = m_hasSize;
    other.m_clickPolygon = m_clickPolygon;
    for (int state = 0; state < kButtonStateCount; ++state)
    {
        other.m_stateTextures[state] = m_stateTextures[state];
        other.m_stateFonts[state] = m_stateFonts[state];
        other.m_textOffsets[state] = m_textOffsets[state];
        other.m_textScales[state] = m_textScales[state];
        other.m_textColors[state] = m_textColors[state];
    }
}

// Takes effect at once only for the current state; another state picks the colour up in
// applyCaptionStyle when it is entered.
void iButton::setTextColor(eButtonState state, const Color& color)
{
    m_textColors[state] = color;
    if (state == m_state)
        if (cText* caption = getCaptionText())
            caption->setColor(color);
}

void iButton::setTexture(eButtonState state, const RBS::String& name)
{
    m_stateTextures[state] = name;
    refreshLook();
}

void iButton::onLeftDown()
{
    if (!isMouseOver())
        return;
    setState(BUTTON_PRESSED);
    pressChanged.fire(this);
}

// While the button is active and visible, released fires wherever the mouse is. The mouse test
// comes after it, so a handler that hides the button prevents the click. clicked also needs the
// state to be still pressed, so a press begun elsewhere does not count.
void iButton::onLeftUp()
{
    if (!isActiveInTree() || !isVisibleInTree())
        return;
    released.fire(this);
    if (!isMouseOver())
    {
        setState(BUTTON_NORMAL);
        m_stateDirty = true;
    }
    else if (m_state == BUTTON_PRESSED)
    {
        // Changed before the events, so handlers see the hover state and, on a check button, the
        // already toggled mark.
        setState(BUTTON_HOVER);
        m_stateDirty = true;
        pressChanged.fire(this);
        clicked.fire(this);
    }
}

// Ends the press without firing released, pressChanged or clicked.
void iButton::onLeftCancel()
{
    if (!isActiveInTree() || !isVisibleInTree())
        return;
    setState(isMouseOver() ? BUTTON_HOVER : BUTTON_NORMAL);
    m_stateDirty = true;
}

void iButton::onMouseAxis(eMouseAxis axis, int)
{
    // Turning the wheel does not move the mouse, so the hover result stands.
    if (axis != eMouseAxis::Wheel)
        m_stateDirty = true;
}

// cButton

bool cButton::isControlType(eControlType type) const
{
    return type == CONTROL_TYPE_BUTTON || iButton::isControlType(type);
}

void cButton::init()
{
    iButton::init();
    m_caption = createControl<cText>(this);
    m_face = createControl<cPicture>(this);
    m_face->show();
    m_face->enable();
    m_face->activate();
}

void cButton::load(const iIni& ini, const RBS::String& section)
{
    iButton::load(ini, section);
    // The caption reads the button's own section, so any placement it takes from there is
    // overwritten below; as a child it already follows the button, and an offset meant for the
    // button would count twice.
    m_caption->load(ini, section);
    m_caption->setDepth(0.5f);
    m_caption->setPosition(m_textOffsets[BUTTON_NORMAL]);
    m_caption->setColor(m_textColors[BUTTON_NORMAL]);
    m_caption->setScale(Vector2(1.0f, 1.0f));
    m_caption->setAngle(0.0f);
    m_face->setPosition(Vector2(0.0f, 0.0f));
    m_face->setDepth(0.0f);
    m_caption->show();
    m_caption->enable();
    m_caption->activate();
    const RBS::String& text = ini.getValue(section, "text");
    if (!text.isEmpty())
        m_caption->setTextByKey(text);
    bool autoFiltering = m_face->isAutoFiltering();
    readKey(ini, section, "auto_filtering", autoFiltering);
    m_caption->setFilteringType(autoFiltering ? 1 : 0);
    m_face->setAutoFiltering(autoFiltering);
    refreshState();
}

// The base call comes last: it compares the new state with the old one for the sound, and if
// setPicture throws, the old state stands and a later refresh tries again. fitSize measures the
// new picture and font, so it follows both.
void cButton::setState(eButtonState state)
{
    if (state == getState())
        return;
    m_face->setPicture(m_stateTextures[state]);
    applyCaptionStyle(*m_caption, state);
    fitSize();
    iButton::setState(state);
}

void cButton::refreshLook()
{
    // Unset has no entry in the per-state arrays; the first setState will bring the new texture
    // in.
    if (getState() == BUTTON_UNSET)
        return;
    m_face->setPicture(m_stateTextures[getState()]);
    fitSize();
}

// Without a fixed size, each axis takes the larger of face and caption: a 100 x 30 face with 120 x
// 20 text gives 120 x 30. setSize would mark the size as fixed and stop the fitting for later
// states. The half size follows the face alone, 50 x 15 here.
void cButton::fitSize()
{
    if (!hasSize() && !m_face->getTexture())
        return;
    const Rect faceRect = m_face->getTextureRect();
    const Vector2 faceSize = faceRect.max - faceRect.min;
    if (!hasSize())
    {
        const Vector2 textSize = m_caption->getTextSize();
        setFittedSize(Vector2(std::max(faceSize.x, textSize.x), std::max(faceSize.y, textSize.y)));
    }
    setHalfSize(faceSize * 0.5f);
}

void cButton::setBlendFlag(unsigned flag, bool on)
{
    iButton::setBlendFlag(flag, on);
    m_face->setBlendFlag(flag, on);
}

// createControl gives the copy default children, which are deleted and replaced by clones of this
// button's. Only the cControl part is assigned, since the child pointers must not be shared;
// copyLooksTo brings the size, click polygon and state looks.
cControl* cButton::clone(cControl* newParent)
{
    cButton* copy = createControl<cButton>(newParent);
    static_cast<cControl&>(*copy) = *this;
    deleteControl(copy->m_caption);
    deleteControl(copy->m_face);
    copy->m_face = static_cast<cPicture*>(m_face->clone(copy));
    copy->m_face->setDepth(0.0f);
    copy->m_caption = static_cast<cText*>(m_caption->clone(copy));
    copy->m_caption->setDepth(0.5f);
    for (cControl* child : {static_cast<cControl*>(copy->m_face), static_cast<cControl*>(copy->m_caption)})
    {
        child->show();
        child->enable();
        child->activate();
    }
    copyLooksTo(*copy);
    return copy;
}

void cButton::setTextByKey(const RBS::String& key) { m_caption->setTextByKey(key); }

void cButton::setText(const RBS::String& text) { m_caption->setText(text); }

const RBS::String& cButton::getText() const { return m_caption->getText(); }

const RBS::String& cButton::getTextKey() const { return m_caption->getTextKey(); }

// cCheckButton

bool cCheckButton::isControlType(eControlType type) const
{
    return type == CONTROL_TYPE_CHECK_BUTTON || iButton::isControlType(type);
}

void cCheckButton::init()
{
    iButton::init();
    m_caption = createControl<cText>(this);
    m_face = createControl<cPicture>(this);
    for (cControl* child : {static_cast<cControl*>(m_caption), static_cast<cControl*>(m_face)})
    {
        child->show();
        child->enable();
        child->activate();
    }
}

void cCheckButton::load(const iIni& ini, const RBS::String& section)
{
    iButton::load(ini, section);
    const RBS::String& text = ini.getValue(section, "text");
    if (!text.isEmpty())
        m_caption->setTextByKey(text);
    m_caption->load(ini, section);
    m_caption->setDepth(0.5f);
    m_caption->setPosition(m_textOffsets[BUTTON_NORMAL]);
    m_caption->setColor(m_textColors[BUTTON_NORMAL]);
    readStateNames(ini, section, "texture_", "_checked", m_checkedTextures);
    m_face->setPosition(Vector2(0.0f, 0.0f));
    m_face->setDepth(0.0f);
    m_caption->setScale(Vector2(1.0f, 1.0f));
    m_caption->setAngle(0.0f);
    m_caption->show();
    m_caption->enable();
    m_caption->activate();
    // Read before refreshState, so the first face shown already matches the mark.
    readKey(ini, section, "checked", m_checked);
    markStateDirty();
    refreshState();
}

// The mark flips before the picture is chosen, so a release over an unchecked button goes from
// texture_pressed straight to texture_hover_checked. Leaving pressed for normal, when the mouse
// moves off, keeps the mark.
void cCheckButton::setState(eButtonState state)
{
    if (state == getState())
        return;
    // A completed click.
    if (getState() == BUTTON_PRESSED && state == BUTTON_HOVER)
        m_checked = !m_checked;
    m_face->setPicture(m_checked ? m_checkedTextures[state] : m_stateTextures[state]);
    applyCaptionStyle(*m_caption, state);
    iButton::setState(state);
}

void cCheckButton::refreshLook()
{
    const eButtonState state = getState();
    if (state != BUTTON_UNSET)
        m_face->setPicture(m_checked ? m_checkedTextures[state] : m_stateTextures[state]);
}

void cCheckButton::setTextByKey(const RBS::String& key) { m_caption->setTextByKey(key); }

void cCheckButton::setText(const RBS::String& text) { m_caption->setText(text); }

const RBS::String& cCheckButton::getText() const { return m_caption->getText(); }

const RBS::String& cCheckButton::getTextKey() const { return m_caption->getTextKey(); }

} // namespace UI
