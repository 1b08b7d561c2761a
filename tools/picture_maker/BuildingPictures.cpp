/*
 * Paints small game pictures from plain shapes: action badges, checkpoint marks, work bars,
 * resident and alarm signs, and buildings whole or in ruins. Each maker starts a canvas of its own
 * and returns it, so no state passes between calls. Shapes go on from back to front, a later one
 * covering what lies below it, so the order of the calls is part of the picture. Rows count
 * downwards, hence a roof's top is its wall top minus something. Building makers hand their canvas
 * to finishObject with one common scale, while icons and marks are returned as drawn.
 */
#include "tools/picture_maker/BuildingPictures.h"

#include "tools/picture_maker/ObjectLook.h"

namespace pictures {

namespace {

constexpr float kIconCentre = float(kActionIconSide) / 2.0f;
constexpr sRgba kDark = {50, 40, 30, 255};
constexpr sRgba kWall = {196, 170, 120, 255};
constexpr sRgba kRoof = {160, 60, 40, 255};
constexpr sRgba kSoot = {60, 55, 50, 255};
constexpr sRgba kStone = {140, 140, 146, 255};

// Any state other than 0 and 1 gets the grey badge.
sRgba badgeColour(size_t state)
{
    switch (state)
    {
    case 0:
        return {220, 170, 60, 255};
    case 1:
        return {255, 214, 110, 255};
    default:
        return {130, 130, 130, 255};
    }
}

// The signs use fixed pixels laid out around 16; only the arrow's tip follows kIconCentre, so a
// new kActionIconSide means redrawing them. Any action from 3 up gives the lens.
void drawSign(cCanvas& icon, size_t action, sRgba ink)
{
    switch (action)
    {
    case 0: // a hammer
        icon.fillRect(9, 9, 23, 15, ink);
        icon.fillRect(14, 15, 18, 25, ink);
        break;
    case 1: // an arrow up
        icon.fillTriangle(kIconCentre, 6.0f, 7.0f, 17.0f, 25.0f, 17.0f, ink);
        icon.fillRect(13, 17, 19, 26, ink);
        break;
    case 2: // a cross of planks
        icon.fillRect(8, 14, 24, 18, ink);
        icon.fillRect(14, 8, 18, 24, ink);
        break;
    default: // a lens
        icon.fillRing(13.0f, 13.0f, 4.0f, 6.5f, ink);
        icon.fillTriangle(17.0f, 19.0f, 19.0f, 17.0f, 25.0f, 25.0f, ink);
        break;
    }
}

// Walls with windows, a door and the eave's shadow, and a roof lit on its left slope; a ruin has a
// broken roof, soot and a gap.
void drawHouse(cCanvas& picture, int left, int right, int wallTop, int bottom, bool ruined, sRgba roof)
{
    picture.fillRect(left, wallTop, right, bottom, kWall);
    picture.fillRect(left, bottom - 4, right, bottom, scaled(kWall, 0.8f));
    const float middle = float(left + right) / 2.0f;
    // Both windows keep 5 pixels from their wall's end: the right one starts at right - 13 because
    // it is 8 wide.
    for (const int window : {left + 5, right - 13})
        if (bottom - wallTop > 20)
        {
            picture.fillRect(window, wallTop + 6, window + 8, wallTop + 14, kDark);
            picture.fillRect(window + 1, wallTop + 7, window + 7, wallTop + 13, {250, 214, 120, 255});
            picture.fillRect(window + 3, wallTop + 7, window + 5, wallTop + 13, kDark);
        }
    if (ruined)
    {
        // What is left of the roof is a stub over the left half, 10 high instead of 18. The roof
        // colour plays no part in a ruin.
        picture.fillTriangle(float(left) - 2.0f, float(wallTop), middle - 4.0f, float(wallTop) - 10.0f, middle,
                             float(wallTop), kSoot);
        picture.fillRect(int(middle) - 4, wallTop, int(middle) + 6, bottom - 8, kSoot);
    }
    else
    {
        picture.fillRect(left, wallTop, right, wallTop + 3, scaled(kWall, 0.6f));
        const float top = float(wallTop) - 18.0f;
        picture.fillTriangle(float(left) - 4.0f, float(wallTop), middle, top, float(right) + 4.0f, float(wallTop),
                             roof);
        // Laid over the left half of the whole roof, so it must come after it.
        picture.fillTriangle(float(left) - 4.0f, float(wallTop), middle, top, middle, float(wallTop),
                             scaled(roof, 1.25f));
        picture.fillRect(left - 4, wallTop - 2, right + 4, wallTop, scaled(roof, 0.6f));
    }
    // The door comes last because a ruin's gap reaches down to bottom - 8, past the door's top at
    // bottom - 13.
    picture.fillRect(int(middle) - 5, bottom - 13, int(middle) + 5, bottom, kDark);
    picture.fillRect(int(middle) - 4, bottom - 12, int(middle) + 4, bottom, {120, 78, 40, 255});
}

} // namespace

cCanvas makeActionIcon(size_t action, size_t state)
{
    cCanvas icon(kActionIconSide, kActionIconSide, kClear);
    icon.fillCircle(kIconCentre, kIconCentre, 15.0f, {90, 60, 30, 255});
    // The smaller disc leaves a brown rim 2 pixels wide.
    icon.fillCircle(kIconCentre, kIconCentre, 13.0f, badgeColour(state));
    drawSign(icon, action, state == 2 ? sRgba{90, 90, 90, 255} : sRgba{70, 40, 20, 255});
    return icon;
}

cCanvas makeCheckpoint(bool disabled)
{
    cCanvas flag(16, 24, kClear);
    flag.fillRect(2, 2, 4, 24, kDark);
    flag.fillTriangle(4.0f, 2.0f, 15.0f, 6.0f, 4.0f, 11.0f,
                      disabled ? sRgba{150, 150, 150, 255} : sRgba{60, 170, 60, 255});
    return flag;
}

cCanvas makeCheckpointWrong()
{
    cCanvas cross(20, 20, kClear);
    // Each bar of the cross is a slanted four-cornered strip made of two triangles that share a
    // long edge, here the one from (2, 4) to (18, 16).
    cross.fillTriangle(2.0f, 4.0f, 4.0f, 2.0f, 18.0f, 16.0f, {210, 30, 30, 255});
    cross.fillTriangle(2.0f, 4.0f, 16.0f, 18.0f, 18.0f, 16.0f, {210, 30, 30, 255});
    cross.fillTriangle(16.0f, 2.0f, 18.0f, 4.0f, 2.0f, 16.0f, {210, 30, 30, 255});
    cross.fillTriangle(18.0f, 4.0f, 4.0f, 18.0f, 2.0f, 16.0f, {210, 30, 30, 255});
    return cross;
}

cCanvas makeWorkBar(bool full)
{
    cCanvas bar(kWorkBarWidth, kWorkBarHeight, full ? sRgba{90, 200, 70, 255} : sRgba{40, 40, 40, 200});
    return bar;
}

cCanvas makeResidentMark(bool inside)
{
    cCanvas mark(10, 10, kClear);
    // Disc and ring share their centre and outer radius of 4, so the mark keeps its size when the
    // state changes.
    if (inside)
        mark.fillCircle(5.0f, 5.0f, 4.0f, {250, 230, 120, 255});
    else
        mark.fillRing(5.0f, 5.0f, 2.5f, 4.0f, {120, 110, 90, 255});
    return mark;
}

cCanvas makeAlarm()
{
    cCanvas sign(16, 24, kClear);
    sign.fillRoundedRect(5, 1, 11, 16, 2.0f, {220, 30, 20, 255});
    sign.fillCircle(8.0f, 20.0f, 2.5f, {220, 30, 20, 255});
    return sign;
}

cCanvas makeHut(unsigned level, bool ruined)
{
    cCanvas hut(64, 64, kClear);
    // A smaller wallTop means taller walls: 36 pixels above level 1, otherwise 28.
    const int wallTop = level > 1 ? 26 : 34;
    drawHouse(hut, 10, 54, wallTop, 62, ruined, kRoof);
    // The chimney on the roof's right slope, no higher than the ridge on the small hut (the scenery's
    // smoke rises from its top).
    if (!ruined)
        hut.fillRect(40, wallTop - (level > 1 ? 20 : 18), 46, wallTop - 8, kStone);
    return finishObject(hut, kBuildingScale);
}

cCanvas makeStore(bool ruined)
{
    cCanvas store(80, 64, kClear);
    drawHouse(store, 8, 72, 30, 62, ruined, {90, 110, 150, 255});
    if (!ruined)
        store.fillRect(12, 50, 22, 62, {120, 80, 40, 255});
    return finishObject(store, kBuildingScale);
}

cCanvas makeSite()
{
    cCanvas site(80, 64, kClear);
    site.fillRect(8, 44, 72, 60, {150, 120, 80, 255});
    // The posts end at 48, 4 pixels into the ground that starts at 44, so they must be drawn after
    // it.
    for (int x : {10, 36, 66})
        site.fillRect(x, 30, x + 3, 48, kDark);
    return finishObject(site, kBuildingScale);
}

cCanvas makeWell(bool ruined)
{
    cCanvas well(48, 48, kClear);
    well.fillCircle(24.0f, 30.0f, 16.0f, kStone);
    well.fillCircle(24.0f, 30.0f, 10.0f, ruined ? kSoot : sRgba{50, 90, 160, 255});
    if (!ruined)
    {
        // The posts stand flush with the stone's outer edges, 24 - 16 = 8 and 24 + 16 = 40; the
        // roof beam then covers their tops.
        well.fillRect(8, 4, 11, 30, kDark);
        well.fillRect(37, 4, 40, 30, kDark);
        well.fillRect(6, 2, 42, 6, kRoof);
    }
    return finishObject(well, kBuildingScale);
}

} // namespace pictures
