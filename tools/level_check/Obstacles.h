#pragma once

namespace Game {
class Location;
} // namespace Game

// Prints each obstacle of the world in creation order: its state, whether the player may clear it,
// fixed or periodic (with its regrowth left of its total while cleared), its lock nodes and whether
// they are locked (and when lock_on_clear reverses them), and its clear order: characters, cost,
// gives, time, work nodes and score. Nodes are given by id.
void printObstacles(const Game::Location& world);
