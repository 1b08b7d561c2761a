#pragma once

#include <cstdint>
#include <string>

namespace os {

// True when the system's OpenGL library can be loaded. It stays loaded for the rest of the run, so
// the window's OpenGL and the queries below find it (and the driver a query loads) in memory.
bool isGlLibraryAvailable();
// The video memory the graphics driver reports without a context (the X server's through
// GLX_MESA_query_renderer, Windows' video controller through WMI), in bytes; 0 without an answer.
uint64_t queryGlVideoMemory();
// The graphics adapter's name as the driver gives it without a context (on Windows the first video
// controller WMI knows); "" when unknown.
std::string queryGraphicsAdapterName();
// The OpenGL client library's vendor and version and the renderer's vendor and device ids, one
// "name: value" line each, as far as known without a context; "" without an X display.
std::string describeGlDriver();

} // namespace os
