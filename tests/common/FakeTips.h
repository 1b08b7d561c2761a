#pragma once

#include "game/world/iTips.h"

#include <string>
#include <vector>

namespace test {

// Answers "tip for level N" and records the levels asked for.
class FakeTips : public iTips
{
public:
    RBS::String getTip(int level) override
    {
        levels.push_back(level);
        return RBS::String::fromUtf8("tip for level " + std::to_string(level));
    }

    std::vector<int> levels;
};

} // namespace test
