/*
 * Checks the measurement of a machine against the minimums in performance.ini, and the notice
 * logged by checkDirectX. Tests describe a machine as kernel files under a temporary directory,
 * run checkHardware on it, then read the outcome from the "game" log and the stored settings. A
 * finished check stores a flag that makes later calls skip the measurement, so a test that wants a
 * second verdict has to clear the settings first.
 */
#include "engine/platform/HardwareCheck.h"

#include "engine/base/Exception.h"
#include "engine/os/MessageBox.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/engine/files/DataTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frequencies are in MHz and sizes in MB. The 1500 MHz machine lies between the laptop and desktop
// frequencies, while its memory sizes equal the desktop minimum, so as a desktop it fails by
// frequency alone.
constexpr const char* kPerformanceIni = "[HardwareRequirements_NTDesktop]\r\n"
                                        "cpu_frequency = 2000\r\nsystem_memory = 2048\r\nvideo_memory = 256\r\n"
                                        "[HardwareRequirements_NTLaptop]\r\n"
                                        "cpu_frequency = 1000\r\nsystem_memory = 1024\r\nvideo_memory = 128\r\n"
                                        "[HardwareRequirements_VistaDesktop]\r\n"
                                        "cpu_frequency = 9000\r\n";

// A machine of 1500 MHz, 2 GB and 256 MB of video memory, described by kernel files.
struct sMachine
{
    bool battery = false;
    // In bytes, as text; null writes no file, which leaves the size unknown.
    const char* vram = "268435456\n";
};

class HardwareCheck : public testing::Test
{
protected:
    HardwareCheck()
    {
        tree.putData("config/config.ini", "[Game]\r\n");
        tree.putData("config/performance.ini", kPerformanceIni);
        tree.start();
        // Sends the warning to the log instead of a box that would wait for a user. The switch
        // outlives the fixture, so the destructor turns it back on.
        os::setMessageBoxesInteractive(false);
    }
    ~HardwareCheck() override { os::setMessageBoxesInteractive(true); }

    // Writes the machine's kernel files and returns where queryHardware is to look.
    sHardwareSource describe(const sMachine& machine) const
    {
        // Calls within one test share this directory and nothing here deletes files, so a battery
        // or video memory file from an earlier call remains when a later one leaves it out.
        const std::string root = tree.temp / "system";
        test::put(root + "/proc/cpuinfo", "cpu MHz\t\t: 1500.000\n");
        test::put(root + "/proc/meminfo", "MemTotal:        2097152 kB\n");
        test::put(root + "/sys/class/power_supply/AC/type", "Mains\n");
        if (machine.battery)
            test::put(root + "/sys/class/power_supply/BAT0/type", "Battery\n");
        if (machine.vram)
            test::put(root + "/sys/class/drm/card0/device/mem_info_vram_total", machine.vram);
        return {root, false};
    }

    test::RecordingLogManager logs;
    test::DataTree tree;
    test::FakeSettings settings;
    test::FakeStringManager strings{{"warning_low_performance", "Too slow."}};
};

TEST_F(HardwareCheck, ALaptopIsMeasuredAgainstTheLaptopMinimum)
{
    checkHardware(describe({.battery = true}));

    // Sizes are logged in bytes: 2097152 kB * 1024 = 2147483648.
    EXPECT_EQ(logs.texts("game"), (std::vector<std::string>{
                                      "NOTICE   CPU frequency:        1500",
                                      "NOTICE   system memory size:   2147483648",
                                      "NOTICE   video memory size:    268435456",
                                      "NOTICE   good performance.\r\n",
                                  }));
    // A pass stores only the flag and leaves the full effects setting alone.
    EXPECT_EQ(settings.values, (std::map<std::string, std::string>{{"Performance/check_hardware_requirements", "0"}}));
}

