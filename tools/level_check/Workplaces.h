#pragma once

#include <string>

namespace Game {
class Location;
} // namespace Game

// Prints each workplace of the world in creation order: its kind, work state, level of its max,
// site, ruined or standing and the score of each level, the order it offers (characters, cost,
// time), its lock nodes, residents and door node (huts), door node and bonus (warehouses), and the
// warehouse bonus it gives. Nodes are given by id.
void printWorkplaces(const Game::Location& world);

// --command "<word> <object>": sends the script command to the named object (none for an empty
// command), then steps the world `frames` frames of 1/60 s of level time. Every bus event and every score the level is given are
// printed as they come, with the frame they come in (0: the command itself), then the total score,
// the workplaces, the obstacles, the spawners and the figures met by the road again.
// Throws Debug::Exception for an unknown command word or object name.
void runCommand(Game::Location& world, const std::string& command, unsigned frames);
