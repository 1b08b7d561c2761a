/*
 * Sorts one SDL event by its type and reduces it to a window event for cWindow::pollEvent.
 * SDL_Event is a union, so the type is checked before a member is read. The output is written only
 * when the result is true.
 */
#include "engine/os/SdlEventTranslation.h"

namespace os {

namespace {

bool translateWindowEvent(const SDL_WindowEvent& event, eWindowEvent& out)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_CLOSE: out = eWindowEvent::CloseRequest; return true;
    case SDL_WINDOWEVENT_MINIMIZED: out = eWindowEvent::Minimized; return true;
    // Maximized counts as Restored too: either way the window is no longer minimized.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: out = eWindowEvent::Restored; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: out = eWindowEvent::Activated; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: out = eWindowEvent::Deactivated; return true;
    // SDL reports a size change the program made as SIZE_CHANGED alone.
    case SDL_WINDOWEVENT_RESIZED:
        out = eWindowEvent::Resized;
        return true;
    default: return false;
    }
}

// Alt+Enter pressed in the window, not held down.
bool isFullscreenToggle(const SDL_KeyboardEvent& event, uint32_t windowId)
{
    // The keypad's Enter has a key code of its own and does not toggle; either Alt key will do.
    return event.windowID == windowId && !event.repeat && event.keysym.sym == SDLK_RETURN &&
           (event.keysym.mod & KMOD_ALT) != 0;
}

} // namespace

bool translateSdlEvent(const SDL_Event& event, uint32_t windowId, eWindowEvent& out)
{
    switch (event.type)
    {
    // A quit event carries no window id, so it is taken without comparing one.
    case SDL_QUIT: out = eWindowEvent::CloseRequest; return true;
    case SDL_WINDOWEVENT: return event.window.windowID == windowId && translateWindowEvent(event.window, out);
    case SDL_MOUSEMOTION:
        if (event.motion.windowID != windowId)
            return false;
        out = eWindowEvent::MouseMoved;
        return true;
    case SDL_KEYDOWN:
        if (!isFullscreenToggle(event.key, windowId))
            return false;
        out = eWindowEvent::ToggleFullscreen;
        return true;
    default: return false;
    }
}

} // namespace os
