#pragma once

#include "engine/base/Polygon.h"
#include "engine/base/Random.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"

// Float wrappers of the C math library, constants and the 2D geometry tests behind hit areas,
// path-finding and effects. Coordinates have y growing downwards; angles are radians.
namespace Math {

constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;
constexpr float halfPi = 1.5707964f;
constexpr float invTwoPi = 1.0f / twoPi;
constexpr float degToRad = pi / 180.0f;
constexpr float radToDeg = 1.0f / degToRad;

// The tolerance of every geometry test.
constexpr float eps = 0.00001f;

// Each takes and returns float and computes in double.
float abs(float x);
float floor(float x);
float ceil(float x);
float fmod(float x, float y);
float pow(float x, float y);
float sqrt(float x);
float cos(float x);
float sin(float x);
float atan2(float y, float x);
inline float square(float x) { return x * x; }
// floor(x + 0.5): -0.5 gives 0, 2.5 gives 3.
float round(float x);
// int(x), toward zero, held inside int's range (a plain cast past it is undefined); NaN gives 0.
// Floats convert to double exactly.
int clampToInt(double x);
// The smallest power of two at or above n; 0 gives 0.
unsigned nextPowerOfTwo(unsigned n);

// Where p lies against the line through a and b, by k = cross(b - a, p - a):
// 0 when k > eps, 1 when k < -eps, else 2 (on the line).
int lineSide(const Vector2& p, const Vector2& a, const Vector2& b);

enum ePointClass
{
    POINT_LEFT = 0,    // k > eps (as lineSide 0)
    POINT_RIGHT = 1,   // k < -eps (as lineSide 1)
    POINT_BEYOND = 3,  // on the line past b
    POINT_BEHIND = 4,  // on the line before a
    POINT_BETWEEN = 5, // on the segment, strictly between its ends
    POINT_ORIGIN = 6,  // at a
    POINT_DESTINATION = 7, // at b
};
// The position of p against the directed segment a to b (one of ePointClass).
int classifyPoint(const Vector2& p, const Vector2& a, const Vector2& b);

enum eEdgeCrossing
{
    EDGE_TOUCHING = 0, // p lies on the edge
    EDGE_CROSSING = 1, // the horizontal ray from p crosses the edge
    EDGE_NONE = 2,
};
// How the edge a to b meets the horizontal ray from p (one of eEdgeCrossing).
int edgeCrossing(const Vector2& p, const Vector2& a, const Vector2& b);

// The meeting point of segments a-b and c-d (of the infinite lines when asLines); false for
// parallel ones (out untouched) or, unless asLines, when the meeting point is off either segment.
bool intersectSegments(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, Vector2& out,
                       bool asLines = false);
// The first point of the segment a-b on the circle, the entry point when a lies outside, the
// exit point when a lies inside.
bool intersectSegmentCircle(const Vector2& centre, float radius, const Vector2& a, const Vector2& b, Vector2& out);

// Edges inclusive.
bool pointInRect(const Vector2& p, const Rect& rect);
// Touching edges overlap.
bool rectsOverlap(const Rect& r1, const Rect& r2);
// True when a or b lies in the rect, or the segment crosses either diagonal of the rect.
bool segmentIntersectsRect(const Vector2& a, const Vector2& b, const Rect& rect);

enum ePolygonRelation
{
    POLYGON_INSIDE = 0,
    POLYGON_OUTSIDE = 1,
    POLYGON_OUTLINE = 2,
};
// Crossing parity of the horizontal ray from p over the polygon's edges, its points moved by
// offset (one of ePolygonRelation). A polygon without points has everything outside.
int pointPolygonRelation(const Vector2& p, const Polygon& polygon, const Vector2& offset);
// Bounding-box test, then the crossing parity; a point on the outline is not in the polygon.
bool pointInPolygon(const Vector2& p, const Polygon& polygon);
// Rejects by the bounding circle, then gives the meeting point with the first edge in point
// order that the segment crosses (not the one nearest to a).
bool intersectSegmentPolygon(const Vector2& a, const Vector2& b, const Polygon& polygon, Vector2& out);
bool segmentIntersectsPolygon(const Vector2& a, const Vector2& b, const Polygon& polygon);

} // namespace Math
