#pragma once

#include "engine/base/Vector2.h"

// A 3x3 float matrix, row-major (m[row][column]), used with row vectors: a point is the row
// (x, y, 1) multiplied from the left, so the third row holds the translation.
struct Matrix3
{
    float m[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    Matrix3() = default; // the identity

    Matrix3 operator*(const Matrix3& b) const;

    // Each setter overwrites the whole matrix.
    Matrix3& setIdentity();
    Matrix3& setTranslation(const Vector2& v); // identity with the third row (v.x, v.y, 1)
    Matrix3& setScale(const Vector2& v);       // diagonal (v.x, v.y, 1)

    // Multiplies column 0 by v.x and column 1 by v.y in every row.
    Matrix3& scale(const Vector2& v);
    // Post-multiplies by a rotation of angle radians: each row (r0, r1, r2) becomes
    // (r0 c - r1 s, r0 s + r1 c, r2).
    Matrix3& rotate(float angle);

    // False when an entry is infinite or NaN (finite factors can still overflow).
    bool isFinite() const;

    // Inverse by cofactors over the determinant; a singular matrix is not tested for.
    void invert();
    void getInverse(Matrix3& out) const;
};

// x' = x m00 + y m10 + m20, y' = x m01 + y m11 + m21.
inline Vector2 operator*(const Vector2& v, const Matrix3& t)
{
    return Vector2(v.x * t.m[0][0] + v.y * t.m[1][0] + t.m[2][0], v.x * t.m[0][1] + v.y * t.m[1][1] + t.m[2][1]);
}
inline Vector2& operator*=(Vector2& v, const Matrix3& t)
{
    v = v * t;
    return v;
}
