#pragma once

#include <cstdint>

namespace synth {

// The same numbers on every run, from the seed (xorshift).
class cRandom
{
public:
    explicit cRandom(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}

    // 0 to 1.
    float next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return float(m_state & 0xFFFFFFu) / float(0xFFFFFF);
    }
    float between(float low, float high) { return low + (high - low) * next(); }

private:
    uint32_t m_state;
};

} // namespace synth
