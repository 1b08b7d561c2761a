#include "engine/os/TerminationSignals.h"

#include <windows.h>

#include <atomic>

namespace os {

namespace {

std::atomic<bool> g_requested{false};
std::atomic<bool> g_handled{false};

// Ctrl+C, Ctrl+Break and the console's close box ask the program to close, once; a second one
// ends it the system's way.
BOOL WINAPI onConsoleEvent(DWORD)
{
    if (g_handled.exchange(true))
        return FALSE;
    g_requested.store(true, std::memory_order_relaxed);
    return TRUE;
}

} // namespace

void installTerminationHandler() { SetConsoleCtrlHandler(&onConsoleEvent, TRUE); }

bool takeTerminationRequest() { return g_requested.exchange(false, std::memory_order_relaxed); }

} // namespace os
