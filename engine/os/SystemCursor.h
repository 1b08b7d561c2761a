#pragma once

#include "engine/base/Point.h"

#include <cstdint>

struct SDL_Cursor;

namespace os {

// A mouse cursor shape of the system, made from a picture. Video must be running (a window exists).
class cSystemCursor
{
public:
    // width x height A8R8G8B8 texels (bytes B, G, R, A; each side 1 to 256), rows top to bottom,
    // packed; the hot spot is the pixel that points, kept inside the picture. Throws
    // Debug::Exception with the system's error when the cursor cannot be made.
    cSystemCursor(unsigned width, unsigned height, const uint8_t* texels, Point hotSpot);
    ~cSystemCursor();
    cSystemCursor(const cSystemCursor&) = delete;
    cSystemCursor& operator=(const cSystemCursor&) = delete;

    // The mouse shows this shape from now on.
    void activate();

private:
    SDL_Cursor* m_cursor = nullptr;
};

} // namespace os
