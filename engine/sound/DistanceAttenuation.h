#pragma once

// The gain of the OpenAL 1.1 distance models at a distance: model 1 linear, 2 inverse, 3 exponent,
// any other none (gain 1). A divisor of 0 gives 0.
float computeDistanceAttenuation(float distance, float referenceDistance, float maxDistance, float rolloffFactor,
                                 int model, bool clamped);
