#pragma once

#include "game/world/iLocation.h"

namespace test {

// A world with a number of waiting orders and a sum of warehouse bonuses, set by the test.
class FakeLocation : public Game::iLocation
{
public:
    size_t getWaitingOrderCount() const override { return waitingOrders; }
    int32_t sumWarehouseBonuses() const override { return warehouseBonuses; }

    size_t waitingOrders = 0;
    int32_t warehouseBonuses = 0;
};

} // namespace test
