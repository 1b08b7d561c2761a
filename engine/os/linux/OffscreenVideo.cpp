#include "engine/os/OffscreenVideo.h"

#include <SDL.h>

namespace os {

// SDL's "offscreen" driver draws through EGL without any display.
void chooseOffscreenDriver() { SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0); }

uint32_t getOffscreenWindowFlag() { return SDL_WINDOW_SHOWN; }

} // namespace os
