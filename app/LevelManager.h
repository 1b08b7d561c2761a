#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/iCampaigns.h"
#include "game/world/Vocabulary.h"

#include <array>
#include <vector>

// The current player's result on one level.
struct sLevelResult
{
    bool passed = false;
    // Whole seconds of the best won run.
    int bestTime = 0;
    // Indexed by eMedal gold, silver, bronze; flags only accumulate.
    std::array<bool, 3> medals{};
};

// The levels of the campaigns and the current player's results on them. A campaign's level count
// is the number of consecutive level files "levels/%02d/level.xml" from 01 behind its content
// prefix, counted at construction. The results live in the player's record of the user-data store
// under "<campaign>_level_NN_passed", "_time" and "_medals" and "total_score". The current campaign
// is the user data's.
class LevelManager : public iCampaigns, public Singleton<LevelManager>
{
public:
    using Singleton<LevelManager>::getInstance;

    LevelManager();

    unsigned getCampaignCount() const override;
    RBS::String getCampaignName(unsigned campaign) const override;
    unsigned getLevelCount(unsigned campaign) const override;
    // Of the current campaign.
    int getLevelCount() const;

    // Passed when the level was won, else unlocked for level 1 or a level after a passed one, else
    // locked (also any level outside 1..count).
    eLevelState getCampaignLevelState(eCampaign campaign, int level) const;
    // getCampaignLevelState of the current campaign, as an eLevelState value.
    int getLevelState(int level) const override;
    // The best medal flag set on the level of the current campaign, as an eMedal value.
    int getBestMedal(int level) const override;
    // The levels of both campaigns that earned the medal; 0 for none.
    int countMedals(eMedal medal) const;
    int getTotalScore() const override { return m_totalScore; }
    // Records a won run of the current campaign's level: the best time, passed, the medal's flag,
    // the score added to the total (saturating at the largest int). A level outside 1..count is
    // ignored with a warning.
    void setLevelResult(sLevelResultUpdate update) override;

    // No level passed, total score 0.
    void reset();
    // Resets, then reads the current player's keys of every level 1..count of both campaigns.
    void load();
    // Writes them; nothing while no player is current.
    void save() const;

private:
    // True for a level 1..count of the campaign.
    bool hasLevel(unsigned campaign, int level) const;

    std::array<unsigned, CAMPAIGN_COUNT> m_levelCounts{};
    // Per campaign, entries 1..count; entry 0 holds no level.
    std::array<std::vector<sLevelResult>, CAMPAIGN_COUNT> m_results;
    int m_totalScore = 0;
};
