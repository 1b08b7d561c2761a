#pragma once

namespace Game {
class Location;
} // namespace Game

// Prints each artifact and skill holder of the world in creation order (its state, what it gives,
// its take order's characters, time and take nodes, its lock nodes and whether they are locked, its
// score and its inflictor), then each skill charger (its state, the time left of the charge and
// the charge time, its take order and its score). Nodes are given by id. A level without one kind
// prints nothing for it.
void printHolders(const Game::Location& world);
