#include "engine/os/GlLibrary.h"

#include <X11/Xlib.h>
#include <cstring>
#include <dlfcn.h>
#include <mutex>

namespace os {

namespace {

constexpr const char* kGlLibrary = "libGL.so.1";
constexpr int kRendererVideoMemory = 0x8187; // GLX_RENDERER_VIDEO_MEMORY_MESA, in megabytes

using QueryExtensions = const char* (*)(Display*, int);
using GetProcAddress = void* (*)(const unsigned char*);
using QueryRendererInteger = int (*)(Display*, int, int, int, unsigned*);
using GetClientString = const char* (*)(Display*, int);
using QueryRendererString = const char* (*)(Display*, int, int, int);
constexpr int kClientVendor = 1;          // GLX_VENDOR
constexpr int kClientVersion = 2;         // GLX_VERSION
constexpr int kRendererVendorId = 0x8183; // GLX_RENDERER_VENDOR_ID_MESA
constexpr int kRendererDeviceId = 0x8184; // GLX_RENDERER_DEVICE_ID_MESA

// The library, loaded at the first call and kept: the window's OpenGL asks for the same library
// later, and the driver that a query brings in is not unloaded and loaded again in between.
void* getLibrary()
{
    static void* const handle = dlopen(kGlLibrary, RTLD_LAZY | RTLD_LOCAL);
    return handle;
}

template <class Function>
Function findFunction(const char* name)
{
    void* library = getLibrary();
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

bool hasExtension(const char* list, const char* name)
{
    const size_t length = std::strlen(name);
    for (const char* found = list ? std::strstr(list, name) : nullptr; found; found = std::strstr(found + 1, name))
    {
        const bool startsWord = found == list || found[-1] == ' ';
        const bool endsWord = found[length] == ' ' || found[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// A GLX_MESA_query_renderer function, or null without the extension.
template <class Function>
Function findRendererQuery(Display* display, const char* name)
{
    const auto queryExtensions = findFunction<QueryExtensions>("glXQueryExtensionsString");
    const auto getProcAddress = findFunction<GetProcAddress>("glXGetProcAddressARB");
    if (!queryExtensions || !getProcAddress ||
        !hasExtension(queryExtensions(display, DefaultScreen(display)), "GLX_MESA_query_renderer"))
        return nullptr;
    return reinterpret_cast<Function>(getProcAddress(reinterpret_cast<const unsigned char*>(name)));
}

uint64_t queryVideoMemory(Display* display)
{
    const int screen = DefaultScreen(display);
    const auto queryRenderer = findRendererQuery<QueryRendererInteger>(display, "glXQueryRendererIntegerMESA");
    unsigned megabytes = 0;
    if (!queryRenderer || !queryRenderer(display, screen, 0, kRendererVideoMemory, &megabytes))
        return 0;
    return uint64_t(megabytes) << 20;
}

// The renderer's device name ("llvmpipe (LLVM 15.0.6, 256 bits)", a card's model).
std::string queryAdapterName(Display* display)
{
    const auto queryString = findRendererQuery<QueryRendererString>(display, "glXQueryRendererStringMESA");
    const char* name = queryString ? queryString(display, DefaultScreen(display), 0, kRendererDeviceId) : nullptr;
    return name ? name : "";
}

std::string describeDriver(Display* display)
{
    std::string lines;
    if (const auto clientString = findFunction<GetClientString>("glXGetClientString"))
    {
        const char* vendor = clientString(display, kClientVendor);
        const char* version = clientString(display, kClientVersion);
        lines += std::string("GLX client vendor: ") + (vendor ? vendor : "") + "\n";
        lines += std::string("GLX client version: ") + (version ? version : "") + "\n";
    }
    const auto queryRenderer = findRendererQuery<QueryRendererInteger>(display, "glXQueryRendererIntegerMESA");
    unsigned ids[2] = {};
    if (queryRenderer && queryRenderer(display, DefaultScreen(display), 0, kRendererVendorId, &ids[0]) &&
        queryRenderer(display, DefaultScreen(display), 0, kRendererDeviceId, &ids[1]))
        lines +=
            "Renderer vendor id: " + std::to_string(ids[0]) + "\nRenderer device id: " + std::to_string(ids[1]) + "\n";
    const uint64_t videoMemory = queryVideoMemory(display);
    if (videoMemory)
        lines += "Video memory: " + std::to_string(videoMemory >> 20) + " MB\n";
    return lines;
}

// The connection the driver is asked on, opened at the first question and kept: an X server whose
// last client leaves resets, and the window's connection made during that reset is refused. One
// question at a time uses it.
struct sDriverConnection
{
    std::mutex lock;
    Display* const display = XOpenDisplay(nullptr);
};

sDriverConnection& driverConnection()
{
    static sDriverConnection connection;
    return connection;
}

// Runs ask(display) with the library loaded and the display open; `fallback` without them.
template <class Result, class Ask>
Result askDriver(Result fallback, Ask ask)
{
    if (!getLibrary())
        return fallback;
    sDriverConnection& connection = driverConnection();
    const std::lock_guard lock(connection.lock);
    return connection.display ? ask(connection.display) : fallback;
}

} // namespace

bool isGlLibraryAvailable() { return getLibrary() != nullptr; }

uint64_t queryGlVideoMemory() { return askDriver<uint64_t>(0, queryVideoMemory); }

std::string queryGraphicsAdapterName() { return askDriver<std::string>({}, queryAdapterName); }

std::string describeGlDriver() { return askDriver<std::string>({}, describeDriver); }

} // namespace os
