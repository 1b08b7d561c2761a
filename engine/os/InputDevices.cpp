/*
 * Ties one window's keyboard, mouse and cursor together under its SDL window id. The window is
 * looked up by that id at each use, so one that is gone reads as unfocused and placed at 0, 0.
 */
#include "engine/os/InputDevices.h"

#include "engine/os/MouseButtonMapping.h"

#include <SDL.h>

namespace os {

namespace {

bool hasInputFocus(uint32_t windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

} // namespace

cInputDevices::cInputDevices(uint32_t windowId) : m_windowId(windowId), m_swapQuery(&areMouseButtonsSwapped)
{
    // Focus gained before construction is read here, so both devices start in the right state.
    setWindowActive(hasInputFocus(windowId));
}

void cInputDevices::typeChar(int code)
{
    if (m_charHandler)
        m_charHandler(code);
}

bool cInputDevices::getCursorPosition(Point& position) const
{
    if (!m_cursorKnown)
        return false;
    // Converted at each query, so a moved window counts: client (10, 20) with the window at (100,
    // 50) gives (110, 70).
    position = clientToDesktop(m_cursor);
    return true;
}

Point cInputDevices::clientToDesktop(const Point& client) const
{
    int x = 0;
    int y = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(m_windowId))
        SDL_GetWindowPosition(window, &x, &y);
    return Point(client.x + x, client.y + y);
}

void cInputDevices::setCursorPosition(const Point& position)
{
    m_cursor = position;
    m_cursorKnown = true;
}

void cInputDevices::setWindowActive(bool active)
{
    m_keyboard.setWindowActive(active);
    m_mouse.setWindowActive(active);
}

} // namespace os
