/*
 * Paints the things characters take, the icons carried above them and the parts of the skill
 * charger. The shared painters draw a crystal, a hammer, a sword or a sheaf into a box the caller
 * gives, so one drawing serves both the standing object and its icon. makeSkillStone and
 * makeSkillIcon lay the background first and then call the painter passed in, which therefore
 * draws on top. Standing objects go through finishObject at kPlaceScale as their last step, while
 * the icons, the shine and the charge are returned as painted.
 */
#include "tools/picture_maker/HolderPictures.h"

#include "tools/picture_maker/ObjectLook.h"

namespace pictures {

namespace {

constexpr sRgba kCrystal = {120, 200, 240, 255};
constexpr sRgba kCrystalLight = {200, 240, 255, 255};
constexpr sRgba kCrystalDark = {60, 120, 190, 255};
constexpr sRgba kShine = {255, 255, 255, 220};
constexpr sRgba kStone = {140, 136, 128, 255};
constexpr sRgba kStoneShade = {104, 100, 94, 255};
constexpr sRgba kHandle = {150, 100, 50, 255};
constexpr sRgba kHead = {200, 170, 60, 255};
constexpr sRgba kGlow = {255, 230, 120, 120};
constexpr sRgba kWood = {140, 92, 48, 255};
constexpr sRgba kWoodShade = {100, 64, 32, 255};
constexpr sRgba kCharge = {170, 110, 255, 200};
constexpr sRgba kChargeCore = {240, 220, 255, 255};
constexpr sRgba kBlade = {214, 222, 232, 255};
constexpr sRgba kBladeEdge = {150, 160, 176, 255};
constexpr sRgba kGuard = {120, 80, 40, 255};
constexpr sRgba kStraw = {226, 190, 80, 255};
constexpr sRgba kStrawShade = {180, 140, 50, 255};
constexpr sRgba kBand = {130, 84, 40, 255};
constexpr sRgba kEarth = {120, 92, 62, 255};
constexpr sRgba kEarthShade = {86, 64, 42, 255};

// A standing crystal of three facets in the box, its tip at the top.
void paintCrystal(cCanvas& canvas, float left, float top, float width, float height)
{
    const float middle = left + width / 2.0f;
    const float shoulder = top + height * 0.3f;
    const float bottom = top + height;
    // The two large facets share the upright middle line and are widest at the shoulder. In
    // makeCrystalPiece's box (8, 2, 20 by 34) the middle is x 18, the shoulder y 12.2 and the
    // bottom y 36.
    canvas.fillTriangle(middle, top, left, shoulder, middle, bottom, kCrystalDark);
    canvas.fillTriangle(middle, top, left + width, shoulder, middle, bottom, kCrystal);
    // The lower facets push the outline outwards; without them it would run straight from the
    // shoulders to the bottom point.
    canvas.fillTriangle(left, shoulder, middle, bottom, left + width * 0.2f, bottom - height * 0.15f, kCrystalDark);
    canvas.fillTriangle(left + width, shoulder, middle, bottom, left + width * 0.8f, bottom - height * 0.15f,
                        kCrystalLight);
}

// A hammer: its handle slanting up to the right, its head across the top.
void paintHammer(cCanvas& canvas, int left, int top, int size)
{
    canvas.fillRect(left + size / 2 - 1, top + size / 4, left + size / 2 + 2, top + size, kHandle);
    // The head comes after the handle and hides its top: with top 4 and size 20 the handle starts
    // at y 9 and the head ends at 10.
    canvas.fillRoundedRect(left + size / 6, top, left + size - size / 6, top + size / 3, 2.0f, kHead);
}

// A sword standing point down: its blade, the cross guard and the grip with its pommel on top.
void paintSword(cCanvas& canvas, int left, int top, int size)
{
    const int middle = left + size / 2;
    canvas.fillRect(middle - 2, top + size / 3, middle + 2, top + size, kBlade);
    canvas.fillRect(middle + 1, top + size / 3, middle + 2, top + size, kBladeEdge);
    canvas.fillRoundedRect(left + size / 6, top + size / 4, left + size - size / 6, top + size / 3 + 1, 1.0f, kGuard);
    // The grip's start and the pommel's radius are fixed pixels, while its end scales with the
    // size. At size 24 the grip runs from 3 to 6 below the top; at size 15 both are 3, and the
    // pommel, reaching down to 5, meets the guard directly.
    canvas.fillRect(middle - 1, top + 3, middle + 2, top + size / 4, kHandle);
    canvas.fillCircle(float(middle) + 0.5f, float(top) + 2.5f, 2.5f, kHead);
}

// A sheaf of wheat: five stalks fanning out from a band, an ear on top of each.
void paintSheaf(cCanvas& canvas, int left, int top, int size)
{
    const float middle = float(left) + float(size) / 2.0f;
    const float span = float(size);
    const float bottom = float(top) + span;
    for (const float side : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f})
    {
        // The heads spread wider than the feet, which makes the fan: at size 20 the outer heads
        // lie 7.2 from the middle, their feet 2.8.
        const float head = middle + side * span * 0.18f;
        const float foot = middle + side * span * 0.07f;
        const float earTop = float(top) + span * 0.18f;
        // Two triangles make up one stalk, a slanting strip 1.6 wide at both ends.
        canvas.fillTriangle(head - 0.8f, earTop, head + 0.8f, earTop, foot + 0.8f, bottom, kStrawShade);
        canvas.fillTriangle(head - 0.8f, earTop, foot - 0.8f, bottom, foot + 0.8f, bottom, kStrawShade);
        canvas.fillCircle(head, earTop, span * 0.1f, kStraw);
        canvas.fillCircle(head, earTop - span * 0.1f, span * 0.07f, kStraw);
    }
    // Painted after the loop so that the band lies over all the stalks. Multiplying before the
    // integer division matters, as 11 / 20 alone is 0: size 12 gives 6 and 7, a band one pixel
    // high.
    canvas.fillRect(int(middle) - size / 5, top + size * 11 / 20, int(middle) + size / 5 + 1, top + size * 13 / 20,
                    kBand);
}

// A skill on its stone: the glow, the stone and, over them, what the skill shows.
template <class Paint>
cCanvas makeSkillStone(Paint paint)
{
    cCanvas skill(kWorkSkillWidth, kWorkSkillHeight, kClear);
    skill.fillCircle(18.0f, 16.0f, 14.0f, kGlow);
    // The shade reaches two pixels further out on both sides and four further down than the stone
    // painted over it, so it stays visible as a rim.
    skill.fillRoundedRect(2, 28, 34, 40, 4.0f, kStoneShade);
    skill.fillRoundedRect(4, 26, 32, 36, 4.0f, kStone);
    paint(skill);
    return finishObject(skill, kPlaceScale);
}

// A skill's icon carried home: the glow and what the skill shows.
template <class Paint>
cCanvas makeSkillIcon(Paint paint)
{
    cCanvas icon(kCarriedIconSide, kCarriedIconSide, kClear);
    icon.fillCircle(8.0f, 8.0f, 8.0f, kGlow);
    paint(icon);
    return icon;
}

} // namespace

