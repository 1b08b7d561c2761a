#include "engine/os/OffscreenVideo.h"

#include <SDL.h>

namespace os {

// SDL's "offscreen" driver needs EGL, which Windows lacks: the window stays on the system's driver
// and its OpenGL, only never shown.
void chooseOffscreenDriver() {}

uint32_t getOffscreenWindowFlag() { return SDL_WINDOW_HIDDEN; }

} // namespace os
