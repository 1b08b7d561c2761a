#pragma once

#include "game/objects/Actor.h"
#include "game/world/TaskWait.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace test {

// A figure for task and world tests: it walks at `speed` and acts at `actionRate` whatever the
// animation, ticks its task in its frame update, stands (an endless "stand" wait) when it has no
// task, and keeps every ended task's type and result. `reaction`, when set, runs after each end.
class FakeActor : public Game::Actor
{
public:
    using Ending = std::pair<int32_t, int32_t>;

    eObjectType getType() const override { return OBJECT_TYPE_CHARACTER; }
    void update() override
    {
        Game::Actor::update();
        updateTask();
    }
    float getActionRate(const RBS::String&) override { return actionRate; }
    float getMovingSpeed(const RBS::String&) override { return speed; }
    Game::Task* createNextTask() override
    {
        ++tasksMade;
        return new Game::TaskWait(this, "stand");
    }
    void onTaskEnded(int32_t type, int32_t result) override
    {
        endings.emplace_back(type, result);
        if (reaction)
            reaction();
    }
    // Shown, enabled and active: the tree's update pass reaches it.
    void switchOn()
    {
        show();
        enable();
        activate();
    }

    float speed = 100.0f;
    float actionRate = 1.0f;
    int tasksMade = 0;
    std::vector<Ending> endings;
    std::function<void()> reaction;
};

} // namespace test
