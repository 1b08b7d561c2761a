#pragma once

#include "engine/base/Singleton.h"

// The current player's campaign state as the engine and the game see it (implementation: the
// application's user data).
class iUserData : public Singleton<iUserData>
{
public:
    // The current campaign: 0 the first, 1 the second (content under "ce/").
    virtual unsigned getCurrentCampaign() const = 0;
    // The current level number of the current campaign; 1 for the first level.
    virtual unsigned getCurrentLevel() const = 0;
    // A locked campaign cannot be played yet (the second one until the first one is won).
    virtual bool isCampaignLocked(unsigned campaign) const = 0;
    virtual void setCampaignLocked(unsigned campaign, bool locked) = 0;
};

// The current campaign and level, or the first level of the first campaign while no user data
// exists.
inline unsigned currentCampaign()
{
    const iUserData* data = iUserData::getInstance();
    return data ? data->getCurrentCampaign() : 0;
}
inline unsigned currentLevel()
{
    const iUserData* data = iUserData::getInstance();
    return data ? data->getCurrentLevel() : 1;
}
