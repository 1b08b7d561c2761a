#pragma once

#include <cstdint>

namespace os {

// How this system makes a window for a tool that only renders (useOffscreenVideo): chooses SDL's
// video driver before the first window, unless SDL_VIDEODRIVER names one already.
void chooseOffscreenDriver();

// The flag such a window is made with: SDL_WINDOW_SHOWN on the offscreen driver, which shows
// nothing anyway, SDL_WINDOW_HIDDEN where the system's own driver draws into a real window.
uint32_t getOffscreenWindowFlag();

// What a player does when no display can be opened, as one sentence of this system.
const char* getDisplayRemedy();

} // namespace os
