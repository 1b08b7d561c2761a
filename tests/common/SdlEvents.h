#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

// SDL events as the system would send them, to feed the input code.
namespace test::sdl {

// The window the events below belong to unless another is given.
constexpr uint32_t kEventWindow = 7;

inline SDL_Event keyEvent(SDL_Scancode scancode, SDL_Keycode sym, bool down, bool repeat = false,
                          uint32_t window = kEventWindow)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    return event;
}

inline SDL_Event textEvent(const char* text, uint32_t window = kEventWindow)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

inline SDL_Event buttonEvent(uint8_t button, bool down, uint32_t window = kEventWindow)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// A button event over a point of the window's client area.
inline SDL_Event buttonEventAt(uint8_t button, bool down, int x, int y)
{
    SDL_Event event = buttonEvent(button, down);
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event motionEvent(int x, int y, int dx, int dy, uint32_t window = kEventWindow)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

// A turn of the wheel by notches (whole ones in y as well); `flipped` as SDL reports a reversed wheel.
inline SDL_Event wheelEvent(float notches, bool flipped = false)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = kEventWindow;
    event.wheel.y = int(notches);
    event.wheel.preciseY = notches;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

inline SDL_Event focusEvent(bool gained, uint32_t window = kEventWindow)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

} // namespace test::sdl
