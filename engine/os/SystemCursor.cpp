/*
 * Draws the game's cursor through SDL. A shape wraps an SDL cursor made from texels, and the
 * system cursor shows, hides and confines what SDL displays. The caller owns the shapes; SDL keeps
 * only a pointer to the one shown. Under a video driver without cursors the shapes hold null, and
 * showing one does nothing.
 */
#include "engine/os/SystemCursor.h"

#include "engine/base/Exception.h"
#include "engine/os/Window.h"

#include <SDL.h>

#include <algorithm>

namespace os {

namespace {

class cSdlCursorShape : public iCursorShape
{
public:
    // Null: a shape of a video driver without cursors, which shows nothing.
    explicit cSdlCursorShape(SDL_Cursor* cursor) : m_cursor(cursor) {}
    ~cSdlCursorShape() override
    {
        if (!m_cursor)
            return;
        // The shown cursor is exchanged for the default one before it is freed, so SDL is not left
        // displaying a freed cursor.
        if (SDL_GetCursor() == m_cursor)
            SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(m_cursor);
    }
    // The shape owns its SDL cursor; a copy would free it a second time.
    cSdlCursorShape(const cSdlCursorShape&) = delete;
    cSdlCursorShape& operator=(const cSdlCursorShape&) = delete;

    SDL_Cursor* getCursor() const { return m_cursor; }

private:
    SDL_Cursor* m_cursor;
};

// Gives null when the texels or sizes are refused or when SDL fails. The surface only borrows the
// texels and is needed no longer than the making of the cursor.
SDL_Cursor* makeColorCursor(unsigned width, unsigned height, const uint8_t* texels, Point hotSpot)
{
    SDL_Surface* surface = texels && width > 0 && height > 0 && width <= 256 && height <= 256
                               ? SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texels), int(width),
                                                                    int(height), 32, int(width * 4),
                                                                    SDL_PIXELFORMAT_BGRA32)
                               : nullptr;
    SDL_Cursor* cursor = nullptr;
    if (surface)
    {
        // The hot spot is clamped to the picture: x = 40 in a shape 32 wide becomes 31.
        cursor = SDL_CreateColorCursor(surface, std::clamp(hotSpot.x, 0, int(width) - 1),
                                       std::clamp(hotSpot.y, 0, int(height) - 1));
        SDL_FreeSurface(surface);
    }
    return cursor;
}

// SDL's offscreen and dummy drivers have no cursors, and so no default cursor.
bool videoHasCursors() { return SDL_GetDefaultCursor() != nullptr; }

} // namespace

cSystemCursor::cSystemCursor(const cWindow& window) : m_window(window) {}

cSystemCursor::~cSystemCursor() { release(); }

std::unique_ptr<iCursorShape> cSystemCursor::createShape(unsigned width, unsigned height, const uint8_t* texels,
                                                         Point hotSpot)
{
    if (!videoHasCursors())
        return std::make_unique<cSdlCursorShape>(nullptr);
    SDL_Cursor* cursor = makeColorCursor(width, height, texels, hotSpot);
    if (!cursor)
        throw Debug::Exception("Can't make a cursor of " + RBS::String::printf("%u x %u pixels: ", width, height) +
                               RBS::String::fromUtf8(SDL_GetError()));
    return std::make_unique<cSdlCursorShape>(cursor);
}

void cSystemCursor::show(const iCursorShape& shape)
{
    // The cast is unchecked, so the shape must come from createShape.
    SDL_Cursor* cursor = static_cast<const cSdlCursorShape&>(shape).getCursor();
    if (!cursor)
        return;
    SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
}

void cSystemCursor::showArrow()
{
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_ShowCursor(SDL_ENABLE);
}

void cSystemCursor::hide() { SDL_ShowCursor(SDL_DISABLE); }

void cSystemCursor::confine(int left, int top, int right, int bottom)
{
    // SDL wants a size instead of a far edge: left 10 and right 110 give a width of 100. Edges in
    // the wrong order give 0, not a negative size.
    const SDL_Rect area{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    SDL_SetWindowMouseRect(m_window.getSdlWindow(), &area);
}

void cSystemCursor::release() { SDL_SetWindowMouseRect(m_window.getSdlWindow(), nullptr); }

} // namespace os
