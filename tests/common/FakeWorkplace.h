#pragma once

#include "engine/base/EnumRegistry.h"
#include "game/objects/Object.h"
#include "game/world/Location.h"
#include "game/world/iWorkplace.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace test {

// A workplace of the fields the test sets. Its blinks go to `blinks` ("once resource",
// "start start", "stop"), its order steps to `steps` ("order", "cancel"). A character sent to it
// takes its node and lowers the count of its kind, as the work task does, unless it ignores sends.
class FakeWorkplace : public Game::Object, public Game::iWorkplace
{
public:
    explicit FakeWorkplace(const RBS::String& name, eObjectType type = OBJECT_TYPE_CUSTOM) : m_type(type)
    {
        setName(name);
    }

    eObjectType getType() const override { return m_type; }
    Game::Object& getObject() override { return *this; }
    Game::eWorkState getWorkState() const override { return state; }
    Game::CharacterList getNeededCharacters() const override { return needed; }
    Game::ResourceList getNeededResources() const override { return cost; }
    const std::vector<int>& getWorkNodes() const override { return workNodes; }
    void orderWork() override
    {
        steps.push_back("order");
        state = Game::WORK_STATE_ORDERED;
    }
    void cancelWork() override
    {
        steps.push_back("cancel");
        Game::Location::getInstance()->releaseObject(this);
        state = Game::WORK_STATE_IDLE;
    }
    bool housesCharacters(const Game::CharacterList& kinds) const override
    {
        for (size_t kind = 0; kind < kinds.size(); ++kind)
            if (kinds[kind] != 0 && houses[kind] != 0)
                return true;
        return false;
    }
    bool givesResources(const Game::ResourceList& resources, bool onlyNow) const override
    {
        const Game::ResourceList& gives = onlyNow ? givesNow : givesAtAll;
        for (size_t resource = 0; resource < resources.size(); ++resource)
            if (resources[resource] != 0 && gives[resource] != 0)
                return true;
        return false;
    }
    int32_t getDeliveryNode(eCharacter kind) const override { return deliveryNodes[size_t(kind)]; }
    bool isStanding() const override { return standing; }
    int32_t getWarehouseBonus() const override { return warehouseBonus; }
    void blinkOnce(eBlinkReason reason) override { blinks.push_back("once " + nameOf(reason)); }
    void startBlinking(eBlinkReason reason) override { blinks.push_back("start " + nameOf(reason)); }
    void stopBlinking() override { blinks.push_back("stop"); }
    void blinkIfOnPath(const std::vector<bool>& onRoute) override
    {
        for (const int node : lockNodes)
            if (size_t(node) < onRoute.size() && onRoute[size_t(node)])
            {
                blinkOnce(BLINK_REASON_BLOCKING);
                return;
            }
    }

    // What the work task does when it is made for a character of the kind.
    void characterSent(int node, eCharacter kind)
    {
        if (ignoresSends)
            return;
        std::erase(workNodes, node);
        if (needed[size_t(kind)] > 0)
            --needed[size_t(kind)];
    }

    Game::eWorkState state = Game::WORK_STATE_PREPARED;
    Game::CharacterList needed{};
    Game::ResourceList cost{};
    std::vector<int> workNodes;
    Game::CharacterList houses{};
    Game::ResourceList givesNow{};
    Game::ResourceList givesAtAll{};
    std::array<int32_t, CHARACTER_COUNT> deliveryNodes{-1, -1, -1};
    bool standing = true;
    int32_t warehouseBonus = 0;
    // The road nodes it keeps locked (the test locks them in the graph).
    std::vector<int> lockNodes;
    // Neither the count nor the nodes change when a character is sent.
    bool ignoresSends = false;
    std::vector<std::string> blinks;
    std::vector<std::string> steps;

private:
    static std::string nameOf(eBlinkReason reason) { return EnumRegistry<eBlinkReason>::get().toName(reason).toUtf8(); }

    eObjectType m_type;
};

} // namespace test
