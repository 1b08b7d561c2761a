/*
 * Turns SDL events of the game window into calls on the input devices. An event goes first through
 * a check that the devices exist, then by its type to a check of its window id, and from there to
 * a small feeder for keys, text, buttons, wheel or focus; mouse motion is handled on the spot.
 * Keys pass through a table from SDL scan codes to the engine's own, built at compile time from a
 * list of pairs. Key presses and typed characters are separate streams: one comes from key events,
 * the other mostly from SDL's text events. No state is kept here between events.
 */
#include "engine/os/SdlInputFeed.h"

#include "engine/base/String.h"
#include "engine/os/InputDevices.h"
#include "engine/os/ScanCode.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <utility>

namespace os {

namespace {

// The source of kScanCodeTable, so the order of the pairs does not matter as long as an SDL code
// is listed once; of two entries for the same SDL code the later would win. Several SDL codes may
// share one engine code, as the two Backslash entries do.
constexpr std::pair<SDL_Scancode, eScanCode> kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, eScanCode::Escape},
    {SDL_SCANCODE_1, eScanCode::Digit1},
    {SDL_SCANCODE_2, eScanCode::Digit2},
    {SDL_SCANCODE_3, eScanCode::Digit3},
    {SDL_SCANCODE_4, eScanCode::Digit4},
    {SDL_SCANCODE_5, eScanCode::Digit5},
    {SDL_SCANCODE_6, eScanCode::Digit6},
    {SDL_SCANCODE_7, eScanCode::Digit7},
    {SDL_SCANCODE_8, eScanCode::Digit8},
    {SDL_SCANCODE_9, eScanCode::Digit9},
    {SDL_SCANCODE_0, eScanCode::Digit0},
    {SDL_SCANCODE_MINUS, eScanCode::Minus},
    {SDL_SCANCODE_EQUALS, eScanCode::Equals},
    {SDL_SCANCODE_BACKSPACE, eScanCode::Backspace},
    {SDL_SCANCODE_TAB, eScanCode::Tab},
    {SDL_SCANCODE_Q, eScanCode::Q},
    {SDL_SCANCODE_W, eScanCode::W},
    {SDL_SCANCODE_E, eScanCode::E},
    {SDL_SCANCODE_R, eScanCode::R},
    {SDL_SCANCODE_T, eScanCode::T},
    {SDL_SCANCODE_Y, eScanCode::Y},
    {SDL_SCANCODE_U, eScanCode::U},
    {SDL_SCANCODE_I, eScanCode::I},
    {SDL_SCANCODE_O, eScanCode::O},
    {SDL_SCANCODE_P, eScanCode::P},
    {SDL_SCANCODE_LEFTBRACKET, eScanCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, eScanCode::RightBracket},
    {SDL_SCANCODE_RETURN, eScanCode::Return},
    {SDL_SCANCODE_LCTRL, eScanCode::LeftControl},
    {SDL_SCANCODE_A, eScanCode::A},
    {SDL_SCANCODE_S, eScanCode::S},
    {SDL_SCANCODE_D, eScanCode::D},
    {SDL_SCANCODE_F, eScanCode::F},
    {SDL_SCANCODE_G, eScanCode::G},
    {SDL_SCANCODE_H, eScanCode::H},
    {SDL_SCANCODE_J, eScanCode::J},
    {SDL_SCANCODE_K, eScanCode::K},
    {SDL_SCANCODE_L, eScanCode::L},
    {SDL_SCANCODE_SEMICOLON, eScanCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, eScanCode::Apostrophe},
    {SDL_SCANCODE_GRAVE, eScanCode::Grave},
    {SDL_SCANCODE_LSHIFT, eScanCode::LeftShift},
    {SDL_SCANCODE_BACKSLASH, eScanCode::Backslash},
    // The ISO key beside Enter sits where the ANSI backslash does.
    {SDL_SCANCODE_NONUSHASH, eScanCode::Backslash},
    {SDL_SCANCODE_Z, eScanCode::Z},
    {SDL_SCANCODE_X, eScanCode::X},
    {SDL_SCANCODE_C, eScanCode::C},
    {SDL_SCANCODE_V, eScanCode::V},
    {SDL_SCANCODE_B, eScanCode::B},
    {SDL_SCANCODE_N, eScanCode::N},
    {SDL_SCANCODE_M, eScanCode::M},
    {SDL_SCANCODE_COMMA, eScanCode::Comma},
    {SDL_SCANCODE_PERIOD, eScanCode::Period},
    {SDL_SCANCODE_SLASH, eScanCode::Slash},
    {SDL_SCANCODE_RSHIFT, eScanCode::RightShift},
    {SDL_SCANCODE_KP_MULTIPLY, eScanCode::NumpadMultiply},
    {SDL_SCANCODE_LALT, eScanCode::LeftAlt},
    {SDL_SCANCODE_SPACE, eScanCode::Space},
    {SDL_SCANCODE_CAPSLOCK, eScanCode::CapsLock},
    {SDL_SCANCODE_F1, eScanCode::F1},
    {SDL_SCANCODE_F2, eScanCode::F2},
    {SDL_SCANCODE_F3, eScanCode::F3},
    {SDL_SCANCODE_F4, eScanCode::F4},
    {SDL_SCANCODE_F5, eScanCode::F5},
    {SDL_SCANCODE_F6, eScanCode::F6},
    {SDL_SCANCODE_F7, eScanCode::F7},
    {SDL_SCANCODE_F8, eScanCode::F8},
    {SDL_SCANCODE_F9, eScanCode::F9},
    {SDL_SCANCODE_F10, eScanCode::F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, eScanCode::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, eScanCode::ScrollLock},
    {SDL_SCANCODE_KP_7, eScanCode::Numpad7},
    {SDL_SCANCODE_KP_8, eScanCode::Numpad8},
    {SDL_SCANCODE_KP_9, eScanCode::Numpad9},
    {SDL_SCANCODE_KP_MINUS, eScanCode::NumpadMinus},
    {SDL_SCANCODE_KP_4, eScanCode::Numpad4},
    {SDL_SCANCODE_KP_5, eScanCode::Numpad5},
    {SDL_SCANCODE_KP_6, eScanCode::Numpad6},
    {SDL_SCANCODE_KP_PLUS, eScanCode::NumpadPlus},
    {SDL_SCANCODE_KP_1, eScanCode::Numpad1},
    {SDL_SCANCODE_KP_2, eScanCode::Numpad2},
    {SDL_SCANCODE_KP_3, eScanCode::Numpad3},
    {SDL_SCANCODE_KP_0, eScanCode::Numpad0},
    {SDL_SCANCODE_KP_PERIOD, eScanCode::NumpadPeriod},
    {SDL_SCANCODE_NONUSBACKSLASH, eScanCode::NonUsBackslash},
    {SDL_SCANCODE_F11, eScanCode::F11},
    {SDL_SCANCODE_F12, eScanCode::F12},
    {SDL_SCANCODE_F13, eScanCode::F13},
    {SDL_SCANCODE_F14, eScanCode::F14},
    {SDL_SCANCODE_F15, eScanCode::F15},
    {SDL_SCANCODE_KP_EQUALS, eScanCode::NumpadEquals},
    {SDL_SCANCODE_KP_ENTER, eScanCode::NumpadEnter},
    {SDL_SCANCODE_RCTRL, eScanCode::RightControl},
    {SDL_SCANCODE_KP_COMMA, eScanCode::NumpadComma},
    {SDL_SCANCODE_KP_DIVIDE, eScanCode::NumpadDivide},
    {SDL_SCANCODE_PRINTSCREEN, eScanCode::PrintScreen},
    {SDL_SCANCODE_RALT, eScanCode::RightAlt},
    {SDL_SCANCODE_PAUSE, eScanCode::Pause},
    {SDL_SCANCODE_HOME, eScanCode::Home},
    {SDL_SCANCODE_UP, eScanCode::Up},
    {SDL_SCANCODE_PAGEUP, eScanCode::PageUp},
    {SDL_SCANCODE_LEFT, eScanCode::Left},
    {SDL_SCANCODE_RIGHT, eScanCode::Right},
    {SDL_SCANCODE_END, eScanCode::End},
    {SDL_SCANCODE_DOWN, eScanCode::Down},
    {SDL_SCANCODE_PAGEDOWN, eScanCode::PageDown},
    {SDL_SCANCODE_INSERT, eScanCode::Insert},
    {SDL_SCANCODE_DELETE, eScanCode::Delete},
    {SDL_SCANCODE_LGUI, eScanCode::LeftSystem},
    {SDL_SCANCODE_RGUI, eScanCode::RightSystem},
    {SDL_SCANCODE_APPLICATION, eScanCode::Menu},
};

