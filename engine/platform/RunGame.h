#pragma once

class iApplication;

// The program: refuses to start while another copy runs; otherwise the data folder's lookup from
// the executable's folder (findDataFolder) and the pack key beside it, the engine start-up, the
// application's root control, the main loop until quit, the application's tear-down, and the
// engine shut-down. A Debug::Exception of the start-up is a failed start: reported by
// reportFatalError under programName once the engine and the single-instance locks are gone, and
// the result is 1. A later one passes on to the caller (a crash report). Either is written to the
// log when one exists, never to stderr. SIGTERM and SIGINT end the run as closing the window does. Returns 0 after
// a run.
int runGame(int argc, const char* const* argv, iApplication& application, const char* programName);