cCanvas makeCrystalPiece()
{
    cCanvas crystal(kCrystalWidth, kCrystalHeight, kClear);
    crystal.fillRoundedRect(2, 34, 34, 44, 4.0f, kStoneShade);
    crystal.fillRoundedRect(4, 32, 32, 40, 4.0f, kStone);
    paintCrystal(crystal, 8.0f, 2.0f, 20.0f, 34.0f);
    return finishObject(crystal, kPlaceScale);
}

cCanvas makeSwordPiece()
{
    cCanvas piece(kSwordPieceWidth, kSwordPieceHeight, kClear);
    piece.fillCircle(18.0f, 20.0f, 15.0f, kGlow);
    // A broken sword stuck point down in a mound of earth.
    piece.fillRoundedRect(2, 34, 34, 44, 5.0f, kEarthShade);
    piece.fillRoundedRect(5, 32, 31, 40, 5.0f, kEarth);
    paintSword(piece, 6, 4, 32);
    // Earth once more, over the sword: its box ends at y 36, and this strip from 32 to 37 buries
    // the tip, so the blade seems stuck in the mound.
    piece.fillRoundedRect(5, 32, 31, 37, 3.0f, kEarth);
    return finishObject(piece, kPlaceScale);
}

cCanvas makeSwordIcon()
{
    // The same box as in makeFightSkillIcon, so the two icons are alike; changing one alone makes
    // them differ.
    return makeSkillIcon([](cCanvas& icon) { paintSword(icon, 1, 0, 15); });
}

