#pragma once

#include "engine/base/Point.h"
#include "engine/base/Vector2.h"
#include "engine/input/Input.h"
#include "engine/os/InputDevices.h"

#include <cstdint>

// The mouse of the check's window, moved by the tool: a desktop pixel is a game unit. It starts in
// the middle of a 1024 x 768 game area.
class ScriptedMouse
{
public:
    explicit ScriptedMouse(uint32_t windowId)
        : m_input(windowId, 1024, 768, [](const Point& point) { return Vector2(float(point.x), float(point.y)); })
    {
        devices().setWindowActive(true);
        // The first update takes the devices.
        m_input.update();
    }

    // The point in game units, on whole units.
    void moveTo(const Vector2& screen)
    {
        const Point target(screen);
        devices().getMouse().move(target.x - m_cursor.x, target.y - m_cursor.y);
        devices().setCursorPosition(target);
        m_cursor = target;
        m_input.update();
    }

private:
    static os::cInputDevices& devices() { return *os::cInputDevices::getInstance(); }

    cInput m_input;
    Point m_cursor;
};
