#pragma once

namespace Game {
class Location;
} // namespace Game

// Prints each producer of the world in creation order. A factory: its level of its max, running or
// stopped, the countdown of its cycle, whether its product waits, its pile and the yield of each
// level. A market: the same with the resource it chose and its goods object; the goods: their
// state, resource, market and score. A ship: its state, the cargo left, the batch (resource and count) with its countdown, the
// batch size and time, the arrival delay left, its pier and its product. Nothing for a world
// without producers.
void printProduction(const Game::Location& world);
