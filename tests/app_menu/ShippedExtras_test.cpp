// The shipped extras files' texts: every text and string key of the extras button, the extras
// screen and the image screen is in the extra content's string table in every language.

#include "engine/base/Language.h"
#include "engine/files/Ini.h"
#include "engine/files/StringManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/ShippedLanguages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each path serves twice: below the assets folder for reading, and as the name under which the
// file manager in memory holds the text.
const char* const kFiles[] = {"ce/config/menu/button_extras.ini", "ce/config/menu/screen_extras.ini",
                              "ce/config/menu/screen_image.ini"};

// Reads from the source tree's root, so the result does not depend on the folder the tests are run
// from.
std::string asset(const std::string& name)
{
    return test::readFile(std::string(test::kSourceRoot) + "/assets/" + name);
}

// Gathers the keys of all three files once, then looks each of them up in a string table made anew
// for every language.
TEST(ShippedExtras, EveryTextOfTheExtrasFilesIsThereInEveryLanguage)
{
    test::RecordingLogManager logs;
    test::FakeFileManager files;
    files.setFile(cStringManager::kMainFile, asset("ce/xml/ce_strings.xml"));
    // Each key is paired with its file and section, which are used only in the failure message.
    std::vector<std::pair<RBS::String, std::string>> keys;
    for (const char* file : kFiles)
    {
        files.setFile(file, asset(file));
        const cIni ini(file);
        std::list<RBS::String> sections;
        ini.getSections(sections);
        for (const RBS::String& section : sections)
            for (const char* key : {"text", "string"})
                if (ini.hasValue(section, key))
                    keys.emplace_back(ini.getValue(section, key), std::string(file) + " " + section.toUtf8());
    }
    // Without a lower bound the loops below would pass with no keys at all. The count is 1 + 1 + 4
    // = 6.
    ASSERT_GE(keys.size(), 6u) << "the button's text, the screen's title and its four buttons";
    for (const char* language : test::shippedLanguages())
    {
        // Set before the string manager is made, so that its table is built under this language.
        Language::setLanguages(language);
        cStringManager strings;
        for (const auto& [key, where] : keys)
        {
            EXPECT_TRUE(strings.hasString(key)) << key.toUtf8() << " of " << where << " in " << language;
            // A key can be present with an empty text, which the check above would let through.
            EXPECT_FALSE(strings.getString(key).isEmpty()) << key.toUtf8() << " in " << language;
        }
    }
    // The language is set by a static function and would otherwise carry over into later tests.
    Language::setLanguages("");
}

} // namespace
