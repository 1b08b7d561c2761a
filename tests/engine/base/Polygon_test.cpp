/*
 * Checks a polygon's points together with the bounds derived from them: min, max, centre and
 * radius. While tracking is on, each added point updates the bounds; beginUpdate stops that and
 * endUpdate computes them from all points at once. The random-point cases seed the shared
 * generator first, which makes their draws repeatable, and cover shapes where no inside point can
 * be found.
 */
#include "engine/base/MathUtils.h"
#include "engine/base/Polygon.h"
#include "engine/base/PolygonArea.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Empty bounds are inverted, with min above max, so the first point within that range replaces
// both. Centre and radius are still plain zeros rather than values computed from those limits.
void expectEmptyBounds(const Polygon& p)
{
    EXPECT_EQ(p.min(), Vector2(100000.0f, 100000.0f));
    EXPECT_EQ(p.max(), Vector2(-100000.0f, -100000.0f));
    EXPECT_EQ(p.centre(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(p.radius(), 0.0f);
}

// Compares floats exactly, so both ways of reaching the bounds must give identical values, not
// merely close ones.
void expectSameBounds(const Polygon& a, const Polygon& b)
{
    EXPECT_EQ(a.min(), b.min());
    EXPECT_EQ(a.max(), b.max());
    EXPECT_EQ(a.centre(), b.centre());
    EXPECT_EQ(a.radius(), b.radius());
}

// Five points with a negative x and a negative y among them. Their bounds run from (-1, -3) to
// (12, 9), with the centre at (5.5, 3).
const Vector2 kOutline[] = {{2, 1}, {8, -3}, {12, 4}, {5, 9}, {-1, 6}};

} // namespace

TEST(Polygon, StartsEmptyAndTracking)
{
    const Polygon p;
    EXPECT_TRUE(p.isEmpty());
    EXPECT_TRUE(p.isTracking());
    // Room for 32 points is reserved up front, so small outlines grow without reallocating.
    EXPECT_GE(p.points().capacity(), 32u);
    expectEmptyBounds(p);
}

TEST(Polygon, TrackingFollowsEveryPoint)
{
    Polygon p;
    p.addPoint(Vector2(3, 4));
    EXPECT_EQ(p.min(), Vector2(3, 4));
    EXPECT_EQ(p.max(), Vector2(3, 4));
    EXPECT_EQ(p.centre(), Vector2(3, 4));
    EXPECT_EQ(p.radius(), 0.0f);

    p.addPoint(Vector2(9, 12));
    EXPECT_EQ(p.min(), Vector2(3, 4));
    EXPECT_EQ(p.max(), Vector2(9, 12));
    EXPECT_EQ(p.centre(), Vector2(6, 8));
    EXPECT_EQ(p.radius(), 5.0f); // half of the 6 x 8 diagonal
    EXPECT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1], Vector2(9, 12));
}

TEST(Polygon, EndUpdateGivesTheTrackedBounds)
{
    Polygon tracked;
    Polygon batched;
    batched.beginUpdate();
    EXPECT_FALSE(batched.isTracking());
    for (const Vector2& v : kOutline)
    {
        tracked.addPoint(v);
        batched.addPoint(v);
    }
    expectEmptyBounds(batched); // bounds stopped following
    batched.endUpdate();
    EXPECT_TRUE(batched.isTracking());
    expectSameBounds(batched, tracked);
    EXPECT_EQ(tracked.min(), Vector2(-1, -3));
    EXPECT_EQ(tracked.max(), Vector2(12, 9));
}

TEST(Polygon, EndUpdateOfNoPointsKeepsTheEmptyValues)
{
    Polygon p;
    p.beginUpdate();
    p.endUpdate();
    expectEmptyBounds(p);
}

TEST(Polygon, ClearKeepsTracking)
{
    Polygon p;
    for (const Vector2& v : kOutline)
        p.addPoint(v);
    p.beginUpdate();
    p.clear();
    // Clearing drops points and bounds but leaves the tracking switch as it was, here off, and
    // keeps the reserved room.
    EXPECT_TRUE(p.isEmpty());
    EXPECT_FALSE(p.isTracking());
    EXPECT_GE(p.points().capacity(), 32u);
    expectEmptyBounds(p);
}

TEST(Polygon, Translate)
{
    Polygon p;
    for (const Vector2& v : kOutline)
        p.addPoint(v);
    // Moving must leave the radius exactly as it was, so it is noted before the move.
    const float radius = p.radius();
    p.translate(Vector2(10, -5));
    EXPECT_EQ(p[0], Vector2(12, -4));
    EXPECT_EQ(p.min(), Vector2(9, -8));
    EXPECT_EQ(p.max(), Vector2(22, 4));
    // The centre is the middle of the bounds, not the mean of the points: (9 + 22) / 2 = 15.5 and
    // (-8 + 4) / 2 = -2.
    EXPECT_EQ(p.centre(), Vector2(15.5f, -2.0f));
    EXPECT_EQ(p.radius(), radius);

    // Without tracking only the points move.
    p.beginUpdate();
    p.translate(Vector2(1, 1));
    EXPECT_EQ(p[0], Vector2(13, -3));
    EXPECT_EQ(p.min(), Vector2(9, -8));
}