TEST_F(HardwareCheck, AWeakDesktopIsWarnedOnceAndLosesItsFullEffects)
{
    const sHardwareSource machine = describe({.battery = false});
    checkHardware(machine);

    const std::vector<std::string> lines = logs.texts("game");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "NOTICE   bad performance.\r\n");
    // The box, written to the log while boxes cannot be shown.
    EXPECT_EQ(lines[4], "NOTICE Warning: Too slow.");
    EXPECT_EQ(settings.values, (std::map<std::string, std::string>{{"Performance/check_hardware_requirements", "0"},
                                                                   {"Performance/enable_full_effects", "0"}}));

    logs.clear();
    // The settings are kept this time, so the stored flag ends the check before any measuring or
    // warning.
    checkHardware(machine);
    EXPECT_EQ(logs.texts("game"), std::vector<std::string>{"NOTICE   using previously stored values.\r\n"});
}

TEST_F(HardwareCheck, VideoMemoryOfExactlyTheRequiredSizePassesAndOneByteLessFails)
{
    // The laptop minimum of 128 MB is 128 * 1048576 = 134217728 bytes.
    const struct
    {
        const char* vram;
        bool good;
    } cases[] = {{"134217728\n", true}, {"134217727\n", false}};
    for (const auto& c : cases)
    {
        logs.clear();
        // Without this the second case would only report the stored values.
        settings.values.clear();
        checkHardware(describe({.battery = true, .vram = c.vram}));
        const std::vector<std::string> lines = logs.texts("game");
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[3], c.good ? "NOTICE   good performance.\r\n" : "NOTICE   bad performance.\r\n") << c.vram;
    }
}

TEST_F(HardwareCheck, AMachineWhoseVideoMemoryIsUnknownIsCheckedAgainNextTime)
{
    checkHardware(describe({.battery = false, .vram = nullptr}));

    EXPECT_EQ(logs.texts("game"),
              std::vector<std::string>{"WARNING   can't determine installed hardware: WMI servise is disabled.\r\n"});
    // No flag is stored, so the next call measures again.
    EXPECT_TRUE(settings.values.empty());
}

TEST_F(HardwareCheck, RequirementsMissingFromTheFileKeepTheirDefaults)
{
    // The frequency is empty and both sizes are absent. The two runs place the default video
    // minimum at 32 MB, 33554432 bytes: that size passes and one byte less fails.
    tree.putData("config/performance.ini", "[HardwareRequirements_NTLaptop]\r\ncpu_frequency =\r\n");
    tree.start();
    checkHardware(describe({.battery = true, .vram = "33554432\n"}));
    EXPECT_EQ(logs.texts("game").back(), "NOTICE   good performance.\r\n");

    logs.clear();
    settings.values.clear();
    checkHardware(describe({.battery = true, .vram = "33554431\n"}));
    EXPECT_EQ(logs.texts("game").back(), "NOTICE Warning: Too slow.");
}

TEST(HardwareInfo, EachValueMustBeMet)
{
    // Equal values pass. Each failing case puts one value a single unit short while the others are
    // far above, so a surplus can't make up for a shortfall.
    const sHardwareInfo required{1000, 1ull << 31, 1ull << 28};
    EXPECT_TRUE(required.isMetBy(required));
    EXPECT_TRUE(required.isMetBy({4000, 1ull << 40, 1ull << 33}));
    EXPECT_FALSE(required.isMetBy({999, 1ull << 40, 1ull << 33}));
    EXPECT_FALSE(required.isMetBy({4000, (1ull << 31) - 1, 1ull << 33}));
    EXPECT_FALSE(required.isMetBy({4000, 1ull << 40, (1ull << 28) - 1}));
}

TEST(DirectXCheck, FindsTheSystemsOpenGlLibrary)
{
    test::RecordingLogManager logs;
    // Only the log is faked here, so the result depends on the system that runs the test.
    checkDirectX();
    const std::vector<test::LogLine> expected = {{eLogLevel::Notice, "  DirectX 9 or better has been found.\r\n"}};
    EXPECT_EQ(logs.lines("game"), expected);
}

} // namespace
