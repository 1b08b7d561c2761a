/*
 * Pins the results of the engine's value types, 3x3 matrices, float helpers, random generator and
 * plane geometry, with stress on ties, limits and odd arguments. Vectors are rows multiplied from
 * the left, so in a matrix product the left factor acts first. The random functions share one
 * hidden state, so a test seeds it before it draws, and seeds it again to replay the same draw
 * through another function. The geometry tests check the returned code or flag and, where there is
 * one, the point written to the out argument.
 */
#include "engine/base/MathUtils.h"
#include "engine/base/Matrix3.h"
#include "engine/base/Point.h"
#include "engine/base/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A seed whose first draw is the largest value, 32767.
uint32_t seedForTopDraw()
{
    // The search has no upper bound and ends only at a seed that fits. It leaves the generator one
    // draw past that seed, so a caller must seed again before it uses the result.
    for (uint32_t seed = 0;; ++seed)
    {
        Math::seedRandom(seed);
        if (Math::randomRaw() == Math::kRandomMax)
            return seed;
    }
}

// Compares by component with an absolute tolerance. The default suits results of a few units that
// went through sine and cosine; larger coordinates need a wider one.
void expectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

// ---- value types -----------------------------------------------------------------------------

TEST(Point, FromVector2TruncatesTowardZero)
{
    // Converting to int drops the fraction: -1.7 becomes -1, where a floor would give -2. Values
    // between -1 and 1 therefore all land on 0.
    EXPECT_EQ(Point(Vector2(-1.7f, 2.7f)), Point(-1, 2));
    EXPECT_EQ(Point(Vector2(0.99f, -0.99f)), Point(0, 0));
}

TEST(Point, DivisionTruncatesTowardZero)
{
    // -7 / 2 is -3.5 and gives -3. An arithmetic shift or a floor would give -4, so neither can
    // replace the division for negative coordinates.
    EXPECT_EQ(Point(-7, 7) / 2, Point(-3, 3));
    EXPECT_EQ(Point(9, -9) / 4, Point(2, -2));
}

TEST(Point, ArithmeticAndConversion)
{
    EXPECT_EQ(Point(5, 3) - Point(1, 7), Point(4, -4));
    // Scaling by a float yields a Vector2, so 3 * 1.5 keeps its half instead of being cut back to
    // a whole point.
    EXPECT_EQ(Point(3, -2) * 1.5f, Vector2(4.5f, -3.0f));
    // The initialisation needs an implicit conversion from Point; making it explicit would stop
    // this line from compiling.
    const Vector2 v = Point(3, 4);
    EXPECT_EQ(v, Vector2(3.0f, 4.0f));
}

TEST(Vector2, Operators)
{
    // The steps form a chain, each one starting from the result before it, so the first failure
    // tends to bring the later ones with it. The numbers are exact in binary, which allows
    // comparison without a tolerance.
    Vector2 v(1.0f, 2.0f);
    v += Vector2(2.0f, 3.0f);
    EXPECT_EQ(v, Vector2(3.0f, 5.0f));
    v -= Vector2(1.0f, 1.0f);
    EXPECT_EQ(v, Vector2(2.0f, 4.0f));
    v *= 2.0f;
    EXPECT_EQ(v, Vector2(4.0f, 8.0f));
    v *= Vector2(0.5f, 0.25f);
    EXPECT_EQ(v, Vector2(2.0f, 2.0f));
    v /= 2.0f;
    EXPECT_EQ(v, Vector2(1.0f, 1.0f));
    v /= Vector2(2.0f, 4.0f);
    EXPECT_EQ(v, Vector2(0.5f, 0.25f));

    EXPECT_EQ(-Vector2(1.0f, -2.0f), Vector2(-1.0f, 2.0f));
    EXPECT_EQ(Vector2(1.0f, 2.0f) + Vector2(3.0f, 4.0f), Vector2(4.0f, 6.0f));
    EXPECT_EQ(Vector2(1.0f, 2.0f) - Vector2(3.0f, 5.0f), Vector2(-2.0f, -3.0f));
    EXPECT_EQ(Vector2(1.0f, 2.0f) * 3.0f, Vector2(3.0f, 6.0f));
    EXPECT_EQ(3.0f * Vector2(1.0f, 2.0f), Vector2(3.0f, 6.0f));
    EXPECT_EQ(Vector2(2.0f, 3.0f) * Vector2(4.0f, 5.0f), Vector2(8.0f, 15.0f));
    EXPECT_EQ(Vector2(3.0f, 6.0f) / 3.0f, Vector2(1.0f, 2.0f));
    // A difference of 0.0001 in one component is already enough to make two vectors unequal.
    EXPECT_TRUE(Vector2(1.0f, 2.0f) != Vector2(1.0f, 2.0001f));
    EXPECT_FALSE(Vector2(1.0f, 2.0f) != Vector2(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).length(), 5.0f);
}

TEST(Vector2, Normalizing)
{
    // A zero vector has no direction, and dividing by its length would give NaN. The safe form
    // hands back the zero vector instead.
    EXPECT_EQ(Vector2(0.0f, 0.0f).safeNormalized(), Vector2(0.0f, 0.0f));
    const Vector2 n = Vector2(3.0f, 4.0f).safeNormalized();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    // For a vector with a length, here 5, both forms must agree to the last bit.
    EXPECT_EQ(Vector2(3.0f, 4.0f).normalized(), n);

    Vector2 zero;
    zero.safeNormalize();
    EXPECT_EQ(zero, Vector2());
    Vector2 v(0.0f, -2.0f);
    v.normalize();
    EXPECT_EQ(v, Vector2(0.0f, -1.0f));
}

