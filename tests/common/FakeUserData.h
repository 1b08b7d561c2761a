#pragma once

#include "engine/base/iUserData.h"

#include <set>

namespace test {

// The current campaign and level, set by the test; every campaign but the first starts locked.
class FakeUserData : public iUserData
{
public:
    FakeUserData(unsigned startCampaign, unsigned startLevel) : campaign(startCampaign), level(startLevel) {}

    unsigned getCurrentCampaign() const override { return campaign; }
    unsigned getCurrentLevel() const override { return level; }
    bool isCampaignLocked(unsigned which) const override { return which != 0 && !unlocked.count(which); }
    void setCampaignLocked(unsigned which, bool locked) override
    {
        if (locked)
            unlocked.erase(which);
        else
            unlocked.insert(which);
    }

    unsigned campaign;
    unsigned level;
    std::set<unsigned> unlocked;
};

} // namespace test
