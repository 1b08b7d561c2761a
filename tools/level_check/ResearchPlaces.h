#pragma once

namespace Game {
class Location;
} // namespace Game

// Prints each research place of the world in creation order: its research state, whether it is
// shown, its research order (characters, cost, time, work nodes), its lock nodes and whether they
// are locked, the lock weight they carry, its score, its inflictor (with its level and the events it
// listens to) and the goal it holds back. Nodes are given by id. A level without one prints nothing.
void printResearchPlaces(const Game::Location& world);
