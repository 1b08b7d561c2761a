#pragma once

#include "engine/base/Vector2.h"

// An axis-aligned rectangle by its min (left, top) and max (right, bottom) corners; every hit
// test treats the edges as inside.
struct Rect
{
    Vector2 min;
    Vector2 max;

    constexpr Rect() = default;
    constexpr Rect(const Vector2& min_, const Vector2& max_) : min(min_), max(max_) {}

    void translate(const Vector2& offset)
    {
        min += offset;
        max += offset;
    }
};
