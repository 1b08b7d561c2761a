#pragma once

#include <cstdint>
#include <string>
#include <thread>

namespace os {

// True when the system's OpenGL library can be loaded. It stays loaded for the rest of the run, so
// the window's OpenGL and the queries below find it (and the driver a query loads) in memory.
bool isGlLibraryAvailable();
// The video memory the X server's OpenGL driver reports through GLX_MESA_query_renderer, which
// needs no context, in bytes; 0 without an X display, that extension or an answer.
uint64_t queryGlVideoMemory();
// The OpenGL client library's vendor and version and the renderer's vendor and device ids, one
// "name: value" line each, as far as known without a context; "" without an X display.
std::string describeGlDriver();

// Loads the OpenGL library, Mesa's GLX library and the Mesa driver file beside it on a thread of
// its own, while the caller goes on: the window's OpenGL then finds them loaded and relocated
// instead of loading them itself. Mesa builds all its drivers into one file under several names,
// so the driver the display picks is that file too. Nothing is unloaded; what is missing is
// skipped, and with LIBGL_DRIVERS_PATH set no driver is guessed. The libraries' initialisers read
// the environment: start it only once nothing changes the environment any more.
class cGlWarmUp
{
public:
    cGlWarmUp();
    // Waits for the thread.
    ~cGlWarmUp();
    cGlWarmUp(const cGlWarmUp&) = delete;
    cGlWarmUp& operator=(const cGlWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace os
