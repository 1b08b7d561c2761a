#pragma once

#include <functional>

namespace Game {
class Location;
}

// --effects [--frames N]: every obstacle and flying effect and the route preview at set places of
// the level, stepped together at 1/60 s through the control tree's update: take and product
// flights between the first and the last road node, the collapse, leaves and both conjures on
// stand-in owners at the first node, the score, ship, resource batch and wrong-click mark, and the
// world's route preview along the road from the first to the last node. It prints each one's life:
// the frame its owner heard it was over, the frame it was gone, and its peak of live particles.
// Effects that wait for their owner are deleted in the frame they are over. Without --frames it
// runs until every effect is gone, at most 600 frames. midLife runs at half the frames.
void showEffects(Game::Location& world, unsigned frames, const std::function<void()>& midLife);
