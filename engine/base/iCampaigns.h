#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"

// A won run of a level of the current campaign. The medal is a value of the game's eMedal: gold 0,
// silver 1, bronze 2, none 3.
struct sLevelResultUpdate
{
    int level = 0;
    // Whole seconds the level took.
    int time = 0;
    int medal = 3;
    int score = 0;
};

// The game's campaigns and the current player's results in them as the engine and the game see
// them (implementation: the application's level manager). A campaign is a value of the game's
// eCampaign, 0 to getCampaignCount() - 1. The level arguments are numbers from 1 to the current
// campaign's level count; any other level reads locked, without medal, and takes no result.
class iCampaigns : public Singleton<iCampaigns>
{
public:
    virtual unsigned getCampaignCount() const = 0;
    // The campaign's registered name ("normal", "extra").
    virtual RBS::String getCampaignName(unsigned campaign) const = 0;
    // The number of levels of the campaign: the highest level number; 0 for an unknown campaign.
    virtual unsigned getLevelCount(unsigned campaign) const = 0;

    // The level's state in the current campaign, a value of the game's eLevelState: locked 0,
    // unlocked 1, passed 2.
    virtual int getLevelState(int level) const = 0;
    // The best medal earned on the level in the current campaign (eMedal; none 3).
    virtual int getBestMedal(int level) const = 0;
    // The sum of the scores of every won run.
    virtual int getTotalScore() const = 0;
    // Records a won run of a level of the current campaign.
    virtual void setLevelResult(sLevelResultUpdate update) = 0;
};
