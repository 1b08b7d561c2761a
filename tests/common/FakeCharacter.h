#pragma once

#include "game/world/iCharacter.h"
#include "game/world/iEnemy.h"
#include "tests/common/FakeActor.h"
#include "tests/common/FakeWorkplace.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

// A character of a kind living at a home node; its orders go to `orders` ("work Well 2",
// "attack Thief", "dance"). An order makes it unavailable unless it stays available; a work order
// reaches the workplace as the work task's first step does.
class FakeCharacter : public FakeActor, public Game::iCharacter
{
public:
    FakeCharacter(const RBS::String& name, eCharacter kind, int32_t homeNode) : m_kind(kind), m_homeNode(homeNode)
    {
        setName(name);
    }

    Game::Object& getObject() override { return *this; }
    eCharacter getKind() const override { return m_kind; }
    bool isAvailable() const override { return available; }
    int32_t getHomeNode() const override { return m_homeNode; }
    bool getPathDistance(int32_t node, float& distance) override
    {
        return Game::Actor::getPathDistance(node, distance);
    }
    void goToWork(Game::iWorkplace* workplace, int32_t node) override
    {
        orders.push_back("work " + workplace->getObject().getName().toUtf8() + " " + std::to_string(node));
        available = staysAvailable;
        if (auto* fake = dynamic_cast<FakeWorkplace*>(workplace))
            fake->characterSent(node, m_kind);
    }
    void attackEnemy(Game::iEnemy* enemy) override
    {
        orders.push_back("attack " + enemy->getObject().getName().toUtf8());
        available = staysAvailable;
    }
    void dance() override { orders.push_back("dance"); }
    void enterHome() override
    {
        orders.push_back("enter home");
        if (onEnterHome)
            onEnterHome(*this);
    }
    void interrupt() override
    {
        orders.push_back("interrupt");
        if (onInterrupt)
            onInterrupt(*this);
    }
    void setFigureShown(bool shown) override { figureShown = shown; }

    bool available = true;
    bool staysAvailable = false;
    bool figureShown = true;
    // What its home does when it enters or is interrupted (the test wires the hut).
    std::function<void(FakeCharacter&)> onEnterHome;
    std::function<void(FakeCharacter&)> onInterrupt;
    std::vector<std::string> orders;

private:
    eCharacter m_kind;
    int32_t m_homeNode;
};

} // namespace test
