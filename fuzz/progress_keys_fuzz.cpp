// Stores arbitrary values (the lines of the input) under every progress key of a player, then loads
// the user data, the levels, the trophies and the tips from them. What loads stays in range (a
// known campaign, levels from 1, a total score from 0), and a save of it loads back to the same
// save: every value a load keeps is one a save writes.
#include "app/LevelManager.h"
#include "app/TipManager.h"
#include "app/TrophyManager.h"
#include "app/UserData.h"
#include "engine/base/Format.h"
#include "engine/files/Prefs.h"
#include "engine/files/ResourceManager.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Each run sets up two levels per campaign, a trophies ini and a tips workbook in memory, and
// makes one user current. The input's lines become that user's stored values, a Progress reads
// them through its four parts, and after the range checks two rounds of load and save follow. The
// key list serves both ends: it decides where the lines go and which values of the two saves are
// compared.
const char* const kTips =
    "<?xml version=\"1.0\"?>\n<Workbook xmlns:ss=\"urn:x\"><Worksheet ss:Name=\"Tips\"><Table "
    "ss:ExpandedColumnCount=\"3\" ss:ExpandedRowCount=\"4\"><Row><Cell/><Cell><Data>1</Data></Cell>"
    "<Cell><Data>2</Data></Cell></Row><Row><Cell><Data>1</Data></Cell><Cell><Data>x</Data></Cell>"
    "</Row><Row><Cell><Data>2</Data></Cell><Cell><Data>x</Data></Cell><Cell><Data>x</Data></Cell>"
    "</Row><Row><Cell><Data>3</Data></Cell><Cell/><Cell><Data>x</Data></Cell></Row></Table>"
    "</Worksheet></Workbook>\n";

// The spellings have to match those the loads read: a key absent here gets no input, and its saved
// value is not compared. Level keys come out like "normal_level_01_passed".
std::vector<RBS::String> progressKeys()
{
    std::vector<RBS::String> keys{"campaign", "total_score", "tip_counters"};
    for (const char* campaign : {"normal", "extra"})
    {
        for (const char* pattern : {"%1%_current_level", "%1%_campaign_locked", "%1%_campaign_started"})
            keys.push_back(RBS::format(pattern, RBS::String(campaign)));
        // These are the two levels per campaign that the entry point makes level files for.
        for (int level = 1; level <= 2; ++level)
            for (const char* pattern : {"%s_level_%02d_passed", "%s_level_%02d_time", "%s_level_%02d_medals"})
                keys.push_back(RBS::format(pattern, RBS::String(campaign), level));
    }
    for (int trophy = 0; trophy < TROPHY_COUNT; ++trophy)
        for (const char* pattern : {"trophy_%1%_earned", "trophy_%1%_done"})
            keys.push_back(RBS::format(pattern, toString(eTrophy(trophy))));
    return keys;
}

struct Progress
{
    UserData user;
    LevelManager levels;
    TrophyManager trophies;
    TipManager tips;

    void load()
    {
        user.load();
        levels.load();
        trophies.load();
        tips.load();
    }
    void save() const
    {
        user.save();
        levels.save();
        trophies.save();
        tips.save();
    }
};

std::map<RBS::String, RBS::String> storedValues(const iPrefs& prefs, const std::vector<RBS::String>& keys)
{
    std::map<RBS::String, RBS::String> values;
    for (const RBS::String& key : keys)
        values[key] = prefs.get(key, iPrefs::kCurrentUser);
    return values;
}

// Not a pure check: it switches the user's campaign to look at both and leaves it at extra.
void checkRanges(Progress& progress)
{
    fuzz::check(progress.user.getCampaign() == CAMPAIGN_NORMAL || progress.user.getCampaign() == CAMPAIGN_EXTRA);
    fuzz::check(progress.levels.getTotalScore() >= 0);
    for (eCampaign campaign : {CAMPAIGN_NORMAL, CAMPAIGN_EXTRA})
    {
        progress.user.setCampaign(campaign);
        fuzz::check(progress.user.getCurrentLevel() >= 1);
        // Levels 0 and 3 lie just outside the two that exist, so the answers for them are held to
        // the same ranges.
        for (int level = 0; level <= 3; ++level)
        {
            fuzz::check(progress.levels.getLevelState(level) >= LEVEL_STATE_LOCKED &&
                        progress.levels.getLevelState(level) <= LEVEL_STATE_PASSED);
            fuzz::check(progress.levels.getBestMedal(level) >= MEDAL_GOLD &&
                        progress.levels.getBestMedal(level) <= MEDAL_NONE);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    static const std::vector<RBS::String> keys = progressKeys();
    test::FakeFileManager files;
    for (const char* level :
         {"levels/01/level.xml", "levels/02/level.xml", "ce/levels/01/level.xml", "ce/levels/02/level.xml"})
        files.setFile(level, "<level/>");
    files.setFile("config/trophy/trophies.ini", "[TROPHY_SEASONED_MASON]\nactions_need=5\n[TROPHY_EXPERT_TRADER]\n"
                                                "actions_need=4294967294\n");
    // The workbook has level columns 1 and 2 and marks tip 1 in the first, tip 2 in both and tip 3
    // in the second.
    files.setFile("xml/tips.xml", kTips);
    cResourceManager resources;
    cPrefs prefs(false);
    // The values below are set for kCurrentUser, so a user has to be current first.
    prefs.setCurrentUser(prefs.addUser("fuzz"));

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t begin = 0;
    // Lines past the last key start over at "campaign" and replace the earlier values; after two
    // rounds the rest is ignored. Empty input still makes one pass and stores an empty campaign.
    for (size_t index = 0; begin <= bytes.size() && index < keys.size() * 2; ++index)
    {
        // On the last line find gives npos, which min cuts to the size. For "a\nb" the lines are 0
        // to 1 and 2 to 3; begin then becomes 4, past the size of 3, and the loop ends.
        const size_t end = std::min(bytes.find('\n', begin), bytes.size());
        prefs.set(keys[index % keys.size()], RBS::String::fromUtf8(bytes.substr(begin, end - begin)),
                  iPrefs::kCurrentUser);
        begin = end + 1;
    }

    Progress progress;
    progress.load();
    checkRanges(progress);
    // Reads the stored values again, since checkRanges has changed the campaign.
    progress.load();
    progress.save();
    // A save may write a value in another form than the input had, so two saves are compared with
    // each other and not with the input.
    const std::map<RBS::String, RBS::String> saved = storedValues(prefs, keys);
    progress.load();
    progress.save();
    fuzz::check(storedValues(prefs, keys) == saved);
    return 0;
}
