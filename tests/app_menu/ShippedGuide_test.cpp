// The shipped guide's texts: every key the guide and its pages name is in the extra content's string
// table in English and German.

#include "engine/files/Ini.h"
#include "tests/app_menu/ShippedTexts.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The same path finds the asset and names it in the file manager in memory.
const char* const kGuide = "ce/config/menu/screen_guide.ini";
const char* const kPages[] = {"ce/config/menu/guide/normal_01.ini", "ce/config/menu/guide/normal_02.ini",
                              "ce/config/menu/guide/extra_01.ini"};

// Collects three keys from the guide and two from each of the three pages, nine in all, and checks
// them together at the end.
TEST(ShippedGuide, EveryTextOfTheGuideAndItsPagesIsThereInEnglishAndGerman)
{
    test::RecordingLogManager logs;
    test::FakeFileManager files;
    // The text has to be in the file manager before the cIni of that name is made.
    files.setFile(kGuide, test::asset(kGuide));
    const cIni guide(kGuide);
    // The second part of each pair says where the key came from; for the pages it is the file's
    // path.
    test::NamedKeys keys = {{guide.getValue("TEXT_TITLE", "string"), "TEXT_TITLE"},
                            {guide.getValue("BUTTON_BACK", "text"), "BUTTON_BACK"},
                            {guide.getValue("LISTBOX_ITEM_POPUP", "text"), "LISTBOX_ITEM_POPUP"}};
    for (const char* page : kPages)
    {
        files.setFile(page, test::asset(page));
        const cIni ini(page);
        // A page has its title in [COMMON] and its body in [TEXT], so both are looked up.
        keys.emplace_back(ini.getValue("COMMON", "title"), page);
        keys.emplace_back(ini.getValue("TEXT", "string"), page);
    }
    test::expectShippedTexts(files, keys);
}

} // namespace
