#pragma once

#include <cstddef>
#include <functional>

// The per-play choices that keep a repeated effect from sounding alike. Every draw is a number in
// 0..1 from the sound-effect player's own random source, never the game's: what sounds never
// changes what happens in a level.
namespace SoundVariation {

// A source of draws in 0..1.
using RandomSource = std::function<float()>;

// The take to play of `count` (at least 1): uniform over all of them, except the one played last
// (`last`, or `count` or more for none) when there are others to choose from.
size_t pickTake(size_t count, size_t last, float draw);
// A factor around 1 for a draw: 1 - spread at 0, 1 + spread at 1.
float spreadPitch(float spread, float draw);
// A gain factor for a draw: -spreadDb at 0, +spreadDb at 1, in decibels.
float spreadGain(float spreadDb, float draw);
// The player's source: a fixed-seed generator of its own, so a run's sounds repeat with its play.
RandomSource makeRandomSource();

} // namespace SoundVariation
