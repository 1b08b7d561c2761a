#pragma once

#include <cstdint>

namespace os {

// True when the system's OpenGL library can be loaded (it is loaded and released again).
bool isGlLibraryAvailable();
// The video memory the X server's OpenGL driver reports through GLX_MESA_query_renderer, which
// needs no context, in bytes; 0 without an X display, that extension or an answer.
uint64_t queryGlVideoMemory();

} // namespace os
