#include "engine/os/GlLibrary.h"

#include "engine/os/windows/D3d9Library.h"
#include "engine/os/windows/Wmi.h"

#include <windows.h>

#include <charconv>

namespace os {

namespace {

// The first video controller WMI knows: its name, driver version and memory in bytes (AdapterRAM,
// 32 bits: 4 GB and more read as 4 GB less one byte). Asked once a run: each question to WMI is a
// COM session and a connection of its own.
const WmiObject& readVideoController()
{
    static const WmiObject controller = [] {
        std::vector<WmiObject> controllers =
            queryWmi(L"Win32_VideoController", {L"Name", L"DriverVersion", L"AdapterRAM"});
        return controllers.empty() ? WmiObject(3) : std::move(controllers.front());
    }();
    return controller;
}

uint64_t parseBytes(const std::string& text)
{
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

// Windows' OpenGL library is always there; the driver answers only once a context exists, so the
// device figures come from Direct3D 9, and from WMI where Direct3D 9 cannot be made.
bool isGlLibraryAvailable()
{
    static const HMODULE library = LoadLibraryW(L"opengl32.dll");
    return library != nullptr;
}

uint64_t queryGlVideoMemory()
{
    const std::optional<sD3d9Adapter>& adapter = queryD3d9Adapter();
    return adapter ? adapter->videoMemory : parseBytes(readVideoController()[2]);
}

std::string queryGraphicsAdapterName()
{
    const std::optional<sD3d9Adapter>& adapter = queryD3d9Adapter();
    return adapter ? adapter->name : readVideoController()[0];
}

// The system report, written on a crash too, keeps to WMI: no device is made there.
std::string describeGlDriver()
{
    const WmiObject& controller = readVideoController();
    if (controller[0].empty())
        return {};
    std::string lines = "Video controller: " + controller[0] + "\n";
    if (!controller[1].empty())
        lines += "Driver version: " + controller[1] + "\n";
    if (const uint64_t memory = parseBytes(controller[2]))
        lines += "Video memory: " + std::to_string(memory >> 20) + " MB\n";
    return lines;
}

} // namespace os
