#pragma once

#include "engine/base/Color.h"
#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Polygon.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/Picture.h"

#include <cstdint>

namespace UI {

class cText;

// A one-line text entry on a picture: the text, a blinking caret and editing at the caret by the
// keys Left, Right, Del, Backspace and typed characters, filtered by character class or by a list
// of allowed characters and kept narrower than "max_text_size". The box has a focus of its own:
// a press on it takes the focus, a press elsewhere, Enter, Esc, hiding and disabling give it up
// (with "always_in_focus" only hiding and disabling do). While focused and enabled in the tree it
// is the input's one char listener.
//
// Three text children share the section's font keys: the shown text, the caret and a hidden one
// that measures the text left of the caret. The "text" key is only shown until the first edit:
// the content stays empty. When "cursor_color" is given the caret takes that colour, otherwise the
// text's.
class cEditBox : public cPicture
{
public:
    using Event = DelegateList<iDelegate1<void, cEditBox*>>;

    // Enter or Esc was pressed while focused.
    Event onEnter;
    Event onEscape;
    // The focus was gained or lost.
    Event onFocusChanged;

    explicit cEditBox(cControl* parent) : cPicture(parent) {}

    eControlType getControlType() const override { return CONTROL_TYPE_EDIT_BOX; }
    bool isControlType(eControlType type) const override;
    // Makes the shown text, the caret and the measuring text.
    void init() override;
    void load(const iIni& ini, const RBS::String& section) override;
    // The blink on the application clock, then the children.
    void update() override;
    void onHide() override;
    void onEnable() override;
    void onDisable() override;

    // The content; the caret moves to its end.
    void setText(const RBS::String& text);
    const RBS::String& getText() const { return m_text; }
    void focus();
    void unfocus();
    bool isFocused() const { return m_focused; }
    int getCaret() const { return m_caret; }
    bool isCaretVisible() const { return m_caretVisible; }

    cText* getTextControl() const { return m_textControl; }
    cText* getCursorControl() const { return m_cursorControl; }

private:
    void loadTextKeys(const iIni& ini, const RBS::String& section);
    void loadFilterKeys(const iIni& ini, const RBS::String& section);
    // Adds or removes the delegates of Esc, Enter, Del, Left, Right and the left press.
    void listenToKeys(bool listen);
    // The caret shown from the next frame on, then blinking.
    void restartBlink();
    void subscribeChars();
    // Visible, active and enabled in the tree, and focused.
    bool isLive() const;
    bool isUnderMouse() const;
    bool accepts(int code) const;
    bool hasRoomFor(int code) const;
    void eraseBeforeCaret();
    void showText();
    void placeCaret();

    void onMousePress();
    void onEnterKey();
    void onEscapeKey();
    void onDelete();
    void onLeft();
    void onRight();
    void moveCaret(int step);
    void onChar(int code);

    cText* m_textControl = nullptr;
    RBS::String m_text;
    Vector2 m_textOffset;
    float m_maxTextSize = 0.0f;
    Vector2 m_textScale{1.0f, 1.0f};
    Color m_textColor;
    uint8_t m_textAlpha = 255;
    cText* m_cursorControl = nullptr;
    cText* m_measureControl = nullptr;
    RBS::String m_cursorText;
    float m_cursorSpeed = 0.0f;
    int m_caret = 0;
    float m_blinkTimer = 0.0f;
    bool m_caretVisible = false;
    RBS::String m_availableSymbols;
    bool m_addDigits = false;
    bool m_addSpace = false;
    bool m_addLetters = false;
    bool m_addPunctuation = false;
    bool m_alwaysInFocus = false;
    bool m_focused = false;
    Vector2 m_size;
    Polygon m_clickArea;
    RBS::String m_pictureNormal;
    RBS::String m_pictureActive;
};

} // namespace UI
