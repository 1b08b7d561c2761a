#pragma once

#include "game/world/iStatistics.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace test {

// Records the used skills in order and the largest order chain.
class FakeStatistics : public iStatistics
{
public:
    void addUsedSkill(eSkill skill) override { usedSkills.push_back(skill); }
    void updateMaxChain(uint32_t count) override { maxChain = std::max(maxChain, count); }

    std::vector<eSkill> usedSkills;
    uint32_t maxChain = 0;
};

} // namespace test
