#pragma once

#include <string>

class LintReport;
class iXml;

namespace Game {
class Location;
class Object;
} // namespace Game

// How a fault names a level object: its name, or its tag and place when it has none.
std::string lintObjectName(const Game::Object& object);

// The roads of the level file `file` (its root element) against what the load made of them: a
// node id used twice, an edge naming a node index past the nodes (the load skips it), a node no road
// leads to from a hut's door (locks ignored), and a node an object's "..._node" or "..._nodes"
// attribute names (work, take, build, door, lock, spawn ...) that no edge joins.
void lintRoads(const iXml& level, const std::string& file, Game::Location& world, LintReport& report);

// Every object a goal of the level file is about or blinks is an object of the world, and no goal
// is met before the player has done anything.
void lintGoals(const iXml& level, const std::string& file, const Game::Location& world, LintReport& report);
