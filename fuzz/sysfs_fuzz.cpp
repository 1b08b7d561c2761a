// Writes arbitrary bytes into the /sys files the system readers look at, under a private root,
// and reads them back through the readers.
#include "engine/os/SystemInfo.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each run first parses the bytes directly and tests the number against std::from_chars, then
// writes the same bytes to four files and asks the readers about them. The files live under a
// folder named after the process id, so processes running side by side do not share it. It is made
// on first use, overwritten by every run and removed at exit.
const std::string& root()
{
    static const std::string path = [] {
        const fs::path folder = fs::temp_directory_path() / ("sysfs-fuzz-" + std::to_string(getpid()));
        fs::create_directories(folder / "sys/class/power_supply/BAT0");
        fs::create_directories(folder / "sys/class/drm/card0/device");
        fs::create_directories(folder / "sys/devices/system/cpu/cpu0/cpufreq");
        // An atexit handler cannot capture, so the path is built again here.
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("sysfs-fuzz-" + std::to_string(getpid()))); });
        return folder.string();
    }();
    return path;
}

// The relative path starts with "/", as root() ends without one, and its folder must exist
// already, since a stream creates none.
void put(const std::string& relative, std::string_view bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a reader opens it.
    std::ofstream(root() + relative, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A number read back is exactly the digits written, with at most one line break after them.
    const uint64_t number = os::parseSysfsNumber(bytes);
    // Zero is also the answer for refused text, so it proves nothing. Any other number means the
    // bytes are not empty, which back() needs.
    if (number != 0)
    {
        uint64_t again = 0;
        // "42\n" is compared as "42"; with "42\n\n" one break would remain, from_chars would stop
        // before it and the check would fail.
        const std::string_view digits = bytes.back() == '\n' ? bytes.substr(0, bytes.size() - 1) : bytes;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), again);
        if (error != std::errc() || end != digits.data() + digits.size() || again != number)
            std::abort();
    }

    put("/sys/class/power_supply/BAT0/type", bytes);
    put("/sys/class/power_supply/BAT0/scope", bytes);
    put("/sys/class/drm/card0/device/mem_info_vram_total", bytes);
    put("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", bytes);
    // The file holds the same bytes, so reading it must agree with parsing them directly, zero
    // included.
    if (os::readDriverVideoMemory(root()) != number)
        std::abort();
    if (os::hasSystemBattery(root()) && bytes.find("Battery") == std::string_view::npos)
        std::abort();
    // No claim is checked here; the call only has to return.
    os::readProcessorClockMhz(root());
    return 0;
}
