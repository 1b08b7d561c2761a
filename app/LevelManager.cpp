/*
 * Keeps the level results of every campaign and answers which levels are open and which medals
 * were won. The level files found at construction fix the size of the tables, and hasLevel guards
 * access by a caller's level number. Results change through setLevelResult for the current
 * campaign, while load and save exchange the tables with the current player's store. Saving puts
 * keys into the store and does not write its file.
 */
#include "app/LevelManager.h"

#include "app/ProgressStore.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iUserData.h"
#include "engine/platform/ContentPath.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

const char* const kLevelFile = "levels/%02d/level.xml";
const char* const kPassedKey = "%s_level_%02d_passed";
const char* const kTimeKey = "%s_level_%02d_time";
const char* const kMedalsKey = "%s_level_%02d_medals";
const char* const kTotalScoreKey = "total_score";

unsigned countLevels(iFileManager& files, unsigned campaign)
{
    unsigned count = 0;
    // Counting stops at the first gap: with files for levels 1, 2 and 4 the count is 2, and level
    // 4 is not reachable.
    while (files.exists(contentPathByIndex(kLevelFile, campaign, count + 1)))
        ++count;
    return count;
}

RBS::String levelKey(const char* pattern, unsigned campaign, unsigned level)
{
    // Level 3 fills the passed pattern as the campaign's name followed by "_level_03_passed", so
    // each campaign has keys of its own.
    return RBS::format(pattern, toString(eCampaign(campaign)), level);
}

RBS::String medalsText(const std::array<bool, 3>& medals)
{
    return RBS::format("%1%,%2%,%3%", toString(medals[0]), toString(medals[1]), toString(medals[2]));
}

// The flags of a medals text: its parts read as bools, missing ones false, extra ones dropped.
std::array<bool, 3> readMedals(const RBS::String& text)
{
    std::vector<RBS::String> parts;
    split(text, ",", parts, true, false);
    std::array<bool, 3> medals{};
    for (size_t medal = 0; medal < medals.size() && medal < parts.size(); ++medal)
        fromString(medals[medal], parts[medal]);
    return medals;
}

} // namespace

LevelManager::LevelManager()
{
    if (iFileManager* files = iFileManager::getInstance())
        for (unsigned campaign = 0; campaign < m_levelCounts.size(); ++campaign)
            m_levelCounts[campaign] = countLevels(*files, campaign);
    // Comes after the counting, because reset sizes the result tables by these counts.
    reset();
}

unsigned LevelManager::getCampaignCount() const { return CAMPAIGN_COUNT; }

RBS::String LevelManager::getCampaignName(unsigned campaign) const { return toString(eCampaign(campaign)); }

unsigned LevelManager::getLevelCount(unsigned campaign) const
{
    return campaign < m_levelCounts.size() ? m_levelCounts[campaign] : 0;
}

int LevelManager::getLevelCount() const { return int(getLevelCount(currentCampaign())); }

bool LevelManager::hasLevel(unsigned campaign, int level) const
{
    // The order matters: the campaign is checked before it indexes the counts, and level >= 1
    // before the cast, which would turn -1 into a huge unsigned number.
    return campaign < m_results.size() && level >= 1 && unsigned(level) <= m_levelCounts[campaign];
}

eLevelState LevelManager::getCampaignLevelState(eCampaign campaign, int level) const
{
    if (!hasLevel(unsigned(campaign), level))
        return LEVEL_STATE_LOCKED;
    const std::vector<sLevelResult>& results = m_results[size_t(campaign)];
    if (results[size_t(level)].passed)
        return LEVEL_STATE_PASSED;
    // With levels 1 and 2 passed, level 3 is unlocked and level 4 locked. Level 1 has no
    // predecessor, and testing it first keeps the unused slot 0 from being read.
    if (level == 1 || results[size_t(level) - 1].passed)
        return LEVEL_STATE_UNLOCKED;
    return LEVEL_STATE_LOCKED;
}

int LevelManager::getLevelState(int level) const { return getCampaignLevelState(eCampaign(currentCampaign()), level); }

