#include "engine/os/OffscreenVideo.h"

#include <SDL.h>

namespace os {

// SDL's "offscreen" driver draws through EGL without any display.
void chooseOffscreenDriver() { SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0); }

uint32_t getOffscreenWindowFlag() { return SDL_WINDOW_SHOWN; }

const char* getDisplayRemedy()
{
    return "The game needs a desktop session; on a machine without one, run it under a virtual X server: "
           "xvfb-run -a <the program>";
}

} // namespace os
