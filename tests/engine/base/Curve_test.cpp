/*
 * Checks how cCurve turns points with Bezier handles into samples and evaluates them. A load
 * replaces the former state and builds a list of samples ordered by x; getValue then interpolates
 * linearly between neighbouring samples. Positions at or beyond an end follow the extension rule
 * of that side, and the result is clamped to the value limits. Further tests cover curves with no
 * points, one point, shared positions or non-finite coordinates, and the names registered for the
 * extension rules.
 */
#include "engine/base/Curve.h"

#include "engine/base/EnumRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Extension = cCurve::eExtension;

// The anchors are offsets from the point: a left anchor of (-0.5, 0) on (1, 1) puts the handle at
// (0.5, 1). Zero anchors on both ends of a segment make it straight.
cCurve::sPoint point(float x, float y, Vector2 leftAnchor = Vector2(), Vector2 rightAnchor = Vector2())
{
    return cCurve::sPoint{Vector2(x, y), leftAnchor, rightAnchor};
}

// Leaves the value limits at their defaults, so a test that needs a clamp sets minValue or
// maxValue on the result before loading it.
cCurve::sDefinition definition(std::vector<cCurve::sPoint> points, Extension left = cCurve::EXTENSION_CONSTANT,
                               Extension right = cCurve::EXTENSION_CONSTANT)
{
    cCurve::sDefinition result;
    result.points = std::move(points);
    result.leftExtension = left;
    result.rightExtension = right;
    return result;
}

// Straight pieces through (0, 0), (1, 8) and (2, 10): values 4 at 0.5, 8 at 1, 9 at 1.5.
cCurve::sDefinition bentLine(Extension left, Extension right)
{
    // The expected values of the extension tests rest on this shape: start slope 8, end slope 2,
    // width 2 and a rise of 10.
    return definition({point(0, 0), point(1, 8), point(2, 10)}, left, right);
}

// Equal neighbours are allowed, since a vertical step has two samples at the same x.
void expectNonDecreasing(const std::vector<Vector2>& samples)
{
    for (size_t i = 1; i < samples.size(); ++i)
        EXPECT_LE(samples[i - 1].x, samples[i].x) << "sample " << i;
}

} // namespace

TEST(CurveSampling, HandlesOnTheChordGiveJustTheTwoPoints)
{
    // Zero anchors put the handles on the points themselves; the others lie along the chord.
    const std::vector<std::pair<Vector2, Vector2>> anchors = {
        {Vector2(0, 0), Vector2(0, 0)},
        {Vector2(-0.25f, -0.25f), Vector2(0.25f, 0.25f)},
        {Vector2(-0.5f, -0.5f), Vector2(0.9f, 0.9f)},
    };
    // In the last pair the handles lie at 0.9 and 0.5, so they cross in x. Being on the chord,
    // they still add no samples.
    for (const auto& [left, right] : anchors) {
        cCurve curve;
        curve.load(definition({point(0, 0, Vector2(), right), point(1, 1, left)}));
        const std::vector<Vector2> expected = {Vector2(0, 0), Vector2(1, 1)};
        EXPECT_EQ(curve.getSamples(), expected) << right.x;
        EXPECT_EQ(curve.getValue(0.5f), 0.5f);
        EXPECT_FLOAT_EQ(curve.getValue(0.25f), 0.25f);
    }
}

TEST(CurveSampling, StepCountFollowsTheSegmentWidthUpTo25)
{
    struct sCase
    {
        float width;
        size_t samples; // steps + the end point
    };
    // The table implies one step for every 0.02 of width, rounded up, with at least 1 and at most
    // 25. A width of 0.25 gives 12.5, so 13 steps and 14 samples.
    const std::vector<sCase> cases = {
        {0.02f, 2},  // never subdivided
        {0.01f, 2},
        {0.25f, 14}, // ceil(12.5) = 13 steps
        {0.5f, 26},  // 25 steps
        {1.0f, 26},  // 50, capped at 25
        {3.0f, 26},
    };
    for (const sCase& test : cases) {
        // Handles a third along in x, flat at each end: off the chord, x grows evenly.
        const float third = test.width / 3.0f;
        cCurve curve;
        // With handles at one and two thirds of the width, x equals width * t. No sample turns
        // back and gets dropped, so the size shows the step count alone.
        curve.load(definition({point(0, 0, Vector2(), Vector2(third, 0)), point(test.width, 1, Vector2(-third, 0))}));
        const std::vector<Vector2>& samples = curve.getSamples();
        ASSERT_EQ(samples.size(), test.samples) << test.width;
        EXPECT_EQ(samples.front(), Vector2(0, 0));
        EXPECT_EQ(samples.back(), Vector2(test.width, 1));
        expectNonDecreasing(samples);
    }
}

