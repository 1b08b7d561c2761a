#pragma once

#include "engine/base/Delegate.h"

#include <cstddef>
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

// While it lives it prints, at each look (once a frame), the enemies that joined the world since
// the last look, and as they go the enemies that leave it (with their map state and the loot they
// take away), and every change of the count of hostile enemies, which holds back worker and clerk
// orders; each line names the frame.
class EnemyWatch
{
public:
    EnemyWatch(Game::Location& world, const unsigned& frame);
    ~EnemyWatch();
    EnemyWatch(const EnemyWatch&) = delete;
    EnemyWatch& operator=(const EnemyWatch&) = delete;

    void look();

private:
    void onObjectRemoved(Game::Object* object);
    iDelegate1<void, Game::Object*>* newRemovedListener();

    Game::Location& m_world;
    const unsigned& m_frame;
    size_t m_hostile = 0;
    // The creation numbers of the enemies seen so far.
    std::set<uint64_t> m_seen;
};