TEST(Vector3, SubtractAndCompare)
{
    EXPECT_EQ(Vector3(5.0f, 4.0f, 3.0f) - Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 2.0f, 0.0f));
    EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) != Vector3(1.0f, 2.0f, 4.0f));
    EXPECT_FALSE(Vector3(1.0f, 2.0f, 3.0f) != Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Rect, Translate)
{
    Rect r(Vector2(1.0f, 2.0f), Vector2(3.0f, 4.0f));
    // Both corners move by the same amount, so the size stays 2 by 2.
    r.translate(Vector2(10.0f, -1.0f));
    EXPECT_EQ(r.min, Vector2(11.0f, 1.0f));
    EXPECT_EQ(r.max, Vector2(13.0f, 3.0f));
}

TEST(Range, HoldsMinAndMax)
{
    const Range<int> r(-2, 5);
    EXPECT_EQ(r.min, -2);
    EXPECT_EQ(r.max, 5);
    // A default range is empty of garbage: both ends start at zero.
    const Range<float> zero;
    EXPECT_EQ(zero.min, 0.0f);
    EXPECT_EQ(zero.max, 0.0f);
}

// ---- Matrix3 ----------------------------------------------------------------------------------

TEST(Matrix3, IsFiniteUntilAnEntryOverflowsOrIsNaN)
{
    Matrix3 m;
    // 3e38 lies just below the largest float, about 3.4e38.
    m.setScale(Vector2(3e38f, 3e38f));
    EXPECT_TRUE(m.isFinite());
    // The turn multiplies the entries by the sine and cosine of 0.5, both below 1, so they shrink
    // to at most about 2.6e38 and stay finite.
    m.rotate(0.5f);
    EXPECT_TRUE(m.isFinite());
    EXPECT_FALSE((m * m).isFinite()) << "finite factors overflow";
    // The entry sits in the translation row, so a check of the upper 2x2 part alone would miss it.
    m.m[2][1] = std::nanf("");
    EXPECT_FALSE(m.isFinite());
}

TEST(Matrix3, DefaultIsIdentity)
{
    const Matrix3 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(m.m[i][j], i == j ? 1.0f : 0.0f);
    EXPECT_EQ(Vector2(7.0f, -3.0f) * m, Vector2(7.0f, -3.0f));
}

