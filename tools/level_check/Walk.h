#pragma once

#include <cstdint>
#include <functional>

namespace Game {
class Location;
}

// --walk <from> <to>: a probe figure with the worker's looks (config/game/characters/worker.ini)
// and walking speed walks by the move task from one road node to another (both given by id), at
// steps of 1/60 s through the control tree's update. It prints its route of node indices; every
// 0.1 s its place, edge ends (node indices), direction index and body frame; at the end the
// result and the action frames it passed. midWay
// runs once, when half the road is behind it. An id that names no node throws Debug::Exception.
void walkProbe(Game::Location& world, uint32_t fromId, uint32_t toId, const std::function<void()>& midWay);
