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
    if (shield)
        icon.fillRoundedRect(11, 10, 18, 18, 2.0f, {200, 200, 210, 255});
    return icon;
}

cCanvas makeFood()
{
    cCanvas icon(kHintIconSide, kHintIconSide, kClear);
    icon.fillCircle(kCentre, 11.5f, 7.5f, {200, 40, 30, 255});
    icon.fillTriangle(kCentre, 5.0f, 14.0f, 1.0f, 16.0f, 4.0f, {60, 150, 50, 255});
    return icon;
}

cCanvas makeWood()
{
    cCanvas icon(kHintIconSide, kHintIconSide, kClear);
    icon.fillRoundedRect(1, 6, 17, 15, 4.0f, {130, 84, 40, 255});
    icon.fillCircle(15.0f, 10.5f, 4.5f, {214, 170, 110, 255});
    icon.fillRing(15.0f, 10.5f, 2.0f, 2.8f, {150, 100, 50, 255});
    return icon;
}

cCanvas makeStone()
{
    cCanvas icon(kHintIconSide, kHintIconSide, kClear);
    icon.fillCircle(8.0f, 12.0f, 6.5f, {120, 120, 124, 255});
    icon.fillCircle(13.0f, 10.0f, 5.5f, {150, 150, 156, 255});
    return icon;
}

cCanvas makeMoney()
{
    cCanvas icon(kHintIconSide, kHintIconSide, kClear);
    icon.fillCircle(kCentre, kCentre, 8.5f, {230, 180, 40, 255});
    icon.fillRing(kCentre, kCentre, 5.0f, 6.5f, {180, 130, 20, 255});
    return icon;
}

cCanvas makeArrow()
{
    cCanvas icon(kHintIconSide, kHintIconSide, kClear);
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
        return makeFood();
    case 4:
        return makeWood();
    case 5:
        return makeStone();
    case 6:
        return makeMoney();
    default:
        return makeArrow();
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
