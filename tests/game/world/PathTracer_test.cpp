/*
 * Drives a tracer along small hand-made paths and checks where it stands, when it finishes and
 * which point comes next. Each test hands a path to setPath by pointer, advances time with update
 * and compares the position with values worked out from speed times seconds. A counter hooked to
 * the finish delegate shows how often the end was reported. The later tests cover paths that
 * cannot be traced, loops that take almost no time, and a handler that destroys the tracer from
 * inside its own update.
 */
#include "game/world/PathTracer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Counts the finishes of a tracer.
class FinishCounter
{
public:
    // The delegate keeps this counter's address, so the counter must stay in place for as long as
    // the tracer may still report a finish.
    explicit FinishCounter(PathTracer& tracer)
    {
        tracer.onFinished.add(new MethodDelegate1<FinishCounter, void, PathTracer*>(this, &FinishCounter::onFinished));
    }
    void onFinished(PathTracer*) { ++finishes; }
    int finishes = 0;
};

void expectAt(const PathTracer& tracer, float x, float y)
{
    // The tolerance absorbs the float rounding that builds up over many small steps.
    EXPECT_NEAR(tracer.getPosition().x, x, 1e-4f);
    EXPECT_NEAR(tracer.getPosition().y, y, 1e-4f);
}

TEST(PathTracer, RunsATwoPointPathAndFinishesOnce)
{
    const std::vector<Vector2> path = {{0, 0}, {10, 0}};
    PathTracer tracer;
    FinishCounter counter(tracer);
    tracer.setPath(&path, 5.0f, 0);
    EXPECT_TRUE(tracer.isActive());
    tracer.update(1.0f);
    expectAt(tracer, 5, 0);
    // 7.5 units from x = 5 would reach 12.5; the position stops at the last point, and the surplus
    // time is dropped.
    tracer.update(1.5f);
    expectAt(tracer, 10, 0);
    EXPECT_TRUE(tracer.isFinished());
    EXPECT_EQ(counter.finishes, 1);
    tracer.update(3.0f);
    expectAt(tracer, 10, 0);
    EXPECT_EQ(counter.finishes, 1);

    tracer.jumpTo(0); // runs again
    EXPECT_FALSE(tracer.isFinished());
    // 2 s at speed 5 is exactly 10 units, so landing precisely on the last point already counts as
    // a finish.
    tracer.update(2.0f);
    expectAt(tracer, 10, 0);
    EXPECT_EQ(counter.finishes, 2);
}

TEST(PathTracer, OneLongStepCarriesOverSeveralSegments)
{
    const std::vector<Vector2> path = {{0, 0}, {1, 0}, {1, 1}, {3, 1}, {3, 5}};
    PathTracer tracer;
    tracer.setPath(&path, 2.0f, 0);
    tracer.update(1.5f); // 3 units: 1 + 1 + 1 of the third segment
    expectAt(tracer, 2, 1);
    tracer.update(0.00001f); // too small to move
    expectAt(tracer, 2, 1);
    // Two units: one finishes the third segment at (3, 1), the other goes up the fourth.
    tracer.update(1.0f);
    expectAt(tracer, 3, 2);
}

TEST(PathTracer, VisitingOrders)
{
    const std::vector<Vector2> path = {{0, 0}, {10, 0}, {10, 10}};
    struct sCase
    {
        int32_t flags;
        std::vector<int32_t> order; // from point 0 on
        int32_t end;                // the point it finishes on, -1 for never
    };
    // A reversed path still starts at point 0 but steps to the last point first, then counts down
    // until it is back at 0.
    const sCase cases[] = {
        {0, {0, 1, 2}, 2},
        {PathTracer::FLAG_REVERSE, {0, 2, 1, 0}, 0},
        {PathTracer::FLAG_LOOP, {0, 1, 2, 0, 1, 2, 0}, -1},
        {PathTracer::FLAG_LOOP | PathTracer::FLAG_REVERSE, {0, 2, 1, 0, 2, 1, 0}, -1},
    };
    for (const sCase& test : cases)
    {
        PathTracer tracer;
        FinishCounter counter(tracer);
        tracer.setPath(&path, 1.0f, test.flags);
        std::vector<int32_t> order = {0};
        // The expected length bounds the loop, because a looping path offers a next point without
        // end.
        while (order.size() < test.order.size())
            order.push_back(tracer.nextIndex(order.back()));
        EXPECT_EQ(order, test.order) << "flags " << test.flags;
        // A reversed path ends on point 0, where it also began. Looping paths answer the same way
        // here, although they never finish.
        const bool reverse = (test.flags & PathTracer::FLAG_REVERSE) != 0;
        EXPECT_TRUE(tracer.isAtEnd(reverse ? 0 : 2)) << "flags " << test.flags;
        EXPECT_FALSE(tracer.isAtEnd(1)) << "flags " << test.flags;

        // 75 units in all. The longest single pass is 10 + 10 + 14.14 = 34.14, so paths without a
        // loop finish early and the remaining steps must not report again, while loops complete
        // two passes.
        for (int step = 0; step < 100; ++step)
            tracer.update(0.75f);
        EXPECT_EQ(counter.finishes, test.end >= 0 ? 1 : 0) << "flags " << test.flags;
        if (test.end >= 0)
            expectAt(tracer, path[size_t(test.end)].x, path[size_t(test.end)].y);
    }
}

