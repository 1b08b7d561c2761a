// The shipped maps of both campaigns: a place and a path picture for every level of the campaign's
// plan, a title in every language for every level shipped; the popup's keys and the buttons'
// captions in the string table; and the locked-map notice's texts.

#include "engine/base/Format.h"
#include "engine/base/Language.h"
#include "engine/files/Ini.h"
#include "engine/files/StringManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/ShippedLanguages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The same string is the file's key in the fake file manager, the tail of its real path under
// assets, and its label in failure messages.
const char* const kLockedMap = "ce/config/menu/screen_locked_map.ini";

// How many levels the committed data folder holds in the campaign's folder ("levels", "ce/levels").
int levelCount(const std::string& folder)
{
    // The list holds the levels of both campaigns, each with its folder. The folder is compared
    // whole, so "levels" does not count those of "ce/levels" as well.
    const std::vector<test::sLevel> levels = test::shippedLevels(std::string(test::kSourceRoot) + "/assets");
    return int(
        std::count_if(levels.begin(), levels.end(), [&](const test::sLevel& level) { return level.folder == folder; }));
}

TEST(ShippedMap, EachCampaignsMapHasAPlaceAndAPathForEveryPlannedLevelAndATitleForEveryShippedOne)
{
    // The places are fixed by the plan, while the shipped counts come from disk. A level file
    // added without its title therefore fails the test with no edit here.
    const struct
    {
        const char* prefix;
        int places;
        int shipped;
    } campaigns[] = {{"", 40, levelCount("levels")}, {"ce/", 12, levelCount("ce/levels")}};
    test::RecordingLogManager logs;
    test::FakeFileManager files;
    // The readers below are given a name at most, so the real contents must be in the fake before
    // the first of them is made.
    files.setFile(cStringManager::kMainFile,
                  test::readFile(std::string(test::kSourceRoot) + "/assets/xml/strings.xml"));
    files.setFile(kLockedMap, test::readFile(std::string(test::kSourceRoot) + "/assets/" + kLockedMap));
    for (const auto& campaign : campaigns)
    {
        const std::string name = std::string(campaign.prefix) + "config/map/panel_map.ini";
        files.setFile(RBS::String::fromUtf8(name), test::readFile(std::string(test::kSourceRoot) + "/assets/" + name));
    }
    // Read once for all languages: the values used from it are keys into the string table, not
    // texts.
    const cIni locked(kLockedMap);
    for (const char* language : test::shippedLanguages())
    {
        // The language is set before the table is made, so each pass checks a new table made under
        // its own language.
        Language::setLanguages(language);
        cStringManager strings;
        const auto expectText = [&](const RBS::String& key, const std::string& where) {
            EXPECT_TRUE(strings.hasString(key)) << key.toUtf8() << " of " << where << " in " << language;
        };
        for (const auto& campaign : campaigns)
        {
            const std::string name = std::string(campaign.prefix) + "config/map/panel_map.ini";
            const cIni map(RBS::String::fromUtf8(name));
            for (int level = 1; level <= campaign.places; ++level)
            {
                // Numbers are padded to two digits: level 7 needs the key "level_07", the section
                // "path07" and the picture "map/path07.png", or "ce/map/path07.png" in the extra
                // campaign.
                EXPECT_FALSE(map.getValue("LEVEL_POSITIONS", RBS::format("level_%02d", level)).isEmpty()) << name;
                const RBS::String path = RBS::format("path%02d", level);
                EXPECT_EQ(map.getValue(path, "control"), "picture") << name << " " << level;
                EXPECT_EQ(map.getValue(path, "picture"),
                          RBS::String::fromUtf8(campaign.prefix) + "map/" + path + ".png");
            }
            // The ini's value is a pattern that takes the level's number. The loop stops at the
            // shipped levels, so a level that is only planned may lack a title.
            for (int level = 1; level <= campaign.shipped; ++level)
                expectText(RBS::format(map.getValue("POPUP_PANEL", "string_title"), level), name);
            // One past the plan, path41 or path13, must be absent, so the map has no more paths in
            // sequence than planned levels.
            EXPECT_TRUE(map.getValue(RBS::format("path%02d", campaign.places + 1), "control").isEmpty()) << name;
            expectText(map.getValue("POPUP_PANEL", "string_title_locked"), name);
            // The key is built in two steps: the medal's own value from LEVEL_BUTTON_MEDAL fills
            // the pattern in string_medal.
            for (const char* medal : {"medal_gold", "medal_silver", "medal_bronze"})
                expectText(
                    RBS::format(map.getValue("POPUP_PANEL", "string_medal"), map.getValue("LEVEL_BUTTON_MEDAL", medal)),
                    name);
            for (const char* button : {"BUTTON_PLAY", "BUTTON_MENU"})
                expectText(map.getValue(button, "text"), name);
        }
        for (const char* section : {"TEXT_TITLE", "TEXT_LOCK_MESSAGE"})
            expectText(locked.getValue(section, "string"), kLockedMap);
        expectText(locked.getValue("BUTTON_BACK", "text"), kLockedMap);
    }
    // The language setting is global and outlives this test, so the last shipped language must not
    // stay in force for the tests that follow.
    Language::setLanguages("");
}

} // namespace
