#pragma once

#include "engine/input/Input.h"
#include "engine/os/InputDevices.h"
#include "engine/os/ScanCode.h"

#include <memory>
#include <string>

namespace test {

// The real cInput of a window that has the focus, driven through the input devices' own records,
// as the window's events would feed them: no SDL, no window. A desktop pixel is a game unit. The
// events wait in the devices until frame() runs the input's update, as a frame would.
class InputDriver
{
public:
    explicit InputDriver(unsigned gameWidth = 1024, unsigned gameHeight = 768)
        : m_input(std::make_unique<cInput>(kWindow, gameWidth, gameHeight, [](const Point& p) { return Vector2(float(p.x), float(p.y)); }))
    {
        devices().setSwapQuery([](uint32_t) { return false; });
        devices().setWindowActive(true);
        // The first update acquires the devices.
        m_input->update();
    }

    cInput& input() { return *m_input; }

    // The cursor to a point of the game area, with the movement that takes it there.
    void moveMouse(const Vector2& to)
    {
        const Point target(to);
        devices().getMouse().move(target.x - m_cursor.x, target.y - m_cursor.y);
        devices().setCursorPosition(target);
        m_cursor = target;
    }
    // Buttons: 0 left, 1 right, 2 middle; at the cursor's place.
    void pressButton(int button) { devices().getMouse().setButton(button, true, m_cursor); }
    void releaseButton(int button) { devices().getMouse().setButton(button, false, m_cursor); }
    void turnWheel(int notches) { devices().getMouse().turnWheel(notches * os::cMouseDevice::kWheelNotch); }
    void pressKey(os::eScanCode key) { pushKey(key, true); }
    void releaseKey(os::eScanCode key) { pushKey(key, false); }
    // Each byte of the text as a typed character.
    void type(const std::string& text)
    {
        for (const char c : text)
            devices().typeChar(int(static_cast<unsigned char>(c)));
    }
    // The window loses or gains the focus.
    void setWindowActive(bool active) { devices().setWindowActive(active); }
    // The input's update: every waiting event reaches the listeners.
    void frame() { m_input->update(); }

private:
    static constexpr uint32_t kWindow = 1;

    static os::cInputDevices& devices() { return *os::cInputDevices::getInstance(); }
    void pushKey(os::eScanCode key, bool pressed)
    {
        devices().getKeyboard().push({uint32_t(key), pressed ? os::sInputRecord::kPressed : 0u});
    }

    std::unique_ptr<cInput> m_input;
    Point m_cursor;
};

} // namespace test