TEST(PathTracer, InactiveTracers)
{
    const std::vector<Vector2> one = {{4, 5}};
    const std::vector<Vector2> two = {{1, 1}, {2, 1}};
    const std::vector<Vector2> none;
    struct sCase
    {
        const std::vector<Vector2>* path;
        float speed;
        Vector2 position;
    };
    // A single point or a speed of zero or less leaves the tracer on the first point; an empty or
    // null path leaves it at the origin.
    const sCase cases[] = {
        {&one, 3.0f, {4, 5}},  {&two, 0.0f, {1, 1}},    {&two, -3.0f, {1, 1}},
        {&none, 3.0f, {0, 0}}, {nullptr, 3.0f, {0, 0}},
    };
    for (const sCase& test : cases)
    {
        PathTracer tracer;
        FinishCounter counter(tracer);
        tracer.setPath(test.path, test.speed, 0);
        EXPECT_FALSE(tracer.isActive());
        tracer.update(10.0f);
        tracer.jumpTo(0);
        expectAt(tracer, test.position.x, test.position.y);
        EXPECT_EQ(counter.finishes, 0);
        // Without a running path the answers are fixed: the next point is 0 and point 0 is the
        // end, even for the path of two points.
        EXPECT_EQ(tracer.nextIndex(1), 0);
        EXPECT_TRUE(tracer.isAtEnd(0));
    }
}

TEST(PathTracer, JumpingOutsideThePathDoesNothing)
{
    const std::vector<Vector2> path = {{0, 0}, {10, 0}, {10, 10}};
    PathTracer tracer;
    tracer.setPath(&path, 1.0f, 0);
    tracer.update(3.0f);
    // The indices are one below the first point, one past the last and far beyond; none may move
    // the tracer from (3, 0).
    for (int32_t index : {-1, 3, 100})
        tracer.jumpTo(index);
    expectAt(tracer, 3, 0);
    tracer.jumpTo(1);
    expectAt(tracer, 10, 0);
    tracer.update(4.0f);
    expectAt(tracer, 10, 4);
}

// These ran for ever when a whole pass of a loop took no time; the test's timeout catches a hang.
TEST(PathTracer, LoopsOfCoincidingOrTinyPointsEndEveryUpdate)
{
    const std::vector<Vector2> same = {{2, 2}, {2, 2}, {2, 2}};
    PathTracer tracer;
    tracer.setPath(&same, 5.0f, PathTracer::FLAG_LOOP);
    tracer.update(1.0f);
    expectAt(tracer, 2, 2);

    const std::vector<Vector2> tiny = {{0, 0}, {0.000001f, 0}};
    tracer.setPath(&tiny, 1.0f, PathTracer::FLAG_LOOP | PathTracer::FLAG_REVERSE);
    // One pass is 0.000002 units long, so this step covers about 500000000000 passes, far too many
    // to walk one by one.
    tracer.update(1000000.0f);
    EXPECT_TRUE(tracer.isActive());
    EXPECT_FALSE(tracer.isFinished());

    // A whole number of passes ends where it started.
    const std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    tracer.setPath(&square, 1.0f, PathTracer::FLAG_LOOP);
    tracer.update(0.5f);
    // The square is 4 units round, so 4000 units are 1000 passes and lead back to the half unit
    // walked before.
    tracer.update(4000.0f);
    expectAt(tracer, 0.5f, 0);
}

TEST(PathTracer, TheFinishHandlerMayDeleteTheTracersOwner)
{
    struct sOwner
    {
        PathTracer tracer;
    };
    const std::vector<Vector2> path = {{0, 0}, {1, 0}};
    auto owner = std::make_unique<sOwner>();
    struct sDeleter
    {
        std::unique_ptr<sOwner>* owner;
        // Resetting the pointer destroys the tracer, and the delegate list in it, while update is
        // still on the stack.
        void onFinished(PathTracer*) { owner->reset(); }
    } deleter{&owner};
    owner->tracer.onFinished.add(new MethodDelegate1<sDeleter, void, PathTracer*>(&deleter, &sDeleter::onFinished));
    owner->tracer.setPath(&path, 1.0f, 0);
    owner->tracer.update(5.0f); // ASan: nothing of the tracer is touched after the handler
    EXPECT_EQ(owner, nullptr);
}

} // namespace
