#pragma once

#include "game/world/iStatistics.h"

#include <vector>

namespace test {

// Records the used skills in order.
class FakeStatistics : public iStatistics
{
public:
    void addUsedSkill(eSkill skill) override { usedSkills.push_back(skill); }

    std::vector<eSkill> usedSkills;
};

} // namespace test
