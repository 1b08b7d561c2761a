// The string tables name each thing one way: in German "Lager" is only the player's store (enemy
// camps are nests, a cyclops camp a rest), money is coins ("Münzen") in both languages, food is
// "Nahrung", the home hut is "Wohnhütte", and the player is spoken to as "du".
#include "tests/common/StringTableRows.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/common/TextWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kData(test::kDataFolder);

using test::sTextRow;

// The file name is relative to the data folder, as in "xml/strings.xml".
std::vector<sTextRow> rowsOf(const std::string& file) { return test::stringTableRows((kData / file).string()); }

// Repeated words count each time, so the result can be compared with a tally of occurrences in the
// other language.
size_t countOf(const std::vector<std::string>& words, const std::set<std::string>& wanted)
{
    return size_t(std::count_if(words.begin(), words.end(),
                                [&wanted](const std::string& word) { return wanted.count(word) > 0; }));
}

// What is wrong with a row's wording, one line per fault.
std::vector<std::string> wordingFaults(const sTextRow& row)
{
    std::vector<std::string> faults;
    // The literals below are all in lower case, so the checks rely on wordsOf giving lower-case
    // words: the sample "Spare Geld" has to match "geld".
    const std::vector<std::string> english = test::wordsOf(row.english);
    const std::vector<std::string> german = test::wordsOf(row.german);
    for (size_t at = 0; at < english.size(); ++at)
    {
        const std::string& word = english[at];
        // The next word decides whether "gold" means coins: "gold time" and "gold medal" pass,
        // "gold for" is a fault. At the end of the text it is empty, so a closing "gold" is a
        // fault too.
        const std::string next = at + 1 < english.size() ? english[at + 1] : "";
        if (word == "money" || (word == "gold" && next != "time" && next != "medal" && next != "miner"))
            faults.push_back("English \"" + word + "\" for the coins");
    }
    // The plain word is only counted in the loop, because whether it is right depends on the whole
    // English text.
    size_t stores = 0;
    for (const std::string& word : german)
    {
        if (word == "lager" || word == "lagers")
            ++stores;
        // "belagern": to besiege.
        else if (word.find("lager") != std::string::npos && word.find("belager") == std::string::npos)
            faults.push_back("German \"" + word + "\": \"Lager\" is only the store");
        // "gold" must be the whole word, so "goldzeit" passes, while "geld" is matched as a prefix
        // and also catches "geldes".
        if (word == "gold" || word.rfind("geld", 0) == 0)
            faults.push_back("German \"" + word + "\" for the coins");
        if (word == "essen")
            faults.push_back("German \"essen\" for the food");
        if (word == "wohnhaus")
            faults.push_back("German \"wohnhaus\" for the home hut");
        if (word == "euch" || word == "euer" || word.rfind("eure", 0) == 0)
            faults.push_back("German \"" + word + "\": the player is \"du\"");
    }
    // "Baue das Lager aus" for "Upgrade the store" gives 1 > 1 and passes; "Reiße das Lager ab"
    // for "Tear down the camp" gives 1 > 0. However large the surplus, it adds one fault.
    if (stores > countOf(english, {"store", "stores", "warehouse"}))
        faults.push_back("German \"Lager\" where the English names no store");
    return faults;
}

TEST(TextWording, TheSampleFaultsAreFoundAndPlainRowsPass)
{
    const struct
    {
        sTextRow row;
        // The number of messages over both languages: "Save money" with "Spare Geld" gives 2, one
        // for each side.
        size_t faults;
    } cases[] = {
        {{"a", "Upgrade the store", "Baue das Lager aus"}, 0},
        {{"a2", "Break the winter siege", "Brich die Winterbelagerung"}, 0},
        {{"b", "Tear down the camp", "Reiße das Lager ab"}, 1},
        {{"c", "Burn the thieves' camp", "Zerstöre das Diebeslager"}, 1},
        {{"d", "Thieves camp beyond the post", "Diebe lagern hinter dem Posten"}, 1},
        {{"e", "Save money", "Spare Geld"}, 2},
        {{"f", "Keep gold for the fights", "Halte Gold bereit"}, 2},
        {{"g", "Finish within the gold time for a gold medal", "Goldzeit, Goldmedaille"}, 0},
        {{"h", "Food and coins", "Essen und Münzen"}, 1},
        {{"i", "Upgrade the home hut", "Baue das Wohnhaus aus"}, 1},
        {{"j", "Dig them a way home", "Grabt euch den Weg frei"}, 1},
    };
    for (const auto& sample : cases)
        EXPECT_EQ(wordingFaults(sample.row).size(), sample.faults) << sample.row.key;
}

TEST(TextWording, EveryShippedTextNamesEachThingOneWay)
{
    for (const char* file : {"xml/strings.xml", "ce/xml/ce_strings.xml"})
    {
        const std::vector<sTextRow> rows = rowsOf(file);
        // A table that yields hardly any rows would otherwise pass with nothing checked. The
        // assertion ends the test, so a later file is then not read.
        ASSERT_GT(rows.size(), 10u) << file;
        // ADD_FAILURE doesn't stop the test, so one run lists every fault of both tables.
        for (const sTextRow& row : rows)
            for (const std::string& fault : wordingFaults(row))
                ADD_FAILURE() << file << " " << row.key << ": " << fault << "\n  " << row.english << "\n  "
                              << row.german;
    }
}

} // namespace
