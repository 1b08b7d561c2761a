#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

// Smooth value noise for the painted textures.
namespace pictures {

// Noise from 0 to 1 over a lattice of unit cells: `lattice(i, j)` gives each integer point's value
// (0 to 1), blended across a cell with a smoothstep.
template <typename Lattice>
float valueNoise(float x, float y, const Lattice& lattice)
{
    const auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = int(fx);
    const int iy = int(fy);
    const float tx = smooth(x - fx);
    const float ty = smooth(y - fy);
    const float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
    const float bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// A seed from a name (FNV-1a): the same on every platform.
inline uint32_t seedOf(std::string_view name)
{
    uint32_t seed = 2166136261u;
    for (const char c : name)
        seed = (seed ^ uint8_t(c)) * 16777619u;
    return seed;
}

// A well-mixed hash of a lattice point and a seed: the same on every platform.
inline uint32_t latticeHash(int x, int y, uint32_t seed)
{
    uint32_t h = seed * 0x9E3779B9u ^ uint32_t(x) * 0x85EBCA6Bu ^ uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// 0 to 1.
inline float random01(int x, int y, uint32_t seed)
{
    return float(latticeHash(x, y, seed) & 0xFFFFFFu) / float(0xFFFFFF);
}

// Smooth noise from 0 to 1 over a lattice of unit cells.
inline float valueNoise(float x, float y, uint32_t seed)
{
    return valueNoise(x, y, [seed](int i, int j) { return random01(i, j, seed); });
}

// 0 to 1 from a multiplicative hash of the point and the seed (the map's and the cut-scenes'
// textures).
inline float hashed01(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Smooth noise from 0 to 1 over unit cells of hashed01.
inline float hashedNoise(float x, float y, uint32_t seed)
{
    return valueNoise(x, y, [seed](int i, int j) { return hashed01(i, j, seed); });
}

// Three octaves of value noise, 0 to 1; no period, so it never tiles.
inline float fractalNoise(float x, float y, uint32_t seed)
{
    return (valueNoise(x, y, seed) * 4.0f + valueNoise(x * 2.1f, y * 2.1f, seed + 1) * 2.0f +
            valueNoise(x * 4.3f, y * 4.3f, seed + 2)) /
           7.0f;
}

} // namespace pictures
