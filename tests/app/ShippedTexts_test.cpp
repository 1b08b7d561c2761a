// The shipped data: every text key a layout of the data folder names is a row of the string table,
// with its text in every language of the table.

#include "engine/base/Format.h"
#include "engine/base/Language.h"
#include "engine/files/StringManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/ShippedLanguages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct sKeyUse
{
    std::string file;
    std::string key;
};

std::string trimmed(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r");
    return begin == std::string::npos ? std::string() : text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// The values of the "string" keys (a text control's table key) in the shipped ini files; a key
// pattern with a placeholder for the level number stands for its first level's key.
std::vector<sKeyUse> stringKeysOfTheLayouts()
{
    std::vector<sKeyUse> uses;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(test::kSourceRoot) + "/assets/config"))
    {
        if (entry.path().extension() != ".ini")
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
        {
            const size_t equals = line.find('=');
            if (equals != std::string::npos && trimmed(line.substr(0, equals)) == "string")
                uses.push_back({entry.path().string(),
                                RBS::format(RBS::String::fromUtf8(trimmed(line.substr(equals + 1))), 1u).toUtf8()});
        }
    }
    return uses;
}

TEST(ShippedTexts, EveryTextKeyOfTheLayoutsHasItsTextInEveryLanguage)
{
    const std::vector<sKeyUse> uses = stringKeysOfTheLayouts();
    ASSERT_FALSE(uses.empty());
    test::RecordingLogManager logs;
    test::FakeFileManager files;
    files.setFile(cStringManager::kMainFile,
                  test::readFile(std::string(test::kSourceRoot) + "/assets/xml/strings.xml"));
    for (const char* language : test::shippedLanguages())
    {
        Language::setLanguages(language);
        cStringManager strings;
        for (const sKeyUse& use : uses)
        {
            const RBS::String key = RBS::String::fromUtf8(use.key);
            ASSERT_TRUE(strings.hasString(key)) << use.key << " of " << use.file;
            EXPECT_FALSE(strings.getString(key).isEmpty()) << use.key << " in " << language;
        }
    }
    Language::setLanguages("");
}

} // namespace
