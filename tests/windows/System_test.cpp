/*
 * Checks the engine's operating-system layer against the Windows machine the tests run on, so the
 * expectations are lower bounds, text formats and agreement between two sources instead of fixed
 * machine values. Environment variables and the temporary folder are undone by scoped objects,
 * while the keyboard layout and the thread priority are set back by a later call in the same test
 * body.
 */
#include "engine/os/GlLibrary.h"
#include "engine/os/KeyboardLayouts.h"
#include "engine/os/LocaleVariables.h"
#include "engine/os/OpenUrl.h"
#include "engine/os/SystemInfo.h"
#include "engine/os/SystemReport.h"
#include "engine/os/Thread.h"
#include "engine/os/windows/D3d9Library.h"
#include "engine/os/windows/Wmi.h"
#include "engine/platform/HardwareCheck.h"
#include "tests/windows/WindowsTest.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(WindowsSystem, TheLanguageIsTheUsersDisplayLanguageWhateverTheShellSays)
{
    // Read before the variables below are set, as the baseline the second read must equal.
    const std::string locale = os::readLocaleVariables().lang;
    // "en_US", "de_DE": a language, "_", a region.
    ASSERT_GE(locale.size(), 5u) << locale;
    // The size check above ends the test on a shorter string, so index 2 exists here.
    EXPECT_EQ(locale[2], '_') << locale;
    EXPECT_EQ(locale.find('-'), std::string::npos) << locale;
    // No real language has these values, so a reader that took them from the environment would
    // differ from the baseline.
    const test::ScopedVariable lang(L"LANG", L"xx_YY.UTF-8");
    const test::ScopedVariable all(L"LC_ALL", L"xx_YY.UTF-8");
    const test::ScopedVariable language(L"LANGUAGE", L"xx");
    const os::sLocaleVariables variables = os::readLocaleVariables();
    EXPECT_EQ(variables.lang, locale);
    EXPECT_EQ(variables.all, "");
    EXPECT_EQ(variables.language, "");
}

TEST(WindowsSystem, KeyboardLayoutsAreTheSystemsOwn)
{
    EXPECT_GE(os::countKeyboardLayouts(), 1);
    const os::KeyboardLayout current = os::getCurrentKeyboardLayout();
    EXPECT_NE(current, 0u);
    // US English is there on every system; loading makes it this program's layout.
    const os::KeyboardLayout us = os::loadKeyboardLayout("00000409");
    ASSERT_NE(us, 0u);
    // The low 16 bits of a layout handle are the language identifier, 0x0409 for US English; the
    // high bits can differ between layouts of that language, so they are masked off.
    EXPECT_EQ(os::getCurrentKeyboardLayout() & 0xFFFF, 0x0409u);
    os::activateKeyboardLayout(current);
    EXPECT_EQ(os::getCurrentKeyboardLayout(), current);
}

TEST(WindowsSystem, TheMachineIsDescribedFromTheRunningSystem)
{
    EXPECT_GT(os::readSystemMemory(""), uint64_t(64) << 20);
    EXPECT_FALSE(os::getComputerName().empty());
    // Windows limits a NetBIOS computer name to 15 characters.
    EXPECT_LE(os::getComputerName().size(), 15u);
    const test::WideTempFolder temp;
    const std::string report = temp.utf8() + "/report.txt";
    ASSERT_TRUE(os::writeSystemReport(report, "Sound Renderer: test\n"));
    // The engine got the path as UTF-8 and this stream opens the wide path, so both must lead to
    // the same file.
    std::ifstream file(temp.path() / "report.txt");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(text.rfind("System\nSystem: Windows ", 0), 0u) << text;
    EXPECT_NE(text.find("\nMemory: "), std::string::npos) << text;
    const std::vector<os::WmiObject> controllers = os::queryWmi(L"Win32_VideoController", {L"Name"});
    ASSERT_FALSE(controllers.empty());
    // One property was queried, so index 0 is the name of the first controller, which the report
    // must show.
    EXPECT_NE(text.find("\nOpenGL\nVideo controller: " + controllers.front()[0] + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Sound Renderer: test\n"), std::string::npos) << text;
}

// The hardware check's processor comes from WMI (Wine answers for its own), its video controller from
// Direct3D 9 before any device of the game's exists.
TEST(WindowsSystem, TheProcessorIsReadThroughWmiAndTheVideoControllerThroughDirect3d)
{
    EXPECT_GE(os::readProcessorClockMhz(""), 100u);
    const std::optional<os::sD3d9Adapter>& adapter = os::queryD3d9Adapter();
    ASSERT_TRUE(adapter);
    EXPECT_FALSE(adapter->name.empty());
    EXPECT_GE(adapter->videoMemory, uint64_t(16) << 20);
    EXPECT_EQ(os::queryGraphicsAdapterName(), adapter->name);
    sHardwareInfo measured;
    ASSERT_TRUE(queryHardware(measured));
    EXPECT_EQ(measured.videoMemory, adapter->videoMemory);
}

TEST(WindowsSystem, OnlyWebAddressesAreHandedToTheShell)
{
    EXPECT_FALSE(os::openUrl("file:///C:/windows/system32/cmd.exe"));
    EXPECT_FALSE(os::openUrl("C:\\windows\\notepad.exe"));
    // A web scheme is not enough: the space alone makes this address unacceptable.
    EXPECT_FALSE(os::openUrl("https://example.org/a b"));
}

TEST(WindowsSystem, AThreadsPriorityGoesDownAndBackUp)
{
    EXPECT_TRUE(os::setCurrentThreadPriority(os::eThreadPriority::BelowNormal));
    // Windows itself is asked, so a call that returned true without any effect would fail here.
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_TRUE(os::setCurrentThreadPriority(os::eThreadPriority::Normal));
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
}

} // namespace
