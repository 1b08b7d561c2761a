#pragma once

#include "engine/base/iCampaigns.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test {

// Campaigns by name with their level counts, in campaign order. Results are recorded as given;
// a level reads passed with its last medal once a result arrived, locked otherwise.
class FakeCampaigns : public iCampaigns
{
public:
    explicit FakeCampaigns(std::vector<std::pair<std::string, unsigned>> campaigns) : m_campaigns(std::move(campaigns))
    {}

    unsigned getCampaignCount() const override { return unsigned(m_campaigns.size()); }
    RBS::String getCampaignName(unsigned campaign) const override { return m_campaigns.at(campaign).first; }
    unsigned getLevelCount(unsigned campaign) const override
    {
        return campaign < m_campaigns.size() ? m_campaigns[campaign].second : 0;
    }
    int getLevelState(int level) const override { return medals.count(level) ? 2 : 0; }
    int getBestMedal(int level) const override
    {
        const auto found = medals.find(level);
        return found == medals.end() ? 3 : found->second;
    }
    int getTotalScore() const override { return totalScore; }
    void setLevelResult(sLevelResultUpdate update) override
    {
        results.push_back(update);
        medals[update.level] = update.medal;
        totalScore += update.score;
    }

    std::vector<sLevelResultUpdate> results;
    std::map<int, int> medals;
    int totalScore = 0;

private:
    std::vector<std::pair<std::string, unsigned>> m_campaigns;
};

} // namespace test
