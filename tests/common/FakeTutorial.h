#pragma once

#include "game/world/iTutorial.h"

#include <vector>

namespace test {

// A tutorial whose flags, step and mouse test set; each update's time step goes to `updates`.
class FakeTutorial : public Game::iTutorial
{
public:
    bool isProductionBoosted() const override { return productionBoosted; }
    bool areEnemiesEnabled() const override { return enemiesEnabled; }
    bool isTimerEnabled() const override { return timerEnabled; }
    int getCurrentStep() const override { return currentStep; }
    bool isMouseOver() const override { return mouseOver; }
    bool isEnabled() const override { return enabled; }
    void setEnabled(bool on) override { enabled = on; }
    void update(float timeStep) override { updates.push_back(timeStep); }

    bool productionBoosted = false;
    bool enemiesEnabled = true;
    bool timerEnabled = true;
    int currentStep = -1;
    bool mouseOver = false;
    bool enabled = true;
    std::vector<float> updates;
};

} // namespace test
