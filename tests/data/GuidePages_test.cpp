// The guides speak of their own levels: the menu guide lists each page by its level's own name,
// and each page's advice (the menu guide's and the level's guide panel's) names only things the
// level holds, in English and in German.
#include "tests/common/StringTableRows.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/common/TextWords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace guide_pages {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);

// Both string tables: key to its English and German text.
const std::map<std::string, std::vector<std::string>>& strings()
{
    static const std::map<std::string, std::vector<std::string>> table = [] {
        std::map<std::string, std::vector<std::string>> rows;
        for (const char* file : {"xml/strings.xml", "ce/xml/ce_strings.xml"})
            for (const test::sTextRow& row : test::stringTableRows((kData / file).string()))
                rows[row.key] = {row.english, row.german};
        return rows;
    }();
    return table;
}

const char* const kLanguages[] = {"English", "German"};

// The value of the key in a page file ("key = value", the first one).
std::string iniValue(const std::string& text, const std::string& key)
{
    const std::regex line("(^|\\n)\\s*" + key + "\\s*=\\s*([^\\r\\n]*)");
    std::smatch found;
    if (!std::regex_search(text, found, line))
        return {};
    std::string value = found[2].str();
    while (!value.empty() && value.back() == ' ')
        value.pop_back();
    return value;
}

std::string numbered(const char* pattern, unsigned number)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    return buffer;
}

// A level of a campaign with the files its pages are read from.
struct sLevel
{
    bool extra;
    unsigned number;
    std::string levelFile;
    std::string titleKey;
    std::string menuPage;
    std::string panelPage;
};

std::vector<sLevel> shippedLevels()
{
    std::vector<sLevel> levels;
    for (const bool extra : {false, true})
        for (unsigned number = 1;; ++number)
        {
            sLevel level{
                extra,
                number,
                numbered(extra ? "ce/levels/%02u/level.xml" : "levels/%02u/level.xml", number),
                numbered(extra ? "ce_level_title_%02u" : "level_title_%02u", number),
                numbered(extra ? "ce/config/menu/guide/extra_%02u.ini" : "ce/config/menu/guide/normal_%02u.ini",
                         number),
                numbered(extra ? "ce/config/game/guide/level_%02u.ini" : "config/game/guide/level_%02u.ini", number)};
            if (!fs::is_regular_file(kData / level.levelFile))
                break;
            levels.push_back(level);
        }
    return levels;
}

