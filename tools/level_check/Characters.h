#pragma once

namespace Game {
class Location;
} // namespace Game

// Prints each character of the world in creation order: its kind, home hut, the road node it stands
// on (or the edge it walks), whether it is inside, available, and its task with the animation it
// plays. Nodes are given by id.
void printCharacters(const Game::Location& world);