TEST(CurveSampling, SamplesLieOnTheBezierSegment)
{
    cCurve curve;
    curve.load(definition({point(0, 0, Vector2(), Vector2(0.5f, 0)), point(1, 1, Vector2(-0.5f, 0))}));
    const std::vector<Vector2>& samples = curve.getSamples();
    ASSERT_EQ(samples.size(), 26u);
    // Covers t = 0 to 24 / 25. The 26th sample is the end point itself.
    for (int h = 0; h < 25; ++h) {
        const float t = float(h) / 25.0f;
        // The segment starts at (0, 0), so the u * u * u term vanishes, and the first handle adds
        // nothing to y. For h = 5, t is 0.2 and the sample is (0.248, 0.104).
        const float u = 1.0f - t;
        // Handles (0.5, 0) and (0.5, 1).
        const float x = 3 * u * u * t * 0.5f + 3 * u * t * t * 0.5f + t * t * t;
        const float y = 3 * u * t * t + t * t * t;
        EXPECT_NEAR(samples[h].x, x, 1e-6f) << h;
        EXPECT_NEAR(samples[h].y, y, 1e-6f) << h;
        // The curve passes through its samples.
        EXPECT_NEAR(curve.getValue(samples[h].x), samples[h].y, 1e-6f) << h;
    }
}

TEST(CurveSampling, PointsThatTurnBackOrOvershootAreDropped)
{
    // Long handles make the segment loop in x: beyond its end, then back.
    cCurve curve;
    // The handles lie at (3, 0) and (-2, 1), outside the segment on both sides. x climbs to about
    // 0.999 at t = 0.24, falls back almost to 0 near t = 0.75 and then rises to 1. The falling
    // part cannot stay in a list ordered by x.
    curve.load(definition({point(0, 0, Vector2(), Vector2(3, 0)), point(1, 1, Vector2(-3, 0))}));
    const std::vector<Vector2>& samples = curve.getSamples();
    EXPECT_LT(samples.size(), 26u);
    EXPECT_EQ(samples.back(), Vector2(1, 1));
    expectNonDecreasing(samples);
    for (const Vector2& sample : samples)
        EXPECT_LE(sample.x, 1.0f);
}

TEST(CurveSampling, SegmentsFollowOneAnother)
{
    cCurve curve;
    curve.load(bentLine(cCurve::EXTENSION_CONSTANT, cCurve::EXTENSION_CONSTANT));
    // The joint (1, 8) ends one segment and starts the next, yet is listed once.
    const std::vector<Vector2> expected = {Vector2(0, 0), Vector2(1, 8), Vector2(2, 10)};
    EXPECT_EQ(curve.getSamples(), expected);
    EXPECT_FLOAT_EQ(curve.getValue(0.5f), 4.0f);
    EXPECT_FLOAT_EQ(curve.getValue(1.5f), 9.0f);
    EXPECT_EQ(curve.getMinPosition(), 0.0f);
    EXPECT_EQ(curve.getMaxPosition(), 2.0f);
    EXPECT_EQ(curve.getPositionRange().min, 0.0f);
    EXPECT_EQ(curve.getPositionRange().max, 2.0f);
}