// What a level holds, as the words of its advice may name it: the object kinds (their ini files'
// names) and "ruin" when a building starts ruined or unbuilt.
std::set<std::string> kindsOf(const std::string& levelText)
{
    std::set<std::string> kinds;
    static const std::regex kind(R"re(ini="[^"]*/(\w+)\.ini")re");
    for (auto found = std::sregex_iterator(levelText.begin(), levelText.end(), kind); found != std::sregex_iterator();
         ++found)
        kinds.insert((*found)[1].str());
    if (levelText.find("ruined=\"1\"") != std::string::npos ||
        levelText.find("current_level=\"0\"") != std::string::npos)
        kinds.insert("ruin");
    return kinds;
}

// Words of the advice (the start of a word, or of a run of words) and the kinds of which a level
// must hold one for the words to fit it.
struct sMention
{
    std::vector<std::string> english;
    std::vector<std::string> german;
    std::set<std::string> kinds;
};

const std::vector<sMention>& mentions()
{
    static const std::vector<sMention> table = {
        {{"repair", "rebuild"}, {"reparier", "wiederaufbau"}, {"ruin"}},
        {{"librar", "research", "archive"}, {"bibliothek", "forschung", "archiv"}, {"library"}},
        {{"barracks", "warrior"}, {"kaserne", "krieger"}, {"barracks", "warrior_post"}},
        {{"ship", "cog", "barge", "boat", "hulk"},
         {"schiff", "kogge", "kahn", "boot"},
         {"ship", "moored_ship", "moored_caravel", "moored_galleon", "moored_sloop", "shipyard"}},
        {{"pier"}, {"steg"}, {"pier"}},
        {{"market"}, {"markt"}, {"market"}},
        {{"sawmill", "mill"}, {"sägewerk", "mühle"}, {"sawmill"}},
        {{"wizard", "sage"}, {"zauberer", "weise"}, {"wizard"}},
        {{"cyclop"}, {"zyklop"}, {"cyclops_camp"}},
        {{"ghost", "wisp"}, {"geist", "irrlicht"}, {"ghost"}},
        {{"trader", "peddler", "fisher", "herdswoman"},
         {"händler", "hausierer", "fischer", "hirtin"},
         {"trader", "trader_woman"}},
        {{"beacon"}, {"leuchtfeuer"}, {"beacon"}},
        {{"counting house", "clerk", "toll"}, {"kontor", "zoll"}, {"counting_house", "toll_post"}},
        {{"skill", "charger"},
         {"fertigkeit"},
         {"skill_charger", "work_skill", "fight_skill", "run_skill", "produce_skill"}},
        {{"crystal"}, {"kristall"}, {"crystal_piece"}},
        {{"ice key"}, {"eisschlüssel"}, {"ice_key"}},
        {{"sword"}, {"schwert"}, {"sword_piece"}},
        {{"the well"}, {"brunnen"}, {"well"}},
        {{"thie"}, {"dieb"}, {"thief_camp"}},
        {{"raider", "destroyer"}, {"räuber", "zerstörer"}, {"destroyer_camp", "thief_camp"}},
        {{"lighthouse"}, {"leuchtturm"}, {"lighthouse"}},
        {{"shipyard", "slipway"}, {"werft"}, {"shipyard"}},
        {{"snow"}, {"schnee"}, {"drift"}},
        {{"wood pile"}, {"holzstapel"}, {"wood_pile"}},
        {{"berr"}, {"beere"}, {"bush", "bush_bramble", "bush_snowy", "bush_heath"}},
    };
    return table;
}

// The words of the advice that name something the level lacks, one line each.
std::vector<std::string> misfits(const std::string& advice, size_t language, const std::set<std::string>& kinds)
{
    std::string words = " ";
    for (const std::string& word : test::wordsOf(advice))
        words += word + " ";
    std::vector<std::string> found;
    for (const sMention& mention : mentions())
        for (const std::string& stem : language == 0 ? mention.english : mention.german)
        {
            if (words.find(" " + stem) == std::string::npos)
                continue;
            bool held = false;
            for (const std::string& kind : mention.kinds)
                held = held || kinds.count(kind) > 0;
            if (!held)
                found.push_back("\"" + stem + "\" names what the level lacks");
        }
    return found;
}

TEST(GuidePages, TheWordTableFindsWhatALevelLacksAndPassesWhatItHolds)
{
    const std::set<std::string> harbour = {"hut", "pier", "ship", "sawmill", "store"};
    EXPECT_EQ(misfits("Gather wood early and repair the buildings.", 0, harbour).size(), 1u);
    EXPECT_EQ(misfits("Sammle früh Holz und repariere die Gebäude.", 1, harbour).size(), 1u);
    EXPECT_EQ(misfits("The snow slows every walk; ask the wizard.", 0, harbour).size(), 2u);
    EXPECT_TRUE(misfits("Clear the pier so that the ship can moor, and fetch the sawmill's logs.", 0, harbour).empty());
    EXPECT_TRUE(misfits("Räume den Steg, damit das Schiff anlegt.", 1, harbour).empty());
    // A word of the table inside another word, or "well" as a manner of speech, names nothing.
    EXPECT_TRUE(misfits("It wants coins as well as food; the workers wander.", 0, harbour).empty());
}

// Each level has its page in the menu guide, listed as "<number>. <the level's name>" (extra
// levels "Extra <number>. <name>"), the name being the level's title after its "Level n: ".
TEST(GuidePages, EachMenuPageIsListedByItsLevelsOwnName)
{
    const std::vector<sLevel> levels = shippedLevels();
    ASSERT_GE(levels.size(), 40u);
    for (const sLevel& level : levels)
    {
        SCOPED_TRACE(level.menuPage);
        ASSERT_TRUE(fs::is_regular_file(kData / level.menuPage));
        const std::string titleKey = iniValue(test::readFile((kData / level.menuPage).string()), "title");
        ASSERT_TRUE(strings().count(titleKey)) << titleKey;
        ASSERT_TRUE(strings().count(level.titleKey)) << level.titleKey;
        for (size_t language = 0; language < 2; ++language)
        {
            const std::string& levelTitle = strings().at(level.titleKey)[language];
            const size_t colon = levelTitle.find(": ");
            ASSERT_NE(colon, std::string::npos) << levelTitle;
            const std::string expected =
                (level.extra ? "Extra " : "") + std::to_string(level.number) + ". " + levelTitle.substr(colon + 2);
            EXPECT_EQ(strings().at(titleKey)[language], expected) << kLanguages[language];
        }
    }
}

// The advice of every page, the menu guide's and the level's guide panel's, in both languages,
// names only things the level holds: no repairs where nothing is ruined, no wizard where none is.
TEST(GuidePages, EachPagesAdviceNamesOnlyWhatItsLevelHolds)
{
    size_t pages = 0;
    for (const sLevel& level : shippedLevels())
    {
        const std::set<std::string> kinds = kindsOf(test::readFile((kData / level.levelFile).string()));
        ASSERT_TRUE(kinds.count("hut")) << level.levelFile;
        for (const std::string& page : {level.menuPage, level.panelPage})
        {
            if (!fs::is_regular_file(kData / page))
                continue;
            SCOPED_TRACE(page);
            const std::string key = iniValue(test::readFile((kData / page).string()), "string");
            ASSERT_TRUE(strings().count(key)) << key;
            ++pages;
            for (size_t language = 0; language < 2; ++language)
                for (const std::string& misfit : misfits(strings().at(key)[language], language, kinds))
                    ADD_FAILURE() << kLanguages[language] << " \"" << strings().at(key)[language] << "\": " << misfit;
        }
    }
    EXPECT_GE(pages, 90u) << "the guides' pages";
}

} // namespace guide_pages
