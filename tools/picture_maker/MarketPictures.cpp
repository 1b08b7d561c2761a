/*
 * Draws the market's halls, ruin, weighing scales and goods stalls from flat rectangles, circles
 * and triangles. Each picture starts as a clear canvas and is painted back to front, so a later
 * shape covers an earlier one. The halls, the ruin and the stalls then pass through finishObject,
 * which must come last because it works out rims, outline and shadow from what is already painted.
 * The scales skip that step and come back as a bare sheet.
 */
#include "tools/picture_maker/MarketPictures.h"

#include "tools/picture_maker/ObjectLook.h"

#include <algorithm>

namespace pictures {

namespace {

constexpr sRgba kWall = {222, 206, 168, 255};
constexpr sRgba kWallShade = {176, 158, 122, 255};
constexpr sRgba kDoor = {86, 60, 40, 255};
constexpr sRgba kAwningRed = {190, 48, 44, 255};
constexpr sRgba kAwningWhite = {240, 236, 226, 255};
constexpr sRgba kTimber = {120, 84, 52, 255};
constexpr sRgba kTimberDark = {84, 58, 36, 255};
constexpr sRgba kRubble = {128, 118, 104, 255};
constexpr sRgba kSoot = {52, 46, 42, 255};
constexpr sRgba kBrass = {214, 172, 60, 255};
constexpr sRgba kBread = {204, 140, 62, 255};
constexpr sRgba kApple = {200, 40, 36, 255};
constexpr sRgba kPlank = {170, 120, 70, 255};
constexpr sRgba kStone = {150, 150, 156, 255};
constexpr sRgba kStoneLight = {190, 190, 198, 255};
constexpr sRgba kGold = {240, 200, 40, 255};

// Red and white stripes between the columns, a scalloped hem below.
void drawAwning(cCanvas& canvas, int x0, int y0, int x1, int y1)
{
    constexpr int kStripe = 8;
    for (int x = x0; x < x1; x += kStripe)
        canvas.fillRect(x, y0, std::min(x + kStripe, x1), y1, (x - x0) / kStripe % 2 == 0 ? kAwningRed : kAwningWhite);
    // Each scallop is centred under its stripe on row y1, so its lower half hangs down to y1 + 4.
    // Starting half a stripe in still divides to the stripe's own number (4 / 8 = 0, 12 / 8 = 1),
    // which keeps the colours matched.
    for (int x = x0 + kStripe / 2; x < x1; x += kStripe)
        canvas.fillCircle(float(x), float(y1), float(kStripe) / 2.0f,
                          (x - x0) / kStripe % 2 == 0 ? kAwningRed : kAwningWhite);
}

// A trestle table with its legs, the top at row y.
void drawTable(cCanvas& canvas, int y)
{
    canvas.fillRect(4, y, int(kStallWidth) - 4, y + 5, kTimber);
    canvas.fillRect(6, y + 5, 10, int(kStallHeight), kTimberDark);
    canvas.fillRect(int(kStallWidth) - 10, y + 5, int(kStallWidth) - 6, int(kStallHeight), kTimberDark);
}

// The bare trestle table.
cCanvas makeStall()
{
    cCanvas stall(kStallWidth, kStallHeight, kClear);
    drawTable(stall, 18);
    return stall;
}

} // namespace

cCanvas makeMarket(unsigned level)
{
    cCanvas market(kMarketWidth, kMarketHeight, kClear);
    const int top = level >= 2 ? 8 : 30;
    market.fillRect(8, top, 88, 76, kWall);
    market.fillRect(4, 74, 92, 80, kWallShade);
    market.fillRoundedRect(40, 52, 56, 76, 6.0f, kDoor);
    drawAwning(market, 4, 40, 92, 50);
    if (level >= 2)
    {
        market.fillRect(20, 16, 32, 28, kDoor);
        market.fillRect(64, 16, 76, 28, kDoor);
        drawAwning(market, 12, 4, 84, 12);
    }
    return finishObject(market, kPlaceScale);
}

// The rubble spans the same columns, 4 to 92, as the hall's base. finishObject sizes its margin by
// that width, so ruin and hall both come out at 153 by 132 and share a centre.
cCanvas makeMarketRuin()
{
    cCanvas ruin(kMarketWidth, kMarketHeight, kClear);
    ruin.fillRect(8, 50, 30, 76, kWallShade);
    ruin.fillRect(62, 44, 88, 76, kWallShade);
    ruin.fillRect(4, 70, 92, 80, kRubble);
    ruin.fillTriangle(30.0f, 70.0f, 46.0f, 56.0f, 60.0f, 70.0f, kSoot);
    ruin.fillRect(34, 60, 70, 63, kAwningRed);
    return finishObject(ruin, kPlaceScale);
}

cCanvas makeScalesSheet()
{
    cCanvas sheet(kScalesSide * kScalesFrameCount, kScalesSide, kClear);
    // The beam's tilt per frame, in pixels at each end.
    constexpr int kTilt[kScalesFrameCount] = {0, 3, 0, -3};
    const int half = int(kScalesSide) / 2;
    for (unsigned frame = 0; frame < kScalesFrameCount; ++frame)
    {
        const int left = int(frame * kScalesSide);
        const int centre = left + half;
        sheet.fillRect(centre - 1, 6, centre + 1, int(kScalesSide) - 2, kBrass);
        sheet.fillRect(centre - 5, int(kScalesSide) - 3, centre + 5, int(kScalesSide), kBrass);
        // The product comes before the whole-number division: at tilt 3 the beam's ends move by 3
        // * 9 / 9 = 3. Dividing x by 9 first would leave everything but the two ends level.
        for (int x = -9; x <= 9; ++x)
            sheet.set(centre + x, 6 + kTilt[frame] * x / 9, kBrass);
        // Each pan hangs 5 rows below its end of the beam, hence the opposite signs. Centred 9
        // from the column with radius 3, the pans just fit the 24-pixel frame.
        sheet.fillCircle(float(centre - 9), float(11 + kTilt[frame] * -1), 3.0f, kBrass);
        sheet.fillCircle(float(centre + 9), float(11 + kTilt[frame]), 3.0f, kBrass);
    }
    return sheet;
}

// The goods go on before finishing, so table and load share one outline. A value with no case here
// gives the bare table.
cCanvas makeStallGoods(eGoods goods)
{
    cCanvas stall = makeStall();
    switch (goods)
    {
    case eGoods::Food:
        for (int loaf = 0; loaf < 3; ++loaf)
            stall.fillRoundedRect(6 + loaf * 12, 10, 16 + loaf * 12, 18, 4.0f, kBread);
        stall.fillCircle(42.0f, 14.0f, 4.0f, kApple);
        break;
    case eGoods::Wood:
        for (int row = 0; row < 2; ++row)
            stall.fillRoundedRect(6 + row * 3, 12 - row * 6, 42 - row * 3, 18 - row * 6, 2.0f, kPlank);
        break;
    case eGoods::Stone:
        // The two larger stones reach row 19, one row into the table top at 18, so they sit on it
        // without a gap.
        stall.fillCircle(14.0f, 13.0f, 6.0f, kStone);
        stall.fillCircle(28.0f, 12.0f, 7.0f, kStoneLight);
        stall.fillCircle(38.0f, 14.0f, 4.0f, kStone);
        break;
    case eGoods::Money:
        for (int coin = 0; coin < 4; ++coin)
            stall.fillCircle(12.0f + float(coin) * 8.0f, 14.0f - float(coin % 2) * 3.0f, 4.0f, kGold);
        break;
    }
    return finishObject(stall, kPlaceScale);
}

} // namespace pictures