cCanvas makeCrystalShine()
{
    const float centre = float(kShineSide) / 2.0f;
    cCanvas shine(kShineSide, kShineSide, kClear);
    // Four thin triangles form a star: each has its base, 3 pixels wide, at the centre and its tip
    // at the middle of one side.
    shine.fillTriangle(centre, 0.0f, centre - 1.5f, centre, centre + 1.5f, centre, kShine);
    shine.fillTriangle(centre, float(kShineSide), centre - 1.5f, centre, centre + 1.5f, centre, kShine);
    shine.fillTriangle(0.0f, centre, centre, centre - 1.5f, centre, centre + 1.5f, kShine);
    shine.fillTriangle(float(kShineSide), centre, centre, centre - 1.5f, centre, centre + 1.5f, kShine);
    return shine;
}

cCanvas makeWorkSkill()
{
    return makeSkillStone([](cCanvas& skill) { paintHammer(skill, 8, 4, 20); });
}

cCanvas makeFightSkill()
{
    return makeSkillStone([](cCanvas& skill) { paintSword(skill, 8, 2, 24); });
}

cCanvas makeProduceSkill()
{
    return makeSkillStone([](cCanvas& skill) { paintSheaf(skill, 8, 3, 20); });
}

cCanvas makeCrystalIcon()
{
    cCanvas icon(kCarriedIconSide, kCarriedIconSide, kClear);
    paintCrystal(icon, 3.0f, 0.0f, 10.0f, 16.0f);
    return icon;
}

cCanvas makeWorkSkillIcon()
{
    return makeSkillIcon([](cCanvas& icon) { paintHammer(icon, 1, 1, 14); });
}

cCanvas makeFightSkillIcon()
{
    return makeSkillIcon([](cCanvas& icon) { paintSword(icon, 1, 0, 15); });
}

cCanvas makeProduceSkillIcon()
{
    return makeSkillIcon([](cCanvas& icon) { paintSheaf(icon, 2, 1, 12); });
}

cCanvas makeChargerRack()
{
    cCanvas rack(kRackWidth, kRackHeight, kClear);
    // Two posts, a cross bar and a bowl on top for the charge.
    rack.fillRect(6, 16, 12, 56, kWoodShade);
    rack.fillRect(32, 16, 38, 56, kWoodShade);
    rack.fillRect(4, 36, 40, 41, kWood);
    rack.fillRoundedRect(2, 12, 42, 22, 5.0f, kWood);
    // Lies over both posts' feet, leaving only their outer two columns visible beside it.
    rack.fillRect(8, 50, 36, 56, kWood);
    return finishObject(rack, kPlaceScale);
}

cCanvas makeChargerCharge()
{
    const float centre = float(kChargeSide) / 2.0f;
    cCanvas charge(kChargeSide, kChargeSide, kClear);
    // The radius is half the side, so the charge touches all four edges: 12 of 24 pixels, with a
    // core of 6.
    charge.fillCircle(centre, centre, centre, kCharge);
    charge.fillCircle(centre, centre, centre / 2.0f, kChargeCore);
    return charge;
}

} // namespace pictures
