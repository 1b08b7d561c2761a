#pragma once

#include <cstdint>
#include <string>

namespace os {

// True when the system's OpenGL library can be loaded. It stays loaded for the rest of the run, so
// the window's OpenGL and the queries below find it (and the driver a query loads) in memory.
bool isGlLibraryAvailable();
// The video memory the graphics driver reports without a context (the X server's through
// GLX_MESA_query_renderer; on Windows Direct3D 9's adapter's, the video controller WMI knows where
// Direct3D 9 is absent), in bytes; 0 without an answer.
uint64_t queryGlVideoMemory();
// The graphics adapter's name as the driver gives it without a context (on Windows Direct3D 9's
// adapter's, the first video controller WMI knows where Direct3D 9 is absent); "" when unknown.
std::string queryGraphicsAdapterName();
// The OpenGL client library's vendor and version and the renderer's vendor and device ids, one
// "name: value" line each, as far as known without a context; "" without an X display.
std::string describeGlDriver();

} // namespace os
