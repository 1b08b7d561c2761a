#pragma once

#include <cmath>

// Two floats: positions, sizes, offsets and scales. Plain value type; == compares exactly.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    Vector2& operator+=(const Vector2& v) { x += v.x; y += v.y; return *this; }
    Vector2& operator-=(const Vector2& v) { x -= v.x; y -= v.y; return *this; }
    Vector2& operator*=(float f) { x *= f; y *= f; return *this; }
    Vector2& operator*=(const Vector2& v) { x *= v.x; y *= v.y; return *this; }
    Vector2& operator/=(float f) { x /= f; y /= f; return *this; }
    Vector2& operator/=(const Vector2& v) { x /= v.x; y /= v.y; return *this; }

    constexpr Vector2 operator-() const { return Vector2(-x, -y); }

    float length() const { return std::sqrt(x * x + y * y); }

    // Divide by the length through one inverse square root rounded to float; (0, 0) is not
    // tested for and gives NaNs, as the float rules make it.
    void normalize()
    {
        const float inverse = float(1.0 / std::sqrt(double(x * x + y * y)));
        x *= inverse;
        y *= inverse;
    }
    Vector2 normalized() const
    {
        Vector2 v = *this;
        v.normalize();
        return v;
    }
    // As normalize, but (0, 0) stays (0, 0).
    void safeNormalize()
    {
        if (x != 0.0f || y != 0.0f)
            normalize();
    }
    Vector2 safeNormalized() const
    {
        Vector2 v = *this;
        v.safeNormalize();
        return v;
    }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return Vector2(a.x + b.x, a.y + b.y); }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y); }
constexpr Vector2 operator*(const Vector2& v, float f) { return Vector2(v.x * f, v.y * f); }
constexpr Vector2 operator*(float f, const Vector2& v) { return Vector2(f * v.x, f * v.y); }
// Component-wise.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return Vector2(a.x * b.x, a.y * b.y); }
constexpr Vector2 operator/(const Vector2& v, float f) { return Vector2(v.x / f, v.y / f); }
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
