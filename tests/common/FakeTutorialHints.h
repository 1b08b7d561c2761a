#pragma once

#include "game/world/iTutorialHints.h"

#include <vector>

namespace test {

// The contextual hints as the test sets them; each update's time step goes to `updates`, and the
// calls of closeCurrentHint and skipHints are counted.
class FakeTutorialHints : public Game::iTutorialHints
{
public:
    bool isTimerAllowed() const override { return timerAllowed; }
    bool isMouseOver() const override { return mouseOver; }
    bool isEnabled() const override { return enabled; }
    void setEnabled(bool on) override { enabled = on; }
    void update(float timeStep) override { updates.push_back(timeStep); }
    void closeCurrentHint() override { ++closed; }
    bool locksTutorial() const override { return locking; }
    void skipHints() override { ++skipped; }

    bool timerAllowed = true;
    bool mouseOver = false;
    bool enabled = true;
    bool locking = false;
    int closed = 0;
    int skipped = 0;
    std::vector<float> updates;
};

} // namespace test
