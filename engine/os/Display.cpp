/*
 * Answers questions about the first display and a window's place on it through SDL. A mode set for
 * tests is asked first and replaces both the desktop mode and the maximised area; window queries
 * ignore it. When SDL fails to tell a size, the result is all zeros.
 */
#include "engine/os/Display.h"

#include "engine/os/Window.h"

#include <SDL.h>
#include <optional>

namespace os {

namespace {

std::optional<sDisplayMode> g_testMode;

} // namespace

sDisplayMode getDesktopMode()
{
    if (g_testMode)
        return *g_testMode;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return {};
    return {unsigned(mode.w), unsigned(mode.h), unsigned(mode.refresh_rate), SDL_BITSPERPIXEL(mode.format)};
}

Point getMaximizedArea()
{
    if (g_testMode)
        return Point(int(g_testMode->width), int(g_testMode->height));
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0)
        return Point();
    return Point(bounds.w, bounds.h);
}

void setDesktopModeForTests(const sDisplayMode* mode)
{
    // The mode is copied, so the caller's object need not outlive the call.
    if (mode)
        g_testMode = *mode;
    else
        g_testMode.reset();
}

Point getWindowFrameSize(const cWindow& window)
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window.getSdlWindow(), &top, &left, &bottom, &right) != 0)
        return Point();
    return Point(left + right, top + bottom);
}

Point screenToClient(const cWindow& window, Point point)
{
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window.getSdlWindow(), &x, &y);
    // With the window at (100, 50), desktop point (130, 70) becomes (30, 20); points left of or
    // above it come out negative.
    return Point(point.x - x, point.y - y);
}

} // namespace os
