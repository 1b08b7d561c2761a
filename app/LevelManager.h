#pragma once

#include "engine/base/iCampaigns.h"
#include "game/world/Vocabulary.h"

#include <array>

// The levels of the campaigns. For now only their count: the number of consecutive level files
// "levels/%02d/level.xml" from 01 behind the campaign's content prefix, counted at construction.
class LevelManager : public iCampaigns
{
public:
    LevelManager();

    unsigned getCampaignCount() const override;
    RBS::String getCampaignName(unsigned campaign) const override;
    unsigned getLevelCount(unsigned campaign) const override;

private:
    std::array<unsigned, CAMPAIGN_COUNT> m_levelCounts{};
};
