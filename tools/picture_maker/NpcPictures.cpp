/*
 * Paints the ghost, traders, wizard and cyclops as sheets of frames side by side. Each sheet maker
 * picks a frame count, asks frameOf for every frame's left edge and phase, and lets a paint
 * function draw the figure there. The sine of the phase drives the movement. finishFrames runs
 * once the whole sheet is painted and adds no margin, so the figures have to leave their own room
 * for outline and shadow. makeNpcPictures gathers the results under their file names.
 */
#include "tools/picture_maker/NpcPictures.h"

#include "tools/picture_maker/ObjectLook.h"

#include <cmath>

namespace pictures {

namespace {

constexpr float kTurn = 6.2832f;
// Translucent, yet its alpha of 190 is above the 128 from which finishFrames counts a pixel as
// part of the figure. Below that the ghost would get no rims or outline.
constexpr sRgba kGhostBody = {226, 236, 250, 190};
constexpr sRgba kGhostEye = {40, 50, 80, 220};
constexpr sRgba kGlow = {200, 220, 255, 60};
constexpr sRgba kSkin = {220, 180, 140, 255};
constexpr sRgba kTraderCoat = {150, 60, 120, 255};
constexpr sRgba kTraderSkirt = {46, 110, 120, 255};
constexpr sRgba kTraderShawl = {214, 170, 60, 255};
constexpr sRgba kHair = {110, 64, 36, 255};
constexpr sRgba kBasket = {176, 136, 72, 255};
constexpr sRgba kCoin = {236, 200, 70, 255};
constexpr sRgba kRobe = {56, 48, 140, 255};
constexpr sRgba kBeard = {236, 236, 230, 255};
constexpr sRgba kStaff = {120, 86, 50, 255};
constexpr sRgba kSpark = {250, 240, 150, 255};
constexpr sRgba kEyeWhite = {245, 245, 240, 255};
constexpr sRgba kEyeDark = {30, 30, 30, 255};
constexpr sRgba kFireWood = {90, 60, 36, 255};
constexpr sRgba kFlame = {240, 140, 40, 255};

// The frame's offset across its sheet and its phase (0 to 1) over the sheet.
struct sFrame
{
    float left;
    float phase;
};

// The phase stops short of 1, so the first frame follows the last without a repeat. Four frames
// give 0, 0.25, 0.5 and 0.75, whose sines are about 0, 1, 0 and -1; two frames give 0 and 0.5,
// where the sine is about 0 both times.
sFrame frameOf(unsigned index, unsigned count, unsigned width)
{
    return {float(index * width), float(index) / float(count)};
}

// Basket and coin move against each other like the two sides of a balance: in frame 1 the bob is
// 2, putting the basket's top at row 32 and the coin at 26; in frame 3 they are at 28 and 30. The
// body stops at row 46 of 48 to leave space for the outline.
void paintTrader(cCanvas& sheet, sFrame frame, bool trading, eTrader trader)
{
    const float centre = frame.left + 16.0f;
    const float bob = trading ? 2.0f * std::sin(frame.phase * kTurn) : 0.0f;
    if (trader == eTrader::Man)
    {
        sheet.fillRoundedRect(int(centre) - 9, 18, int(centre) + 9, 46, 4.0f, kTraderCoat);
        sheet.fillCircle(centre, 11.0f, 7.0f, kSkin);
    }
    else
    {
        // A long skirt flaring to the ground, a shawl over the shoulders, hair in a bun.
        sheet.fillTriangle(centre - 12.0f, 46.0f, centre + 12.0f, 46.0f, centre, 16.0f, kTraderSkirt);
        sheet.fillRoundedRect(int(centre) - 8, 18, int(centre) + 8, 28, 4.0f, kTraderShawl);
        sheet.fillCircle(centre, 11.0f, 7.0f, kHair);
        // Smaller than the hair and one row lower, the face leaves a rim of hair that is thickest
        // on top. It has to be painted after the hair.
        sheet.fillCircle(centre, 12.0f, 5.5f, kSkin);
        sheet.fillCircle(centre + 5.0f, 5.0f, 3.0f, kHair);
    }
    sheet.fillRoundedRect(int(centre) - 14, int(30.0f + bob), int(centre) - 4, int(40.0f + bob), 2.0f, kBasket);
    if (trading)
        sheet.fillCircle(centre + 9.0f, 28.0f - bob, 3.0f, kCoin);
}

// Any name other than the three known ones gives a moving staff with neither spark nor hand.
void paintWizard(cCanvas& sheet, sFrame frame, const std::string& animation)
{
    const float centre = frame.left + 16.0f;
    const float wave = std::sin(frame.phase * kTurn);
    sheet.fillTriangle(centre - 12.0f, 54.0f, centre + 12.0f, 54.0f, centre, 14.0f, kRobe);
    sheet.fillTriangle(centre - 8.0f, 10.0f, centre + 8.0f, 10.0f, centre, 0.0f, kRobe);
    sheet.fillCircle(centre, 14.0f, 6.0f, kSkin);
    sheet.fillTriangle(centre - 5.0f, 16.0f, centre + 5.0f, 16.0f, centre, 28.0f, kBeard);
    // Adding 1 keeps the swing from going negative, so the staff's top stays between row 8 (sine
    // -1) and row 0 (sine 1) and never leaves the sheet.
    const float staffTop = animation == "stand" ? 8.0f : 8.0f - 4.0f * (wave + 1.0f);
    sheet.fillRect(int(centre) + 11, int(staffTop), int(centre) + 13, 54, kStaff);
    // The spark grows as the staff rises: radius 7 with the top at row 0, radius 3 with it at row
    // 8.
    if (animation == "conjure")
        sheet.fillCircle(centre + 12.0f, staffTop, 3.0f + 2.0f * (wave + 1.0f), kSpark);
    else if (animation == "talk")
        sheet.fillCircle(centre - 9.0f, 24.0f + 3.0f * wave, 2.5f, kSkin);
}

// The body is centred on column 26 instead of 32, ending at 42, which leaves columns 44 to 62 to
// the fire.
void paintCamp(cCanvas& sheet, sFrame frame, bool talking)
{
    const float centre = frame.left + 26.0f;
    const float wave = std::sin(frame.phase * kTurn);
    // The fire beside it.
    sheet.fillRect(int(frame.left) + 44, 56, int(frame.left) + 62, 60, kFireWood);
    sheet.fillTriangle(frame.left + 46.0f, 57.0f, frame.left + 60.0f, 57.0f, frame.left + 53.0f, 44.0f - 3.0f * wave,
                       kFlame);
    sheet.fillRoundedRect(int(centre) - 16, 26, int(centre) + 16, 62, 8.0f, kCyclopsSkin);
    sheet.fillRect(int(centre) - 16, 44, int(centre) + 16, 56, kCyclopsHide);
    sheet.fillCircle(centre, 18.0f, 12.0f, kCyclopsSkin);
    // At rest the cyclops looks down; while it talks the pupil sits above the centre and wavers by
    // a pixel each way.
    paintCyclopsEye(sheet, centre, 16.0f, talking ? -2.0f + wave : 2.0f);
    // The mouth's top stays at row 24 and only its lower edge moves: 6 rows open in frame 1, 2
    // rows in frame 3.
    if (talking)
        sheet.fillRect(int(centre) - 4, 24, int(centre) + 4, int(26.0f + 2.0f * (wave + 1.0f)), kEyeDark);
}

// The legs swing as mirror images. In frame 1 the stride is 6 and both cover centre - 4 to centre
// + 4; in frame 3 it is -6 and they stand furthest apart, from centre - 16 to centre + 16. The
// body is painted afterwards and hides their tops.
void paintWalker(cCanvas& sheet, sFrame frame)
{
    const float centre = frame.left + 24.0f;
    const float stride = 6.0f * std::sin(frame.phase * kTurn);
    sheet.fillRect(int(centre - 10.0f + stride), 46, int(centre - 2.0f + stride), 64, kCyclopsSkin);
    sheet.fillRect(int(centre + 2.0f - stride), 46, int(centre + 10.0f - stride), 64, kCyclopsSkin);
    sheet.fillRoundedRect(int(centre) - 15, 20, int(centre) + 15, 50, 8.0f, kCyclopsSkin);
    sheet.fillRect(int(centre) - 15, 36, int(centre) + 15, 48, kCyclopsHide);
    sheet.fillCircle(centre, 13.0f, 11.0f, kCyclopsSkin);
    paintCyclopsEye(sheet, centre, 11.0f, 0.0f);
}

} // namespace

// The white goes down first, then the pupil. With a look of 2 the pupil reaches 4.5 from the
// centre, still inside the white's radius of 5.
void paintCyclopsEye(cCanvas& canvas, float x, float y, float look)
{
    canvas.fillCircle(x, y, 5.0f, kEyeWhite);
    canvas.fillCircle(x, y + look, 2.5f, kEyeDark);
}

cCanvas makeGhost()
{
    cCanvas ghost(kGhostWidth, kGhostHeight, kClear);
    ghost.fillCircle(20.0f, 16.0f, 14.0f, kGhostBody);
    // As wide as the head circle (20 - 14 to 20 + 14), so head and body join without a step; the
    // three circles below make the wavy hem.
    ghost.fillRect(6, 16, 34, 48, kGhostBody);
    for (const float x : {10.0f, 20.0f, 30.0f})
        ghost.fillCircle(x, 48.0f, 5.0f, kGhostBody);
    ghost.fillCircle(14.0f, 16.0f, 3.0f, kGhostEye);
    ghost.fillCircle(26.0f, 16.0f, 3.0f, kGhostEye);
    finishFrames(ghost, kGhostWidth);
    return ghost;
}

// Left unfinished on purpose of its softness: at alpha 60 no pixel would count as solid, so
// finishing would find no object to outline.
cCanvas makeGhostGlow()
{
    cCanvas glow(kGhostGlowSide, kGhostGlowSide, kClear);
    glow.fillRing(32.0f, 32.0f, 20.0f, 31.0f, kGlow);
    return glow;
}

cCanvas makeTraderSheet(bool trading, eTrader trader)
{
    const unsigned count = trading ? kBusyFrames : kIdleFrames;
    cCanvas sheet(kTraderWidth * count, kTraderHeight, kClear);
    for (unsigned index = 0; index < count; ++index)
        paintTrader(sheet, frameOf(index, count, kTraderWidth), trading, trader);
    finishFrames(sheet, kTraderWidth);
    return sheet;
}

// The comparison must match the one in paintWizard, since "stand" both halves the frame count and
// holds the staff still.
cCanvas makeWizardSheet(const std::string& animation)
{
    const unsigned count = animation == "stand" ? kIdleFrames : kBusyFrames;
    cCanvas sheet(kWizardWidth * count, kWizardHeight, kClear);
    for (unsigned index = 0; index < count; ++index)
        paintWizard(sheet, frameOf(index, count, kWizardWidth), animation);
    finishFrames(sheet, kWizardWidth);
    return sheet;
}

cCanvas makeCampSheet(bool talking)
{
    const unsigned count = talking ? kBusyFrames : kIdleFrames;
    cCanvas sheet(kCampSide * count, kCampSide, kClear);
    for (unsigned index = 0; index < count; ++index)
        paintCamp(sheet, frameOf(index, count, kCampSide), talking);
    finishFrames(sheet, kCampSide);
    return sheet;
}

cCanvas makeWalkerSheet()
{
    cCanvas sheet(kWalkerWidth * kBusyFrames, kWalkerHeight, kClear);
    for (unsigned index = 0; index < kBusyFrames; ++index)
        paintWalker(sheet, frameOf(index, kBusyFrames, kWalkerWidth));
    finishFrames(sheet, kWalkerWidth);
    return sheet;
}

std::vector<std::pair<std::string, cCanvas>> makeNpcPictures()
{
    std::vector<std::pair<std::string, cCanvas>> made;
    made.emplace_back("game/objects/npc/ghost.png", makeGhost());
    made.emplace_back("game/objects/npc/ghost_glow.png", makeGhostGlow());
    made.emplace_back("game/objects/npc/trader_stand.png", makeTraderSheet(false, eTrader::Man));
    made.emplace_back("game/objects/npc/trader_trade.png", makeTraderSheet(true, eTrader::Man));
    made.emplace_back("game/objects/npc/trader_woman_stand.png", makeTraderSheet(false, eTrader::Woman));
    made.emplace_back("game/objects/npc/trader_woman_trade.png", makeTraderSheet(true, eTrader::Woman));
    // The same word picks the animation and ends the file name, so renaming one changes both.
    for (const char* animation : {"stand", "talk", "conjure"})
        made.emplace_back("game/objects/npc/wizard_" + std::string(animation) + ".png", makeWizardSheet(animation));
    made.emplace_back("game/objects/npc/cyclops_rest.png", makeCampSheet(false));
    made.emplace_back("game/objects/npc/cyclops_talk.png", makeCampSheet(true));
    made.emplace_back("game/objects/npc/cyclops_walk.png", makeWalkerSheet());
    return made;
}

} // namespace pictures
