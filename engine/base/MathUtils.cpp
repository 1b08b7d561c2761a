/*
 * Supplies float math wrappers and 2D hit tests that build on one another. The sign of a cross
 * product places a point beside an edge, classifyPoint refines that for points on the line,
 * edgeCrossing turns it into a ray crossing, and pointPolygonRelation counts the crossings. The
 * segment tests solve for a position along the segment instead. The functions keep no state, and
 * results come back by value or through an out reference.
 */
#include "engine/base/MathUtils.h"

#include <cmath>
#include <limits>

namespace Math {

float abs(float x) { return float(std::fabs(double(x))); }
float floor(float x) { return float(std::floor(double(x))); }
float ceil(float x) { return float(std::ceil(double(x))); }
float fmod(float x, float y) { return float(std::fmod(double(x), double(y))); }
float pow(float x, float y) { return float(std::pow(double(x), double(y))); }
float sqrt(float x) { return float(std::sqrt(double(x))); }
float cos(float x) { return float(std::cos(double(x))); }
float sin(float x) { return float(std::sin(double(x))); }
float atan2(float y, float x) { return float(std::atan2(double(y), double(x))); }
// The sum is made in double: in float, 0.49999997 + 0.5 would already round up to 1, while here
// the floor still gives 0.
float round(float x) { return float(std::floor(double(x) + 0.5)); }

int clampToInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483648.0)
        return std::numeric_limits<int>::max();
    // Values between -2147483649 and -2147483648 truncate to int's minimum, so only those from
    // -2147483649 down need the clamp.
    if (x <= -2147483649.0)
        return std::numeric_limits<int>::min();
    return int(x);
}

unsigned nextPowerOfTwo(unsigned n)
{
    // Taking one off first keeps exact powers: 8 becomes 7, the shifts leave 7, and the result is
    // 8. For 5, binary 100 fills to 111 and gives 8. Zero wraps to all ones and back to 0.
    --n;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return n + 1;
}

namespace {

float cross(const Vector2& u, const Vector2& v) { return u.x * v.y - u.y * v.x; }
float dot(const Vector2& u, const Vector2& v) { return u.x * v.x + u.y * v.y; }

} // namespace

int lineSide(const Vector2& p, const Vector2& a, const Vector2& b)
{
    const float k = cross(b - a, p - a);
    if (k > eps)
        return 0;
    if (k < -eps)
        return 1;
    return 2;
}

int classifyPoint(const Vector2& p, const Vector2& a, const Vector2& b)
{
    const Vector2 s = b - a;
    const Vector2 q = p - a;
    const float k = cross(s, q);
    if (k > eps)
        return POINT_LEFT;
    if (k < -eps)
        return POINT_RIGHT;
    // This must precede the length test, which ignores direction. With a (0,0) and b (4,0), p
    // (-6,0) gives 4 * -6 < 0 and is behind, though it is also farther from a than b is.
    if (s.x * q.x < -eps || s.y * q.y < -eps)
        return POINT_BEHIND;
    if (dot(q, q) > dot(s, s))
        return POINT_BEYOND;
    if (std::fabs(p.x - a.x) < eps && std::fabs(p.y - a.y) < eps)
        return POINT_ORIGIN;
    if (std::fabs(p.x - b.x) < eps && std::fabs(p.y - b.y) < eps)
        return POINT_DESTINATION;
    return POINT_BETWEEN;
}

int edgeCrossing(const Vector2& p, const Vector2& a, const Vector2& b)
{
    switch (classifyPoint(p, a, b))
    {
    case POINT_LEFT:
        // The ray runs towards +x. The lower y is excluded and the upper included, so a ray
        // through a corner where the outline passes on counts one edge, not two; horizontal edges
        // never count.
        return a.y < p.y && p.y <= b.y ? EDGE_CROSSING : EDGE_NONE;
    case POINT_RIGHT:
        return b.y < p.y && p.y <= a.y ? EDGE_CROSSING : EDGE_NONE;
    case POINT_BETWEEN:
    case POINT_ORIGIN:
    case POINT_DESTINATION:
        return EDGE_TOUCHING;
    default:
        return EDGE_NONE;
    }
}