TEST(Polygon, WrappedPoint)
{
    Polygon p;
    for (const Vector2& v : kOutline)
        p.addPoint(v);
    EXPECT_EQ(p.wrappedPoint(0), kOutline[0]);
    EXPECT_EQ(p.wrappedPoint(4), kOutline[4]);
    EXPECT_EQ(p.wrappedPoint(5), kOutline[0]);
    // The index wraps by the number of points: 13 % 5 = 3.
    EXPECT_EQ(p.wrappedPoint(13), kOutline[3]);
}

TEST(Polygon, CopiesKeepPointsBoundsAndRoom)
{
    Polygon p;
    for (const Vector2& v : kOutline)
        p.addPoint(v);
    const Polygon copy(p);
    EXPECT_EQ(copy.points(), p.points());
    expectSameBounds(copy, p);
    // Copying a std::vector does not promise to keep spare capacity, so the copy has to reserve
    // its room itself.
    EXPECT_GE(copy.points().capacity(), 32u);

    Polygon assigned;
    // Starting untracked shows that assignment takes the tracking state from the source as well.
    assigned.beginUpdate();
    assigned = p;
    EXPECT_TRUE(assigned.isTracking());
    EXPECT_EQ(assigned.points(), p.points());
    expectSameBounds(assigned, p);
    EXPECT_GE(assigned.points().capacity(), 32u);
}

TEST(Polygon, RandomPointLiesInside)
{
    Polygon triangle;
    triangle.addPoint(Vector2(0, 0));
    triangle.addPoint(Vector2(10, 0));
    triangle.addPoint(Vector2(0, 10));
    // A fixed seed keeps the thousand draws the same on each run, so a failure can be repeated.
    Math::seedRandom(2024);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(Math::pointInPolygon(triangle.randomPoint(), triangle));

    // The same seed gives the same points.
    Math::seedRandom(77);
    const Vector2 first = triangle.randomPoint();
    Math::seedRandom(77);
    EXPECT_EQ(triangle.randomPoint(), first);
}

TEST(Polygon, RandomPointOfAPolygonWithoutAreaEnds)
{
    Math::seedRandom(1);
    const Polygon empty;
    EXPECT_EQ(empty.randomPoint(), Vector2(0, 0));

    Polygon single;
    single.addPoint(Vector2(4, 4));
    EXPECT_EQ(single.randomPoint(), Vector2(4, 4));

    Polygon segment;
    segment.addPoint(Vector2(0, 0));
    segment.addPoint(Vector2(10, 10));
    // Two points enclose nothing, so the result is the centre of the bounds instead of a drawn
    // point.
    EXPECT_EQ(segment.randomPoint(), Vector2(5, 5));

    Polygon collinear;
    collinear.addPoint(Vector2(0, 0));
    collinear.addPoint(Vector2(4, 2));
    collinear.addPoint(Vector2(10, 5));
    collinear.addPoint(Vector2(6, 3));
    EXPECT_EQ(collinear.randomPoint(), collinear.centre());

    // A polygon without area draws nothing.
    Math::seedRandom(9);
    // The first raw number after the seed is noted. If it comes up again after the same seed and a
    // randomPoint call, that call took nothing from the generator.
    const int next = Math::randomRaw();
    Math::seedRandom(9);
    (void)collinear.randomPoint();
    EXPECT_EQ(Math::randomRaw(), next);
}

TEST(Polygon, HasAreaOnlyWithThreePointsOffOneLine)
{
    const struct
    {
        std::vector<Vector2> points;
        bool area;
    } cases[] = {
        {{}, false},
        {{{4, 4}}, false},
        {{{0, 0}, {10, 10}}, false},
        {{{0, 0}, {4, 2}, {10, 5}, {6, 3}}, false},
        {{{0, 0}, {10, 0}, {0, 10}}, true},
        {{{0, 0}, {0, 10}, {10, 0}}, true},
    };
    for (const auto& c : cases)
    {
        Polygon polygon;
        for (const Vector2& point : c.points)
            polygon.addPoint(point);
        EXPECT_EQ(hasArea(polygon), c.area) << c.points.size() << " points";
    }
}

TEST(Polygon, RandomPointGivesUpOnAnAreaNoDrawHits)
{
    // A triangle walked twice has area, but every crossing of it is counted twice, so no point
    // tests inside: the bounded search ends with the centre.
    Polygon twice;
    for (int round = 0; round < 2; ++round)
    {
        twice.addPoint(Vector2(0, 0));
        twice.addPoint(Vector2(10, 0));
        twice.addPoint(Vector2(0, 10));
    }
    Math::seedRandom(3);
    // The bounds run from (0, 0) to (10, 10), which puts the fallback centre at (5, 5).
    EXPECT_EQ(twice.randomPoint(), Vector2(5, 5));
}