TEST(Matrix3, Transforms)
{
    // The chained calls append their step after the ones before. Translating by (1, 1) and then
    // scaling by (2, 3) takes (1, 1) to (2, 2) and on to (4, 6); scaling first would end at (3,
    // 4). A positive quarter turn takes the x axis to the y axis.
    const struct
    {
        const char* name;
        Matrix3 matrix;
        Vector2 in;
        Vector2 out;
    } cases[] = {
        {"translation", Matrix3().setTranslation(Vector2(10.0f, 20.0f)), Vector2(1.0f, 2.0f), Vector2(11.0f, 22.0f)},
        {"set scale", Matrix3().setScale(Vector2(2.0f, -3.0f)), Vector2(1.0f, 2.0f), Vector2(2.0f, -6.0f)},
        {"rotate a quarter", Matrix3().rotate(Math::halfPi), Vector2(1.0f, 0.0f), Vector2(0.0f, 1.0f)},
        {"rotate a half", Matrix3().rotate(Math::pi), Vector2(1.0f, 2.0f), Vector2(-1.0f, -2.0f)},
        // Translate, then scale: the scale applies to the translation row too.
        {"translate then scale", Matrix3().setTranslation(Vector2(1.0f, 1.0f)).scale(Vector2(2.0f, 3.0f)),
         Vector2(1.0f, 1.0f), Vector2(4.0f, 6.0f)},
        // Translate, then rotate a quarter: (1,0)+(5,0) = (6,0) turns to (0,6).
        {"translate then rotate", Matrix3().setTranslation(Vector2(5.0f, 0.0f)).rotate(Math::halfPi),
         Vector2(1.0f, 0.0f), Vector2(0.0f, 6.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectNear(c.in * c.matrix, c.out);
        // The in-place product must agree with the one that returns a new vector. It has to read
        // both old components before it overwrites x, since the new y depends on the old x as
        // well.
        Vector2 v = c.in;
        v *= c.matrix;
        expectNear(v, c.out);
    }
}

TEST(Matrix3, SetScaleZeroesTheRest)
{
    // Starting from a translation shows that setScale replaces the whole matrix. With scale, which
    // multiplies, the (4, 5) would survive as (8, 15).
    Matrix3 m = Matrix3().setTranslation(Vector2(4.0f, 5.0f));
    m.setScale(Vector2(2.0f, 3.0f));
    EXPECT_EQ(m.m[0][0], 2.0f);
    EXPECT_EQ(m.m[1][1], 3.0f);
    EXPECT_EQ(m.m[2][2], 1.0f);
    EXPECT_EQ(m.m[2][0], 0.0f);
    EXPECT_EQ(m.m[2][1], 0.0f);
}

TEST(Matrix3, ProductComposesLeftFirst)
{
    const Matrix3 t = Matrix3().setTranslation(Vector2(3.0f, 4.0f));
    const Matrix3 s = Matrix3().setScale(Vector2(2.0f, 2.0f));
    const Vector2 p(1.0f, 1.0f);
    // p * t is (4, 5), and doubling gives (8, 10).
    EXPECT_EQ(p * (t * s), (p * t) * s); // (8, 10)
    EXPECT_EQ(p * (t * s), Vector2(8.0f, 10.0f));
    // With the factors swapped the scale acts first: (2, 2) moved by (3, 4) is (5, 6).
    EXPECT_EQ(p * (s * t), Vector2(5.0f, 6.0f));
}

TEST(Matrix3, InverseUndoesTheTransform)
{
    // An uneven scale, a turn and a translation together fill the entries that a simpler matrix
    // leaves at zero. The determinant is 2 * 0.5 = 1, so an inverse exists.
    Matrix3 m = Matrix3().setScale(Vector2(2.0f, 0.5f));
    m.rotate(0.7f);
    m = m * Matrix3().setTranslation(Vector2(-3.0f, 8.0f));

    Matrix3 inverse;
    m.getInverse(inverse);
    const Matrix3 product = m * inverse;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);

    const Vector2 p(12.5f, -4.0f);
    // The tolerance is ten times wider than for the matrix entries: p is first scaled to (25, -2),
    // and the rounding error grows with the size of the numbers.
    expectNear(p * m * inverse, p, 1e-4f);

    // Compared exactly, not nearly, because both ways must do the same arithmetic. An in-place
    // version that overwrote entries it still had to read would differ here.
    Matrix3 inPlace = m;
    inPlace.invert();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(inPlace.m[i][j], inverse.m[i][j]);
}

// ---- constants and float math -----------------------------------------------------------------

TEST(MathConstants, Values)
{
    // The comparison is exact, so a constant that is off by one unit in its last binary digit
    // fails.
    EXPECT_EQ(Math::pi, 3.1415927f);
    EXPECT_EQ(Math::twoPi, 6.2831855f);
    EXPECT_EQ(Math::halfPi, 1.5707964f);
    EXPECT_EQ(Math::invTwoPi, 0.15915494f);
    EXPECT_EQ(Math::degToRad, 0.017453292f);
    EXPECT_EQ(Math::radToDeg, 57.29578f);
}

TEST(MathFloat, Wrappers)
{
    EXPECT_EQ(Math::abs(-2.5f), 2.5f);
    // Negative halves tell the two apart from truncation: the floor goes down to -2 and the
    // ceiling up to -1.
    EXPECT_EQ(Math::floor(-1.5f), -2.0f);
    EXPECT_EQ(Math::ceil(-1.5f), -1.0f);
    EXPECT_EQ(Math::fmod(7.5f, 2.0f), 1.5f);
    EXPECT_EQ(Math::pow(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(Math::sqrt(2.25f), 1.5f);
    // The float constants are only close to pi and pi / 2, hence the small tolerance.
    EXPECT_NEAR(Math::cos(Math::pi), -1.0f, 1e-7f);
    EXPECT_NEAR(Math::sin(Math::halfPi), 1.0f, 1e-7f);
    EXPECT_NEAR(Math::atan2(1.0f, 0.0f), Math::halfPi, 1e-7f);
    EXPECT_EQ(Math::square(-3.0f), 9.0f);
}

TEST(MathFloat, RoundIsFloorOfHalfUp)
{
    // Adding a half and taking the floor sends ties upwards: -1.5 gives floor(-1.0) = -1, while
    // std::round goes away from zero and gives -2. For -1.6 the sum is -1.1, whose floor is -2.
    EXPECT_EQ(Math::round(-0.5f), 0.0f);
    EXPECT_EQ(Math::round(2.5f), 3.0f);
    EXPECT_EQ(Math::round(-1.5f), -1.0f);
    EXPECT_EQ(Math::round(-1.6f), -2.0f);
    EXPECT_EQ(Math::round(0.49f), 0.0f);
}

TEST(MathFloat, ClampToIntTruncatesInsideIntsRangeAndHoldsItsEnds)
{
    // Converting a floating value outside int's range is undefined in C++, so the limits, the
    // infinities and NaN have to be dealt with before the cast. NaN fails ordinary comparisons and
    // has its own result, 0.
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        // A double is needed for 2147483647.9, which still truncates to a valid int. As a float it
        // would round up to 2^31 and test the clamp instead.
        double in;
        int out;
    } cases[] = {
        {412.9f, 412},
        {2147483647.9, std::numeric_limits<int>::max()},
        {-2147483648.9, std::numeric_limits<int>::min()},
        {-412.9f, -412},
        {2147483520.0f, 2147483520}, // the largest float below 2^31
        {2147483648.0f, std::numeric_limits<int>::max()},
        {3.5e17f, std::numeric_limits<int>::max()},
        {inf, std::numeric_limits<int>::max()},
        {-2147483648.0f, std::numeric_limits<int>::min()},
        {-1e30f, std::numeric_limits<int>::min()},
        {-inf, std::numeric_limits<int>::min()},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Math::clampToInt(c.in), c.out) << c.in;
}

TEST(MathFloat, NextPowerOfTwo)
{
    // A power of two maps to itself and other values go up, as 1025 does to 2048. Zero stays zero.
    // 0x80000000 is the largest power of two that 32 bits can hold.
    const struct
    {
        unsigned in, out;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {64, 64}, {1024, 1024}, {1025, 2048}, {0x80000000u, 0x80000000u}};
    for (const auto& c : cases)
        EXPECT_EQ(Math::nextPowerOfTwo(c.in), c.out) << c.in;
}

// ---- random numbers ---------------------------------------------------------------------------

TEST(MathRandom, SeededSequenceIsReproducible)
{
    // The classic C library sample generator from seed 1.
    Math::seedRandom(1);
    // These ten numbers pin the arithmetic of the generator; changing it would alter every
    // sequence that is replayed from a stored seed.
    const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    for (int value : expected)
        EXPECT_EQ(Math::randomRaw(), value);

    Math::seedRandom(99);
    // The declarators are evaluated from left to right, so a is the first draw and b the second.
    const int a = Math::randomRaw(), b = Math::randomRaw();
    Math::seedRandom(99);
    EXPECT_EQ(Math::randomRaw(), a);
    EXPECT_EQ(Math::randomRaw(), b);
}

TEST(MathRandom, DrawsStayInRange)
{
    // The seed is fixed so that a failure comes back on the next run. ASSERT stops at the first
    // bad draw rather than reporting up to 100000 of them.
    Math::seedRandom(12345);
    for (int i = 0; i < 100000; ++i)
    {
        const int raw = Math::randomRaw();
        ASSERT_GE(raw, 0);
        ASSERT_LE(raw, Math::kRandomMax);
        // The upper end is allowed: the result can be exactly 1, so code that scales it into an
        // index must cope with that.
        const float r = Math::random();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
        const unsigned inclusive = Math::randomRangeInclusive(3u, 5u);
        ASSERT_GE(inclusive, 3u);
        ASSERT_LE(inclusive, 5u);
        // Despite the contrast with the inclusive form, 5 is accepted here too, since the top draw
        // reaches it.
        const unsigned exclusive = Math::randomRange(3u, 5u);
        ASSERT_GE(exclusive, 3u);
        ASSERT_LE(exclusive, 5u);
        // The argument is the largest result, not the number of results: 6 itself may come up.
        const int n = Math::randomInt(6);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 6);
        const float f = Math::random(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
}

TEST(MathRandom, TheTopDrawGivesExactlyOne)
{
    const uint32_t seed = seedForTopDraw();

    // Seeding again before each call makes 32767 the draw that call sees. Without it the later
    // calls would see ordinary draws and miss their upper end.
    Math::seedRandom(seed);
    EXPECT_EQ(Math::random(), 1.0f);
    Math::seedRandom(seed);
    EXPECT_EQ(Math::randomRangeInclusive(3u, 5u), 5u);
    Math::seedRandom(seed);
    EXPECT_EQ(Math::randomRange(3u, 5u), 5u);
    Math::seedRandom(seed);
    EXPECT_EQ(Math::random(4.0f), 4.0f);
    Math::seedRandom(seed);
    EXPECT_EQ(Math::random(2.0f, 6.0f), 6.0f);
    Math::seedRandom(seed);
    EXPECT_EQ(Math::randomRange(Range<float>(-1.0f, 1.0f)), 1.0f);
    Math::seedRandom(seed);
    EXPECT_EQ(Math::randomSign(1.0f), -1); // p > 1 fails
}

TEST(MathRandom, ExclusiveRangeReachesMaxOnlyOnTheTopDraw)
{
    Math::seedRandom(7);
    for (int i = 0; i < 200000; ++i)
    {
        // Multiplying by an odd number modulo 2^32 maps different i to different seeds, so no seed
        // is tried twice.
        Math::seedRandom(uint32_t(i) * 2654435761u);
        const bool top = Math::randomRaw() == Math::kRandomMax;
        // The same seed again, so that the range function works on the very draw that was just
        // classified.
        Math::seedRandom(uint32_t(i) * 2654435761u);
        const unsigned value = Math::randomRange(3u, 5u);
        // The two conditions must agree in both directions. The draw 32766 lands at 3 + 2 * 32766
        // / 32767, about 4.9999, which is cut to 4; only 32767 gives the full 5.
        ASSERT_EQ(value == 5u, top) << i;
    }
}

TEST(MathRandom, InclusiveRangeCoversEveryValue)
{
    Math::seedRandom(3);
    // Counts for 3, 4 and 5, stored at index 0, 1 and 2. A result outside the range would index
    // outside the array.
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i)
        ++seen[Math::randomRangeInclusive(Range<unsigned>(3u, 5u)) - 3];
    // An even split of the 3000 draws is 1000 for each value; 800 leaves room for chance but
    // catches a value that comes up far too seldom.
    for (int count : seen)
        EXPECT_GT(count, 800);
    // When both ends are equal, that value is the one possible result in either form.
    EXPECT_EQ(Math::randomRangeInclusive(4u, 4u), 4u);
    EXPECT_EQ(Math::randomRange(4u, 4u), 4u);
}

TEST(MathRandom, RandomIntOfZeroIsZero)
{
    Math::seedRandom(42);
    // Zero is a valid bound that leaves a single result, whatever the draw.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Math::randomInt(0), 0);
}

TEST(MathRandom, BadBoundsGiveMinAndStillTakeOneDraw)
{
    // Two draws are thrown away to learn the third. It then serves to show how many draws the
    // calls below have used up.
    Math::seedRandom(11);
    (void)Math::randomRaw();
    (void)Math::randomRaw();
    const int third = Math::randomRaw();

    Math::seedRandom(11);
    // These two calls have bad bounds, a negative maximum and a swapped pair. They must use one
    // draw each, so that the next raw draw is the third. A version that returned early without
    // drawing would shift the whole sequence after it.
    EXPECT_EQ(Math::randomInt(-1), 0);
    EXPECT_EQ(Math::randomRange(5u, 3u), 5u);
    EXPECT_EQ(Math::randomRaw(), third);

    Math::seedRandom(11);
    EXPECT_EQ(Math::randomRangeInclusive(9u, 2u), 9u);
    (void)Math::randomRaw();
    EXPECT_EQ(Math::randomRaw(), third);

    // The whole unsigned range, the top draw included, stays in range.
    Math::seedRandom(seedForTopDraw());
    // The number of values here is 2^32, which wraps to 0 in 32 bits, so the span has to be worked
    // out in a wider type.
    EXPECT_EQ(Math::randomRangeInclusive(0u, 0xFFFFFFFFu), 0xFFFFFFFFu);
    Math::seedRandom(seedForTopDraw());
    EXPECT_EQ(Math::randomRange(0u, 0xFFFFFFFFu), 0xFFFFFFFFu);
    // No new seed is needed, because the result does not depend on the draw.
    EXPECT_EQ(Math::randomRangeInclusive(7u, 7u), 7u);
}

TEST(MathRandom, RandomSign)
{
    Math::seedRandom(5);
    int plus = 0;
    for (int i = 0; i < 10000; ++i)
    {
        const int s = Math::randomSign(0.5f);
        ASSERT_TRUE(s == 1 || s == -1);
        // The comparison adds 1 for a plus and 0 for a minus.
        plus += s == 1;
        // With p = 0 no draw lies below it, so the sign is minus even for a draw of 0.
        ASSERT_EQ(Math::randomSign(0.0f), -1);
    }
    // About 5000 are expected with a standard deviation of 50, so the limits lie ten deviations
    // away.
    EXPECT_GT(plus, 4500);
    EXPECT_LT(plus, 5500);
}

TEST(MathRandom, AFixedSeedAfterTheTimeSeedRepeats)
{
    // Zero is a seed like the others, distinct from the call without an argument. Seeding by time
    // in between must leave nothing behind that changes the sequence from 0.
    Math::seedRandom(0);
    const int fromZero = Math::randomRaw();
    Math::seedRandom();
    Math::seedRandom(0);
    EXPECT_EQ(Math::randomRaw(), fromZero);
}

// ---- geometry ---------------------------------------------------------------------------------

TEST(MathGeometry, LineSide)
{
    // The line runs along growing x: a positive y gives 0, a negative y gives 1, and 2 means on
    // the line.
    const Vector2 a(0.0f, 0.0f), b(10.0f, 0.0f);
    EXPECT_EQ(Math::lineSide(Vector2(5.0f, 1.0f), a, b), 0);
    EXPECT_EQ(Math::lineSide(Vector2(5.0f, -1.0f), a, b), 1);
    // The point lies well past b, so the test is against the endless line and not just the
    // segment.
    EXPECT_EQ(Math::lineSide(Vector2(20.0f, 0.0f), a, b), 2);
    EXPECT_EQ(Math::lineSide(Vector2(5.0f, 0.000001f), a, b), 2); // within eps
}

TEST(MathGeometry, ClassifyPoint)
{
    const Vector2 a(0.0f, 0.0f), b(10.0f, 0.0f);
    // Seen along a to b, positive y is left. Points on the line are split further by their place
    // along it: behind a, at a, between, at b and beyond b. The two ends have codes of their own,
    // so they are not reported as between.
    const struct
    {
        Vector2 p;
        int expected;
    } cases[] = {
        {Vector2(5.0f, 2.0f), Math::POINT_LEFT},       {Vector2(5.0f, -2.0f), Math::POINT_RIGHT},
        {Vector2(12.0f, 0.0f), Math::POINT_BEYOND},    {Vector2(-2.0f, 0.0f), Math::POINT_BEHIND},
        {Vector2(5.0f, 0.0f), Math::POINT_BETWEEN},    {Vector2(0.0f, 0.0f), Math::POINT_ORIGIN},
        {Vector2(10.0f, 0.0f), Math::POINT_DESTINATION},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Math::classifyPoint(c.p, a, b), c.expected) << c.p.x << ", " << c.p.y;

    // A vertical segment: behind and beyond by y.
    EXPECT_EQ(Math::classifyPoint(Vector2(0.0f, -1.0f), Vector2(0.0f, 0.0f), Vector2(0.0f, 4.0f)), Math::POINT_BEHIND);
    EXPECT_EQ(Math::classifyPoint(Vector2(0.0f, 5.0f), Vector2(0.0f, 0.0f), Vector2(0.0f, 4.0f)), Math::POINT_BEYOND);
}

TEST(MathGeometry, EdgeCrossing)
{
    // The ray runs from p towards growing x.
    const Vector2 top(0.0f, 0.0f), bottom(0.0f, 10.0f);
    // Swapping the ends of the edge must not change the answer, since a polygon may list its
    // points in either direction.
    EXPECT_EQ(Math::edgeCrossing(Vector2(-5.0f, 5.0f), top, bottom), Math::EDGE_CROSSING);
    EXPECT_EQ(Math::edgeCrossing(Vector2(-5.0f, 5.0f), bottom, top), Math::EDGE_CROSSING);
    // The edge lies behind the start of the ray, at smaller x.
    EXPECT_EQ(Math::edgeCrossing(Vector2(5.0f, 5.0f), top, bottom), Math::EDGE_NONE);
    EXPECT_EQ(Math::edgeCrossing(Vector2(-5.0f, 15.0f), top, bottom), Math::EDGE_NONE);
    EXPECT_EQ(Math::edgeCrossing(Vector2(0.0f, 5.0f), top, bottom), Math::EDGE_TOUCHING);
    EXPECT_EQ(Math::edgeCrossing(Vector2(0.0f, 0.0f), top, bottom), Math::EDGE_TOUCHING);
    EXPECT_EQ(Math::edgeCrossing(Vector2(0.0f, 10.0f), top, bottom), Math::EDGE_TOUCHING);
    // On the line of the edge but past its end, so it does not touch.
    EXPECT_EQ(Math::edgeCrossing(Vector2(0.0f, 12.0f), top, bottom), Math::EDGE_NONE);
    // Half-open in y: the end with the larger y counts, the other does not.
    EXPECT_EQ(Math::edgeCrossing(Vector2(-5.0f, 10.0f), top, bottom), Math::EDGE_CROSSING);
    // The smaller end is left out so that a ray through a vertex shared by an edge above and an
    // edge below counts one crossing, not two. Counting both would turn inside into outside.
    EXPECT_EQ(Math::edgeCrossing(Vector2(-5.0f, 0.0f), top, bottom), Math::EDGE_NONE);
}

TEST(MathGeometry, IntersectSegments)
{
    // The odd start value reveals whether a call has written to the result.
    Vector2 out(-99.0f, -99.0f);
    EXPECT_TRUE(Math::intersectSegments(Vector2(0, 0), Vector2(10, 0), Vector2(5, -5), Vector2(5, 5), out));
    EXPECT_EQ(out, Vector2(5.0f, 0.0f));

    out = Vector2(-99.0f, -99.0f);
    EXPECT_FALSE(Math::intersectSegments(Vector2(0, 0), Vector2(10, 0), Vector2(0, 1), Vector2(10, 1), out));
    EXPECT_EQ(out, Vector2(-99.0f, -99.0f)); // untouched
    // The last argument extends both segments to endless lines, but parallel lines still have no
    // meeting point.
    EXPECT_FALSE(Math::intersectSegments(Vector2(0, 0), Vector2(10, 0), Vector2(0, 1), Vector2(10, 1), out, true));

    // The lines meet at (5, 0). The first segment ends at x = 1 and the second at y = -4, so
    // neither reaches it, and only the extended form finds the point.
    EXPECT_FALSE(Math::intersectSegments(Vector2(0, 0), Vector2(1, 0), Vector2(5, -5), Vector2(5, -4), out));
    EXPECT_TRUE(Math::intersectSegments(Vector2(0, 0), Vector2(1, 0), Vector2(5, -5), Vector2(5, -4), out, true));
    expectNear(out, Vector2(5.0f, 0.0f));

    // Meeting at an end point counts.
    EXPECT_TRUE(Math::intersectSegments(Vector2(0, 0), Vector2(10, 0), Vector2(10, -5), Vector2(10, 5), out));
    EXPECT_EQ(out, Vector2(10.0f, 0.0f));
    // Crossing the line of c-d beyond d does not.
    EXPECT_FALSE(Math::intersectSegments(Vector2(0, 0), Vector2(10, 0), Vector2(5, 1), Vector2(5, 5), out));
}

TEST(MathGeometry, IntersectSegmentCircle)
{
    const Vector2 centre(0.0f, 0.0f);
    Vector2 out;
    // Of the two crossings, at -1 and 1, the one nearer the start of the segment is returned.
    EXPECT_TRUE(Math::intersectSegmentCircle(centre, 1.0f, Vector2(-2, 0), Vector2(2, 0), out));
    expectNear(out, Vector2(-1.0f, 0.0f));
    // The segment starts at the centre, so the crossing found is the one where it leaves.
    EXPECT_TRUE(Math::intersectSegmentCircle(centre, 1.0f, Vector2(0, 0), Vector2(2, 0), out));
    expectNear(out, Vector2(1.0f, 0.0f));
    // Wholly inside: no crossing of the circle.
    EXPECT_FALSE(Math::intersectSegmentCircle(centre, 1.0f, Vector2(-0.5f, 0), Vector2(0.5f, 0), out));
    // Passing by and stopping short.
    EXPECT_FALSE(Math::intersectSegmentCircle(centre, 1.0f, Vector2(-2, 2), Vector2(2, 2), out));
    EXPECT_FALSE(Math::intersectSegmentCircle(centre, 1.0f, Vector2(-3, 0), Vector2(-2, 0), out));
    // A segment of one point.
    EXPECT_TRUE(Math::intersectSegmentCircle(centre, 1.0f, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), out));
    // Without length there is nothing to cross, so the point itself is tested against the disc: it
    // lies 0.71 from the centre and is returned. The next one, at 1.41, is outside.
    EXPECT_EQ(out, Vector2(0.5f, 0.5f));
    EXPECT_FALSE(Math::intersectSegmentCircle(centre, 1.0f, Vector2(1, 1), Vector2(1, 1), out));
}

TEST(MathGeometry, RectTests)
{
    const Rect r(Vector2(0.0f, 0.0f), Vector2(10.0f, 5.0f));
    // The rectangle is closed: edges and corners belong to it. The misses lie 0.1 past one side,
    // so that each of the four comparisons is tried alone.
    const struct
    {
        Vector2 p;
        bool inside;
    } points[] = {
        {Vector2(5, 2), true},  {Vector2(0, 2), true},   {Vector2(10, 2), true},  {Vector2(5, 0), true},
        {Vector2(5, 5), true},  {Vector2(0, 0), true},   {Vector2(10, 5), true},  {Vector2(-0.1f, 2), false},
        {Vector2(10.1f, 2), false}, {Vector2(5, -0.1f), false}, {Vector2(5, 5.1f), false},
    };
    for (const auto& c : points)
        EXPECT_EQ(Math::pointInRect(c.p, r), c.inside) << c.p.x << ", " << c.p.y;

    EXPECT_TRUE(Math::rectsOverlap(r, Rect(Vector2(10, 0), Vector2(20, 5)))); // shared edge
    EXPECT_TRUE(Math::rectsOverlap(r, Rect(Vector2(0, 5), Vector2(10, 9))));
    EXPECT_TRUE(Math::rectsOverlap(r, Rect(Vector2(2, 1), Vector2(3, 2))));   // contained
    // The other rectangle contains r, so no corner of it lies within r; a test of corners in one
    // direction only would fail.
    EXPECT_TRUE(Math::rectsOverlap(r, Rect(Vector2(-5, -5), Vector2(20, 20))));
    // In these four cases a gap on one axis is enough to separate the two, although they overlap
    // on the other.
    EXPECT_FALSE(Math::rectsOverlap(r, Rect(Vector2(10.5f, 0), Vector2(20, 5))));
    EXPECT_FALSE(Math::rectsOverlap(r, Rect(Vector2(-9, 0), Vector2(-1, 5))));
    EXPECT_FALSE(Math::rectsOverlap(r, Rect(Vector2(0, 6), Vector2(10, 9))));
    EXPECT_FALSE(Math::rectsOverlap(r, Rect(Vector2(0, -9), Vector2(10, -1))));
}

TEST(MathGeometry, SegmentIntersectsRect)
{
    const Rect r(Vector2(0.0f, 0.0f), Vector2(10.0f, 10.0f));
    EXPECT_TRUE(Math::segmentIntersectsRect(Vector2(5, 5), Vector2(50, 50), r));    // a inside
    EXPECT_TRUE(Math::segmentIntersectsRect(Vector2(50, 50), Vector2(10, 10), r));  // b on a corner
    // Both ends lie outside, so testing the end points alone would not find this one.
    EXPECT_TRUE(Math::segmentIntersectsRect(Vector2(-5, 5), Vector2(15, 5), r));    // right through
    EXPECT_TRUE(Math::segmentIntersectsRect(Vector2(5, -5), Vector2(5, 15), r));
    EXPECT_FALSE(Math::segmentIntersectsRect(Vector2(-5, -5), Vector2(-1, 20), r)); // beside
    EXPECT_FALSE(Math::segmentIntersectsRect(Vector2(11, 0), Vector2(20, 10), r));
    // The segment lies on x + y = 1 and cuts the rectangle between (0, 1) and (1, 0).
    EXPECT_TRUE(Math::segmentIntersectsRect(Vector2(-2, 3), Vector2(3, -2), r));    // clips a corner
    EXPECT_TRUE(Math::segmentIntersectsRect(Vector2(-5, 5), Vector2(0, 5), r));     // ends on an edge
    // The bounding box of the segment overlaps the rectangle, yet at x = 0 the segment is already
    // down at y = -3.8. Comparing boxes would wrongly report a hit.
    EXPECT_FALSE(Math::segmentIntersectsRect(Vector2(-5, 2), Vector2(1, -5), r));   // passes the corner
}

namespace {

// The order of the points sets the order of the edges, and the last point joins back to the first,
// so the first is not repeated.
Polygon makePolygon(std::initializer_list<Vector2> points)
{
    Polygon polygon;
    for (const Vector2& p : points)
        polygon.addPoint(p);
    return polygon;
}

} // namespace

TEST(MathGeometry, PointInSquare)
{
    const Polygon square = makePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const struct
    {
        Vector2 p;
        int relation;
    } cases[] = {
        {Vector2(5, 5), Math::POLYGON_INSIDE},   {Vector2(10, 5), Math::POLYGON_OUTLINE},
        {Vector2(11, 5), Math::POLYGON_OUTSIDE}, {Vector2(0, 0), Math::POLYGON_OUTLINE},
        {Vector2(5, 0), Math::POLYGON_OUTLINE},  {Vector2(5, 10), Math::POLYGON_OUTLINE},
        {Vector2(0, 5), Math::POLYGON_OUTLINE},  {Vector2(-1, 5), Math::POLYGON_OUTSIDE},
        {Vector2(5, -1), Math::POLYGON_OUTSIDE}, {Vector2(5, 11), Math::POLYGON_OUTSIDE},
        {Vector2(0.5f, 9.5f), Math::POLYGON_INSIDE},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Math::pointPolygonRelation(c.p, square, Vector2()), c.relation) << c.p.x << ", " << c.p.y;
        // The outline does not count as inside for the yes-or-no form, so a point on an edge or a
        // corner gives false.
        EXPECT_EQ(Math::pointInPolygon(c.p, square), c.relation == Math::POLYGON_INSIDE) << c.p.x << ", " << c.p.y;
    }
}

