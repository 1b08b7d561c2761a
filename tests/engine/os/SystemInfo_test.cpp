/*
 * Checks the system queries on two levels. The parsers get kernel text as strings and must answer
 * 0 for whatever they cannot use. The readers get a root folder that they put before the /proc and
 * /sys paths, so a test can build a small machine out of files, and an empty root means the
 * running system.
 */
#include "engine/os/SystemInfo.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A fixture tree of kernel files under a temporary root.
class SystemTree
{
public:
    // The relative path begins with a slash, as the readers' own paths do, so it is joined to the
    // root as it stands.
    void put(const std::string& relative, const std::string& text) const { test::put(root() + relative, text); }
    std::string root() const { return m_folder.path().string(); }

private:
    test::TempFolder m_folder;
};

TEST(SystemInfoParsers, CpuInfoGivesTheTopClockRoundedToWholeMegahertz)
{
    // The highest clock of all processors wins and is rounded to the nearest number: 3400.612
    // gives 3401 and 2095.491 gives 2095. Values that are negative, not a number or too large give
    // 0.
    const struct
    {
        const char* cpuinfo;
        uint32_t mhz;
    } cases[] = {
        {"processor\t: 0\ncpu MHz\t\t: 1200.000\nprocessor\t: 1\ncpu MHz\t\t: 3400.612\n", 3401},
        {"cpu MHz\t\t: 2095.491\n", 2095},
        // Other keys that mention MHz, and values that are no number, are not clocks.
        {"cpu MHz max\t: 9999\ncpu MHz\t\t: fast\ncpu MHz\t\t: 800\n", 800},
        {"cpu MHz\t\t: 1e300\n", 0},
        {"cpu MHz\t\t: nan\n", 0},
        {"cpu MHz\t\t: -5\n", 0},
        {"model name\t: some processor\n", 0},
        {"", 0},
        {"cpu MHz", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::parseTopCpuMhz(c.cpuinfo), c.mhz) << c.cpuinfo;
}

TEST(SystemInfoParsers, MemInfoGivesMemTotalInBytes)
{
    // The kernel's kB is 1024 bytes: 2097152 * 1024 = 2147483648. Without the unit the line does
    // not count, and a product that would overflow 64 bits gives 0 and does not wrap.
    const struct
    {
        const char* meminfo;
        uint64_t bytes;
    } cases[] = {
        {"MemTotal:       24682156 kB\nMemFree:         1000 kB\n", 24682156ull * 1024},
        {"MemFree:  1000 kB\nMemTotal: 2097152 kB", 2147483648ull},
        {"MemTotal:       24682156\n", 0},
        {"MemTotal:       lots kB\n", 0},
        {"MemTotal:       18446744073709551615 kB\n", 0},
        {"MemTotalx: 10 kB\n", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::parseMemTotalBytes(c.meminfo), c.bytes) << c.meminfo;
}

TEST(SystemInfoParsers, SysfsNumbersAreDigitsWithAtMostOneLineBreak)
{
    // This is 2 to the power of 32, one more than 32 bits can hold.
    EXPECT_EQ(os::parseSysfsNumber("4294967296\n"), 4294967296ull);
    EXPECT_EQ(os::parseSysfsNumber("17"), 17u);
    // The last entry is 2 to the power of 64, one too many for the result type.
    for (const char* bad : {"", "\n", "12 \n", "12\n\n", "-1\n", "0x10", "18446744073709551616"})
        EXPECT_EQ(os::parseSysfsNumber(bad), 0u) << bad;
}

TEST(SystemInfoReaders, ABatteryAmongThePowerSuppliesMakesALaptop)
{
    SystemTree desktop;
    desktop.put("/sys/class/power_supply/AC/type", "Mains\n");
    desktop.put("/sys/class/power_supply/hidpp_battery_0/type", "Battery\n"); // a wireless mouse's
    // The scope is what tells this battery from the laptop's, as both have the type Battery.
    desktop.put("/sys/class/power_supply/hidpp_battery_0/scope", "Device\n");
    SystemTree laptop;
    laptop.put("/sys/class/power_supply/AC/type", "Mains\n");
    laptop.put("/sys/class/power_supply/BAT0/type", "Battery\n");
    SystemTree bare;

    EXPECT_TRUE(os::hasSystemBattery(laptop.root()));
    EXPECT_FALSE(os::hasSystemBattery(bare.root()));
    // A battery of a device (a mouse, a keyboard) powers no system.
    EXPECT_FALSE(os::hasSystemBattery(desktop.root()));
}

TEST(SystemInfoReaders, TheCpuFrequencyFileWinsOverCpuInfo)
{
    SystemTree tree;
    tree.put("/proc/cpuinfo", "cpu MHz\t\t: 1596.000\n");
    EXPECT_EQ(os::readProcessorClockMhz(tree.root()), 1596u);
    // This file counts in kHz: 3900000 / 1000 = 3900 MHz.
    tree.put("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3900000\n");
    EXPECT_EQ(os::readProcessorClockMhz(tree.root()), 3900u);
}

TEST(SystemInfoReaders, VideoMemoryComesFromTheFirstCardThatReportsIt)
{
    SystemTree tree;
    EXPECT_EQ(os::readDriverVideoMemory(tree.root()), 0u);
    // A connector's folder also begins with card but has no memory file, so the search must go on
    // to card1.
    tree.put("/sys/class/drm/card0-DP-1/status", "connected\n");
    tree.put("/sys/class/drm/card1/device/mem_info_vram_total", "8573157376\n");
    EXPECT_EQ(os::readDriverVideoMemory(tree.root()), 8573157376ull);
}

TEST(SystemInfoReaders, TheRunningSystemHasAClockAndMemory)
{
    EXPECT_GT(os::readProcessorClockMhz(""), 0u);
    EXPECT_GT(os::readSystemMemory(""), 0u);
}

} // namespace
