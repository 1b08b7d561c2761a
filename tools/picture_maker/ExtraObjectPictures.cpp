/*
 * Paints the extra campaign's objects and pairs them with their file names.
 * makeExtraObjectPictures calls the makers once for each state of an object, and a level or a flag
 * selects the state. The paint helpers hold what several pictures share: the hearth, the tower,
 * the key and the boot. World objects pass through finishObject at the scale of their kind, while
 * the two icons skip it. Nothing is kept between calls, but inside a maker the order of the shapes
 * decides what stays visible.
 */
#include "tools/picture_maker/ExtraObjectPictures.h"

#include "tools/picture_maker/ObjectLook.h"

#include <cmath>

namespace pictures {

namespace {

constexpr sRgba kSnowShade = {198, 210, 226, 255};
constexpr sRgba kHearth = {120, 116, 112, 255};
constexpr sRgba kHearthShade = {88, 84, 82, 255};
constexpr sRgba kLog = {96, 64, 38, 255};
constexpr sRgba kFlame = {240, 140, 40, 255};
constexpr sRgba kFlameCore = {252, 220, 90, 255};
constexpr sRgba kSoot = {50, 46, 44, 255};
constexpr sRgba kDrift = {244, 248, 252, 255};
// The wet patch, the glow and the beam have an alpha below 255 and are translucent, unlike the
// other colours of this palette.
constexpr sRgba kWet = {120, 132, 140, 150};
constexpr sRgba kIce = {170, 220, 246, 255};
constexpr sRgba kIceLight = {226, 246, 255, 255};
constexpr sRgba kGlow = {220, 240, 255, 90};
constexpr sRgba kStone = {150, 146, 140, 255};
constexpr sRgba kStoneShade = {112, 108, 104, 255};
constexpr sRgba kBoot = {130, 76, 40, 255};
constexpr sRgba kWing = {248, 248, 240, 255};
constexpr sRgba kWall = {196, 172, 128, 255};
constexpr sRgba kRoof = {150, 60, 50, 255};
constexpr sRgba kDoor = {90, 60, 36, 255};
constexpr sRgba kCoin = {236, 200, 70, 255};
constexpr sRgba kPost = {110, 76, 44, 255};
constexpr sRgba kTowerWhite = {236, 232, 222, 255};
constexpr sRgba kBand = {186, 52, 44, 255};
constexpr sRgba kGlass = {90, 110, 128, 255};
constexpr sRgba kLamp = {255, 236, 140, 255};
constexpr sRgba kBeam = {255, 240, 170, 110};

// The hearth's stones up to the top row, with the fire of the height above it (none when 0).
void paintBeacon(cCanvas& beacon, float fireHeight)
{
    // The hearth stands on row 76 and its top is at row 48. The rows below are counted from here,
    // so moving the base moves stones and fire together.
    constexpr int kBase = int(kBeaconHeight) - 4;
    beacon.fillRoundedRect(6, kBase - 28, 42, kBase, 4.0f, kHearthShade);
    beacon.fillRoundedRect(8, kBase - 26, 40, kBase - 4, 3.0f, kHearth);
    beacon.fillRect(8, kBase - 16, 40, kBase - 15, kHearthShade);
    // The joints of the lower course are at x 10, 20 and 30 and those of the upper one at 14, 24
    // and 34, so that they don't line up, as in laid stone.
    for (int x = 10; x < 40; x += 10)
        beacon.fillRect(x, kBase - 16, x + 1, kBase - 4, kHearthShade);
    for (int x = 14; x < 40; x += 10)
        beacon.fillRect(x, kBase - 26, x + 1, kBase - 16, kHearthShade);
    beacon.fillRect(9, kBase - 25, 39, kBase - 23, scaled(kHearth, 1.2f));
    // The ruin asks for a height of 0 and gets neither logs nor flames.
    if (fireHeight <= 0.0f)
        return;
    const float top = float(kBase - 28);
    beacon.fillRect(12, int(top) - 4, 36, int(top), kLog);
    // The flame stands on row 46, so a height of 18 puts its tip at row 28 and 40 puts it at row
    // 6. A height above 46 would run off the top of the canvas.
    beacon.fillTriangle(10.0f, top - 2.0f, 38.0f, top - 2.0f, 24.0f, top - 2.0f - fireHeight, kFlame);
    beacon.fillTriangle(16.0f, top - 2.0f, 32.0f, top - 2.0f, 24.0f, top - 2.0f - fireHeight * 0.6f, kFlameCore);
}

void paintKey(cCanvas& canvas, float left, float top, float size)
{
    // Every measure of the key is a share of its size, so one routine serves both the object at 30
    // and the icon at 15.
    const float ring = size * 0.28f;
    canvas.fillRing(left + ring + 1.0f, top + ring + 1.0f, ring * 0.45f, ring, kIce);
    // The shaft begins at 1.6 ring radii, above the ring's lower edge, so the two join without a
    // gap.
    const int shaftTop = int(top + ring * 1.6f);
    const int shaftLeft = int(left + ring * 0.7f);
    // The extra pixel makes up for the truncation and keeps a small key's shaft from vanishing:
    // size 30 gives a width of 5 and size 15 a width of 3.
    canvas.fillRect(shaftLeft, shaftTop, shaftLeft + int(size * 0.14f) + 1, int(top + size), kIce);
    // The two teeth need a free row between them even in the icon. With size 15 and top 0 the
    // upper one covers rows 11 to 12 and the lower one starts at 13. They also have to be wider
    // than the shaft to show: 5 and 4 pixels against 3.
    canvas.fillRect(shaftLeft, int(top + size * 0.78f), shaftLeft + int(size * 0.36f), int(top + size * 0.86f), kIce);
    canvas.fillRect(shaftLeft, int(top + size * 0.9f), shaftLeft + int(size * 0.28f), int(top + size), kIce);
    canvas.fillCircle(left + ring * 0.6f, top + ring * 0.6f, size * 0.06f + 0.5f, kIceLight);
}

void paintBoot(cCanvas& canvas, float left, float top, float size)
{
    const int x = int(left);
    const int y = int(top);
    const int s = int(size);
    // The products come before the divisions because these are integers, where 3 / 4 alone would
    // be 0. With size 24 the leg runs from 4 to 18 rows below the top and the foot from 14 to 20,
    // so they overlap.
    canvas.fillRect(x + s / 4, y + s / 5, x + s / 2 + 1, y + s * 3 / 4, kBoot);
    canvas.fillRoundedRect(x + s / 4, y + s * 3 / 5, x + s, y + s * 4 / 5 + 1, size * 0.08f, kBoot);
    // The wing is anchored at the back of the leg and sweeps up to the picture's left corner, in
    // floats because it is a triangle.
    canvas.fillTriangle(left + size * 0.25f, top + size * 0.3f, left, top, left + size * 0.05f, top + size * 0.45f,
                        kWing);
}

// The tower's stone from its foot up to the row `top`: it narrows upward, with two red bands and a
// door at its foot.
void paintTower(cCanvas& tower, float top)
{
    constexpr float kFoot = float(kLighthouseHeight) - 4.0f;
    constexpr float kCentre = float(kLighthouseWidth) / 2.0f;
    // Half the tower's width at a row: 9 at row 30, 16 at the foot in row 108, and about 12.6 at
    // row 70. Every edge takes its width from here, so a tower cut off lower keeps the same slope.
    const auto halfWidth = [&](float y) { return 9.0f + 7.0f * (y - 30.0f) / (kFoot - 30.0f); };
    // Two triangles that share the diagonal from the lower right to the upper left corner make up
    // the tapering body.
    tower.fillTriangle(kCentre - halfWidth(kFoot), kFoot, kCentre + halfWidth(kFoot), kFoot, kCentre - halfWidth(top),
                       top, kTowerWhite);
    tower.fillTriangle(kCentre + halfWidth(kFoot), kFoot, kCentre + halfWidth(top), top, kCentre - halfWidth(top), top,
                       kTowerWhite);
    // The shaded east side.
    tower.fillTriangle(kCentre + 3.0f, kFoot, kCentre + halfWidth(kFoot), kFoot, kCentre + halfWidth(top), top,
                       scaled(kTowerWhite, 0.82f));
    // A band that would start at or above the top is dropped, so a stump cut at row 70 keeps only
    // the one at row 78. Its width is measured at its lower edge, where the tower is wider, so
    // that no white shows beside it.
    for (const float band : {50.0f, 78.0f})
        if (band > top)
            tower.fillRect(int(kCentre - halfWidth(band + 8.0f)), int(band), int(kCentre + halfWidth(band + 8.0f)) + 1,
                           int(band) + 8, kBand);
    // The door and the plinth come last, since they have to cover the body and its shaded side.
    tower.fillRoundedRect(int(kCentre) - 4, int(kFoot) - 13, int(kCentre) + 4, int(kFoot), 3.0f, kDoor);
    tower.fillRoundedRect(4, int(kFoot) - 3, int(kLighthouseWidth) - 4, int(kFoot) + 3, 2.0f, kStoneShade);
}

} // namespace

cCanvas makeLighthouse(unsigned level)
{
    cCanvas tower(kLighthouseWidth, kLighthouseHeight, kClear);
    constexpr float kCentre = float(kLighthouseWidth) / 2.0f;
    if (level == 0)
    {
        // The ruin is the same tower stopped at row 70 instead of 30, with soot and a fallen stone
        // added at fixed places.
        paintTower(tower, 70.0f);
        tower.fillTriangle(kCentre - 12.0f, 70.0f, kCentre + 2.0f, 62.0f, kCentre + 13.0f, 70.0f, kClear);
        tower.fillCircle(kCentre + 4.0f, 78.0f, 6.0f, kSoot);
        tower.fillRoundedRect(30, 100, 44, 108, 3.0f, kStone);
        return finishObject(tower, kBuildingScale);
    }
    // Any level other than 0 gets the whole tower. Only 2 lights it, so a higher number would look
    // like level 1. Row 30 is also where the gallery ends, and the two must move together.
    paintTower(tower, 30.0f);
    // The gallery, the lantern room and its roof.
    tower.fillRect(10, 26, 38, 30, kSoot);
    tower.fillRect(15, 12, 33, 26, level == 2 ? kLamp : kGlass);
    // The bars start at 15, 21, 27 and 32. The last is at 32 rather than 33 so that it stays
    // within the lantern room, which ends at 33.
    for (const int bar : {15, 21, 27, 32})
        tower.fillRect(bar, 12, bar + 1, 26, kSoot);
    // The roof is three pixels wider than the lantern room on either side, which gives it eaves.
    tower.fillTriangle(12.0f, 12.0f, 36.0f, 12.0f, kCentre, 2.0f, kBand);
    if (level == 2)
    {
        // Each beam starts at the lamp's centre and opens to rows 8 to 30 at the canvas edge. The
        // beams come after the lantern room because they pass over its bars, and the bright disc
        // then covers the point where they meet.
        tower.fillTriangle(kCentre, 19.0f, 0.0f, 8.0f, 0.0f, 30.0f, kBeam);
        tower.fillTriangle(kCentre, 19.0f, float(kLighthouseWidth), 8.0f, float(kLighthouseWidth), 30.0f, kBeam);
        tower.fillCircle(kCentre, 19.0f, 4.0f, {255, 255, 230, 255});
    }
    return finishObject(tower, kBuildingScale);
}

cCanvas makeBeacon(unsigned level)
{
    cCanvas beacon(kBeaconWidth, kBeaconHeight, kClear);
    if (level == 0)
    {
        paintBeacon(beacon, 0.0f);
        // The soot is centred on row 46, just above the hearth's top at row 48, so it blackens the
        // upper stones and also rises over them like a burnt heap.
        beacon.fillCircle(24.0f, float(kBeaconHeight) - 34.0f, 9.0f, kSoot);
        beacon.fillTriangle(30.0f, 48.0f, 44.0f, 48.0f, 44.0f, 60.0f, kClear);
        return finishObject(beacon, kBuildingScale);
    }
    // Only 1 gives the small fire. Any other level above 0 gets the tall one, unlike in
    // makeLighthouse, where such a level falls back to the unlit state.
    paintBeacon(beacon, level == 1 ? 18.0f : 40.0f);
    return finishObject(beacon, kBuildingScale);
}

cCanvas makeDrift(bool melted)
{
    cCanvas drift(kDriftWidth, kDriftHeight, kClear);
    if (melted)
    {
        // The patch lies within the outline of the drift and on a canvas of the same size, so both
        // pictures line up when placed at the same spot.
        drift.fillRoundedRect(6, 14, 58, 28, 7.0f, kWet);
        return finishObject(drift, kObstacleScale);
    }
    drift.fillRoundedRect(2, 12, 62, 30, 8.0f, kSnowShade);
    // The mounds differ in height, with tops at rows 3 and 7, and the rounded body below ties them
    // together. The first shape stays visible only as a rim round them.
    drift.fillCircle(22.0f, 16.0f, 13.0f, kDrift);
    drift.fillCircle(42.0f, 18.0f, 11.0f, kDrift);
    drift.fillRoundedRect(6, 16, 58, 28, 6.0f, kDrift);
    // The drift's lee in blue shade, between and below its two mounds.
    drift.fillRoundedRect(8, 24, 60, 30, 4.0f, kSnowShade);
    drift.fillTriangle(30.0f, 22.0f, 36.0f, 14.0f, 36.0f, 24.0f, kSnowShade);
    return finishObject(drift, kObstacleScale);
}

cCanvas makeIceKey()
{
    cCanvas key(kIceKeyWidth, kIceKeyHeight, kClear);
    // The glow goes down first so that the key stands in front of it. The key fills rows 2 to 32
    // of the 36.
    key.fillCircle(18.0f, 16.0f, 15.0f, kGlow);
    paintKey(key, 8.0f, 2.0f, 30.0f);
    return finishObject(key, kPlaceScale);
}

cCanvas makeRunSkill()
{
    cCanvas skill(kRunSkillWidth, kRunSkillHeight, kClear);
    skill.fillCircle(18.0f, 16.0f, 14.0f, kGlow);
    skill.fillRoundedRect(2, 28, 34, 40, 4.0f, kStoneShade);
    skill.fillRoundedRect(4, 26, 32, 36, 4.0f, kStone);
    // The boot's sole ends at row 22 and the slab begins at row 26, so the boot hovers over its
    // stone.
    paintBoot(skill, 6.0f, 2.0f, 24.0f);
    return finishObject(skill, kPlaceScale);
}

cCanvas makeIceKeyIcon()
{
    cCanvas icon(kFinaleIconSide, kFinaleIconSide, kClear);
    // Size 15 from the top row fits the icon's 16 pixels. A larger key would lose its lower tooth
    // at the edge.
    paintKey(icon, 2.0f, 0.0f, 15.0f);
    return icon;
}

cCanvas makeRunSkillIcon()
{
    cCanvas icon(kFinaleIconSide, kFinaleIconSide, kClear);
    // Radius 8 at the centre makes the glow reach all four sides of the icon.
    icon.fillCircle(8.0f, 8.0f, 8.0f, kGlow);
    paintBoot(icon, 1.0f, 1.0f, 14.0f);
    return icon;
}

cCanvas makeCountingHouse()
{
    cCanvas house(kCountingHouseWidth, kCountingHouseHeight, kClear);
    house.fillRect(10, 30, 54, 68, kWall);
    house.fillRect(10, 63, 54, 68, scaled(kWall, 0.8f));
    // The dark strip reaches from the roof's foot at row 32 to row 35 and reads as the shadow of
    // the eaves.
    house.fillRect(10, 32, 54, 35, scaled(kWall, 0.6f));
    house.fillTriangle(4.0f, 32.0f, 60.0f, 32.0f, 32.0f, 6.0f, kRoof);
    // The snow is smaller than the roof on all sides, so a red edge remains round it. The brighter
    // triangle then covers its left half, as if lit from that side.
    house.fillTriangle(10.0f, 30.0f, 54.0f, 30.0f, 32.0f, 12.0f, kSnow);
    house.fillTriangle(10.0f, 30.0f, 32.0f, 30.0f, 32.0f, 12.0f, kDrift);
    // Two lit windows beside the door.
    for (const int window : {14, 42})
    {
        // The dark square is one pixel larger than the lit one on each side and so becomes the
        // frame. The windows at 14 and 42 mirror each other about the house's middle at x 32.
        house.fillRect(window, 44, window + 8, 52, kDoor);
        house.fillRect(window + 1, 45, window + 7, 51, kCoin);
    }
    house.fillRect(27, 50, 37, 68, kDoor);
    // The sign over the door: a coin.
    house.fillCircle(32.0f, 40.0f, 6.0f, kCoin);
    house.fillRect(31, 36, 33, 45, kDoor);
    return finishObject(house, kBuildingScale);
}

cCanvas makeTollPost(bool full)
{
    cCanvas post(kTollPostWidth, kTollPostHeight, kClear);
    post.fillRect(14, 14, 18, 46, kPost);
    post.fillRect(14, 14, 15, 46, scaled(kPost, 1.3f));
    post.fillRoundedRect(10, 42, 22, 47, 2.0f, kStoneShade);
    // The box is painted after the post and hides its upper end, from row 14 down to row 22. The
    // light strip comes next and the slot last, as they overlap in row 8.
    post.fillRoundedRect(4, 6, 28, 22, 3.0f, kDoor);
    post.fillRect(5, 7, 27, 9, scaled(kDoor, 1.4f));
    post.fillRect(10, 8, 22, 10, kSoot);
    if (full)
        for (const float x : {10.0f, 16.0f, 22.0f})
        {
            post.fillCircle(x, 5.0f, 3.5f, kCoin);
            post.fillCircle(x - 1.0f, 4.0f, 1.2f, scaled(kCoin, 1.1f));
        }
    return finishObject(post, kObstacleScale);
}

std::vector<std::pair<std::string, cCanvas>> makeExtraObjectPictures()
{
    // A picture belongs to the result only if it is named here. Level 0 goes with the "_ruined"
    // names and the other levels with the number in their file name. For the flags, true means
    // melted for the drift and full for the toll post.
    std::vector<std::pair<std::string, cCanvas>> made;
    made.emplace_back("game/objects/buildings/beacon_1.png", makeBeacon(1));
    made.emplace_back("game/objects/buildings/beacon_2.png", makeBeacon(2));
    made.emplace_back("game/objects/buildings/beacon_ruined.png", makeBeacon(0));
    made.emplace_back("game/objects/obstacles/drift.png", makeDrift(false));
    made.emplace_back("game/objects/obstacles/drift_melted.png", makeDrift(true));
    made.emplace_back("game/objects/places/ice_key.png", makeIceKey());
    made.emplace_back("game/objects/places/run_skill.png", makeRunSkill());
    made.emplace_back("game/objects/places/icon_ice_key.png", makeIceKeyIcon());
    made.emplace_back("game/objects/places/icon_run_skill.png", makeRunSkillIcon());
    made.emplace_back("game/objects/buildings/counting_house.png", makeCountingHouse());
    made.emplace_back("game/objects/obstacles/toll_post.png", makeTollPost(true));
    made.emplace_back("game/objects/obstacles/toll_post_empty.png", makeTollPost(false));
    made.emplace_back("game/objects/buildings/lighthouse_1.png", makeLighthouse(1));
    made.emplace_back("game/objects/buildings/lighthouse_2.png", makeLighthouse(2));
    made.emplace_back("game/objects/buildings/lighthouse_ruined.png", makeLighthouse(0));
    return made;
}

} // namespace pictures