// Indexed by SDL scan code; Unknown for keys without a code of their own.
constexpr std::array<eScanCode, SDL_NUM_SCANCODES> kScanCodeTable = [] {
    // The empty braces are needed: they set every slot to zero first, and a slot that no pair
    // fills stays that way.
    std::array<eScanCode, SDL_NUM_SCANCODES> table{};
    // Spreads the pairs over an array with a slot for each SDL code, so that a look-up is a single
    // index instead of a search through the list.
    for (const auto& [sdl, code] : kScanCodes)
        table[sdl] = code;
    return table;
}();

eScanCode toScanCode(SDL_Scancode scancode)
{
    // The cast turns a negative code into a huge unsigned number, so one comparison guards both
    // ends of the table.
    return unsigned(scancode) < SDL_NUM_SCANCODES ? kScanCodeTable[scancode] : eScanCode::Unknown;
}

// The character a key types where SDL sends no text for it; 0 for other keys.
int controlCharacterOf(SDL_Keycode key)
{
    // This goes by key code, which follows the user's keyboard layout, while the key records use
    // the scan code, which stands for the key's place on the keyboard.
    switch (key)
    {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    default: return 0;
    }
}

// Makes up to two reports of one key event: a record of the key going down or up, and a typed
// character for the few keys that have no text event.
void feedKey(cInputDevices& devices, const SDL_KeyboardEvent& event)
{
    const bool pressed = event.type == SDL_KEYDOWN;
    // Repeats are left out of the records but not of the characters below. Backspace held through
    // three repeats gives one pressed record, four times the character 8, and one record with
    // flags 0 on release.
    if (!event.repeat)
        devices.getKeyboard().push({uint32_t(toScanCode(event.keysym.scancode)), pressed ? sInputRecord::kPressed : 0u});
    // Only a press types; a release would otherwise type the character a second time.
    if (pressed)
        if (const int character = controlCharacterOf(event.keysym.sym))
            devices.typeChar(character);
}

