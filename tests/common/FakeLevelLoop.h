#pragma once

#include "game/world/iLevelLoop.h"

#include <string>
#include <vector>

namespace test {

// The level loop as its controls see it: clicks are taken while `takesClicks`; each storage blink
// goes to `blinkedSlots` as its resource counts ("0,5,0,0").
class FakeLevelLoop : public Game::iLevelLoop
{
public:
    bool canTakeClicks() const override { return takesClicks; }
    void blinkStorageSlots(const Game::ResourceList& resources) override
    {
        blinkedSlots.push_back(Game::resourcesToString(resources).toUtf8());
    }

    bool takesClicks = true;
    std::vector<std::string> blinkedSlots;
};

} // namespace test
