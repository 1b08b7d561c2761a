#pragma once

#include "engine/base/Point.h"
#include "engine/base/Singleton.h"
#include "engine/os/InputDevice.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace os {

// The keyboard and the mouse of the game window, with what the system tells beside them: the typed
// characters, the cursor position and the button mapping. While it exists, the window's events feed
// it (SdlInputFeed.h); there is one at a time.
class cInputDevices : public Singleton<cInputDevices>
{
public:
    using CharHandler = std::function<void(int)>;
    using SwapQuery = bool (*)(uint32_t windowId);

    // The devices of the window with that id, active when the window has the focus now.
    explicit cInputDevices(uint32_t windowId);

    uint32_t getWindowId() const { return m_windowId; }
    cInputDevice& getKeyboard() { return m_keyboard; }
    cMouseDevice& getMouse() { return m_mouse; }

    // Typed characters (code points) go to the handler; without one they are dropped.
    void setCharHandler(CharHandler handler) { m_charHandler = std::move(handler); }
    void typeChar(int code);

    // The cursor on the desktop, in pixels; false until the mouse was seen over the window.
    bool getCursorPosition(Point& position) const;
    // A position in the window's client pixels.
    void setCursorPosition(const Point& position);
    // A point of the window's client area on the desktop.
    Point clientToDesktop(const Point& client) const;

    // True while the left and right buttons are swapped (MouseButtonMapping.h, or the query set).
    bool areButtonsSwapped() const { return m_swapQuery(m_windowId); }
    void setSwapQuery(SwapQuery query) { m_swapQuery = query; }

    // Activation of the window: deactivation takes both devices away.
    void setWindowActive(bool active);

private:
    uint32_t m_windowId;
    cInputDevice m_keyboard;
    cMouseDevice m_mouse;
    CharHandler m_charHandler;
    Point m_cursor;
    bool m_cursorKnown = false;
    SwapQuery m_swapQuery;
};

} // namespace os
