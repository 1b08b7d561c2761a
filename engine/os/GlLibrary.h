#pragma once

#include <cstdint>
#include <string>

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

} // namespace os
