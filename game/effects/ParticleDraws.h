#pragma once

#include "engine/base/Range.h"
#include "engine/base/Vector2.h"

// Random draws that several particle effects make, each in a fixed order of draws from the
// program's one random source.
namespace Game {

// A spin from the range, negated with the chance one half: the value is drawn first, then the sign.
float drawSpin(const Range<float>& range);
struct sDiscPoint
{
    Vector2 point;
    // Radians, from the centre toward the point.
    float angle = 0.0f;
};
// A point of the disc of the radius around the origin: the angle is drawn first, then the share of
// the radius, so points crowd toward the centre.
sDiscPoint drawDiscPoint(float radius);

} // namespace Game
