#include "engine/os/GlLibrary.h"

#include <windows.h>

namespace os {

// Windows' OpenGL library is always there; the driver answers only once a context exists.
bool isGlLibraryAvailable()
{
    static const HMODULE library = LoadLibraryW(L"opengl32.dll");
    return library != nullptr;
}

uint64_t queryGlVideoMemory() { return 0; }

std::string describeGlDriver() { return {}; }

} // namespace os
