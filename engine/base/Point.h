#pragma once

#include "engine/base/Vector2.h"

// Two ints: whole-pixel positions and sizes. Converts to Vector2 exactly; from Vector2 only
// explicitly, truncating toward zero.
struct Point
{
    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr Point(int x_, int y_) : x(x_), y(y_) {}
    constexpr explicit Point(const Vector2& v) : x(int(v.x)), y(int(v.y)) {}

    constexpr operator Vector2() const { return Vector2(float(x), float(y)); }

    constexpr Point operator-(const Point& p) const { return Point(x - p.x, y - p.y); }
    constexpr Vector2 operator*(float f) const { return Vector2(float(x) * f, float(y) * f); }
    // Integer division, truncating toward zero.
    constexpr Point operator/(int d) const { return Point(x / d, y / d); }

    constexpr bool operator==(const Point& p) const { return x == p.x && y == p.y; }
    constexpr bool operator!=(const Point& p) const { return !(*this == p); }
};
