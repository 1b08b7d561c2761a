#pragma once

#include <cstddef>
#include <cstdint>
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
// A generator of the players' own from the seed: the same seed draws the same numbers, and nearby
// seeds draw unrelated ones (the seed is mixed before it seeds the generator).
RandomSource makeRandomSource(uint32_t seed = 1);
// A seed of its own for each start of the program, from the system's entropy source.
uint32_t startSeed();

} // namespace SoundVariation
