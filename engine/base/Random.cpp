#include "engine/base/Random.h"

#include <algorithm>
#include <atomic>
#include <ctime>

namespace Math {

namespace {

std::atomic<uint32_t> g_state{1};

constexpr uint32_t step(uint32_t state) { return state * 1103515245u + 12345u; }

// trunc(r * span), the product rounded to float as the formulas take it, never above limit (so
// the cast to unsigned is always in range).
unsigned scaledDraw(float r, double span, unsigned limit)
{
    return unsigned(std::min(double(r * float(span)), double(limit)));
}

} // namespace

void seedRandom()
{
    seedRandom(uint32_t(std::time(nullptr)));
}

void seedRandom(uint32_t seed)
{
    g_state.store(seed, std::memory_order_relaxed);
}

int randomRaw()
{
    uint32_t state = g_state.load(std::memory_order_relaxed);
    uint32_t next = step(state);
    while (!g_state.compare_exchange_weak(state, next, std::memory_order_relaxed))
        next = step(state);
    return int((next >> 16) & 0x7FFFu);
}

float random()
{
    return float(randomRaw()) / float(kRandomMax);
}

float random(float max)
{
    return random() * max;
}

float random(float min, float max)
{
    return min + (max - min) * random();
}

float randomRange(float min, float max)
{
    return random(min, max);
}

float randomRange(const Range<float>& range)
{
    return random(range.min, range.max);
}

int randomInt(int n)
{
    const int raw = randomRaw();
    return n > 0 ? int(unsigned(raw) % (unsigned(n) + 1u)) : 0; // a negative n would divide by zero
}

int randomSign(float p)
{
    return p > random() ? 1 : -1;
}

unsigned randomRange(unsigned min, unsigned max)
{
    const float r = random();
    if (max <= min) // min > max is a caller's error: no wrap-around
        return min;
    return min + scaledDraw(r, double(max - min), max - min);
}

unsigned randomRange(const Range<unsigned>& range)
{
    return randomRange(range.min, range.max);
}

unsigned randomRangeInclusive(unsigned min, unsigned max)
{
    const float r = random();
    if (max <= min)
        return min;
    // The draw of exactly 1 gives max - min + 1, which the limit takes back to max.
    return min + scaledDraw(r, double(max - min) + 1.0, max - min);
}

unsigned randomRangeInclusive(const Range<unsigned>& range)
{
    return randomRangeInclusive(range.min, range.max);
}

} // namespace Math