TEST(MathGeometry, PointInConcavePolygon)
{
    // A U shape opening upwards: the notch between x 4 and 6 above y 4 is outside.
    const Polygon u = makePolygon({{0, 0}, {4, 0}, {4, 4}, {6, 4}, {6, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The ray from (2, 2) meets x = 4, 6 and 10, an odd number, which means inside.
    EXPECT_TRUE(Math::pointInPolygon(Vector2(2, 2), u));
    EXPECT_TRUE(Math::pointInPolygon(Vector2(8, 2), u));
    EXPECT_TRUE(Math::pointInPolygon(Vector2(5, 7), u));
    // From the notch the ray meets x = 6 and x = 10, an even number, which means outside.
    EXPECT_FALSE(Math::pointInPolygon(Vector2(5, 2), u));
    EXPECT_EQ(Math::pointPolygonRelation(Vector2(5, 4), u, Vector2()), Math::POLYGON_OUTLINE);
    // The ray from (1, 4) runs through the vertices (4, 4) and (6, 4): counted once each side.
    EXPECT_TRUE(Math::pointInPolygon(Vector2(1, 4), u));
}

TEST(MathGeometry, PolygonRelationWithOffset)
{
    const Polygon square = makePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The offset moves the polygon, not the point: the square now spans 100 to 110 by 200 to 210,
    // and (105, 205) corresponds to (5, 5) in it.
    EXPECT_EQ(Math::pointPolygonRelation(Vector2(105, 205), square, Vector2(100, 200)), Math::POLYGON_INSIDE);
    EXPECT_EQ(Math::pointPolygonRelation(Vector2(5, 5), square, Vector2(100, 200)), Math::POLYGON_OUTSIDE);
    EXPECT_EQ(Math::pointPolygonRelation(Vector2(110, 205), square, Vector2(100, 200)), Math::POLYGON_OUTLINE);
    // A polygon without points has no edges to cross or touch, so the answer is outside.
    EXPECT_EQ(Math::pointPolygonRelation(Vector2(0, 0), Polygon(), Vector2()), Math::POLYGON_OUTSIDE);
    EXPECT_FALSE(Math::pointInPolygon(Vector2(0, 0), Polygon()));
}

TEST(MathGeometry, IntersectSegmentPolygon)
{
    // Edges are numbered by their starting point: 0 is y = 0, 1 is x = 10, 2 is y = 10 and 3 is x
    // = 0.
    const Polygon square = makePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Vector2 out;
    // From the right through the whole square: edge 1 (x = 10) comes before edge 3 (x = 0) in point order.
    EXPECT_TRUE(Math::intersectSegmentPolygon(Vector2(20, 5), Vector2(-10, 5), square, out));
    expectNear(out, Vector2(10.0f, 5.0f));
    // From the left: the first edge in point order is still x = 10, not the nearer x = 0.
    EXPECT_TRUE(Math::intersectSegmentPolygon(Vector2(-10, 5), Vector2(20, 5), square, out));
    expectNear(out, Vector2(10.0f, 5.0f));
    // Inside the square, but no edge crossed.
    EXPECT_FALSE(Math::intersectSegmentPolygon(Vector2(2, 2), Vector2(8, 8), square, out));
    // Inside to outside.
    EXPECT_TRUE(Math::intersectSegmentPolygon(Vector2(5, 5), Vector2(5, 20), square, out));
    expectNear(out, Vector2(5.0f, 10.0f));
    // Far away: rejected by the bounding circle.
    EXPECT_FALSE(Math::intersectSegmentPolygon(Vector2(100, 100), Vector2(200, 100), square, out));
    // Inside the bounding circle but outside the square.
    EXPECT_FALSE(Math::intersectSegmentPolygon(Vector2(-1, -1), Vector2(-1.5f, 4), square, out));

    // The form without a result point must give the same yes or no as the one above.
    EXPECT_TRUE(Math::segmentIntersectsPolygon(Vector2(-10, 5), Vector2(20, 5), square));
    EXPECT_FALSE(Math::segmentIntersectsPolygon(Vector2(100, 100), Vector2(200, 100), square));
    EXPECT_FALSE(Math::segmentIntersectsPolygon(Vector2(0, 0), Vector2(1, 1), Polygon()));
}
