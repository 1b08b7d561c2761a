#include "engine/os/TerminationSignals.h"

#include "engine/os/windows/WindowHandle.h"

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

// SDL's own procedure of the watched window, which gets every other message.
WNDPROC g_windowProcedure = nullptr;

// The system sends the session's end to the window directly, past SDL's event queue.
LRESULT CALLBACK onWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUERYENDSESSION)
    {
        g_requested.store(true, std::memory_order_relaxed);
        if (lParam & ENDSESSION_CRITICAL)
            return TRUE;
        ShutdownBlockReasonCreate(window, L"Saving the game");
        return FALSE;
    }
    if (message == WM_ENDSESSION)
        return 0;
    return CallWindowProcW(g_windowProcedure, window, message, wParam, lParam);
}

} // namespace

void installTerminationHandler() { SetConsoleCtrlHandler(&onConsoleEvent, TRUE); }

bool takeTerminationRequest() { return g_requested.exchange(false, std::memory_order_relaxed); }

void watchSessionEnd(SDL_Window* window)
{
    const HWND handle = findWindowHandle(window);
    if (!handle)
        return;
    const auto procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&onWindowMessage)));
    if (procedure && procedure != &onWindowMessage)
        g_windowProcedure = procedure;
}

} // namespace os
