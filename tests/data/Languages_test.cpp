// The game's languages: both string tables hold one column per language in the game's order, every
// row filled in every column with the English cell's placeholders and markup; the options dialog's
// button names each language in its own words; each language but English names, in its overlay,
// the input language its players type in.
#include "engine/files/Ini.h"
#include "engine/files/ResourceManager.h"
#include "engine/input/KeyboardLayout.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/GameLanguages.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/StringTableRows.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
const char* const kTables[] = {"xml/strings.xml", "ce/xml/ce_strings.xml"};

// What a translation keeps of a text: its placeholders (%1%, #name#), printf forms (%u, %02d),
// markup tags and line breaks ("/n" of the text control, "\\n" of the table), sorted; and the
// printf forms in their order, which the formatting fills in turn.
struct sKept
{
    std::vector<std::string> all;
    std::vector<std::string> printf;
    bool operator==(const sKept&) const = default;
};

sKept keptOf(const std::string& text)
{
    static const std::regex token(R"(%\d+%|#[A-Za-z_]+#|%[-+ #0]*\d*(?:\.\d+)?[dusfxXc]|%%|<[^>]*>|/n|\\n)");
    static const std::regex printfForm(R"(%[-+ #0]*\d*(?:\.\d+)?[dusfxXc]|%%)");
    sKept kept;
    for (auto found = std::sregex_iterator(text.begin(), text.end(), token); found != std::sregex_iterator(); ++found)
    {
        kept.all.push_back(found->str());
        if (std::regex_match(found->str(), printfForm))
            kept.printf.push_back(found->str());
    }
    std::sort(kept.all.begin(), kept.all.end());
    return kept;
}

// What is wrong with a translated cell against the English one; empty when nothing.
std::string cellFault(const std::string& english, const std::string& translated)
{
    if (translated.find_first_not_of(" \t\r\n") == std::string::npos)
        return "empty";
    if (!(keptOf(translated) == keptOf(english)))
        return "placeholders or markup differ from the English";
    return {};
}

TEST(Languages, TheSampleCellFaultsAreFound)
{
    const struct
    {
        const char* english;
        const char* translated;
        bool fault;
    } cases[] = {
        {"Collect %1% coins", "Sammle %1% Münzen", false},
        {"%1% of %2%", "%2% : %1%", false},
        {"File '#name#' is not found.", "Le fichier « #name# » est introuvable.", false},
        {"<b>%1%</b>", "<b>%1%</b>", false},
        {"Level %02u", "Уровень %02u", false},
        {"Made by us./n/nThanks.", "Сделано нами./n/nСпасибо.", false},
        {"Made by us./n/nThanks.", "Сделано нами. Спасибо.", true},
        {"Collect %1% coins", "Sammle Münzen", true},
        {"Collect %1% coins", "Sammle %2% Münzen", true},
        {"File '#name#'", "Fichier '#nom#'", true},
        {"<b>%1%</b>", "%1%", true},
        {"%u of %s", "%s of %u", true},
        {"Level %02u", "Poziom %2u", true},
        {"Hello", "", true},
        {"Hello", "  ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!cellFault(c.english, c.translated).empty(), c.fault) << c.english << " / " << c.translated;
}

// Both tables hold the same languages, English first, each a language of the game, in the game's
// order.
TEST(Languages, BothTablesHoldTheSameLanguagesInTheGamesOrder)
{
    const std::vector<std::string> main = test::stringTableLanguages(kData / kTables[0]);
    EXPECT_EQ(test::stringTableLanguages(kData / kTables[1]), main);
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.front(), "en");
    size_t next = 0;
    for (const std::string& language : main)
    {
        const auto known = std::find_if(std::begin(test::kGameLanguages), std::end(test::kGameLanguages),
                                        [&](const test::sGameLanguage& entry) { return entry.code == language; });
        ASSERT_NE(known, std::end(test::kGameLanguages)) << language << " is no language of the game";
        const size_t at = size_t(known - std::begin(test::kGameLanguages));
        EXPECT_GE(at, next) << language << " stands out of the game's order";
        next = at + 1;
    }
}

// Every row has a cell in every column, none empty, each keeping the English cell's placeholders,
// printf forms (in their order) and markup.
TEST(Languages, EveryRowIsFilledInEveryColumnWithTheEnglishPlaceholders)
{
    for (const char* table : kTables)
    {
        SCOPED_TRACE(table);
        const std::vector<std::vector<std::string>> rows = test::stringTableCells(test::readFile(kData / table));
        ASSERT_GT(rows.size(), 100u);
        const std::vector<std::string>& header = rows.front();
        ASSERT_GE(header.size(), 2u);
        ASSERT_EQ(header[0], "id");
        for (size_t r = 1; r < rows.size(); ++r)
        {
            const std::vector<std::string>& row = rows[r];
            ASSERT_GE(row.size(), 2u) << "row " << r << " has no English cell";
            EXPECT_EQ(row.size(), header.size()) << row[0] << ": a cell per language";
            EXPECT_NE(row[1].find_first_not_of(" \t\r\n"), std::string::npos) << row[0] << " has no English text";
            for (size_t column = 2; column < std::min(row.size(), header.size()); ++column)
                if (const std::string fault = cellFault(row[1], row[column]); !fault.empty())
                    ADD_FAILURE() << row[0] << " in " << header[column] << ": " << fault << "\n  en: " << row[1]
                                  << "\n  " << header[column] << ": " << row[column];
        }
    }
}

// The options dialog's language button shows each language in its own words, whatever the
// language it is shown in.
TEST(Languages, EveryLanguageIsNamedInItsOwnWordsInEveryColumn)
{
    std::map<std::string, std::vector<std::string>> rows;
    for (std::vector<std::string>& row : test::stringTableCells(test::readFile(kData / kTables[0])))
        if (!row.empty())
            rows[row[0]] = row;
    for (const auto& [language, name] : test::kGameLanguages)
    {
        const auto row = rows.find("language_" + language);
        ASSERT_NE(row, rows.end()) << "no row language_" << language;
        for (size_t column = 1; column < row->second.size(); ++column)
            EXPECT_EQ(row->second[column], name) << "language_" << language << " in " << rows["id"][column];
    }
}

// Each language of the tables but English has its overlay's config/language.ini. A language of
// another script than Latin names a language tag of the keyboard layouts' table for it ("ru-ru"
// for "ru"), so its letters are typed without switching layouts; the others leave the player's own
// layout, which types their letters.
TEST(Languages, EveryLanguageButEnglishChoosesItsInputLanguage)
{
    test::SilentLogManager logs;
    test::FakeStringManager strings;
    test::FakeFileManager files;
    files.setFile("config/language.ini", "[COMMON]\r\n");
    cResourceManager resources;
    const cKeyboardLayout layouts;
    for (const std::string& language : test::stringTableLanguages(kData / kTables[0]))
    {
        if (language == "en")
            continue;
        const fs::path path = kData / "local" / language / "config/language.ini";
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        cIni ini("language.ini", false);
        const std::string bytes = test::readFile(path);
        ini.parse(bytes.data(), uint32_t(bytes.size()));
        const std::string tag = ini.getValue("COMMON", "input_language").toLower().toUtf8();
        if (language != "ru")
        {
            EXPECT_EQ(tag, "") << language << " is written in the Latin script";
            continue;
        }
        EXPECT_NE(layouts.getLanguageId(RBS::String::fromUtf8(tag)), 0u)
            << language << ": " << tag << " is no known tag";
        EXPECT_TRUE(tag.starts_with(language + "-")) << language << ": " << tag;
    }
}

} // namespace
