#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

namespace os {

// The system's own handle of an SDL window; null when SDL cannot give one.
inline HWND findWindowHandle(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
        return nullptr;
    return info.info.win.window;
}

} // namespace os
