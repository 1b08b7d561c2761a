// The shipped guide's texts: every key the guide and its pages name is in the extra content's string
// table in English and German.

#include "engine/base/Language.h"
#include "engine/files/Ini.h"
#include "engine/files/StringManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kGuide = "ce/config/menu/screen_guide.ini";
const char* const kPages[] = {"ce/config/menu/guide/normal_01.ini", "ce/config/menu/guide/normal_02.ini",
                              "ce/config/menu/guide/extra_01.ini"};

std::string asset(const std::string& name) { return test::readFile(std::string(SOURCE_ROOT "/assets/") + name); }

TEST(ShippedGuide, EveryTextOfTheGuideAndItsPagesIsThereInEnglishAndGerman)
{
    test::RecordingLogManager logs;
    test::FakeFileManager files;
    files.setFile(cStringManager::kMainFile, asset("ce/xml/ce_strings.xml"));
    files.setFile(kGuide, asset(kGuide));
    const cIni guide(kGuide);
    std::vector<std::pair<RBS::String, std::string>> keys = {
        {guide.getValue("TEXT_TITLE", "string"), "TEXT_TITLE"},
        {guide.getValue("BUTTON_BACK", "text"), "BUTTON_BACK"},
        {guide.getValue("LISTBOX_ITEM_POPUP", "text"), "LISTBOX_ITEM_POPUP"}};
    for (const char* page : kPages)
    {
        files.setFile(page, asset(page));
        const cIni ini(page);
        keys.emplace_back(ini.getValue("COMMON", "title"), page);
        keys.emplace_back(ini.getValue("TEXT", "string"), page);
    }
    for (const char* language : {"en", "de"})
    {
        Language::setLanguages(language);
        cStringManager strings;
        for (const auto& [key, where] : keys)
        {
            EXPECT_FALSE(key.isEmpty()) << where;
            EXPECT_TRUE(strings.hasString(key)) << key.toUtf8() << " of " << where << " in " << language;
            EXPECT_FALSE(strings.getString(key).isEmpty()) << key.toUtf8() << " in " << language;
        }
    }
    Language::setLanguages("");
}

} // namespace