bool intersectSegments(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, Vector2& out,
                       bool asLines)
{
    const Vector2 r = b - a;
    const Vector2 s = d - c;
    const float den = r.x * s.y - r.y * s.x;
    if (std::fabs(den) < eps)
        return false;
    const Vector2 ac = a - c;
    // t is the fraction along a-b and u the one along c-d. For (0,0)-(4,0) and (1,-1)-(1,1), den
    // is 8, t is 2/8 and u is 4/8, so the point is (1,0).
    const float t = (s.x * ac.y - s.y * ac.x) / den;
    if (!asLines)
    {
        const float u = (r.x * ac.y - r.y * ac.x) / den;
        if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f)
            return false;
    }
    out = a + r * t;
    return true;
}

bool intersectSegmentCircle(const Vector2& centre, float radius, const Vector2& a, const Vector2& b, Vector2& out)
{
    const Vector2 w = a - centre;
    // A segment without length has no direction to divide out, so it counts as a hit when its
    // point lies in the disc.
    if (a == b)
    {
        if (radius * radius >= dot(w, w))
        {
            out = a;
            return true;
        }
        return false;
    }
    const float len = (b - a).length();
    const Vector2 dir = (b - a) / len;
    // With a unit direction the quadratic is t*t + B*t + C = 0, and t is the distance from a.
    // Radius 5 at the origin and a segment from (-13,0) to (13,0) give B -26, C 144, root 10, t1 8
    // and the entry (-5,0).
    const float B = 2.0f * dot(w, dir);
    const float C = dot(w, w) - radius * radius;
    const float disc = B * B - 4.0f * C;
    if (disc < 0.0f)
        return false;
    const float root = Math::sqrt(disc);
    const float t1 = (-B - root) / 2.0f;
    const float t2 = (root - B) / 2.0f;
    if (t1 >= 0.0f && t1 <= len)
    {
        out = a + dir * t1;
        return true;
    }
    // out is written even when this returns false, which includes a segment wholly inside the
    // circle.
    out = a + dir * t2;
    return t2 >= 0.0f && t2 <= len;
}

bool pointInRect(const Vector2& p, const Rect& rect)
{
    return rect.min.x <= p.x && p.x <= rect.max.x && rect.min.y <= p.y && p.y <= rect.max.y;
}

bool rectsOverlap(const Rect& r1, const Rect& r2)
{
    return !(r1.max.x < r2.min.x || r1.min.x > r2.max.x || r1.max.y < r2.min.y || r1.min.y > r2.max.y);
}

bool segmentIntersectsRect(const Vector2& a, const Vector2& b, const Rect& rect)
{
    if (pointInRect(a, rect) || pointInRect(b, rect))
        return true;
    Vector2 hit;
    // With both ends outside, a segment passing through the rect must cut a diagonal, even when it
    // only clips a corner.
    return intersectSegments(a, b, rect.min, rect.max, hit, false)
           || intersectSegments(a, b, Vector2(rect.min.x, rect.max.y), Vector2(rect.max.x, rect.min.y), hit, false);
}

int pointPolygonRelation(const Vector2& p, const Polygon& polygon, const Vector2& offset)
{
    const size_t n = polygon.size();
    if (n == 0)
        return POLYGON_OUTSIDE;
    bool inside = false;
    for (size_t i = 0; i < n; ++i)
    {
        // The modulo closes the outline by joining the last point to the first.
        const int e = edgeCrossing(p, polygon[i] + offset, polygon[(i + 1) % n] + offset);
        if (e == EDGE_TOUCHING)
            return POLYGON_OUTLINE;
        if (e == EDGE_CROSSING)
            inside = !inside;
    }
    return inside ? POLYGON_INSIDE : POLYGON_OUTSIDE;
}

bool pointInPolygon(const Vector2& p, const Polygon& polygon)
{
    if (!pointInRect(p, Rect(polygon.min(), polygon.max())))
        return false;
    return pointPolygonRelation(p, polygon, Vector2()) == POLYGON_INSIDE;
}

bool intersectSegmentPolygon(const Vector2& a, const Vector2& b, const Polygon& polygon, Vector2& out)
{
    Vector2 scratch;
    const Vector2 w = a - polygon.centre();
    // The circle test also fails for a segment wholly inside the circle, so a miss rejects only
    // when a lies outside too.
    if (!intersectSegmentCircle(polygon.centre(), polygon.radius(), a, b, scratch)
        && dot(w, w) > polygon.radius() * polygon.radius())
        return false;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i)
        if (intersectSegments(a, b, polygon[i], polygon[(i + 1) % n], out, false))
            return true;
    return false;
}

bool segmentIntersectsPolygon(const Vector2& a, const Vector2& b, const Polygon& polygon)
{
    Vector2 hit;
    return intersectSegmentPolygon(a, b, polygon, hit);
}

} // namespace Math
