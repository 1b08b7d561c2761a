/*
 * Builds the raiders' animation sheets by combining a shared figure with props. makeEnemyPictures
 * walks every kind, animation and direction, and calls makeEnemySheet for each. That function
 * works out the pose of a frame, lets paintFigure draw the body and then paintProp add the sack,
 * club or mark on top, both with the same lift so that they move together. Animations are told
 * apart by their names alone, so a new name also needs its place in the tests here.
 */
#include "tools/picture_maker/EnemyPictures.h"

#include "tools/picture_maker/FigurePictures.h"
#include "tools/picture_maker/ObjectLook.h"

#include <cmath>
#include <cstring>

namespace pictures {

namespace {

constexpr float kTurn = 6.2832f;
constexpr sRgba kSack = {168, 140, 96, 255};
constexpr sRgba kClubWood = {104, 70, 40, 255};
constexpr sRgba kClubHead = {80, 56, 36, 255};
constexpr sRgba kGlint = {250, 236, 140, 255};

// Indexed by kind, so the order has to follow kEnemyKinds.
constexpr sFigureColours kEnemyColours[] = {
    {{44, 70, 46, 255}, {30, 44, 32, 255}},     // thief: green cloak, dark hood
    {{130, 56, 40, 255}, {120, 124, 132, 255}}, // destroyer: red-brown tunic, iron helmet
};

// Compares the text, since comparing two const char pointers would only compare addresses.
bool is(const char* animation, const char* name) { return std::strcmp(animation, name) == 0; }

// "beware_carry" is left out on purpose of the pose: the thief has a full sack there but stands
// still.
bool walks(const char* animation) { return is(animation, "walk") || is(animation, "sneak") || is(animation, "carry"); }

// A club raised from the shoulder at the angle (radians from straight up, towards the look).
void paintClub(cCanvas& sheet, float centre, float lift, sLook look, float angle)
{
    const float side = look.x < 0.0f ? -1.0f : 1.0f;
    const float shoulderX = centre + side * 6.0f;
    const float shoulderY = 18.0f - lift;
    // At angle 0 the tip is 13 pixels straight above the shoulder, and at a quarter turn it is 13
    // pixels out to the side. A look with x of 0 counts as facing right.
    const float tipX = shoulderX + side * 13.0f * std::sin(angle);
    const float tipY = shoulderY - 13.0f * std::cos(angle);
    sheet.fillTriangle(shoulderX - 1.0f, shoulderY, shoulderX + 1.0f, shoulderY, tipX, tipY, kClubWood);
    sheet.fillCircle(tipX, tipY, 3.0f, kClubHead);
}

// The sack on the back, fuller while the thief carries its loot.
void paintSack(cCanvas& sheet, float centre, float lift, sLook look, bool full)
{
    // The sack goes to the side opposite the look, and behind the middle when the look has no
    // sideways part.
    const float behind = -look.x * 5.0f;
    sheet.fillCircle(centre + behind, 17.0f - lift, full ? 6.0f : 3.5f, kSack);
}

// What the animation adds at the phase (0 to 1 over the sheet).
void paintProp(cCanvas& sheet, size_t kind, const char* animation, float centre, float lift, sLook look, float phase)
{
    const float wave = std::sin(phase * kTurn);
    const bool thief = kind == 0;
    if (thief)
        paintSack(sheet, centre, lift, look, is(animation, "carry") || is(animation, "beware_carry"));
    // The wave runs from -1 to 1, which swings the club between 0.2 and 1.6 radians. The thief
    // holds a club only in these two animations, while the destroyer otherwise carries his at a
    // steady 0.5.
    if (is(animation, "attack") || is(animation, "destroy"))
        paintClub(sheet, centre, lift, look, 0.2f + 1.4f * (wave + 1.0f) / 2.0f);
    else if (!thief)
        paintClub(sheet, centre, lift, look, 0.5f);
    if (is(animation, "steal"))
        sheet.fillCircle(centre + look.x * 9.0f, 22.0f - lift + 2.0f * wave, 2.0f, kGlint);
    if (is(animation, "frighten") || is(animation, "beware") || is(animation, "beware_carry"))
        sheet.fillRect(int(centre) - 1, int(2.0f - lift), int(centre) + 1, int(6.0f - lift), kGlint);
}

} // namespace

cCanvas makeEnemySheet(size_t kind, const char* animation, size_t direction)
{
    // The direction also picks the file name's ending in makeEnemyPictures, so kRunLooks and
    // kWorkerRunDirections must keep the same order. Neither index is checked here.
    const sLook look = kRunLooks[direction];
    const bool walking = walks(animation);
    // Sneaking and scared figures crouch; the rest stand up.
    const float crouch = is(animation, "sneak") || is(animation, "scare") ? 2.0f : 0.0f;
    cCanvas sheet(kWorkerFrameWidth * kEnemyFrameCount, kWorkerFrameHeight, kClear);
    for (unsigned frame = 0; frame < kEnemyFrameCount; ++frame)
    {
        // The phase stops at 7/8, as a frame at 1 would repeat the first one when the sheet loops.
        const float phase = float(frame) / float(kEnemyFrameCount);
        const float wave = std::sin(phase * kTurn);
        const float swing = walking ? wave : is(animation, "scare") ? 0.3f * wave : 0.0f;
        // A walker is highest when the swing is 0 and lowest at its widest, so it bobs twice in a
        // cycle. A standing figure rises by one pixel in frames 1 and 5 only.
        const float bob = walking ? 1.5f * std::fabs(std::cos(phase * kTurn)) : (frame % 4 == 1 ? 1.0f : 0.0f);
        // Positive lift moves the figure up. A sneaking figure in frame 0 gets 1.5 - 2 = -0.5, so
        // it stays below its standing height even at the top of its bob.
        const float lift = bob - crouch;
        const float left = float(frame * kWorkerFrameWidth);
        paintFigure(sheet, left, swing, lift, look, kEnemyColours[kind]);
        paintProp(sheet, kind, animation, left + float(kWorkerFrameWidth) / 2.0f, lift, look, phase);
    }
    finishFrames(sheet, kWorkerFrameWidth);
    return sheet;
}

std::vector<std::pair<std::string, cCanvas>> makeEnemyPictures()
{
    std::vector<std::pair<std::string, cCanvas>> sheets;
    for (size_t kind = 0; kind < kEnemyKindCount; ++kind)
        for (const char* animation : kEnemyAnimations)
            for (size_t direction = 0; direction < kWorkerRunDirectionCount; ++direction)
                sheets.emplace_back(std::string("characters/") + kEnemyKinds[kind] + "/" + animation + "_" +
                                        kWorkerRunDirections[direction] + ".png",
                                    makeEnemySheet(kind, animation, direction));
    return sheets;
}

} // namespace pictures
