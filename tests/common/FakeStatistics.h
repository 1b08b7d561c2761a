#pragma once

#include "game/world/iStatistics.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace test {

// Records the used skills in order, the largest order chain, the level starts and the results.
class FakeStatistics : public iStatistics
{
public:
    struct sResult
    {
        float levelTime;
        float playerTime;
        bool exited;
        bool won;
        eMedal medal;
        int score;
    };

    void startLevel() override { ++levelStarts; }
    void addUsedSkill(eSkill skill) override { usedSkills.push_back(skill); }
    void updateMaxChain(uint32_t count) override { maxChain = std::max(maxChain, count); }
    void writeLevelResult(float levelTime, float playerTime, bool exited, bool won, eMedal medal, int score) override
    {
        results.push_back({levelTime, playerTime, exited, won, medal, score});
    }

    std::vector<eSkill> usedSkills;
    uint32_t maxChain = 0;
    int levelStarts = 0;
    std::vector<sResult> results;
};

} // namespace test