int LevelManager::getBestMedal(int level) const
{
    const unsigned campaign = currentCampaign();
    if (!hasLevel(campaign, level))
        return MEDAL_NONE;
    const std::array<bool, 3>& medals = m_results[campaign][size_t(level)].medals;
    // The flags run from gold to bronze, so the first one set is the best: silver and bronze won
    // gives index 1.
    const auto best = std::find(medals.begin(), medals.end(), true);
    return best == medals.end() ? MEDAL_NONE : int(best - medals.begin());
}

int LevelManager::countMedals(eMedal medal) const
{
    if (medal < MEDAL_GOLD || medal > MEDAL_BRONZE)
        return 0;
    int count = 0;
    // Counts over all campaigns, unlike getBestMedal, which looks at the current one.
    for (unsigned campaign = 0; campaign < m_results.size(); ++campaign)
        for (int level = 1; level <= int(m_levelCounts[campaign]); ++level)
            count += m_results[campaign][size_t(level)].medals[size_t(medal)] ? 1 : 0;
    return count;
}

void LevelManager::setLevelResult(sLevelResultUpdate update)
{
    const unsigned campaign = currentCampaign();
    // An unknown level is logged and dropped whole, its score included.
    if (!hasLevel(campaign, update.level))
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("LevelManager - result of level %1% ignored: campaign \"%2%\" has %3% levels",
                                 update.level, toString(eCampaign(campaign)), getLevelCount(campaign)));
        return;
    }
    sLevelResult& result = m_results[campaign][size_t(update.level)];
    // The first pass takes the time as it is, since there is no record to compare with. After that
    // the smaller one stays: 90 followed by 120 keeps 90.
    result.bestTime = result.passed ? std::min(result.bestTime, update.time) : update.time;
    result.passed = true;
    // Medals add up, so a later bronze does not clear an earlier gold; a value outside the range
    // sets no flag.
    if (update.medal >= MEDAL_GOLD && update.medal <= MEDAL_BRONZE)
        result.medals[size_t(update.medal)] = true;
    // Added in 64 bits because an int sum could overflow. The clamp then keeps it in 0..INT_MAX:
    // 100 with a score of -150 gives 0.
    const long long total = (long long)m_totalScore + update.score;
    m_totalScore = int(std::clamp(total, 0LL, (long long)INT_MAX));
}

void LevelManager::reset()
{
    for (unsigned campaign = 0; campaign < m_results.size(); ++campaign)
        m_results[campaign].assign(m_levelCounts[campaign] + 1, sLevelResult{});
    m_totalScore = 0;
}

void LevelManager::load()
{
    // Cleared even when there is no store, so the results of the player before do not remain.
    reset();
    const iPrefs* store = Progress::playerStore();
    if (!store)
        return;
    for (unsigned campaign = 0; campaign < m_results.size(); ++campaign)
        for (unsigned level = 1; level <= m_levelCounts[campaign]; ++level)
        {
            sLevelResult& result = m_results[campaign][level];
            Progress::read(*store, levelKey(kPassedKey, campaign, level), result.passed);
            // The time is stored as unsigned, so it is read into a local and converted for the int
            // field.
            unsigned time = 0;
            Progress::read(*store, levelKey(kTimeKey, campaign, level), time);
            result.bestTime = Progress::toSaturatedInt(time);
            result.medals = readMedals(Progress::readText(*store, levelKey(kMedalsKey, campaign, level)));
        }
    unsigned total = 0;
    Progress::read(*store, kTotalScoreKey, total);
    m_totalScore = Progress::toSaturatedInt(total);
}

void LevelManager::save() const
{
    iPrefs* store = Progress::playerStore();
    if (!store)
        return;
    // Levels not yet passed are written too, so saving after a reset overwrites the old results.
    for (unsigned campaign = 0; campaign < m_results.size(); ++campaign)
        for (unsigned level = 1; level <= m_levelCounts[campaign]; ++level)
        {
            const sLevelResult& result = m_results[campaign][level];
            Progress::write(*store, levelKey(kPassedKey, campaign, level), toString(result.passed));
            Progress::write(*store, levelKey(kTimeKey, campaign, level),
                            toString(unsigned(std::max(result.bestTime, 0))));
            Progress::write(*store, levelKey(kMedalsKey, campaign, level), medalsText(result.medals));
        }
    // The cast keeps the value, since the total is held at 0 or above by setLevelResult.
    Progress::write(*store, kTotalScoreKey, toString(unsigned(m_totalScore)));
}
