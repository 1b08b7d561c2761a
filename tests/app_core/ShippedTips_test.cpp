// The tips are looked up by level number in both campaigns: each tip of a number speaks only of
// object kinds that the normal and the extra level of that number both have, in every language.
#include "app/LevelManager.h"
#include "app/TipManager.h"
#include "app/UserData.h"
#include "engine/base/Language.h"
#include "engine/files/StringManager.h"
#include "tests/app_core/ProgressFixture.h"
#include "tests/common/ShippedLanguages.h"
#include "tests/common/TestPaths.h"
#include "tests/common/TextWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = std::string(test::kSourceRoot) + "/assets";

// An object kind a tip may name: the object files of its kind (under config/game/objects/) and the
// words that name it in either language, lower case.
struct sKind
{
    // Paths below config/game/objects/ without the .ini ending, the same form that objectFiles
    // returns, so the two compare as plain strings. One of them in a level is enough for the kind
    // to be there.
    std::vector<std::string> files;
    // Compared as whole words, so each inflected form needs its own entry: "hut" does not cover
    // "huts".
    std::set<std::string> words;
};

// A word that is not in this table is not checked, so a new object kind or a new language needs
// its words added here. The words of a kind are not split by language: each tip is compared with
// all of them.
const std::vector<sKind> kKinds = {
    {{"buildings/hut"}, {"hut", "huts", "hütte", "hütten", "wohnhütte"}},
    {{"buildings/store"}, {"store", "stores", "warehouse", "lager"}},
    {{"buildings/well"}, {"well", "wells", "brunnen"}},
    {{"buildings/beacon"}, {"beacon", "leuchtfeuer"}},
    {{"buildings/counting_house"}, {"clerk", "counting", "kontor", "schreiber"}},
    // A kind's region forms (a heath bush, a snowy fir) are the kind.
    {{"obstacles/bush", "obstacles/bush_bramble", "obstacles/bush_heath", "obstacles/bush_snowy"},
     {"bush", "bushes", "berry", "berries", "strauch", "sträucher", "beere", "beeren", "beerenstrauch",
      "beerensträucher"}},
    {{"obstacles/rock"}, {"rock", "rocks", "boulder", "boulders", "fels", "felsen", "felsbrocken"}},
    {{"obstacles/tree", "obstacles/tree_bare", "obstacles/tree_heath", "obstacles/tree_pine",
      "obstacles/tree_snowy_fir"},
     {"tree", "trees", "baum", "bäume"}},
    {{"obstacles/drift"}, {"drift", "drifts", "schneewehe", "schneewehen"}},
    {{"obstacles/toll_post"}, {"toll", "tolls", "zoll", "zollposten"}},
    {{"market/market"}, {"market", "markets", "markt", "märkte", "stall", "stand"}},
    {{"production/sawmill"}, {"sawmill", "sawmills", "mill", "sägewerk", "sägewerke"}},
    {{"production/logs"}, {"logs", "stämme"}},
    {{"production/pier"}, {"pier", "piers", "steg", "stege"}},
    {{"production/ship", "production/moored_ship", "production/moored_caravel", "production/moored_galleon",
      "production/moored_sloop"},
     {"ship", "ships", "schiff", "schiffe"}},
    {{"places/crystal_piece"}, {"crystal", "kristall"}},
    {{"places/library"}, {"library", "libraries", "bibliothek"}},
    {{"places/ice_key"}, {"key", "schlüssel", "eisschlüssel"}},
    {{"places/skill_charger"}, {"charger", "lader"}},
    {{"places/work_skill", "places/fight_skill", "places/run_skill", "places/produce_skill"},
     {"skill", "skills", "fertigkeit", "fertigkeiten"}},
    {{"enemies/barracks", "enemies/warrior_post"}, {"barracks", "warrior", "warriors", "kaserne", "krieger"}},
    {{"enemies/destroyer_camp"}, {"destroyer", "destroyers", "zerstörer"}},
    {{"enemies/thief_camp"}, {"thief", "thieves", "dieb", "diebe"}},
    {{"enemies/wood_pile"}, {"pile", "piles", "holzstapel"}},
    {{"npc/ghost"}, {"ghost", "ghosts", "geist", "wisp", "irrlicht"}},
    {{"npc/trader", "npc/trader_woman"},
     {"trader", "peddler", "herder", "herdswoman", "fisherwoman", "händler", "händlerin", "hausierer", "hirte",
      "hirtin", "fischerin"}},
    {{"npc/wizard"}, {"wizard", "spell", "zauberer", "zauber"}},
    {{"npc/cyclops_camp"}, {"cyclops", "cyclopes", "zyklop", "zyklopen"}},
};

