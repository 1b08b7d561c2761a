#pragma once

#include "engine/base/Range.h"

// A value over a position (usually a time in seconds). Evaluation does not change the curve, so
// readers may share one.
class iCurve
{
public:
    virtual float getValue(float position) const = 0;
    // The positions of the first and the last point.
    virtual float getMinPosition() const = 0;
    virtual float getMaxPosition() const = 0;
    virtual Range<float> getPositionRange() const = 0;
    virtual ~iCurve() = default;
};
