#pragma once

#include "engine/ui/Control.h"

#include <cstdint>
#include <set>

namespace Game {
class Location;
class Object;
} // namespace Game

// Prints each enemy spawner of the world in creation order (its state, spawned kind and logic,
// periodic mode, timer of its period, inflictor, spawn node, destroy order and targets) and each
// warrior post (its state, barracks with its level, lock nodes and whether they are locked, its
// relief), then the enemies on the map. Nodes are given by id; a level without any prints nothing.
void printSpawners(const Game::Location& world);

// While it lives in the control tree, each of its updates (a frame) prints the enemies that joined
// the world, the enemies that left it (with their map state and the loot they took away) and every
// change of the count of hostile enemies, which holds back worker and clerk orders.
class EnemyWatch : public UI::cControl
{
public:
    EnemyWatch(UI::cControl* parent, Game::Location& world);
    ~EnemyWatch() override;

    void update() override;

private:
    void onObjectRemoved(Game::Object* object);
    iDelegate1<void, Game::Object*>* newRemovedListener();

    Game::Location& m_world;
    unsigned m_frame = 0;
    size_t m_hostile = 0;
    // The creation numbers of the enemies seen so far.
    std::set<uint64_t> m_seen;
};