// The object files a level file names: "buildings/hut", "npc/ghost".
std::set<std::string> objectFiles(const std::filesystem::path& level)
{
    // A file that cannot be opened gives an empty text and so an empty set, which the test's
    // ASSERT_FALSE on empty sets reports.
    std::ifstream in(level);
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    // The search is textual, with no XML parsing: the attribute must be spelled exactly like this,
    // and the path must be one folder and one name of lower-case letters and underscores. From
    // ini="config/game/objects/buildings/hut.ini" group 1 takes "buildings/hut".
    static const std::regex named(R"(ini="config/game/objects/([a-z_]+/[a-z_]+)\.ini")");
    std::set<std::string> files;
    // The iterator points into the searched text, so content has to be a named string that lives
    // as long as the loop. The set folds repeats: ten huts in a level give one entry.
    for (auto match = std::sregex_iterator(content.begin(), content.end(), named); match != std::sregex_iterator();
         ++match)
        files.insert((*match)[1].str());
    return files;
}

// A level whose only bush is "obstacles/bush_snowy" has the bush kind, as any file of the kind
// counts.
bool hasKind(const std::set<std::string>& files, const sKind& kind)
{
    return std::any_of(kind.files.begin(), kind.files.end(),
                       [&files](const std::string& file) { return files.count(file) > 0; });
}

// Pads the number to two digits: level 3 of "levels" gives "levels/03/level.xml", level 12 gives
// "levels/12/level.xml". The padding must match the asset folders, or the search in SetUp ends at
// once.
std::string levelFile(const char* folder, int level)
{
    return std::string(folder) + "/" + (level < 10 ? "0" : "") + std::to_string(level) + "/level.xml";
}

// Gives the services the shipped tips and strings but only empty levels; what a level holds is
// read from the assets by the test itself.
class ShippedTips : public test::ProgressFixture
{
protected:
    void SetUp() override
    {
        for (const char* file : {"xml/tips.xml", "xml/strings.xml"})
            putData(file, test::readFile((kAssets / file).string()));
        // Counts up from 1 until a level file is missing, so a gap in the numbers would end the
        // campaign there. The content can be empty because the test takes only the number of
        // levels from LevelManager.
        for (const char* folder : {"levels", "ce/levels"})
            for (int level = 1; std::filesystem::exists(kAssets / levelFile(folder, level)); ++level)
                putData(levelFile(folder, level), "<level/>");
        startServices();
    }
    // The language is set by a static call and outlives the fixture, so it is put back for the
    // tests that run after this one.
    void TearDown() override { Language::setLanguages(""); }
};

TEST_F(ShippedTips, EveryTipNamesOnlyObjectKindsBothLevelsOfItsNumberHave)
{
    UserData user;
    LevelManager levels;
    TipManager tips;
    // The loop runs to the extra campaign's count, since a higher number has no extra level to
    // compare with. A count of 0 would let the test pass without a single check, hence the
    // assertion.
    const unsigned extraLevels = levels.getLevelCount(CAMPAIGN_EXTRA);
    ASSERT_GT(extraLevels, 0u);
    for (const char* language : test::shippedLanguages())
    {
        Language::setLanguages(language);
        // Made anew for each language and after setLanguages, so that the texts are those of the
        // language under test.
        cStringManager strings;
        for (int level = 1; level <= int(extraLevels); ++level)
        {
            const std::set<std::string> normal = objectFiles(kAssets / levelFile("levels", level));
            const std::set<std::string> extra = objectFiles(kAssets / levelFile("ce/levels", level));
            // An empty set would make each kind a tip names look absent, so the test stops here
            // instead of reporting every tip.
            ASSERT_FALSE(normal.empty() || extra.empty()) << level;
            EXPECT_FALSE(tips.getLevelTips(level).empty()) << level;
            for (const unsigned tip : tips.getLevelTips(level))
            {
                const std::string text = strings.getString(TipManager::getTipKey(tip)).toUtf8();
                const std::vector<std::string> ordered = test::wordsOf(text);
                // Order and repeats do not matter for the lookup. The words in kKinds are lower
                // case, so a match needs lower-case words from wordsOf too.
                const std::set<std::string> words(ordered.begin(), ordered.end());
                for (const sKind& kind : kKinds)
                {
                    // One word is enough to say that the tip names the kind. The first match in
                    // the set's sorted order is kept only for the failure message.
                    const auto named = std::find_if(kind.words.begin(), kind.words.end(),
                                                    [&words](const std::string& word) { return words.count(word); });
                    if (named == kind.words.end())
                        continue;
                    // Expectations and not assertions, so one run lists every tip that fails, in
                    // each language. A tip with "ghost" at level 3 needs "npc/ghost" in levels/03
                    // and in ce/levels/03.
                    EXPECT_TRUE(hasKind(normal, kind))
                        << language << " tip " << tip << " of level " << level << " names \"" << *named
                        << "\", which normal level " << level << " lacks: " << text;
                    EXPECT_TRUE(hasKind(extra, kind))
                        << language << " tip " << tip << " of level " << level << " names \"" << *named
                        << "\", which extra level " << level << " lacks: " << text;
                }
            }
        }
    }
}

} // namespace
