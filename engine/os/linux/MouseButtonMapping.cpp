#include "engine/os/MouseButtonMapping.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace os {

bool areMouseButtonsSwapped(uint32_t windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window)
        return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    // map[i] is the logical button that physical button i + 1 reports.
    unsigned char map[3] = {};
    const int buttons = XGetPointerMapping(info.info.x11.display, map, 3);
    return buttons >= 3 && map[0] == 3;
}

} // namespace os