TEST(CurveSampling, ALoadForgetsTheFormerPoints)
{
    cCurve curve;
    cCurve::sDefinition first = bentLine(cCurve::EXTENSION_LINEAR, cCurve::EXTENSION_LINEAR);
    // This limit and the linear extensions would show if they survived the second load: at 100 the
    // line would reach 91 and be cut to 5, where 3 is expected.
    first.maxValue = 5;
    curve.load(first);
    curve.load(definition({point(10, 1), point(12, 3)}));
    const std::vector<Vector2> expected = {Vector2(10, 1), Vector2(12, 3)};
    EXPECT_EQ(curve.getSamples(), expected);
    EXPECT_EQ(curve.getMinPosition(), 10.0f);
    // Clamp and extensions are back to their reset values.
    EXPECT_EQ(curve.getValue(100), 3.0f);
    EXPECT_EQ(curve.getValue(-100), 1.0f);
}

TEST(CurveEvaluation, ExtensionsBeyondEitherEnd)
{
    struct sCase
    {
        Extension extension;
        float position;
        float expected;
    };
    // Each case sets the extension of the side its position lies on.
    const std::vector<sCase> cases = {
        {cCurve::EXTENSION_CONSTANT, -5, 0},
        {cCurve::EXTENSION_CONSTANT, 7, 10},
        {cCurve::EXTENSION_LINEAR, -1, -8},  // start slope 8
        {cCurve::EXTENSION_LINEAR, 3, 12},   // end slope 2
        {cCurve::EXTENSION_LOOP, 5, 8},      // as at 1
        {cCurve::EXTENSION_LOOP, 2, 0},      // the end is the start again
        {cCurve::EXTENSION_LOOP, -1, 8},     // as at 1
        {cCurve::EXTENSION_LOOP, 0, 10},     // the left side comes first: the value at the end
        {cCurve::EXTENSION_PING_PONG, 3, 8}, // as at 1
        {cCurve::EXTENSION_PING_PONG, 3.5f, 4}, // as at 0.5
        {cCurve::EXTENSION_PING_PONG, 2.5f, 9}, // as at 1.5
        {cCurve::EXTENSION_PING_PONG, -0.5f, 4}, // as at 0.5
        {cCurve::EXTENSION_RELATIVE_LOOP, 3, 18},  // as at 1, one rise of 10 up
        {cCurve::EXTENSION_RELATIVE_LOOP, 5, 28},  // two rises up
        {cCurve::EXTENSION_RELATIVE_LOOP, -1, -2}, // one rise down
        {Extension(7), -1, 0},               // no such rule
        {Extension(7), 3, 0},
    };
    for (const sCase& test : cases) {
        // Position 0 belongs to the left side, because the start itself already follows the left
        // rule. That is why the loop case at 0 expects the end value 10.
        const bool left = test.position <= 0;
        cCurve curve;
        // The opposite side stays constant so that a mix-up of sides is visible: linear at -1
        // would give 0 and not -8.
        curve.load(bentLine(left ? test.extension : cCurve::EXTENSION_CONSTANT,
                            left ? cCurve::EXTENSION_CONSTANT : test.extension));
        EXPECT_FLOAT_EQ(curve.getValue(test.position), test.expected)
            << "extension " << int(test.extension) << " at " << test.position;
    }
}

TEST(CurveEvaluation, RelativeLoopOfTheSpecifiedExample)
{
    // From (0, 0) to (2, 10): one turn to the right adds 10.
    cCurve curve;
    // The anchors bend the segment, so the checks compare two positions of the same curve and need
    // no computed values. 3 is one width of 2 past 1, and 4.5 is two widths past 0.5.
    curve.load(definition({point(0, 0, Vector2(), Vector2(0.5f, 3)), point(2, 10, Vector2(-0.5f, -1))},
                          cCurve::EXTENSION_CONSTANT, cCurve::EXTENSION_RELATIVE_LOOP));
    EXPECT_FLOAT_EQ(curve.getValue(3), curve.getValue(1) + 10);
    EXPECT_FLOAT_EQ(curve.getValue(4.5f), curve.getValue(0.5f) + 20);
}

