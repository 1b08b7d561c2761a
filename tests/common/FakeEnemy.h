#pragma once

#include "game/interface/iHintData.h"
#include "game/world/iEnemy.h"
#include "tests/common/FakeActor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// An enemy, hostile or not; what the world and the fight ask of it goes to `calls` ("ordered",
// "refunded", "attacked by <name>", "leaves", "leaves defeated"). `onLeave`, when set, runs as it
// leaves. Its click area is the circle of `hitRadius` around its position; the last hint shown is
// kept in `hint`.
class FakeEnemy : public FakeActor, public Game::iEnemy
{
public:
    explicit FakeEnemy(const RBS::String& name) { setName(name); }

    eObjectType getType() const override { return OBJECT_TYPE_ENEMY; }
    Game::Object& getObject() override { return *this; }
    Game::Actor& getActor() override { return *this; }
    bool isHostile() const override { return hostile; }
    bool isAttackable() const override { return attackable; }
    bool hitTest(const Vector2& point) const override { return (point - getPosition()).length() <= hitRadius; }
    void setHovered(bool on) override { hovered = on; }
    void setAttackOrdered(bool ordered) override
    {
        attackOrdered = ordered;
        calls.push_back(ordered ? "ordered" : "refunded");
    }
    bool isAttackOrdered() const override { return attackOrdered; }
    Game::CharacterList getFightingCharacters() const override { return fightingCharacters; }
    Game::ResourceList getFightingCost() const override { return fightingCost; }
    float getFightTime() const override { return fightTime; }
    void onAttacked(Game::Actor& attacker) override { calls.push_back("attacked by " + attacker.getName().toUtf8()); }
    void showHint(Game::iHintData* data) override { hint.reset(data); }
    void leave(bool defeated) override
    {
        calls.push_back(defeated ? "leaves defeated" : "leaves");
        if (onLeave)
            onLeave();
    }
    int32_t getEdgeEndA() const override { return Game::Actor::getEdgeEndA(); }

    bool hostile = false;
    bool attackable = true;
    bool attackOrdered = false;
    bool hovered = false;
    float hitRadius = 10.0f;
    float fightTime = 1.0f;
    Game::CharacterList fightingCharacters{0, 0, 1};
    Game::ResourceList fightingCost{};
    std::unique_ptr<Game::iHintData> hint;
    std::vector<std::string> calls;
    std::function<void()> onLeave;
};

} // namespace test
