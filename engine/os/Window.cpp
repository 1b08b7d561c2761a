/*
 * Owns the SDL window and SDL's video subsystem for as long as the object lives. The constructor
 * starts the subsystem, then makes the window; the destructor undoes both in reverse. Events leave
 * through pollEvent, which feeds the input devices and hands window events to the caller one at a
 * time. The SDL window can be replaced by one for OpenGL, so its pointer and id hold only until
 * then, and the icon's texels are kept to be applied again.
 */
#include "engine/os/Window.h"

#include "engine/base/Exception.h"
#include "engine/os/OffscreenVideo.h"
#include "engine/os/SdlEventTranslation.h"
#include "engine/os/SdlInputFeed.h"
#include "engine/os/TerminationSignals.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace os {

namespace {

// A side of 0 becomes 1 and one above kMaxSide becomes kMaxSide, so the conversion to int gets a
// size SDL can work with.
int clampSide(unsigned side) { return int(std::clamp(side, 1u, cWindow::kMaxSide)); }

// SDL fell back to a driver that shows nothing although nobody asked for it by SDL_VIDEODRIVER.
bool isFallbackWithoutDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
        return false;
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // Searched for as a part of the text because the variable may list several drivers:
    // "x11,offscreen" does ask for "offscreen".
    return !requested || !std::strstr(requested, driver);
}

// Set by useOffscreenVideo: the windows made afterwards only render.
bool s_offscreen = false;

} // namespace

// SDL's "offscreen" driver where it works, else a hidden window on the system's own driver
// (OffscreenVideo.h).
void useOffscreenVideo()
{
    s_offscreen = true;
    chooseOffscreenDriver();
}

cWindow::cWindow(const RBS::String& title, unsigned width, unsigned height, bool forOpenGl)
{
    // Termination signals are the program's own business (TerminationSignals.h), and only the
    // platform decides when the program ends.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Otherwise closing the last window would add an SDL_QUIT to its close event, and
    // translateSdlEvent would report two close requests for one click.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Debug::Exception("No display can be opened (" + RBS::String::fromUtf8(SDL_GetError()) + "). " +
                               getDisplayRemedy());
    if (isFallbackWithoutDisplay())
    {
        // The destructor does not run when a constructor throws, so each failure after the start
        // of the subsystem has to shut it down here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Debug::Exception(RBS::String("No display can be opened (neither DISPLAY nor WAYLAND_DISPLAY names a "
                                           "running one). ") +
                               getDisplayRemedy());
    }
    m_window = SDL_CreateWindow(title.toUtf8().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                clampSide(width), clampSide(height),
                                (s_offscreen ? getOffscreenWindowFlag() : uint32_t(SDL_WINDOW_SHOWN)) |
                                    SDL_WINDOW_RESIZABLE | (forOpenGl ? SDL_WINDOW_OPENGL : 0));
    if (!m_window)
    {
        // The message is copied first, since shutting down the subsystem could change SDL's last
        // error.
        const RBS::String error = RBS::String::fromUtf8(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Debug::Exception("Can't create the game window: " + error);
    }
    m_id = SDL_GetWindowID(m_window);
    watchSessionEnd(m_window);
    // The size asked for at the start is also the smallest the user can drag the window to.
    SDL_SetWindowMinimumSize(m_window, clampSide(width), clampSide(height));
}

Point cWindow::getClientSize() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return Point(width, height);
}

// Replaces the window by one that can carry an OpenGL context, with the same title, place, size
// and minimum size. Does nothing if it can already. SDL pointers and window ids obtained before
// are stale afterwards.
void cWindow::makeForOpenGl()
{
    const uint32_t flags = SDL_GetWindowFlags(m_window);
    if (flags & SDL_WINDOW_OPENGL)
        return;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int minWidth = 0;
    int minHeight = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &width, &height);
    SDL_GetWindowMinimumSize(m_window, &minWidth, &minHeight);
    // The new window is made while the old one still exists: its title is read from the old one,
    // and if this fails the object keeps a working window. Keeping the hidden flag keeps an
    // offscreen window out of sight.
    SDL_Window* window =
        SDL_CreateWindow(SDL_GetWindowTitle(m_window), x, y, width, height,
                         (flags & (SDL_WINDOW_SHOWN | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE)) | SDL_WINDOW_OPENGL);
    if (!window)
        throw Debug::Exception("Can't create the game window for OpenGL: " + RBS::String::fromUtf8(SDL_GetError()));
    SDL_DestroyWindow(m_window);
    m_window = window;
    m_id = SDL_GetWindowID(window);
    SDL_SetWindowMinimumSize(window, minWidth, minHeight);
    // The icon belonged to the destroyed window. Without one set this does nothing, and a failure
    // only leaves the window without its icon.
    applyIcon();
}

bool cWindow::setIcon(unsigned width, unsigned height, const uint8_t* texels)
{
    if (!texels || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return false;
    m_iconWidth = width;
    m_iconHeight = height;
    // A copy is kept because makeForOpenGl needs the texels long after the caller may have
    // released them. At four bytes a texel, 32 x 32 takes 4096 bytes. Refused input leaves the
    // earlier icon in place.
    m_iconTexels.assign(texels, texels + size_t(width) * height * 4);
    return applyIcon();
}

bool cWindow::applyIcon() const
{
    if (m_iconTexels.empty())
        return false;
    // SDL copies the pixels; the surface only borrows them meanwhile.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_iconTexels.data()), int(m_iconWidth),
                                           int(m_iconHeight), 32, int(m_iconWidth * 4), SDL_PIXELFORMAT_BGRA32);
    if (!surface)
        return false;
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void cWindow::showWindowed(unsigned width, unsigned height, bool recentre)
{
    // Fullscreen is left first, so that the size compared below is that of the window and not of
    // the screen.
    SDL_SetWindowFullscreen(m_window, 0);
    const Point size = getClientSize();
    // A window that already has the size stays where the user put it, unless the caller wants it
    // centred.
    if (recentre || size.x != clampSide(width) || size.y != clampSide(height))
    {
        SDL_SetWindowSize(m_window, clampSide(width), clampSide(height));
        SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

cWindow::~cWindow()
{
    // The window goes before the subsystem it belongs to.
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Gives at most one window event a call, so the caller repeats it until it returns false; the
// remaining events wait in SDL's queue. On false the event is left as it was.
bool cWindow::pollEvent(eWindowEvent& event)
{
    // A signal leaves no event in SDL's queue, so it is asked for separately, ahead of the queue.
    if (takeTerminationRequest())
    {
        event = eWindowEvent::CloseRequest;
        return true;
    }
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent))
    {
        // The input devices come first and see every event taken from the queue, also those that
        // yield no window event.
        feedInputEvent(sdlEvent);
        if (translateSdlEvent(sdlEvent, m_id, event))
            return true;
    }
    return false;
}

void cWindow::bringToFront()
{
    // A minimized window has to be restored; raising alone changes only the order of windows on
    // the screen.
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(m_window);
    else
        SDL_RaiseWindow(m_window);
}

} // namespace os
