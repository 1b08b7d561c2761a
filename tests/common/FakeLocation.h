#pragma once

#include "game/world/iLocation.h"

#include <array>

namespace test {

// A world with a number of waiting orders, a sum of warehouse bonuses and character counts, set by
// the test.
class FakeLocation : public Game::iLocation
{
public:
    size_t getWaitingOrderCount() const override { return waitingOrders; }
    int32_t sumWarehouseBonuses() const override { return warehouseBonuses; }
    size_t getCharacterCount(eCharacter kind) const override { return characters[size_t(kind)]; }

    size_t waitingOrders = 0;
    int32_t warehouseBonuses = 0;
    std::array<size_t, CHARACTER_COUNT> characters{};
};

} // namespace test
