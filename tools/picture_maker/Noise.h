#pragma once

#include <cmath>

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

} // namespace pictures
