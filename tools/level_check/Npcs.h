#pragma once

namespace Game {
class Location;
}

// Prints the figures met by the road in creation order: each ghost (state, inflictor with its
// level, lock nodes and whether they are locked now), trader (shown or hidden, what a trade needs
// and gives, its order, inflictor with its level, score, voice queue), wizard (state, his price and
// talk, conjuring time, targets, goal, score) and cyclops camp (state, what it asks: a payment or an
// obstacle, its target node and next camp, lock nodes and whether they are locked now), then each
// chain of camps from its first camp, and the walking cyclopes on the map. Nodes are given by id; a
// level without any of them prints nothing.
void printNpcs(const Game::Location& world);
