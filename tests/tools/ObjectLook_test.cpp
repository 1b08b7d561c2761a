// The finish that lets a player read an object at a glance: enlarged about its centre, lit and
// shaded at its edges, outlined, with a shadow behind its foot; a sheet's frames finished each in
// its own frame.
#include "tests/common/Colours.h"
#include "tools/picture_maker/ObjectLook.h"

#include <gtest/gtest.h>

namespace {

using test::brightness;

constexpr sRgba kBody = {120, 100, 80, 255};

bool same(sRgba a, sRgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A square of kBody 20 wide in the middle of a 40 x 40 picture.
cCanvas square()
{
    cCanvas drawn(40, 40, kClear);
    drawn.fillRect(10, 10, 30, 30, kBody);
    return drawn;
}

// The first and last solid column of the row.
std::pair<int, int> solidSpan(const cCanvas& canvas, int y)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < int(canvas.getWidth()); ++x)
        if (canvas.get(x, y).a >= 128 && !same(canvas.get(x, y), pictures::kObjectOutline))
        {
            first = first < 0 ? x : first;
            last = x;
        }
    return {first, last};
}

TEST(ObjectLook, TheObjectGrowsAboutItsCentre)
{
    for (const float scale : {1.0f, 1.3f, 1.5f, 2.0f})
    {
        SCOPED_TRACE(scale);
        const cCanvas finished = pictures::finishObject(square(), scale);
        const int middle = int(finished.getHeight()) / 2;
        const auto [first, last] = solidSpan(finished, middle);
        EXPECT_NEAR(float(last + 1 - first), 20.0f * scale, 1.0f);
        EXPECT_NEAR(float(first + last + 1) / 2.0f, float(finished.getWidth()) / 2.0f, 0.5f);
        EXPECT_EQ(finished.getWidth(), finished.getHeight()) << "a square stays square";
    }
}

TEST(ObjectLook, ItsEdgesAreLitShadedAndOutlined)
{
    const cCanvas finished = pictures::finishObject(square(), 1.5f);
    const int middle = int(finished.getWidth()) / 2;
    const auto [first, last] = solidSpan(finished, middle);
    EXPECT_TRUE(same(finished.get(middle, middle), kBody)) << "the inside keeps its colour";
    EXPECT_GT(brightness(finished.get(first, first)), brightness(kBody)) << "upper left rim";
    EXPECT_LT(brightness(finished.get(last, last)), brightness(kBody)) << "lower right rim";
    EXPECT_TRUE(same(finished.get(first - 1, middle), pictures::kObjectOutline));
    EXPECT_TRUE(same(finished.get(last + 1, middle), pictures::kObjectOutline));
    EXPECT_TRUE(same(finished.get(middle, first - 1), pictures::kObjectOutline));
}

TEST(ObjectLook, ItsShadowLiesUnderItsFootAndBehindIt)
{
    const cCanvas finished = pictures::finishObject(square(), 1.5f);
    const int middle = int(finished.getWidth()) / 2;
    int bottom = 0;
    for (int y = 0; y < int(finished.getHeight()); ++y)
        if (same(finished.get(middle, y), pictures::kObjectOutline))
            bottom = y;
    const sRgba below = finished.get(middle, bottom + 2);
    EXPECT_EQ(brightness(below), 0);
    EXPECT_GT(below.a, 0);
    EXPECT_LT(below.a, 128) << "a soft shadow, not a solid part";
    for (int x = 0; x < int(finished.getWidth()); ++x)
        EXPECT_EQ(finished.get(x, 1).a, 0) << "nothing above the object, column " << x;
}

TEST(ObjectLook, EachFrameOfASheetIsFinishedInItsOwnFrame)
{
    // Two frames 16 wide; the first frame's body touches its right edge.
    cCanvas sheet(32, 20, kClear);
    sheet.fillRect(6, 4, 16, 14, kBody);
    sheet.fillRect(20, 4, 26, 14, kBody);
    pictures::finishFrames(sheet, 16);
    EXPECT_EQ(sheet.getWidth(), 32u);
    EXPECT_TRUE(same(sheet.get(5, 8), pictures::kObjectOutline));
    EXPECT_TRUE(same(sheet.get(19, 8), pictures::kObjectOutline));
    EXPECT_EQ(sheet.get(16, 8).a, 0) << "no outline crosses into the next frame";
    EXPECT_TRUE(same(sheet.get(22, 8), kBody));
}

} // namespace
