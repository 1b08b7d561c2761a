#pragma once

namespace os {

// SIGTERM and SIGINT ask the program to close, as the window's close box does: the handler only
// notes the request, and the window's event pump hands it on as a close request. The handler is
// taken back after the first signal, so a second one ends a program that no longer responds.
void installTerminationHandler();
// True when a signal arrived since the last call.
bool takeTerminationRequest();

} // namespace os
