#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"

// An input control code. 0..255: a key pressed (1..78 the named keys below, 0 any other key); the
// same plus Released when the key is released; then the mouse buttons. Left and right are the
// logical buttons: a left-handed mouse swaps them.
enum class eControl : int
{
    AnyOtherKey = 0,
    Esc = 1,
    Enter = 2,
    Backspace = 3,
    Del = 4,
    Tab = 5,
    Up = 6,
    Down = 7,
    Left = 8,
    Right = 9,
    PgUp = 10,
    PgDown = 11,
    Home = 12,
    End = 13,
    Insert = 14,
    Ctrl = 15,
    Alt = 16,
    Shift = 17,
    // F1..F10 are 18..27.
    F1 = 18,
    F11 = 28,
    F12 = 29,
    // 0..9 (the main row) are 30..39.
    Digit0 = 30,
    // A..Z are 40..65.
    A = 40,
    Plus = 66,
    Minus = 67,
    Multiply = 68,
    Equals = 69,
    LeftBracket = 70,
    RightBracket = 71,
    Semicolon = 72,
    Apostrophe = 73,
    Slash = 74,
    Backslash = 75,
    Comma = 76,
    Period = 77,
    Space = 78,

    // Added to a key's code for its release.
    Released = 256,

    MouseLeftDown = 512,
    MouseRightDown = 513,
    MouseMiddleDown = 514,
    MouseLeftUp = 515,
    MouseRightUp = 516,
    MouseMiddleUp = 517,
    // A button held when the window lost activation counts as released, without an up code.
    MouseLeftCancel = 518,
    MouseRightCancel = 519,
    MouseMiddleCancel = 520,
};

// The code of a key's release.
constexpr eControl releaseOf(eControl key) { return eControl(int(key) + int(eControl::Released)); }

enum class eMouseAxis : int
{
    X = 0,
    Y = 1,
    // Wheel steps without Ctrl.
    Wheel = 2,
};

// The engine's one source of keyboard and mouse events (implementation: cInput). Listeners are
// called from the once-per-frame input update, on the main thread. Every delegate handed over
// belongs to the input from then on: it is deleted when removed, cleared or refused (a code that
// does not exist), and when the input ends; a removal's probe is deleted in every case.
class iInput : public Singleton<iInput>
{
public:
    using ControlListener = iDelegate0<void>;
    using AnyControlListener = iDelegate1<void, eControl>;
    using MouseAxisListener = iDelegate2<void, eMouseAxis, int>;
    using CharListener = iDelegate1<void, int>;
    using ZoomListener = iDelegate1<void, float>;

    // Codes 0 .. kControlCount - 1 exist; key codes are below kKeyCount.
    static constexpr int kControlCount = 521;
    static constexpr int kKeyCount = 256;

    // Called for every event of the code, after the listeners added before it.
    virtual void addControlListener(eControl code, ControlListener* delegate) = 0;
    // Removes the first listener of the code equal to the probe.
    virtual void removeControlListener(eControl code, ControlListener* probe) = 0;
    virtual void clearControlListeners(eControl code) = 0;
    // Told every key code (not the mouse buttons' codes).
    virtual void addAnyControlListener(AnyControlListener* delegate) = 0;
    virtual void removeAnyControlListener(AnyControlListener* probe) = 0;
    // Mouse movement per axis, and wheel steps of 120 while Ctrl is not held.
    virtual void addMouseAxisListener(MouseAxisListener* delegate) = 0;
    virtual void removeMouseAxisListener(MouseAxisListener* probe) = 0;
    // Typed characters. There is at most one char listener: adding one deletes the one before;
    // removing takes out only a listener equal to the probe.
    virtual void addCharListener(CharListener* delegate) = 0;
    virtual void removeCharListener(CharListener* probe) = 0;
    // Wheel movement while Ctrl is held, in steps of 1200 (a notch is 0.1).
    virtual void addZoomListener(ZoomListener* delegate) = 0;
    virtual void removeZoomListener(ZoomListener* probe) = 0;
    // Drops the typed characters and the buffered events not yet handled; held states stay.
    virtual void flush() = 0;
    // The held state of a key code; false for every other code.
    virtual bool isControlDown(eControl code) const = 0;
    // The key's name ("Esc", "F1", "A", " "); empty for codes without one and for every code from
    // Released on.
    virtual RBS::String getControlName(eControl code) const = 0;
    virtual bool hasCharListeners() const = 0;
    // Game units; far outside the game area (-1000000, -1000000) while input is disabled.
    virtual Vector2 getMousePosition() const = 0;
    // A flag the hovered controls set during the frame and the cursor reads and resets.
    virtual void setCursorActive(bool active) = 0;
    virtual bool isCursorActive() const = 0;
    // While input is disabled, every frame drops the typed characters and buffered events.
    virtual void enableInput() = 0;
    virtual void disableInput() = 0;
    // While the mouse is disabled, its buttons and axes are not read.
    virtual void disableMouse() = 0;
    virtual void enableMouse() = 0;
    // Input and mouse both enabled.
    virtual bool isMouseEnabled() const = 0;
};
