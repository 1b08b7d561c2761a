#pragma once

#include "engine/base/Point.h"
#include "engine/base/String.h"
#include "engine/os/WindowEvent.h"

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace os {

// The one game window: a frame with a title bar, a minimize button and a sizing border that sizes
// it down to its first size at the least, centred on the desktop. It owns SDL's video subsystem for
// as long as it exists.
class cWindow
{
public:
    // The largest side a window may ask for; larger settings are cut to it.
    static constexpr unsigned kMaxSide = 16384;

    // Starts SDL's video and shows the window with a client area of width x height (each at least 1
    // and at most kMaxSide), made for OpenGL drawing when asked. Throws Debug::Exception with SDL's
    // error when either fails, and with the cause and the remedy when no display can be opened (SDL
    // fell back to its "offscreen" or "dummy" driver without SDL_VIDEODRIVER asking for it).
    cWindow(const RBS::String& title, unsigned width, unsigned height, bool forOpenGl = false);
    ~cWindow();
    cWindow(const cWindow&) = delete;
    cWindow& operator=(const cWindow&) = delete;

    // Takes the next waiting event for the platform; false when none waits. A SIGTERM or SIGINT
    // received meanwhile comes first, as a close request.
    bool pollEvent(eWindowEvent& event);
    // Restores the window when it is minimized, else raises it and asks for the focus.
    void bringToFront();
    // The window's id in SDL's events (the input devices take only their window's events).
    uint32_t getId() const { return m_id; }
    // The size of the client area.
    Point getClientSize() const;
    // Makes the window anew for OpenGL drawing unless it is already: the same title, place, size and
    // icon, but a new id. Throws Debug::Exception with SDL's error when it cannot be made.
    void makeForOpenGl();
    // Shows the picture as the window's icon: width x height A8R8G8B8 texels (bytes B, G, R, A), rows
    // top to bottom, packed. False when the system cannot take it.
    bool setIcon(unsigned width, unsigned height, const uint8_t* texels);
    // Leaves SDL's full screen and gives the client area that size, centred on the desktop, when it
    // has another size or `recentre` asks; a window the player sized stays where the player put it.
    void showWindowed(unsigned width, unsigned height, bool recentre);

    // For the rest of the platform layer.
    SDL_Window* getSdlWindow() const { return m_window; }

private:
    bool applyIcon() const;

    SDL_Window* m_window = nullptr;
    uint32_t m_id = 0;
    // The icon, shown again on a window made anew.
    unsigned m_iconWidth = 0;
    unsigned m_iconHeight = 0;
    std::vector<uint8_t> m_iconTexels;
};

// Makes the windows made afterwards draw offscreen (SDL's "offscreen" driver, no display needed),
// for tools that only render; a driver that SDL_VIDEODRIVER names already is kept.
void useOffscreenVideo();

} // namespace os
