/*
 * Runs the file manager and the settings on the program's own data folder, to check where the
 * folders end up and that the listed settings have usable defaults. The fixture points HOME at a
 * temporary folder first, so the user folder is created there and not in the home of whoever runs
 * the tests.
 */
#include "engine/base/Language.h"
#include "engine/files/FileManager.h"
#include "engine/files/Settings.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace {

// The program's own data folder, with HOME in a temporary folder.
class DataFolder : public ::testing::Test
{
protected:
    // Has to happen before a test constructs its file manager, which works out the user and common
    // folders from HOME.
    void SetUp() override { env.setHome(home()); }

    std::string home() const { return temp / "home"; }

    // Declared before the environment override and therefore destroyed after it, so the folder
    // still exists when the override goes.
    test::TempFolder temp;
    test::EnvironmentOverride env;
};

TEST_F(DataFolder, TheFileManagerStartsOnIt)
{
    const cFileManager files("assets", "arf", test::kGameFolder);
    EXPECT_EQ(files.getDataFolder().toUtf8(), std::string(test::kGameFolder) + "/assets/");
    EXPECT_EQ(Language::getLanguage(), "en");
    EXPECT_EQ(files.getUserFolder().toUtf8(), home() + "/.local/share/Emberleaf/Settlement/");
    // Constructing the file manager is enough to create the user folder. For the common folder
    // just the path is checked.
    EXPECT_TRUE(std::filesystem::is_directory(files.getUserFolder().toUtf8()));
    EXPECT_EQ(files.getCommonFolder().toUtf8(), home() + "/.local/state/Emberleaf/Settlement/");
}

TEST_F(DataFolder, EverySettingTheEngineReadsHasAUsableDefault)
{
    enum eKind
    {
        NUMBER, // unsigned digits
        FLAG,   // "0" or "1"
        TEXT,   // anything not empty
    };
    struct Case
    {
        const char* section;
        const char* key;
        eKind kind;
    };
    // Kept by hand: a setting that is not listed here is not checked, so a newly read one needs
    // its own row.
    const Case cases[] = {
        {"Game", "language", TEXT},
        {"Game", "str_mode", FLAG},
        {"Game", "show_logo", FLAG},
        {"Graphics", "width", NUMBER},
        {"Graphics", "height", NUMBER},
        {"Graphics", "colorbit", NUMBER},
        {"Graphics", "v_sync", FLAG},
        {"Graphics", "fullscreen", FLAG},
        {"Graphics", "widescreen", FLAG},
        {"Graphics", "max_aspect_ratio", TEXT},
        {"Graphics", "reserve_sprite_count", NUMBER},
        {"Graphics", "device", TEXT},
        {"Graphics", "base_width", NUMBER},
        {"Graphics", "base_height", NUMBER},
        {"SideFiller", "color", TEXT},
        {"Sleep", "max_fps", NUMBER},
        {"Sleep", "max_fps_minimized", NUMBER},
        {"Sleep", "max_fps_inactive", NUMBER},
        {"Sleep", "max_fps_lost_device", NUMBER},
        {"Sound", "sound_volume", NUMBER},
        {"Sound", "ambient_volume", NUMBER},
        {"Sound", "music_volume", NUMBER},
        {"Sound", "mute", FLAG},
        {"Input", "hardware_cursor", FLAG},
        {"Performance", "check_hardware_requirements", FLAG},
        {"Performance", "enable_full_effects", FLAG},
        {"UI", "default_autofiltering", FLAG},
        {"Debug", "enable_debug_features", FLAG},
        {"Debug", "debug_cheats", FLAG},
    };
    // Comes before the settings, which are given no folder and depend on a file manager being
    // there.
    cFileManager files("assets", "arf", test::kGameFolder);
    const cSettings settings;
    for (const Case& c : cases) {
        const std::string value = settings.get(c.section, c.key).toUtf8();
        // The emptiness test is needed because all_of holds for an empty range. The lambda takes
        // an unsigned char because isdigit is undefined for negative values. A sign or a decimal
        // point makes a value fail, so "-1" and "1.5" are not numbers here.
        const bool digits = !value.empty() && std::all_of(value.begin(), value.end(),
                                                           [](unsigned char ch) { return std::isdigit(ch) != 0; });
        switch (c.kind) {
        case NUMBER: EXPECT_TRUE(digits) << c.section << "/" << c.key << " = " << value; break;
        case FLAG: EXPECT_TRUE(value == "0" || value == "1") << c.section << "/" << c.key << " = " << value; break;
        case TEXT: EXPECT_FALSE(value.empty()) << c.section << "/" << c.key; break;
        }
    }
}

} // namespace
