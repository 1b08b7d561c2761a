/*
 * Asks the system's OpenGL library, loaded at run time, how much video memory the driver reports.
 * The query opens its own X connection, checks that the needed GLX extension is offered and calls
 * its function, without creating a context. Each step that fails ends in 0.
 */
#include "engine/os/GlLibrary.h"

#include <X11/Xlib.h>
#include <cstring>
#include <dlfcn.h>

namespace os {

namespace {

constexpr const char* kGlLibrary = "libGL.so.1";
constexpr int kRendererVideoMemory = 0x8187; // GLX_RENDERER_VIDEO_MEMORY_MESA, in megabytes

using QueryExtensions = const char* (*)(Display*, int);
using GetProcAddress = void* (*)(const unsigned char*);
using QueryRendererInteger = int (*)(Display*, int, int, int, unsigned*);

// The library handle, closed at the end of the scope.
class cLibrary
{
public:
    cLibrary() : m_handle(dlopen(kGlLibrary, RTLD_LAZY | RTLD_LOCAL)) {}
    ~cLibrary()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    cLibrary(const cLibrary&) = delete;
    cLibrary& operator=(const cLibrary&) = delete;

    bool isLoaded() const { return m_handle != nullptr; }
    // Function must match the symbol's real signature, as nothing checks the cast. Call it only on
    // a loaded library: with glibc a null handle makes dlsym search the whole program instead.
    template <class Function>
    Function find(const char* name) const
    {
        return reinterpret_cast<Function>(dlsym(m_handle, name));
    }

private:
    void* m_handle;
};

bool hasExtension(const char* list, const char* name)
{
    const size_t length = std::strlen(name);
    // A plain substring search would also hit a longer name that contains this one, so a hit
    // counts only with a blank or an end of the list on both sides. After a false hit the search
    // goes on one character further. A null list holds nothing.
    for (const char* found = list ? std::strstr(list, name) : nullptr; found; found = std::strstr(found + 1, name))
    {
        const bool startsWord = found == list || found[-1] == ' ';
        const bool endsWord = found[length] == ' ' || found[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

uint64_t queryVideoMemory(const cLibrary& library, Display* display)
{
    const auto queryExtensions = library.find<QueryExtensions>("glXQueryExtensionsString");
    const auto getProcAddress = library.find<GetProcAddress>("glXGetProcAddressARB");
    const int screen = DefaultScreen(display);
    // The extension must be checked first, because glXGetProcAddressARB may return a pointer even
    // for a function the driver does not support.
    if (!queryExtensions || !getProcAddress || !hasExtension(queryExtensions(display, screen), "GLX_MESA_query_renderer"))
        return 0;
    const auto queryRenderer = reinterpret_cast<QueryRendererInteger>(
        getProcAddress(reinterpret_cast<const unsigned char*>("glXQueryRendererIntegerMESA")));
    unsigned megabytes = 0;
    if (!queryRenderer || !queryRenderer(display, screen, 0, kRendererVideoMemory, &megabytes))
        return 0;
    // Widened before the shift, since 4096 megabytes are already 4294967296 bytes, one more than
    // 32 bits hold.
    return uint64_t(megabytes) << 20;
}

} // namespace

bool isGlLibraryAvailable() { return cLibrary().isLoaded(); }

uint64_t queryGlVideoMemory()
{
    const cLibrary library;
    if (!library.isLoaded())
        return 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    const uint64_t bytes = queryVideoMemory(library, display);
    // The library is still loaded here and is closed only at the end of the scope; it may have
    // hooked its own clean-up into the connection, which XCloseDisplay then calls.
    XCloseDisplay(display);
    return bytes;
}

} // namespace os
