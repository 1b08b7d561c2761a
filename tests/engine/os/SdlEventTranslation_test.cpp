/*
 * Feeds hand-made SDL events to the translation for one window and compares the window event it
 * gives, or that it gives none. Small builders fill in just the fields a case needs, and
 * translate() turns the bool and out parameter into an optional so that both outcomes fit one
 * table.
 */
#include "engine/os/SdlEventTranslation.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Any value but 0 will do: a zeroed event carries window 0 and must not match by accident.
constexpr uint32_t kWindow = 7;

SDL_Event windowEvent(SDL_WindowEventID id, uint32_t window = kWindow)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = Uint8(id);
    return event;
}

SDL_Event keyDown(SDL_Keycode key, uint16_t modifiers, uint8_t repeat = 0, uint32_t window = kWindow)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = window;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event mouseMotion(uint32_t window)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.xrel = 3;
    return event;
}

// An event with its type alone. SDL_QUIT has no window and is still accepted, while a key or
// motion event made this way names window 0 and is refused.
SDL_Event plainEvent(SDL_EventType type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

std::optional<os::eWindowEvent> translate(const SDL_Event& event)
{
    // This has no value until the translation returns true, so it is read only after that check.
    os::eWindowEvent out;
    if (!os::translateSdlEvent(event, kWindow, out))
        return std::nullopt;
    return out;
}

TEST(SdlEventTranslation, GivesTheWindowEventsThePlatformHandles)
{
    struct Case
    {
        SDL_Event event;
        std::optional<os::eWindowEvent> expected;
    };
    // Alt on either side works for the toggle, and other modifiers do not stop it: KMOD_RALT with
    // KMOD_NUM still gives ToggleFullscreen. Maximized is reported as Restored, since the window
    // is visible again either way.
    const Case cases[] = {
        {windowEvent(SDL_WINDOWEVENT_CLOSE), os::eWindowEvent::CloseRequest},
        {plainEvent(SDL_QUIT), os::eWindowEvent::CloseRequest},
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), os::eWindowEvent::Minimized},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), os::eWindowEvent::Restored},
        {windowEvent(SDL_WINDOWEVENT_MAXIMIZED), os::eWindowEvent::Restored},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), os::eWindowEvent::Activated},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), os::eWindowEvent::Deactivated},
        // The player's resize; SIZE_CHANGED alone is the program's own.
        {windowEvent(SDL_WINDOWEVENT_RESIZED), os::eWindowEvent::Resized},
        {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), std::nullopt},
        {keyDown(SDLK_RETURN, KMOD_LALT), os::eWindowEvent::ToggleFullscreen},
        {keyDown(SDLK_RETURN, KMOD_RALT | KMOD_NUM), os::eWindowEvent::ToggleFullscreen},
        // Enter alone, Alt+Enter held down, and Alt with another key are no toggle.
        {keyDown(SDLK_RETURN, KMOD_NONE), std::nullopt},
        {keyDown(SDLK_RETURN, KMOD_LALT, 1), std::nullopt},
        {keyDown(SDLK_a, KMOD_LALT), std::nullopt},
        {keyDown(SDLK_RETURN, KMOD_LALT, 0, kWindow + 1), std::nullopt},
        {mouseMotion(kWindow), os::eWindowEvent::MouseMoved},
        {mouseMotion(kWindow + 1), std::nullopt},
        // Nothing for the platform.
        {windowEvent(SDL_WINDOWEVENT_MOVED), std::nullopt},
        {windowEvent(SDL_WINDOWEVENT_EXPOSED), std::nullopt},
        {windowEvent(SDL_WINDOWEVENT_ENTER), std::nullopt},
        {plainEvent(SDL_MOUSEMOTION), std::nullopt},
        {plainEvent(SDL_KEYDOWN), std::nullopt},
        // Another window's events (a message box's, say) are not the game window's.
        {windowEvent(SDL_WINDOWEVENT_CLOSE, kWindow + 1), std::nullopt},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST, kWindow + 1), std::nullopt},
    };
    // SDL_Event is a union, so the window event number in the message means something for
    // SDL_WINDOWEVENT cases only.
    for (const Case& c : cases)
        EXPECT_EQ(translate(c.event), c.expected) << "type " << c.event.type << " window event " << int(c.event.window.event);
}

} // namespace
