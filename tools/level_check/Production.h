#pragma once

#include <utility>
#include <vector>

namespace Game {
class Location;
class Ship;
} // namespace Game

// Prints each producer of the world in creation order. A factory: its level of its max, running or
// stopped, the countdown of its cycle, whether its product waits, its pile and the yield of each
// level. A market: the same with the resource it chose and its goods object; the goods: their
// state, resource, market and score. A ship: its state, the cargo left, the batch (resource and count) with its countdown, the
// batch size and time, the arrival delay left, its pier and its product. Nothing for a world
// without producers.
void printProduction(const Game::Location& world);

// While a command's run steps the world: a line each time a ship enters another state, with the
// frame it does in ("  frame 121 ship \"Cog\" arriving"). Ships stay in the world for the run.
class ShipWatch
{
public:
    ShipWatch(const Game::Location& world, const unsigned& frame);
    // The ships whose state changed since the last call.
    void printChanges();

private:
    // In creation order, each with the state last seen.
    std::vector<std::pair<const Game::Ship*, int>> m_ships;
    const unsigned& m_frame;
};
