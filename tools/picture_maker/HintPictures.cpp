/*
 * Paints the small icons of the hint clouds, the resource pictures and the two strips of the
 * progress bar. makeHintIcon picks a painter by index and hands the resources on to
 * makeResourcePicture, which scales one set of drawings to the asked side, so small and large
 * resource pictures share their shapes. The figures and the arrow use fixed pixel positions that
 * suit kHintIconSide only.
 */
#include "tools/picture_maker/HintPictures.h"

namespace pictures {

namespace {

constexpr float kCentre = float(kHintIconSide) / 2.0f;

// A figure: a head over a body, in the kind's colour; the warrior carries a shield.
cCanvas makeFigure(sRgba body, bool shield)
{
    cCanvas icon(kHintIconSide, kHintIconSide, kClear);
    icon.fillCircle(kCentre, 5.0f, 3.5f, {236, 200, 160, 255});
    icon.fillTriangle(kCentre, 7.0f, 3.5f, 19.0f, 16.5f, 19.0f, body);
    // Painted last, so the shield covers the right part of the body: it starts at x 11, just past
    // the centre at 10.
    if (shield)
        icon.fillRoundedRect(11, 10, 18, 18, 2.0f, {200, 200, 210, 255});
    return icon;
}

// The resources are drawn on a 20-unit grid, `k` pixels to the unit.
cCanvas makeFood(float k)
{
    cCanvas icon(unsigned(20.0f * k), unsigned(20.0f * k), kClear);
    icon.fillCircle(10.0f * k, 11.5f * k, 7.5f * k, {200, 40, 30, 255});
    icon.fillCircle(7.5f * k, 9.0f * k, 2.0f * k, {236, 110, 90, 255});
    icon.fillTriangle(10.0f * k, 5.0f * k, 14.0f * k, 1.0f * k, 16.0f * k, 4.0f * k, {60, 150, 50, 255});
    return icon;
}

cCanvas makeWood(float k)
{
    cCanvas icon(unsigned(20.0f * k), unsigned(20.0f * k), kClear);
    // The rectangle takes whole pixels, so its scaled corners are cut down to integers while the
    // circles keep their fractions: with k at 1.5 the left edge becomes 1.
    icon.fillRoundedRect(int(1.0f * k), int(6.0f * k), int(17.0f * k), int(15.0f * k), 4.0f * k, {130, 84, 40, 255});
    icon.fillCircle(15.0f * k, 10.5f * k, 4.5f * k, {214, 170, 110, 255});
    icon.fillRing(15.0f * k, 10.5f * k, 2.0f * k, 2.8f * k, {150, 100, 50, 255});
    return icon;
}

cCanvas makeStone(float k)
{
    cCanvas icon(unsigned(20.0f * k), unsigned(20.0f * k), kClear);
    icon.fillCircle(8.0f * k, 12.0f * k, 6.5f * k, {120, 120, 124, 255});
    icon.fillCircle(13.0f * k, 10.0f * k, 5.5f * k, {150, 150, 156, 255});
    return icon;
}

cCanvas makeMoney(float k)
{
    cCanvas icon(unsigned(20.0f * k), unsigned(20.0f * k), kClear);
    icon.fillCircle(10.0f * k, 10.0f * k, 8.5f * k, {230, 180, 40, 255});
    icon.fillRing(10.0f * k, 10.0f * k, 5.0f * k, 6.5f * k, {180, 130, 20, 255});
    return icon;
}

cCanvas makeArrow()
{
    cCanvas icon(kHintIconSide, kHintIconSide, kClear);
    // The shaft runs on to x 12, past the head's base at 11, so no gap opens between them.
    icon.fillRect(2, 8, 12, 12, {60, 60, 60, 255});
    icon.fillTriangle(11.0f, 3.0f, 19.0f, kCentre, 11.0f, 17.0f, {60, 60, 60, 255});
    return icon;
}

} // namespace

cCanvas makeHintIcon(size_t index)
{
    switch (index)
    {
    case 0:
        return makeFigure({140, 100, 60, 255}, false);
    case 1:
        return makeFigure({60, 90, 170, 255}, false);
    case 2:
        return makeFigure({170, 40, 40, 255}, true);
    case 3:
    case 4:
    case 5:
    case 6:
        // Indices 3 to 6 become resources 0 to 3; the order must match kHintIconNames.
        return makeResourcePicture(index - 3, kHintIconSide);
    default:
        return makeArrow();
    }
}

cCanvas makeResourcePicture(size_t resource, unsigned side)
{
    // At a side of 40, k is 2 and the food's radius of 7.5 units becomes 15 pixels.
    const float k = float(side) / float(kHintIconSide);
    switch (resource)
    {
    case 0:
        return makeFood(k);
    case 1:
        return makeWood(k);
    case 2:
        return makeStone(k);
    default:
        return makeMoney(k);
    }
}

cCanvas makeHintBar(bool full)
{
    cCanvas bar(kHintBarWidth, kHintBarHeight, kClear);
    bar.fillRoundedRect(0, 0, int(kHintBarWidth), int(kHintBarHeight), 3.0f,
                        full ? sRgba{80, 190, 70, 255} : sRgba{40, 34, 30, 200});
    return bar;
}

} // namespace pictures
