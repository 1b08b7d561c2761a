#pragma once

#include "game/world/iEnemy.h"
#include "tests/common/FakeActor.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

// An enemy, hostile or not; what the world asks of it goes to `calls` ("ordered", "refunded",
// "leaves", "leaves defeated"). `onLeave`, when set, runs as it leaves.
class FakeEnemy : public FakeActor, public Game::iEnemy
{
public:
    explicit FakeEnemy(const RBS::String& name) { setName(name); }

    eObjectType getType() const override { return OBJECT_TYPE_ENEMY; }
    Game::Object& getObject() override { return *this; }
    bool isHostile() const override { return hostile; }
    void setAttackOrdered(bool ordered) override { calls.push_back(ordered ? "ordered" : "refunded"); }
    void leave(bool defeated) override
    {
        calls.push_back(defeated ? "leaves defeated" : "leaves");
        if (onLeave)
            onLeave();
    }
    int32_t getEdgeEndA() const override { return Game::Actor::getEdgeEndA(); }

    bool hostile = false;
    std::vector<std::string> calls;
    std::function<void()> onLeave;
};

} // namespace test
