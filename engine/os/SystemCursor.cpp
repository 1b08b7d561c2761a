#include "engine/os/SystemCursor.h"

#include "engine/base/Exception.h"

#include <SDL.h>

#include <algorithm>

namespace os {

cSystemCursor::cSystemCursor(unsigned width, unsigned height, const uint8_t* texels, Point hotSpot)
{
    SDL_Surface* surface = texels && width > 0 && height > 0 && width <= 256 && height <= 256
                               ? SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texels), int(width),
                                                                    int(height), 32, int(width * 4),
                                                                    SDL_PIXELFORMAT_BGRA32)
                               : nullptr;
    if (surface)
    {
        m_cursor = SDL_CreateColorCursor(surface, std::clamp(hotSpot.x, 0, int(width) - 1),
                                         std::clamp(hotSpot.y, 0, int(height) - 1));
        SDL_FreeSurface(surface);
    }
    if (!m_cursor)
        throw Debug::Exception("Can't make a cursor of " + RBS::String::printf("%u x %u pixels: ", width, height) +
                               RBS::String::fromUtf8(SDL_GetError()));
}

cSystemCursor::~cSystemCursor()
{
    if (SDL_GetCursor() == m_cursor)
        SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(m_cursor);
}

void cSystemCursor::activate() { SDL_SetCursor(m_cursor); }

} // namespace os
