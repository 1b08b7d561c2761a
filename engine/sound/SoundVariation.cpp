/*
 * Maps draws to takes, pitch factors and gain factors without any state of its own; only the
 * generator made here keeps state. Draws are clamped to 0..1 first, so an out-of-range source
 * cannot push a result past its limits.
 */
#include "engine/sound/SoundVariation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace SoundVariation {

namespace {

// floor(draw * count), within 0..count-1 (a draw of exactly 1 included).
size_t scaled(float draw, size_t count)
{
    const float clamped = std::clamp(draw, 0.0f, 1.0f);
    // The count must be at least 1, since count - 1 would wrap at 0.
    return std::min(size_t(clamped * float(count)), count - 1);
}

} // namespace

size_t pickTake(size_t count, size_t last, float draw)
{
    if (count <= 1)
        return 0;
    if (last >= count)
        return scaled(draw, count);
    const size_t other = scaled(draw, count - 1);
    // Drawn from one take fewer, then shifted past the last one: of 4 takes with last 1, a draw of
    // 0.5 gives 1 and becomes 2.
    return other >= last ? other + 1 : other;
}

float spreadPitch(float spread, float draw) { return 1.0f + spread * (2.0f * std::clamp(draw, 0.0f, 1.0f) - 1.0f); }

float spreadGain(float spreadDb, float draw)
{
    return std::pow(10.0f, spreadDb * (2.0f * std::clamp(draw, 0.0f, 1.0f) - 1.0f) / 20.0f);
}

RandomSource makeRandomSource(uint32_t seed)
{
    std::seed_seq mixed{seed};
    // Shared, so copies of the returned function continue one sequence instead of repeating it.
    auto engine = std::make_shared<std::minstd_rand>(mixed);
    return [engine] {
        const auto span = double(std::minstd_rand::max() - std::minstd_rand::min());
        return float(double((*engine)() - std::minstd_rand::min()) / span);
    };
}

uint32_t startSeed() { return std::random_device{}(); }

} // namespace SoundVariation
