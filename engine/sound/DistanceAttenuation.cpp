/*
 * Computes the gain left at a distance by a linear, inverse or exponential falloff.
 */
#include "engine/sound/DistanceAttenuation.h"

#include <algorithm>
#include <cmath>

float computeDistanceAttenuation(float distance, float referenceDistance, float maxDistance, float rolloffFactor,
                                 int model, bool clamped)
{
    float d = distance;
    const float r = referenceDistance;
    const float m = maxDistance;
    const float f = rolloffFactor;
    switch (model)
    {
    case 1:
        if (clamped)
            d = std::max(d, r);
        d = std::min(d, m);
        // With r 10, m 110, f 1 and d 60 the gain is 1 - 50 / 100 = 0.5. Unclamped, a d below r
        // gives more than 1.
        return m - r == 0.0f ? 0.0f : 1.0f - f * (d - r) / (m - r);
    case 2:
    case 3:
        if (clamped)
            d = std::min(std::max(d, r), m);
        if (model == 2)
        {
            const float divisor = r + f * (d - r);
            return divisor == 0.0f ? 0.0f : r / divisor;
        }
        // With r 10, d 20 and f 2 the gain is 2 to the power -2, or 0.25.
        return r == 0.0f ? 0.0f : std::pow(d / r, -f);
    default: return 1.0f;
    }
}
