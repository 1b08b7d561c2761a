#pragma once

struct SDL_Window;

namespace os {

// SIGTERM and SIGINT ask the program to close, as the window's close box does: the handler only
// notes the request, and the window's event pump hands it on as a close request. The handler is
// taken back after the first signal, so a second one ends a program that no longer responds.
void installTerminationHandler();
// True when a signal arrived since the last call.
bool takeTerminationRequest();
// The end of the user's session (log-off, restart, shut-down) asks the window's program to close in
// the same way. Windows asks the window itself (WM_QUERYENDSESSION): the session waits, naming the
// game as saving, until the program has saved and ended; a session that cannot wait (a critical
// end) does not. A Linux session manager sends SIGTERM, which the handler above takes.
void watchSessionEnd(SDL_Window* window);

} // namespace os
