#pragma once

namespace os {

// What the game window reports to the platform, whatever the system sent.
enum class eWindowEvent
{
    // The close box, the session ending, or SIGTERM / SIGINT: the program is asked to close.
    CloseRequest,
    Minimized,
    // Shown again after being minimized (or maximized).
    Restored,
    // The window took the keyboard focus.
    Activated,
    // The window lost the keyboard focus.
    Deactivated,
    // Alt+Enter: switch between full screen and a window.
    ToggleFullscreen,
    // The mouse moved over the window.
    MouseMoved,
    // The player or the window manager changed the window's size (never the program itself).
    Resized,
};

} // namespace os
