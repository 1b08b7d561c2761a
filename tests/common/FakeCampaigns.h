#pragma once

#include "engine/base/iCampaigns.h"

#include <string>
#include <utility>
#include <vector>

namespace test {

// Campaigns by name with their level counts, in campaign order.
class FakeCampaigns : public iCampaigns
{
public:
    explicit FakeCampaigns(std::vector<std::pair<std::string, unsigned>> campaigns) : m_campaigns(std::move(campaigns)) {}

    unsigned getCampaignCount() const override { return unsigned(m_campaigns.size()); }
    RBS::String getCampaignName(unsigned campaign) const override { return m_campaigns.at(campaign).first; }
    unsigned getLevelCount(unsigned campaign) const override
    {
        return campaign < m_campaigns.size() ? m_campaigns[campaign].second : 0;
    }

private:
    std::vector<std::pair<std::string, unsigned>> m_campaigns;
};

} // namespace test
