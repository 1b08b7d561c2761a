#pragma once

class iApplication;

// The program: refuses to start while another copy runs; otherwise the engine start-up, the
// application's root control, the main loop until quit, the application's tear-down, and the
// engine shut-down. A Debug::Exception passes on to the caller (for reportFatalError), the
// single-instance locks released on the way; it is written to the log when one exists, never to
// stderr. SIGTERM and SIGINT end the run as closing the window does.
void runGame(int argc, const char* const* argv, iApplication& application);
