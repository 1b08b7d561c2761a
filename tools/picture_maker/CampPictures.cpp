/*
 * Paints each picture from flat shapes on a clear canvas of a small base size, then passes it to
 * finishObject at kPlaceScale; the bare ground is only enlarged. Shapes replace the pixels under
 * them instead of blending, so the order of the fill calls is the order of the layers, back to
 * front. The paint functions share nothing but the colours below, and makeCampPictures calls each
 * of them once and pairs its canvas with a file name.
 */
#include "tools/picture_maker/CampPictures.h"

#include "tools/picture_maker/ObjectLook.h"

namespace pictures {

namespace {

constexpr sRgba kCanvasCloth = {150, 120, 80, 255};
constexpr sRgba kCanvasShade = {110, 86, 56, 255};
constexpr sRgba kStake = {104, 70, 40, 255};
constexpr sRgba kStakeTip = {150, 110, 70, 255};
constexpr sRgba kAsh = {60, 56, 52, 255};
constexpr sRgba kEmber = {170, 70, 30, 255};
constexpr sRgba kArmour = {150, 156, 168, 255};
constexpr sRgba kSkin = {220, 180, 140, 255};
constexpr sRgba kTunic = {40, 70, 150, 255};
constexpr sRgba kSpear = {120, 90, 60, 255};
constexpr sRgba kLog = {132, 92, 52, 255};
constexpr sRgba kLogEnd = {206, 172, 112, 255};
// The one see-through colour here: a fill stores its alpha of 160 unblended, so the ground's
// canvas holds it as it is.
constexpr sRgba kDust = {150, 126, 90, 160};

} // namespace

cCanvas makeThiefCamp()
{
    cCanvas camp(kCampWidth, kCampHeight, kClear);
    camp.fillTriangle(6.0f, 50.0f, 46.0f, 50.0f, 26.0f, 12.0f, kCanvasCloth);
    camp.fillTriangle(22.0f, 50.0f, 30.0f, 50.0f, 26.0f, 32.0f, kCanvasShade);
    camp.fillTriangle(40.0f, 52.0f, 68.0f, 52.0f, 54.0f, 26.0f, kCanvasShade);
    camp.fillCircle(54.0f, 20.0f, 3.0f, kEmber);
    return finishObject(camp, kPlaceScale);
}

cCanvas makeDestroyerCamp()
{
    cCanvas camp(kCampWidth, kCampHeight, kClear);
    // Stakes stand at x = 4, 12 and so on to 60, eight of them, 6 wide with 2 clear columns
    // between; one at 68 would end at 74, past the limit of 68.
    for (int x = 4; x + 6 <= int(kCampWidth) - 4; x += 8)
    {
        camp.fillRect(x, 18, x + 6, 54, kStake);
        camp.fillTriangle(float(x), 18.0f, float(x + 6), 18.0f, float(x) + 3.0f, 10.0f, kStakeTip);
    }
    camp.fillRect(30, 34, 42, 54, kAsh);
    return finishObject(camp, kPlaceScale);
}

cCanvas makeCampRuins()
{
    cCanvas ruins(kCampWidth, kCampHeight, kClear);
    ruins.fillRoundedRect(6, 40, int(kCampWidth) - 6, 54, 6.0f, kAsh);
    for (int x = 10; x < int(kCampWidth) - 10; x += 14)
        ruins.fillRect(x, 32, x + 4, 46, kStake);
    ruins.fillCircle(30.0f, 46.0f, 3.0f, kEmber);
    return finishObject(ruins, kPlaceScale);
}

cCanvas makeGuard()
{
    cCanvas guard(kGuardWidth, kGuardHeight, kClear);
    guard.fillRect(19, 2, 21, 39, kSpear);
    guard.fillTriangle(17.0f, 4.0f, 23.0f, 4.0f, 20.0f, 0.0f, kArmour);
    guard.fillCircle(11.0f, 7.0f, 5.0f, kSkin);
    guard.fillRect(4, 3, 18, 6, kArmour);
    guard.fillRoundedRect(4, 12, 18, 30, 3.0f, kTunic);
    guard.fillRect(5, 30, 9, 39, kArmour);
    guard.fillRect(13, 30, 17, 39, kArmour);
    return finishObject(guard, kPlaceScale);
}

cCanvas makeWoodPile()
{
    cCanvas pile(kPileWidth, kPileHeight, kClear);
    for (const int y : {24, 16, 8})
    {
        // Each row up is 4 narrower on both sides: insets of 0, 4 and 8 leave bars 40, 32 and 24
        // wide, which take 4, 3 and 2 log ends at steps of 10.
        const int inset = (24 - y) / 2;
        pile.fillRect(4 + inset, y, int(kPileWidth) - 4 - inset, y + 7, kLog);
        for (int x = 6 + inset; x < int(kPileWidth) - 6 - inset; x += 10)
            pile.fillCircle(float(x), float(y) + 3.5f, 3.0f, kLogEnd);
    }
    return finishObject(pile, kPlaceScale);
}

cCanvas makeBareGround()
{
    cCanvas ground(kPileWidth, kPileHeight, kClear);
    // Spans the same columns as the pile's bottom row on a canvas of the same size, so the patch
    // lies where the pile stood.
    ground.fillRoundedRect(4, 22, int(kPileWidth) - 4, int(kPileHeight) - 1, 4.0f, kDust);
    return enlarge(ground, kPlaceScale);
}

std::vector<std::pair<std::string, cCanvas>> makeCampPictures()
{
    std::vector<std::pair<std::string, cCanvas>> made;
    made.emplace_back("game/objects/enemies/thief_camp.png", makeThiefCamp());
    made.emplace_back("game/objects/enemies/destroyer_camp.png", makeDestroyerCamp());
    made.emplace_back("game/objects/enemies/camp_ruins.png", makeCampRuins());
    made.emplace_back("game/objects/enemies/guard.png", makeGuard());
    made.emplace_back("game/objects/enemies/wood_pile.png", makeWoodPile());
    made.emplace_back("game/objects/enemies/bare_ground.png", makeBareGround());
    return made;
}

} // namespace pictures
