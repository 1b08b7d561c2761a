#include "engine/os/OffscreenVideo.h"

#include <SDL.h>

namespace os {

// SDL's "offscreen" driver needs EGL, which Windows lacks: the window stays on the system's driver
// and its OpenGL, only never shown.
void chooseOffscreenDriver() {}

uint32_t getOffscreenWindowFlag() { return SDL_WINDOW_HIDDEN; }

const char* getDisplayRemedy() { return "The game needs the desktop of a signed-in user: start it from there."; }

} // namespace os
