#pragma once

#include "engine/base/iAmbientPlayer.h"

namespace test {

// Counts what the options dialog asks of the ambient player.
class FakeAmbientPlayer : public iAmbientPlayer
{
public:
    void playTestSound() override { ++testSounds; }
    void stop() override { ++stops; }
    void update() override { ++updates; }

    int testSounds = 0;
    int stops = 0;
    int updates = 0;
};

} // namespace test
