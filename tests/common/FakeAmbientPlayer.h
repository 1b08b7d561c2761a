#pragma once

#include "engine/base/iAmbientPlayer.h"

#include <utility>
#include <vector>

namespace test {

// Counts what the options dialog and the level ask of the ambient player.
class FakeAmbientPlayer : public iAmbientPlayer
{
public:
    void playTestSound() override { ++testSounds; }
    void playForLevel(unsigned campaign, unsigned level) override { levelsPlayed.push_back({campaign, level}); }
    void stop() override { ++stops; }
    void update() override { ++updates; }

    int testSounds = 0;
    int stops = 0;
    int updates = 0;
    // (campaign, level) of each level ambient asked for.
    std::vector<std::pair<unsigned, unsigned>> levelsPlayed;
};

} // namespace test
