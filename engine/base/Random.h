#pragma once

#include "engine/base/Range.h"

#include <cstdint>

// The one shared random source of the program: a small linear congruential generator (the
// classic C library sample: state = state * 1103515245 + 12345, output = bits 16..30) whose
// draws run from 0 to 32767, so every formula below gives the same results on every platform.
// The state is one atomic word: draws from several threads never race, they just interleave.
namespace Math {

constexpr int kRandomMax = 32767;

// Seeds with the current time in seconds; the engine calls this once at start-up.
void seedRandom();
// Seeds with a fixed value, for tests and reproducible runs.
void seedRandom(uint32_t seed);
// The next raw draw, 0 to kRandomMax.
int randomRaw();

// randomRaw() / 32767: 0 and 1 are both possible.
float random();
// random() * max.
float random(float max);
// min + (max - min) * random().
float random(float min, float max);
// The same value as random(min, max).
float randomRange(float min, float max);
float randomRange(const Range<float>& range);
// randomRaw() mod (n + 1): 0 to n for n from 0 to 32767; a negative n gives 0.
int randomInt(int n);
// 1 with the chance p (when p > random()), else -1.
int randomSign(float p);
// Each of the unsigned forms takes one draw; with min >= max they give min.
// min + trunc(random() * (max - min)): max only when the draw is exactly 1.
unsigned randomRange(unsigned min, unsigned max);
unsigned randomRange(const Range<unsigned>& range);
// min + trunc(random() * (max - min + 1)), never above max: the draw of exactly 1 gives max.
unsigned randomRangeInclusive(unsigned min, unsigned max);
unsigned randomRangeInclusive(const Range<unsigned>& range);

} // namespace Math
