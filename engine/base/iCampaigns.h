#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"

// The game's campaigns as the engine sees them (implementation: the application's level manager).
// A campaign is a value of the game's eCampaign, 0 to getCampaignCount() - 1.
class iCampaigns : public Singleton<iCampaigns>
{
public:
    virtual unsigned getCampaignCount() const = 0;
    // The campaign's registered name ("normal", "extra").
    virtual RBS::String getCampaignName(unsigned campaign) const = 0;
    // The number of levels of the campaign: the highest level number; 0 for an unknown campaign.
    virtual unsigned getLevelCount(unsigned campaign) const = 0;
};
