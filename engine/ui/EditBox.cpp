/*
 * Runs a focusable one-line text entry. Enabling adds the key listeners, focus adds the char
 * listener, and keys and characters edit the content at the caret only while the box is live. The
 * text control's measured width decides whether a typed character fits and helps to place the
 * caret. The caret is an index into the content, from 0 to its length, so code that changes the
 * text has to keep the two in step. init has to run before load, which writes to the three text
 * children made there.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/CharClass.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace UI {

namespace {

using BoxListener = MethodDelegate0<cEditBox, void>;
using CharDelegate = MethodDelegate1<cEditBox, void, int>;

constexpr int kBackspace = 8;
constexpr int kSpace = 32;

} // namespace

bool cEditBox::isControlType(eControlType type) const
{
    return type == CONTROL_TYPE_EDIT_BOX || cPicture::isControlType(type);
}

void cEditBox::init()
{
    m_textControl = createControl<cText>(this);
    m_cursorControl = createControl<cText>(this);
    m_measureControl = createControl<cText>(this);
    m_textControl->show();
    m_cursorControl->hide();
    m_measureControl->hide();
    for (cText* text : {m_textControl, m_cursorControl, m_measureControl})
        text->activate();
    m_textControl->setDepth(0.1f);
    m_cursorControl->setDepth(0.2f);
}

void cEditBox::load(const iIni& ini, const RBS::String& section)
{
    cPicture::load(ini, section);
    loadTextKeys(ini, section);
    if (!ini.getValue(section, "picture_normal").isEmpty())
    {
        m_pictureNormal = ini.getValue(section, "picture_normal");
        setPicture(m_pictureNormal);
    }
    readKey(ini, section, "picture_active", m_pictureActive);
    readKey(ini, section, "size", m_size);
    readKey(ini, section, "always_in_focus", m_alwaysInFocus);
    m_clickArea.load(ini, section);
    loadFilterKeys(ini, section);
    for (cText* text : {m_textControl, m_cursorControl, m_measureControl})
        text->setParseTags(false);
    // Loading gave the caret the section's alignment, but placeCaret works out the position of its
    // left edge.
    m_cursorControl->setAlignHor(ALIGN_LEFT);
    m_cursorControl->hide();
    m_measureControl->hide();
    // Comes last, since focus already uses the active picture and fires the focus event.
    if (m_alwaysInFocus && isEnabledInTree())
        focus();
}

void cEditBox::loadTextKeys(const iIni& ini, const RBS::String& section)
{
    for (cText* text : {m_textControl, m_cursorControl, m_measureControl})
    {
        text->load(ini, section);
        // The section's transform keys are the box's.
        text->setScale(Vector2(1.0f, 1.0f));
        text->setAngle(0.0f);
    }
    // Only shown: the content stays empty until the first edit.
    RBS::String shown = m_textControl->getText();
    readKey(ini, section, "text", shown);
    m_textControl->setText(shown);
    readKey(ini, section, "cursor", m_cursorText);
    m_cursorControl->setText(m_cursorText);
    readKey(ini, section, "text_offset", m_textOffset);
    m_textControl->setPosition(m_textOffset);
    m_cursorControl->setPosition(m_textOffset);
    readKey(ini, section, "max_text_size", m_maxTextSize);
    readKey(ini, section, "cursor_speed", m_cursorSpeed);
    m_blinkTimer = m_cursorSpeed;
    readKey(ini, section, "text_scale", m_textScale);
    readKey(ini, section, "text_color", m_textColor);
    unsigned alpha = m_textAlpha;
    readKey(ini, section, "text_alpha", alpha);
    // Only the low eight bits count: 300 becomes 44.
    m_textAlpha = uint8_t(alpha & 0xFFu);
    for (cText* text : {m_cursorControl, m_textControl, m_measureControl})
    {
        text->setColor(m_textColor);
        text->setAlpha(float(m_textAlpha) / 255.0f);
        text->setScale(m_textScale);
    }
    const RBS::String& cursorColor = ini.getValue(section, "cursor_color");
    if (!cursorColor.isEmpty())
    {
        // Starts from the text colour and ends with the text's alpha, whatever alpha the key's
        // value leaves in it.
        Color color = m_textColor;
        fromString(color, cursorColor);
        color.a = float(m_textAlpha) / 255.0f;
        m_cursorControl->setColor(color);
    }
}

void cEditBox::loadFilterKeys(const iIni& ini, const RBS::String& section)
{
    readKey(ini, section, "available_symbols", m_availableSymbols);
    readKey(ini, section, "add_digits", m_addDigits);
    readKey(ini, section, "add_space", m_addSpace);
    readKey(ini, section, "add_letters", m_addLetters);
    readKey(ini, section, "add_punctuation", m_addPunctuation);
}

void cEditBox::update()
{
    if (m_focused)
    {
        // With a speed of 0.5, a timer of 0.02 and a frame of 0.05 leave -0.03, so the next phase
        // lasts 0.47.
        m_blinkTimer -= getAppDelta();
        if (m_blinkTimer < 0.0f)
        {
            // The overshoot counts against the next phase, so the phases keep their length.
            m_blinkTimer += m_cursorSpeed;
            // Still negative after a frame longer than a whole phase, or with a speed of 0. A full
            // phase then starts, and the caret flips once instead of catching up.
            if (m_blinkTimer < 0.0f)
                m_blinkTimer = m_cursorSpeed;
            m_caretVisible = !m_caretVisible;
        }
    }
    if (m_focused && m_caretVisible)
    {
        placeCaret();
        m_cursorControl->show();
    }
    else
        m_cursorControl->hide();
    // Runs after the caret is placed and shown or hidden, so the children update with this frame's
    // state.
    cPicture::update();
}

void cEditBox::onHide()
{
    cPicture::onHide();
    unfocus();
}

void cEditBox::onEnable()
{
    listenToKeys(true);
    if (m_alwaysInFocus)
        focus();
    else if (m_focused)
    {
        // The focus was taken while the box was disabled.
        subscribeChars();
        onFocusChanged.fire(this);
    }
}

// Drops the focus even with m_alwaysInFocus; onEnable then takes it again.
void cEditBox::onDisable()
{
    listenToKeys(false);
    unfocus();
}

// One table serves both directions, so the keys added on enabling are the ones removed on
// disabling. Backspace is not among them, as it arrives as a character in onChar.
void cEditBox::listenToKeys(bool listen)
{
    static constexpr struct
    {
        eControl code;
        void (cEditBox::*handler)();
    } kKeys[] = {{eControl::Esc, &cEditBox::onEscapeKey}, {eControl::Enter, &cEditBox::onEnterKey},
                 {eControl::Del, &cEditBox::onDelete},    {eControl::Left, &cEditBox::onLeft},
                 {eControl::Right, &cEditBox::onRight},   {eControl::MouseLeftDown, &cEditBox::onMousePress}};
    for (const auto& key : kKeys)
    {
        if (listen)
            addKeyListener(key.code, new BoxListener(this, key.handler));
        else
            removeKeyListener(key.code, new BoxListener(this, key.handler));
    }
}

// Takes the text as given, past the character filter and the width limit. The caret control moves
// with the next update that shows it.
void cEditBox::setText(const RBS::String& text)
{
    m_text = text;
    m_textControl->setText(m_text);
    m_caret = int(m_text.length());
}

void cEditBox::focus()
{
    if (m_focused)
        return;
    m_focused = true;
    // While disabled, focus only sets the flag and the picture; onEnable adds the listener and
    // fires the event later.
    if (isEnabledInTree())
    {
        subscribeChars();
        onFocusChanged.fire(this);
    }
    setPicture(m_pictureActive);
}

void cEditBox::unfocus()
{
    if (!m_focused)
        return;
    // Cleared first, so a listener of the event that calls unfocus again changes nothing.
    m_focused = false;
    removeCharListener(new CharDelegate(this, &cEditBox::onChar));
    m_cursorControl->hide();
    setPicture(m_pictureNormal);
    onFocusChanged.fire(this);
}

void cEditBox::subscribeChars()
{
    addCharListener(new CharDelegate(this, &cEditBox::onChar));
    restartBlink();
}

// A timer of 0 runs out as soon as time passes in the next update, which flips the hidden caret to
// visible.
void cEditBox::restartBlink()
{
    m_blinkTimer = 0.0f;
    m_caretVisible = false;
}

bool cEditBox::isLive() const { return m_focused && isVisibleInTree() && isActiveInTree() && isEnabledInTree(); }

// A click area of at least three points replaces the rectangle and is relative to the box's
// position. Otherwise the scaled size is centred there: 200 by 40 at scale 0.5 around (300, 100)
// covers x 250 to 350 and y 90 to 110.
bool cEditBox::isUnderMouse() const
{
    const Vector2 mouse = getMousePosition();
    if (m_clickArea.size() >= 3)
        return Math::pointInPolygon(mouse - getWorldPosition(), m_clickArea);
    const Vector2 scale = getScale();
    const Vector2 half(m_size.x * scale.x / 2.0f, m_size.y * scale.y / 2.0f);
    const Vector2 centre = getWorldPosition();
    return Math::pointInRect(mouse, Rect(centre - half, centre + half));
}

void cEditBox::onMousePress()
{
    if (isVisibleInTree() && isActiveInTree() && isEnabledInTree() && isUnderMouse())
    {
        // A press on the focused box takes the focus anew and restarts the blink.
        unfocus();
        focus();
    }
    else if (!m_alwaysInFocus)
        unfocus();
}

void cEditBox::onEnterKey()
{
    if (!isLive())
        return;
    // Fired before the focus goes, so listeners still see a focused box. If one of them unfocuses
    // it, the call below does nothing.
    onEnter.fire(this);
    if (!m_alwaysInFocus)
        unfocus();
}

void cEditBox::onEscapeKey()
{
    if (!isLive())
        return;
    onEscape.fire(this);
    if (!m_alwaysInFocus)
        unfocus();
}

// Erases the character right of the caret, which stays where it is: "abc" with the caret at 1
// becomes "ac".
void cEditBox::onDelete()
{
    if (!isLive() || m_caret >= int(m_text.length()))
        return;
    m_text.erase(uint32_t(m_caret), 1);
    showText();
}

void cEditBox::onLeft() { moveCaret(-1); }

void cEditBox::onRight() { moveCaret(1); }

void cEditBox::moveCaret(int step)
{
    if (!isLive())
        return;
    m_caret = std::clamp(m_caret + step, 0, int(m_text.length()));
    restartBlink();
    placeCaret();
}

void cEditBox::onChar(int code)
{
    if (!isLive())
        return;
    // Handled ahead of the filter, so erasing works whatever characters are allowed.
    if (code == kBackspace)
    {
        if (m_caret > 0 && !m_text.isEmpty())
            eraseBeforeCaret();
        return;
    }
    if (!accepts(code) || !hasRoomFor(code))
        return;
    // With "ac" and the caret at 1, typing b gives "abc" and a caret at 2.
    RBS::String text = m_text.substr(0, uint32_t(m_caret));
    text += RBS::String::Unit(code);
    text += m_text.substr(uint32_t(m_caret));
    m_text = text;
    ++m_caret;
    // The new width is known only once the control holds the new text, so the character goes in
    // first and comes out again if it does not fit. With a limit of 100, a text of 95 that grows
    // to 103 goes back to 95.
    m_textControl->setText(m_text);
    // A character that makes the text reach the limit goes again.
    if (m_maxTextSize <= m_textControl->getTextWidth() * m_textScale.x)
    {
        eraseBeforeCaret();
        return;
    }
    placeCaret();
}

// A non-empty list replaces the class switches: with "abc" listed, a digit is refused even when
// m_addDigits is set. With no list and no switch nothing is accepted.
bool cEditBox::accepts(int code) const
{
    if (!m_availableSymbols.isEmpty())
        return m_availableSymbols.find(RBS::String::Unit(code)) != RBS::String::npos;
    const auto unit = uint32_t(code);
    return (code == kSpace && m_addSpace) || (m_addDigits && isDigit(unit)) || (m_addLetters && isLetter(unit)) ||
           (m_addPunctuation && isPunctuation(unit));
}

// Measures the text before the insertion. The limit is exclusive, so with m_maxTextSize at its
// default of 0 no character has room.
bool cEditBox::hasRoomFor(int code) const
{
    return m_maxTextSize > m_textControl->getTextWidth() * m_textScale.x && m_textControl->hasGlyph(code);
}

// Needs a caret above 0, because the index before it is unsigned. In onChar one call checks this
// and the other has just advanced the caret.
void cEditBox::eraseBeforeCaret()
{
    m_text.erase(uint32_t(m_caret - 1), 1);
    --m_caret;
    showText();
}

void cEditBox::showText()
{
    m_textControl->setText(m_text);
    placeCaret();
}

void cEditBox::placeCaret()
{
    const Vector2 origin = m_textControl->getPosition();
    // Placed every frame the caret shows: the text left of the caret is only cut anew when it changed.
    const RBS::String& measured = m_measureControl->getText();
    // Equal length alone is not enough, since new content can have other characters at the same
    // caret index.
    if (measured.length() != uint32_t(m_caret) || !m_text.startsWith(measured))
        m_measureControl->setText(m_text.substr(0, uint32_t(m_caret)));
    const float before = m_measureControl->getTextWidth() * m_textScale.x;
    const float whole = m_textControl->getTextWidth() * m_textScale.x;
    // Right for left-aligned text; centred text starts half its width earlier and right-aligned
    // text its whole width earlier. With the origin at 0, 30 left of the caret and 80 in all, the
    // caret stands at 30, -10 or -50.
    float x = origin.x + before;
    switch (m_textControl->getAlignHor())
    {
    case ALIGN_CENTER:
        x -= whole / 2.0f;
        break;
    case ALIGN_RIGHT:
        x -= whole;
        break;
    default:
        break;
    }
    m_cursorControl->setPosition(Vector2(x, origin.y));
}

} // namespace UI