TEST(CurveEvaluation, ResultsAreClampedToTheValueLimits)
{
    // Rises to 1.2 at x = 1.
    cCurve::sDefinition overshoot = definition({point(0, 0), point(1, 1.2f), point(2, 0)}, cCurve::EXTENSION_LINEAR,
                                               cCurve::EXTENSION_LINEAR);
    overshoot.maxValue = 1;
    overshoot.minValue = -0.5f;
    cCurve curve;
    curve.load(overshoot);
    EXPECT_EQ(curve.getValue(1), 1.0f);
    // The clamp applies to the result and not to the points: half of 1.2 is 0.6, whereas a peak
    // already cut to 1 would give 0.5 here.
    EXPECT_FLOAT_EQ(curve.getValue(0.5f), 0.6f);
    // Extrapolated values are clamped too.
    EXPECT_EQ(curve.getValue(-10), -0.5f);
    // The end slope is -1.2, so eight units past the end the line is at -9.6 before the clamp. At
    // -10 the start slope of 1.2 gives -12.
    EXPECT_EQ(curve.getValue(10), -0.5f);
}

TEST(CurveEvaluation, FewerThanTwoPointsGiveOneValue)
{
    cCurve single;
    // One point has neither a slope for the linear rule nor a width for the loop, so its value
    // holds everywhere.
    single.load(definition({point(4, 7)}, cCurve::EXTENSION_LINEAR, cCurve::EXTENSION_LOOP));
    for (float x : {-100.0f, 0.0f, 4.0f, 5.0f, 100.0f})
        EXPECT_EQ(single.getValue(x), 7.0f) << x;
    EXPECT_EQ(single.getMinPosition(), 4.0f);
    EXPECT_EQ(single.getMaxPosition(), 4.0f);

    cCurve empty;
    empty.load(definition({}));
    EXPECT_EQ(empty.getValue(-3), 0.0f);
    EXPECT_EQ(empty.getValue(3), 0.0f);
    EXPECT_EQ(empty.getMaxPosition(), 0.0f);
    // Loading an empty definition leaves one sample at the origin, unlike a curve that was never
    // loaded, which has none.
    const std::vector<Vector2> origin = {Vector2(0, 0)};
    EXPECT_EQ(empty.getSamples(), origin);

    // Within its clamp.
    cCurve::sDefinition raised = definition({});
    raised.minValue = 3;
    empty.load(raised);
    // The 0 of an empty curve is still raised to the minimum.
    EXPECT_EQ(empty.getValue(1), 3.0f);
}

TEST(CurveEvaluation, AFreshCurveHasTheResetValues)
{
    // Without a load the range is 0 to 1 although there are no samples, so getValue has to cope
    // with an empty list inside that range.
    cCurve curve;
    EXPECT_EQ(curve.getValue(0.5f), 0.0f);
    EXPECT_EQ(curve.getMinPosition(), 0.0f);
    EXPECT_EQ(curve.getMaxPosition(), 1.0f);
    EXPECT_TRUE(curve.getSamples().empty());
}

