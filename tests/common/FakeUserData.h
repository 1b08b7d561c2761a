#pragma once

#include "engine/base/iUserData.h"

namespace test {

// The current campaign and level, set by the test.
class FakeUserData : public iUserData
{
public:
    FakeUserData(unsigned startCampaign, unsigned startLevel) : campaign(startCampaign), level(startLevel) {}

    unsigned getCurrentCampaign() const override { return campaign; }
    unsigned getCurrentLevel() const override { return level; }

    unsigned campaign;
    unsigned level;
};

} // namespace test
