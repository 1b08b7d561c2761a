/*
 * Reads small value types from text and checks what happens to the parts the text does not supply.
 * Numbers are taken from left to right up to the first one that cannot be read, and the remaining
 * components keep their old values, so the targets start with recognisable ones. A polygon
 * differs: any text that is not empty replaces all its points.
 */
#include "engine/base/ValueTypeText.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ValueTypeText, Point)
{
    // Each case starts from (8, 9), so an 8 or 9 in the result is a component left alone. A blank
    // after the separator is skipped, but one before it ends the reading: "3 ,4" gives (3, 9).
    const struct
    {
        const char* text;
        Point expected;
    } cases[] = {
        {"3,4", Point(3, 4)},   {"3;4", Point(3, 4)},     {"3, 4", Point(3, 4)},   {" -7,2", Point(-7, 2)},
        {"3 ,4", Point(3, 9)},  {"5", Point(5, 9)},       {"abc", Point(8, 9)},    {"", Point(8, 9)},
        {"x,4", Point(8, 9)},   {"12abc", Point(12, 9)},  {"1,2,3", Point(1, 2)},
    };
    for (const auto& c : cases)
    {
        Point p(8, 9);
        fromString(p, c.text);
        EXPECT_EQ(p, c.expected) << '"' << c.text << '"';
    }
}

TEST(ValueTypeText, Vector2)
{
    const struct
    {
        const char* text;
        Vector2 expected;
    } cases[] = {
        {"3,4", Vector2(3, 4)},          {"3;4", Vector2(3, 4)},    {"3, 4", Vector2(3, 4)},
        {"3 ,4", Vector2(3, -1)},        {"1.5e1,-0.25", Vector2(15, -0.25f)},
        {"", Vector2(-1, -1)},           {"none", Vector2(-1, -1)}, {".5,2.", Vector2(0.5f, 2)},
    };
    for (const auto& c : cases)
    {
        Vector2 v(-1, -1);
        fromString(v, c.text);
        EXPECT_EQ(v, c.expected) << '"' << c.text << '"';
    }
}

TEST(ValueTypeText, Rect)
{
    // The order is min.x, min.y, max.x, max.y, so two numbers replace only the min corner.
    Rect r(Vector2(1, 1), Vector2(2, 2));
    fromString(r, "0,0,100,50");
    EXPECT_EQ(r.min, Vector2(0, 0));
    EXPECT_EQ(r.max, Vector2(100, 50));

    fromString(r, "5,6");
    EXPECT_EQ(r.min, Vector2(5, 6));
    EXPECT_EQ(r.max, Vector2(100, 50));

    fromString(r, "");
    EXPECT_EQ(r.min, Vector2(5, 6));
}

TEST(ValueTypeText, Color)
{
    Color c = Color::White;
    fromString(c, "255,0,0");
    EXPECT_EQ(c, Color::Red);

    fromString(c, "128,128,128,128");
    // 128 / 255 is about 0.50196, and packing turns it back into 0x80.
    for (float channel : {c.r, c.g, c.b, c.a})
        EXPECT_NEAR(channel, 0.50196f, 1e-5f);
    EXPECT_EQ(c.toARGB(), 0x80808080u);

    Color keep(0.3f, 0.7f, 0.1f, 0.9f);
    fromString(keep, "");
    EXPECT_EQ(keep, Color(0.3f, 0.7f, 0.1f, 0.9f));
    fromString(keep, "nothing");
    EXPECT_EQ(keep, Color(0.3f, 0.7f, 0.1f, 0.9f));
    // 51 / 255 = 0.2. Red and green are replaced, while blue and alpha stay.
    fromString(keep, "0, 51");
    EXPECT_EQ(keep, Color(0.0f, 0.2f, 0.1f, 0.9f));
}

TEST(ValueTypeText, Ranges)
{
    Range<int> ints(1, 1);
    fromString(ints, "-3,7");
    EXPECT_EQ(ints.min, -3);
    EXPECT_EQ(ints.max, 7);

    Range<unsigned> counts(1, 1);
    fromString(counts, "2,9");
    EXPECT_EQ(counts.min, 2u);
    EXPECT_EQ(counts.max, 9u);
    fromString(counts, "4");
    EXPECT_EQ(counts.min, 4u);
    EXPECT_EQ(counts.max, 9u);

    Range<float> times(1, 1);
    fromString(times, "0.5,1.5");
    EXPECT_EQ(times.min, 0.5f);
    EXPECT_EQ(times.max, 1.5f);
    fromString(times, "");
    EXPECT_EQ(times.min, 0.5f);
}

TEST(ValueTypeText, Polygon)
{
    Polygon p;
    fromString(p, "0,0,10,0,10,10");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[2], Vector2(10, 10));
    EXPECT_TRUE(p.isTracking());
    EXPECT_EQ(p.min(), Vector2(0, 0));
    EXPECT_EQ(p.max(), Vector2(10, 10));
    EXPECT_EQ(p.centre(), Vector2(5, 5));

    // Points need whole pairs: the lone 10 is dropped, and the three earlier points are gone.
    fromString(p, "0,0,10");
    EXPECT_EQ(p.size(), 1u);
    EXPECT_EQ(p.max(), Vector2(0, 0));

    fromString(p, "0,0,x");
    EXPECT_EQ(p.size(), 1u);

    fromString(p, "1,2, 3,4, 5,6,");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1], Vector2(3, 4));

    fromString(p, "");
    EXPECT_EQ(p.size(), 3u); // empty text leaves the polygon

    // Not empty, yet without a whole pair, so the polygon ends up with no points.
    fromString(p, "7");
    EXPECT_EQ(p.size(), 0u);
    EXPECT_TRUE(p.isTracking());
    EXPECT_EQ(p.radius(), 0.0f);
}

TEST(ValueTypeText, SplitIntoVectors)
{
    std::vector<Vector2> out;
    // The text has five pieces; the two empty ones, between the double bar and after the last bar,
    // add no vector.
    split("1,2|3,4||5,6|", "|", out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], Vector2(1, 2));
    EXPECT_EQ(out[1], Vector2(3, 4));
    EXPECT_EQ(out[2], Vector2(5, 6));
}