TEST(CurveEvaluation, SharedPositionsNeverDivideByZero)
{
    const std::vector<Extension> extensions = {cCurve::EXTENSION_CONSTANT, cCurve::EXTENSION_LINEAR,
                                               cCurve::EXTENSION_LOOP, cCurve::EXTENSION_PING_PONG,
                                               cCurve::EXTENSION_RELATIVE_LOOP};
    for (Extension extension : extensions) {
        // No width at all: every position lies past an end, and the ends hold their values.
        cCurve flat;
        // The looping rules wrap by the width of the curve, which is 0 here. At position 1 both
        // ends match, and the left one wins with 0.
        flat.load(definition({point(1, 0), point(1, 5)}, extension, extension));
        EXPECT_EQ(flat.getValue(-3), 0.0f) << int(extension);
        EXPECT_EQ(flat.getValue(1), 0.0f) << int(extension);
        EXPECT_EQ(flat.getValue(4), 5.0f) << int(extension);

        // A vertical step at the end: a ping-pong lands exactly on it.
        cCurve step;
        step.load(definition({point(0, 0), point(2, 0), point(2, 4)}, extension, extension));
        // The positions are multiples of the width 2, so the wrapped position falls right on an
        // end, including the vertical piece.
        for (float x : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f, 6.0f})
            EXPECT_TRUE(std::isfinite(step.getValue(x))) << int(extension) << " at " << x;
    }

    // A vertical step inside: the later value holds from its position on.
    cCurve step;
    step.load(definition({point(0, 0), point(1, 0), point(1, 5), point(2, 5)}));
    EXPECT_EQ(step.getValue(0.5f), 0.0f);
    EXPECT_EQ(step.getValue(1), 5.0f);
    EXPECT_EQ(step.getValue(1.5f), 5.0f);

    cCurve pingPong;
    pingPong.load(definition({point(0, 0), point(2, 0), point(2, 4)}, cCurve::EXTENSION_CONSTANT,
                             cCurve::EXTENSION_PING_PONG));
    // At 2 nothing has been folded back yet, so the last point's 4 holds. At 4 the position has
    // travelled one full width back to the start, giving 0.
    EXPECT_EQ(pingPong.getValue(2), 4.0f);
    EXPECT_EQ(pingPong.getValue(4), 0.0f);

    // The slope of a vertical end piece is 0.
    cCurve linear;
    // Both end pieces have a rise of 3 over no width. With the slope taken as 0, the line beyond
    // each end stays level at 0 and at 6.
    linear.load(definition({point(0, 0), point(0, 3), point(1, 3), point(1, 6)}, cCurve::EXTENSION_LINEAR,
                           cCurve::EXTENSION_LINEAR));
    EXPECT_EQ(linear.getValue(-1), 0.0f);
    EXPECT_EQ(linear.getValue(2), 6.0f);
}

TEST(CurveEvaluation, NonFinitePointsStayBounded)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<cCurve::sPoint>> cases = {
        {point(0, 0, Vector2(), Vector2(1, 1)), point(inf, 1, Vector2(-1, 0))},
        {point(nan, 0, Vector2(), Vector2(1, 1)), point(1, 1, Vector2(-1, 0))},
        {point(0, 0, Vector2(), Vector2(nan, 1)), point(1, nan, Vector2(-1, 0))},
        {point(-inf, 0, Vector2(), Vector2(1, 1)), point(inf, 1, Vector2(-1, 0))},
    };
    for (const auto& points : cases) {
        cCurve curve;
        // These two rules fold the position by the width of the curve, which is infinite or NaN in
        // some of the cases.
        curve.load(definition(points, cCurve::EXTENSION_PING_PONG, cCurve::EXTENSION_RELATIVE_LOOP));
        // The limit of 25 steps plus the end point must hold even when the width is not a finite
        // number.
        EXPECT_LE(curve.getSamples().size(), 26u);
        // The values are ignored: the loop needs each call to return, whatever the wrapping makes
        // of such a width.
        for (float x : {-1.0f, 0.5f, 2.0f})
            curve.getValue(x);
    }
}

TEST(CurveExtensionNames, TheFirstCurveNamesTheFiveRules)
{
    // Not read again, but it has to stay: the test expects the names to be registered once a curve
    // has been constructed.
    const cCurve curve;
    const EnumRegistry<Extension>& names = EnumRegistry<Extension>::get();
    const std::vector<std::pair<Extension, const char*>> expected = {
        {cCurve::EXTENSION_CONSTANT, "Constant"}, {cCurve::EXTENSION_LINEAR, "Linear"},
        {cCurve::EXTENSION_LOOP, "Loop"},         {cCurve::EXTENSION_PING_PONG, "PingPong"},
        {cCurve::EXTENSION_RELATIVE_LOOP, "RelativeLoop"},
    };
    for (const auto& [value, name] : expected) {
        EXPECT_EQ(names.toName(value), name);
        // Extension(9) is the fallback for an unknown name. It is none of the five rules, so a
        // failed lookup cannot pass for a match.
        EXPECT_EQ(names.find(name, Extension(9)), value) << name;
    }
    // Lookup is case-sensitive, so the lower-case spelling yields the fallback.
    EXPECT_EQ(names.find("pingpong", Extension(9)), Extension(9));
}
