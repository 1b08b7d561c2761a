/*
 * Builds, combines and inverts 2D transforms for row vectors. The set functions start from the
 * identity, while scale and rotate change the matrix in place and act after what it already holds.
 * Most of these return the matrix itself so that calls can be chained.
 */
#include "engine/base/Matrix3.h"

#include "engine/base/MathUtils.h"

#include <cmath>

Matrix3 Matrix3::operator*(const Matrix3& b) const
{
    // Collected in a separate matrix, so either factor may be the target of the assignment. In v *
    // (a * b), a is applied first.
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
    return r;
}

bool Matrix3::isFinite() const
{
    for (const auto& row : m)
        for (const float value : row)
            if (!std::isfinite(value))
                return false;
    return true;
}

Matrix3& Matrix3::setIdentity()
{
    *this = Matrix3();
    return *this;
}

Matrix3& Matrix3::setTranslation(const Vector2& v)
{
    setIdentity();
    m[2][0] = v.x;
    m[2][1] = v.y;
    return *this;
}

Matrix3& Matrix3::setScale(const Vector2& v)
{
    setIdentity();
    m[0][0] = v.x;
    m[1][1] = v.y;
    return *this;
}

Matrix3& Matrix3::scale(const Vector2& v)
{
    // The translation row is scaled too, the same as multiplying by a setScale matrix from the
    // right.
    for (auto& row : m)
    {
        row[0] *= v.x;
        row[1] *= v.y;
    }
    return *this;
}

Matrix3& Matrix3::rotate(float angle)
{
    const float c = Math::cos(angle);
    const float s = Math::sin(angle);
    for (auto& row : m)
    {
        // Both old values are needed for both results, so they are saved before row[0] is
        // overwritten. A quarter turn takes (1,0) to (0,1).
        const float r0 = row[0];
        const float r1 = row[1];
        row[0] = r0 * c - r1 * s;
        row[1] = r0 * s + r1 * c;
    }
    return *this;
}

void Matrix3::invert()
{
    Matrix3 inverse;
    getInverse(inverse);
    *this = inverse;
}

void Matrix3::getInverse(Matrix3& out) const
{
    // Cofactor C[i][j]; the inverse is the transposed cofactor matrix over the determinant.
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const float c10 = m[0][2] * m[2][1] - m[0][1] * m[2][2];
    const float c11 = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    const float c12 = m[0][1] * m[2][0] - m[0][0] * m[2][1];
    const float c20 = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    const float c21 = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    const float c22 = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // Expansion along the first row, reusing its cofactors. For x' = 2x + 6 with y unchanged, det
    // is 2 and c02 is -6, so the inverse has 0.5 in m[0][0] and -3 in m[2][0].
    const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;

    Matrix3 r;
    r.m[0][0] = c00 / det; r.m[0][1] = c10 / det; r.m[0][2] = c20 / det;
    r.m[1][0] = c01 / det; r.m[1][1] = c11 / det; r.m[1][2] = c21 / det;
    r.m[2][0] = c02 / det; r.m[2][1] = c12 / det; r.m[2][2] = c22 / det;
    out = r; // out may be *this
}
