/*
 * Paints the effect pictures from plain circles, triangles and rectangles with fixed coordinates.
 * The canvases begin clear and are returned just as painted, with no finishing step, so any rim or
 * shading has to be drawn here. Later shapes cover earlier ones, which makes the order of the
 * calls part of each picture.
 */
#include "tools/picture_maker/EffectPictures.h"

#include <cmath>

namespace pictures {

namespace {

constexpr sRgba kWhite = {255, 255, 255, 255};
constexpr sRgba kRim = {60, 60, 60, 255};
constexpr sRgba kRed = {220, 40, 30, 255};

} // namespace

cCanvas makePathDot()
{
    cCanvas dot(kPathDotSide, kPathDotSide, kClear);
    const float centre = float(kPathDotSide) / 2;
    // The rim is a full disc of radius 5, and the white disc of radius 3.5 over it leaves 1.5
    // pixels of it showing.
    dot.fillCircle(centre, centre, centre, kRim);
    dot.fillCircle(centre, centre, centre - 1.5f, kWhite);
    return dot;
}

cCanvas makeDebris()
{
    cCanvas debris(kDebrisWidth, kDebrisHeight, kClear);
    const sRgba stones[] = {{128, 124, 118, 255}, {150, 144, 136, 255}, {104, 100, 96, 255}};
    for (int i = 0; i < 9; ++i)
    {
        // Five stones lie in the bottom row and four in a row nine pixels higher, shifted right by
        // five to sit over the gaps. Stone 7 has column 2 and row 1, so it lands at x 35, y 21
        // with radius 5.
        const float x = 8.0f + float(i % 5) * 11.0f + float(i / 5) * 5.0f;
        const float y = 30.0f - float(i / 5) * 9.0f;
        debris.fillCircle(x, y, 6.0f - float(i % 3), stones[i % 3]);
    }
    debris.fillRect(14, 24, 44, 27, {150, 110, 70, 255});
    debris.fillRect(30, 14, 33, 32, {130, 94, 60, 255});
    return debris;
}

cCanvas makeLeaf()
{
    cCanvas leaf(kLeafWidth, kLeafHeight, kClear);
    leaf.fillTriangle(0, 4, 6, 0, 12, 4, {86, 150, 60, 255});
    leaf.fillTriangle(0, 4, 6, 8, 12, 4, {70, 128, 48, 255});
    leaf.fillRect(1, 4, 11, 5, {50, 96, 36, 255});
    return leaf;
}

cCanvas makeShip()
{
    cCanvas ship(kShipWidth, kShipHeight, kClear);
    ship.fillRect(46, 8, 50, 60, {96, 70, 44, 255});
    ship.fillTriangle(50, 12, 50, 54, 84, 54, {238, 232, 214, 255});
    ship.fillTriangle(46, 16, 46, 54, 18, 54, {224, 218, 200, 255});
    // The hull is painted after the mast and covers its foot, which reaches row 60 while the hull
    // begins at row 58.
    ship.fillRoundedRect(8, 58, 88, 72, 5.0f, {120, 78, 40, 255});
    ship.fillTriangle(0, 58, 8, 58, 8, 72, {120, 78, 40, 255});
    ship.fillTriangle(88, 58, 96, 58, 88, 72, {120, 78, 40, 255});
    ship.fillRect(8, 62, 88, 64, {160, 112, 64, 255});
    return ship;
}

cCanvas makeShipFlagSheet()
{
    cCanvas sheet(kShipFlagFrameWidth * kShipFlagFrameCount, kShipFlagFrameHeight, kClear);
    for (unsigned frame = 0; frame < kShipFlagFrameCount; ++frame)
        for (unsigned x = 0; x < kShipFlagFrameWidth; ++x)
        {
            // The factor x / width holds the cloth still at the pole and lets it swing almost two
            // pixels at the free end. The frame adds a quarter turn, so four frames close the
            // loop.
            const float wave =
                2.0f * std::sin(float(x) * 0.5f + float(frame) * 1.5708f) * float(x) / float(kShipFlagFrameWidth);
            // Both edges move by the same wave and stay positive, so they truncate alike and the
            // strip keeps its ten rows, between rows 1 and 14 of the 16.
            const int top = int(3.0f + wave);
            const int bottom = int(float(kShipFlagFrameHeight) - 3.0f + wave);
            sheet.fillRect(int(frame * kShipFlagFrameWidth + x), top, int(frame * kShipFlagFrameWidth + x) + 1, bottom,
                           kRed);
        }
    return sheet;
}

cCanvas makeWrongClickMark()
{
    cCanvas mark(kWrongClickSide, kWrongClickSide, kClear);
    const float centre = float(kWrongClickSide) / 2;
    mark.fillRing(centre, centre, centre - 4.0f, centre - 1.0f, kRed);
    const float arm = centre - 8.0f;
    // Steps of 0.5 are exact in a float, so t reaches both -8 and 8. Discs of radius 2 placed this
    // close merge into solid strokes, whose ends run into the ring.
    for (float t = -arm; t <= arm; t += 0.5f)
    {
        mark.fillCircle(centre + t, centre + t, 2.0f, kRed);
        mark.fillCircle(centre + t, centre - t, 2.0f, kRed);
    }
    return mark;
}

} // namespace pictures