void feedText(cInputDevices& devices, const SDL_TextInputEvent& event)
{
    // The text sits in an array of fixed size. The search for its end stops at the array's bounds,
    // so it never reads beyond them even when no terminator is found.
    const char* end = std::find(std::begin(event.text), std::end(event.text), '\0');
    // Decoded as a whole before the loop, because a character may take several UTF-8 bytes;
    // typeChar gets the elements of the decoded string one by one.
    const RBS::String text = RBS::String::fromUtf8(event.text, uint32_t(end - event.text));
    for (uint32_t i = 0; i < text.length(); ++i)
        devices.typeChar(int(text[i]));
}

// SDL reports logical buttons; the devices report physical ones, as the hand on the mouse presses
// them. The button's record keeps the cursor of its event, which is also the cursor's latest place.
void feedButton(cInputDevices& devices, const SDL_MouseButtonEvent& event)
{
    // SDL counts left 1, middle 2, right 3, while the devices count left 0, right 1, middle 2, so
    // these three are mapped by name. Further buttons only move down by one: SDL's 4 becomes 3 and
    // its 5 becomes 4.
    int button;
    switch (event.button)
    {
    case SDL_BUTTON_LEFT: button = 0; break;
    case SDL_BUTTON_RIGHT: button = 1; break;
    case SDL_BUTTON_MIDDLE: button = 2; break;
    default: button = int(event.button) - 1; break;
    }
    // With the buttons swapped in the system, a press of the physical right button arrives as
    // SDL's left. That is 0 here, and 1 - 0 gives 1, the physical right one. The middle and
    // further buttons are not affected.
    if ((button == 0 || button == 1) && devices.areButtonsSwapped())
        button = 1 - button;
    // The position comes from the event, not from the mouse's present state, which may have moved
    // on while the event waited in the queue.
    const Point cursor(event.x, event.y);
    devices.setCursorPosition(cursor);
    devices.getMouse().setButton(button, event.type == SDL_MOUSEBUTTONDOWN, cursor);
}

void feedWheel(cInputDevices& devices, const SDL_MouseWheelEvent& event)
{
    // The precise value keeps parts of a notch, which touchpads and fine wheels send; the
    // whole-number field would lose them.
    float notches = event.preciseY;
    // A flipped direction means the system has reversed the values, as with natural scrolling.
    // Negating them gives the wheel's own direction again.
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    // Scaled before rounding, so that half a notch arrives as half of kWheelNotch and not as 0 or
    // a whole notch.
    const float value = notches * float(cMouseDevice::kWheelNotch);
    // A value beyond what an int holds is no wheel movement.
    if (std::isfinite(value) && std::fabs(value) < 1e9f)
        devices.getMouse().turnWheel(int(std::lround(value)));
}

// Passes on only the gain and loss of focus; other window events are the concern of
// translateSdlEvent.
void feedWindowEvent(cInputDevices& devices, const SDL_WindowEvent& event)
{
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        devices.setWindowActive(true);
    else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST)
        devices.setWindowActive(false);
}

} // namespace

// Called by cWindow::pollEvent for each event it takes from the queue, ahead of the translation
// into a window event. One event can therefore serve both: a mouse motion moves the device and is
// reported as MouseMoved as well.
void feedInputEvent(const SDL_Event& event)
{
    cInputDevices* devices = cInputDevices::getInstance();
    if (!devices)
        return;
    // Asked for at each event instead of being remembered, since makeForOpenGl gives the game
    // window a new id.
    const uint32_t window = devices->getWindowId();
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.windowID == window)
            feedKey(*devices, event.key);
        break;
    case SDL_TEXTINPUT:
        if (event.text.windowID == window)
            feedText(*devices, event.text);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID == window)
        {
            // The two calls carry different things: the cursor's place in the window, and the
            // distance moved since the last motion. The distance can go on changing where the
            // place cannot, as in SDL's relative mouse mode.
            devices->setCursorPosition(Point(event.motion.x, event.motion.y));
            devices->getMouse().move(event.motion.xrel, event.motion.yrel);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.windowID == window)
            feedButton(*devices, event.button);
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.windowID == window)
            feedWheel(*devices, event.wheel);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID == window)
            feedWindowEvent(*devices, event.window);
        break;
    default: break;
    }
}

} // namespace os
