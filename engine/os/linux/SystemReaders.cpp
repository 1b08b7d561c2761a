/*
 * Reads hardware facts from /sys and /proc. The root is put before every path, so the same code
 * can read a copy of these trees.
 */
#include "engine/os/PosixFileSystem.h"
#include "engine/os/SystemInfo.h"

#include <limits>

namespace os {

bool hasSystemBattery(const std::string& root)
{
    const std::string folder = root + "/sys/class/power_supply";
    for (const DirEntry& entry : listDirectory(folder))
    {
        const std::string supply = folder + "/" + entry.name;
        // A supply of scope "Device" powers a peripheral such as a mouse, so its battery does not
        // make this a battery-run machine.
        if (trimBlanks(readSmallFile(supply + "/type")) == "Battery" &&
            trimBlanks(readSmallFile(supply + "/scope")) != "Device")
            return true;
    }
    return false;
}

uint32_t readProcessorClockMhz(const std::string& root)
{
    const uint64_t kilohertz =
        parseSysfsNumber(readSmallFile(root + "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    // The file counts in kHz: 3600000 gives 3600 MHz. A value below 1000 or too large for 32 bits
    // falls back to /proc/cpuinfo.
    if (kilohertz / 1000 > 0 && kilohertz / 1000 <= std::numeric_limits<uint32_t>::max())
        return uint32_t(kilohertz / 1000);
    return parseTopCpuMhz(readSmallFile(root + "/proc/cpuinfo"));
}

uint64_t readSystemMemory(const std::string& root) { return parseMemTotalBytes(readSmallFile(root + "/proc/meminfo")); }

uint64_t readDriverVideoMemory(const std::string& root)
{
    const std::string folder = root + "/sys/class/drm";
    for (const DirEntry& entry : listDirectory(folder))
        if (const uint64_t bytes =
                parseSysfsNumber(readSmallFile(folder + "/" + entry.name + "/device/mem_info_vram_total")))
            return bytes;
    return 0;
}

} // namespace os
