/*
 * Wraps the caller's texels in a temporary SDL surface and hands that to the window as its icon.
 */
#include "engine/os/WindowIconTexels.h"

#include "engine/os/Window.h"

#include <SDL.h>

namespace os {

bool setWindowIcon(cWindow& window, unsigned width, unsigned height, const uint8_t* texels)
{
    // The side limit also keeps the row length within int: 16384 * 4 = 65536 bytes at the most.
    if (!texels || width == 0 || height == 0 || width > cWindow::kMaxSide || height > cWindow::kMaxSide)
        return false;
    // SDL copies the pixels; the surface only borrows them meanwhile.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texels), int(width), int(height),
                                                              32, int(width * 4), SDL_PIXELFORMAT_BGRA32);
    if (!surface)
        return false;
    SDL_SetWindowIcon(window.getSdlWindow(), surface);
    SDL_FreeSurface(surface);
    return true;
}

} // namespace os
