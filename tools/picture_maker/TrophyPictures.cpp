#include "tools/picture_maker/TrophyPictures.h"

#include <cmath>

namespace pictures {

namespace {

constexpr float kTrophyCentre = float(kTrophySide) / 2.0f;
constexpr float kMedalCentre = float(kMedalSide) / 2.0f;

// The motifs' paints.
constexpr sRgba kGold = {240, 196, 48, 255};
constexpr sRgba kWood = {150, 96, 48, 255};
constexpr sRgba kDarkWood = {96, 58, 28, 255};
constexpr sRgba kLeaf = {70, 150, 60, 255};
constexpr sRgba kStone = {160, 160, 168, 255};
constexpr sRgba kSteel = {210, 216, 226, 255};
constexpr sRgba kRed = {200, 50, 44, 255};
constexpr sRgba kBlue = {60, 100, 200, 255};
constexpr sRgba kPurple = {140, 70, 190, 255};
constexpr sRgba kCream = {250, 236, 200, 255};
constexpr sRgba kInk = {40, 26, 14, 255};
// The outline around every motif, and the locked trophies' disc and silhouette.
constexpr sRgba kOutline = {40, 26, 14, 255};
constexpr sRgba kLockedDisc = {84, 84, 92, 255};
constexpr sRgba kSilhouette = {26, 26, 32, 255};

// A colour of its own for each trophy's disc: hues around the circle, soft and bright.
sRgba trophyHue(unsigned number)
{
    const float angle = float(number) * 2.3999632f; // the golden angle spreads neighbours apart
    const auto channel = [angle](float phase) { return uint8_t(150.0f + 70.0f * std::cos(angle + phase)); };
    return {channel(0.0f), channel(2.0944f), channel(4.1888f), 255};
}

// A shape with a lit side: the colour, then a lighter spot up and to the left.
void shadedCircle(cCanvas& canvas, float x, float y, float radius, sRgba colour)
{
    canvas.fillCircle(x, y, radius, scaled(colour, 0.8f));
    canvas.fillCircle(x - radius * 0.15f, y - radius * 0.15f, radius * 0.8f, colour);
    canvas.fillCircle(x - radius * 0.4f, y - radius * 0.4f, radius * 0.25f, scaled(colour, 1.3f));
}

void house(cCanvas& c, int left, int top, int side, sRgba roof)
{
    c.fillRect(left, top, left + side, top + side, kCream);
    c.fillTriangle(float(left - 3), float(top + 1), float(left + side + 3), float(top + 1),
                   float(left) + float(side) / 2.0f, float(top - side * 2 / 3), roof);
    c.fillRect(left + side / 3, top + side / 2, left + side * 2 / 3, top + side, kDarkWood);
}

void coin(cCanvas& c, float x, float y, float radius)
{
    c.fillCircle(x, y, radius, scaled(kGold, 0.75f));
    c.fillCircle(x, y, radius - 2.0f, kGold);
    c.fillRing(x, y, radius * 0.45f, radius * 0.55f, scaled(kGold, 0.75f));
}

void star(cCanvas& c, float x, float y, float radius, sRgba colour)
{
    for (int point = 0; point < 5; ++point)
    {
        const float a = float(point) * 1.2566371f - 1.5707963f;
        const float b = a + 2.5132741f;
        const float d = a - 2.5132741f;
        c.fillTriangle(x + radius * std::cos(a), y + radius * std::sin(a), x + radius * 0.4f * std::cos(b),
                       y + radius * 0.4f * std::sin(b), x + radius * 0.4f * std::cos(d),
                       y + radius * 0.4f * std::sin(d), colour);
    }
    c.fillCircle(x, y, radius * 0.38f, colour);
}

void sword(cCanvas& c, float ax, float ay, float bx, float by)
{
    c.fillLine(ax, ay, ax + (bx - ax) * 0.7f, ay + (by - ay) * 0.7f, 3.0f, kSteel);
    const float gx = ax + (bx - ax) * 0.72f;
    const float gy = ay + (by - ay) * 0.72f;
    const float nx = -(by - ay) * 0.2f;
    const float ny = (bx - ax) * 0.2f;
    c.fillLine(gx - nx, gy - ny, gx + nx, gy + ny, 2.5f, kGold);
    c.fillLine(gx, gy, bx, by, 2.5f, kDarkWood);
}

void axe(cCanvas& c, float x, float y)
{
    c.fillLine(x, y, x + 18.0f, y + 22.0f, 2.5f, kWood);
    c.fillTriangle(x - 6.0f, y + 4.0f, x + 2.0f, y - 6.0f, x + 8.0f, y + 8.0f, kSteel);
}

void pickaxe(cCanvas& c, float x, float y)
{
    c.fillLine(x, y, x + 20.0f, y + 24.0f, 2.5f, kWood);
    c.fillLine(x - 10.0f, y + 6.0f, x + 2.0f, y - 2.0f, 2.5f, kSteel);
    c.fillLine(x + 2.0f, y - 2.0f, x + 12.0f, y - 10.0f, 2.5f, kSteel);
}

void flame(cCanvas& c, float x, float y, float size)
{
    c.fillCircle(x, y, size * 0.55f, {230, 110, 30, 255});
    c.fillTriangle(x - size * 0.55f, y, x + size * 0.55f, y, x, y - size * 1.3f, {230, 110, 30, 255});
    c.fillCircle(x, y + size * 0.1f, size * 0.3f, {255, 220, 80, 255});
}

void logEnd(cCanvas& c, float x, float y, float radius)
{
    c.fillCircle(x, y, radius, kDarkWood);
    c.fillCircle(x, y, radius - 2.0f, {214, 170, 110, 255});
    c.fillRing(x, y, radius * 0.35f, radius * 0.45f, kWood);
}

// The deed of each trophy, numbered as the trophy room counts them.
void paintMotif(cCanvas& c, unsigned number)
{
    switch (number)
    {
    case 1: // the tutorial finished: an open book
        c.fillTriangle(14, 24, 36, 28, 36, 52, kCream);
        c.fillTriangle(14, 24, 14, 48, 36, 52, kCream);
        c.fillTriangle(58, 24, 36, 28, 36, 52, scaled(kCream, 0.9f));
        c.fillTriangle(58, 24, 58, 48, 36, 52, scaled(kCream, 0.9f));
        c.fillLine(19, 32, 31, 34, 1.0f, kInk);
        c.fillLine(19, 38, 31, 40, 1.0f, kInk);
        c.fillLine(41, 34, 53, 32, 1.0f, kInk);
        break;
    case 2: // a building repaired: a hammer
        c.fillLine(22, 54, 44, 26, 3.0f, kWood);
        c.fillLine(36, 18, 54, 32, 6.0f, kSteel);
        break;
    case 3: // a level won: a flag on its pole
        c.fillRect(20, 12, 25, 60, kDarkWood);
        c.fillTriangle(25, 14, 25, 38, 56, 26, kRed);
        c.fillRect(14, 58, 32, 62, kStone);
        break;
    case 4: // an obstacle cleared: a broom
        c.fillLine(50, 12, 30, 44, 2.5f, kWood);
        c.fillTriangle(30, 40, 14, 58, 34, 62, {220, 190, 90, 255});
        c.fillTriangle(30, 40, 40, 46, 34, 62, {220, 190, 90, 255});
        break;
    case 5: // a building built: a house
        house(c, 22, 34, 28, kRed);
        break;
    case 6: // fifteen buildings: a stone tower by a house
        c.fillRect(14, 22, 36, 60, kStone);
        for (int x = 12; x < 38; x += 8)
            c.fillRect(x, 14, x + 5, 23, kStone);
        c.fillRoundedRect(21, 42, 29, 60, 4.0f, kDarkWood);
        c.fillRect(23, 28, 27, 34, kInk);
        house(c, 40, 42, 18, kRed);
        break;
    case 7: // a clerk's coins: a purse
        shadedCircle(c, 42, 42, 16, {170, 120, 60, 255});
        c.fillTriangle(34, 18, 50, 18, 42, 28, {170, 120, 60, 255});
        c.fillRect(36, 26, 48, 30, kRed);
        coin(c, 18, 54, 7);
        break;
    case 8: // a flood of coins: a tall stack and one rolled off
        for (int i = 0; i < 7; ++i)
            c.fillRoundedRect(32, 58 - i * 6, 52, 64 - i * 6, 3.0f, i % 2 ? kGold : scaled(kGold, 0.8f));
        coin(c, 16, 54, 8);
        break;
    case 9: // food gathered: an apple
        shadedCircle(c, 36, 40, 17, kRed);
        c.fillLine(36, 24, 38, 14, 1.5f, kDarkWood);
        c.fillCircle(44, 18, 5, kLeaf);
        break;
    case 10: // wood gathered: a tree felled beside its stump
        c.fillRect(14, 40, 24, 56, kDarkWood);
        c.fillCircle(19, 40, 5, {214, 170, 110, 255});
        c.fillLine(28, 54, 58, 46, 4.0f, kDarkWood);
        c.fillCircle(56, 38, 10, kLeaf);
        axe(c, 34, 16);
        break;
    case 11: // stone gathered: a pickaxe on a block
        c.fillRoundedRect(30, 40, 60, 60, 3.0f, kStone);
        pickaxe(c, 18, 24);
        break;
    case 12: // coins gathered: a great coin and a small one
        coin(c, 40, 40, 19);
        coin(c, 16, 20, 8);
        break;
    case 13: // much food: a sheaf of wheat, leaning
        for (int i = -2; i <= 2; ++i)
        {
            c.fillLine(28, 60, 44 + float(i) * 7, 22, 1.5f, {200, 160, 60, 255});
            c.fillCircle(44 + float(i) * 7, 18, 4.5f, {230, 190, 70, 255});
        }
        c.fillRect(26, 46, 40, 50, kRed);
        break;
    case 14: // much wood: a pile of logs
        logEnd(c, 22, 52, 9);
        logEnd(c, 40, 52, 9);
        logEnd(c, 58, 52, 9);
        logEnd(c, 31, 36, 9);
        logEnd(c, 49, 36, 9);
        logEnd(c, 40, 20, 9);
        break;
    case 15: // much stone: a wall of blocks
        for (int row = 0; row < 4; ++row)
            for (int x = 12 + (row % 2) * 7; x < 58; x += 14)
                c.fillRect(x, 24 + row * 9, x + 12, 24 + row * 9 + 7, kStone);
        break;
    case 16: // much gold: a pile of bars
        for (int i = 0; i < 3; ++i)
            c.fillRoundedRect(12 + i * 16, 46, 28 + i * 16, 58, 2.0f, kGold);
        c.fillRoundedRect(20, 32, 36, 44, 2.0f, kGold);
        c.fillRoundedRect(36, 32, 52, 44, 2.0f, kGold);
        c.fillRoundedRect(42, 18, 58, 30, 2.0f, kGold);
        break;
    case 17: // a magic skill found: a star and its sparkle
        star(c, 32, 34, 23, {255, 230, 90, 255});
        star(c, 56, 56, 8, {255, 250, 200, 255});
        break;
    case 18: // every skill found: an orb on its stand
        shadedCircle(c, 30, 30, 16, kBlue);
        c.fillTriangle(18, 60, 42, 60, 30, 44, kGold);
        star(c, 54, 18, 7, {255, 250, 200, 255});
        break;
    case 19: // a skill used: a lightning bolt from a cloud
        c.fillCircle(22, 18, 9, kCream);
        c.fillCircle(36, 14, 11, kCream);
        c.fillCircle(50, 20, 8, kCream);
        c.fillTriangle(40, 22, 26, 46, 40, 44, {255, 220, 60, 255});
        c.fillTriangle(36, 40, 50, 38, 30, 66, {255, 220, 60, 255});
        break;
    case 20: // every skill tried: a bubbling potion
        shadedCircle(c, 42, 46, 15, kPurple);
        c.fillRect(37, 18, 47, 34, kCream);
        c.fillRect(35, 14, 49, 19, kWood);
        c.fillCircle(24, 20, 4, kPurple);
        c.fillCircle(16, 10, 3, kPurple);
        break;
    case 21: // skills used often: a wizard's hat
        c.fillTriangle(14, 56, 46, 56, 22, 8, kPurple);
        c.fillRoundedRect(8, 54, 56, 62, 4.0f, scaled(kPurple, 0.75f));
        star(c, 50, 26, 9, {255, 230, 90, 255});
        break;
    case 22: // an enemy driven off: a shield with an arrow in it
        c.fillLine(42, 30, 12, 12, 1.5f, kDarkWood);
        c.fillTriangle(16, 8, 8, 10, 14, 18, kCream);
        c.fillRoundedRect(28, 18, 60, 40, 4.0f, kBlue);
        c.fillTriangle(28, 38, 60, 38, 44, 62, kBlue);
        c.fillRect(41, 20, 47, 58, kGold);
        break;
    case 23: // three enemies: a sword and a buckler
        sword(c, 58, 10, 28, 48);
        shadedCircle(c, 22, 48, 12, kBlue);
        break;
    case 24: // four enemies: crossed swords
        sword(c, 14, 14, 56, 58);
        sword(c, 58, 14, 16, 58);
        break;
    case 25: // a camp destroyed: a tent on fire
        c.fillTriangle(10, 58, 48, 58, 29, 24, {190, 160, 110, 255});
        c.fillTriangle(24, 58, 34, 58, 29, 42, kInk);
        flame(c, 50, 40, 12);
        break;
    case 26: // ten camps: a torch
        c.fillLine(50, 62, 30, 32, 3.0f, kWood);
        flame(c, 26, 26, 13);
        break;
    case 27: // twenty-five camps: a skull over a bone
        c.fillLine(14, 60, 58, 20, 3.0f, kCream);
        c.fillCircle(34, 28, 15, kCream);
        c.fillRoundedRect(25, 36, 43, 52, 4.0f, kCream);
        c.fillCircle(28, 28, 4.5f, kInk);
        c.fillCircle(40, 28, 4.5f, kInk);
        c.fillRect(30, 45, 32, 52, kInk);
        c.fillRect(36, 45, 38, 52, kInk);
        break;
    case 28: // a trade: a balance tipped
        c.fillRect(34, 14, 38, 58, kDarkWood);
        c.fillRect(24, 56, 48, 60, kDarkWood);
        c.fillLine(12, 26, 60, 14, 2.0f, kGold);
        c.fillTriangle(2, 46, 22, 46, 12, 28, kGold);
        c.fillTriangle(50, 34, 70, 34, 60, 16, kGold);
        break;
    case 29: // ten trades: a ship
        c.fillTriangle(8, 44, 64, 44, 52, 58, kWood);
        c.fillTriangle(8, 44, 20, 58, 52, 58, kWood);
        c.fillRect(34, 10, 38, 44, kDarkWood);
        c.fillTriangle(38, 12, 38, 40, 60, 40, kCream);
        c.fillTriangle(34, 16, 34, 40, 16, 40, scaled(kCream, 0.9f));
        break;
    case 30: // sixty trades: a market stall
        for (int i = 0; i < 4; ++i)
            c.fillRect(12 + i * 12, 18, 24 + i * 12, 30, i % 2 ? kCream : kRed);
        c.fillRect(14, 30, 18, 58, kDarkWood);
        c.fillRect(54, 30, 58, 58, kDarkWood);
        c.fillRect(12, 44, 60, 50, kWood);
        shadedCircle(c, 26, 40, 4, kRed);
        shadedCircle(c, 36, 40, 4, kLeaf);
        break;
    case 31: // the heart of the realm: a heart struck by an arrow
        c.fillCircle(26, 30, 12, kRed);
        c.fillCircle(46, 30, 12, kRed);
        c.fillTriangle(14.5f, 34, 57.5f, 34, 36, 60, kRed);
        c.fillCircle(22, 26, 4, scaled(kRed, 1.3f));
        c.fillLine(8, 58, 62, 12, 1.5f, kDarkWood);
        c.fillTriangle(58, 8, 66, 8, 64, 18, kCream);
        break;
    case 32: // the favour of the crown: a crown and a sceptre
        c.fillRect(8, 42, 48, 56, kGold);
        c.fillTriangle(8, 44, 8, 22, 21, 44, kGold);
        c.fillTriangle(18, 44, 28, 18, 38, 44, kGold);
        c.fillTriangle(35, 44, 48, 22, 48, 44, kGold);
        c.fillCircle(28, 49, 3.5f, kRed);
        c.fillCircle(16, 49, 3, kBlue);
        c.fillCircle(40, 49, 3, kBlue);
        c.fillLine(58, 60, 58, 18, 2.0f, kGold);
        c.fillCircle(58, 14, 5, kRed);
        break;
    case 33: // the campaign finished: a key
        c.fillRing(24, 26, 5, 11, kGold);
        c.fillLine(32, 34, 56, 58, 3.5f, kGold);
        c.fillLine(46, 48, 52, 42, 3.0f, kGold);
        c.fillLine(52, 54, 58, 48, 3.0f, kGold);
        break;
    case 34: // a win with time to spare: an hourglass, sand left on top
        c.fillRect(12, 10, 48, 15, kWood);
        c.fillRect(12, 57, 48, 62, kWood);
        c.fillTriangle(16, 15, 44, 15, 30, 36, kCream);
        c.fillTriangle(16, 57, 44, 57, 30, 36, kCream);
        c.fillTriangle(20, 18, 40, 18, 30, 30, {230, 190, 90, 255});
        c.fillCircle(54, 44, 4, {230, 190, 90, 255});
        break;
    case 35: // every other trophy: the great cup
        c.fillRing(19, 30, 4, 7, kGold);
        c.fillRing(53, 30, 4, 7, kGold);
        c.fillCircle(36, 28, 16, kGold);
        c.fillRect(20, 16, 52, 28, kGold);
        c.fillRect(19, 15, 53, 18, scaled(kGold, 0.8f));
        c.fillRect(33, 42, 39, 52, kGold);
        c.fillRoundedRect(22, 51, 50, 62, 3.0f, scaled(kGold, 0.8f));
        star(c, 36, 8, 6, {255, 250, 200, 255});
        break;
    default: // the second campaign finished: a banner on the snowy peaks
        c.fillTriangle(6, 60, 34, 60, 20, 30, kStone);
        c.fillTriangle(26, 60, 66, 60, 46, 20, scaled(kStone, 0.85f));
        c.fillTriangle(40, 30, 52, 30, 46, 20, {250, 250, 255, 255});
        c.fillRect(45, 6, 48, 22, kDarkWood);
        c.fillTriangle(48, 7, 48, 17, 62, 12, kRed);
        break;
    }
}

// The motif's outline: every clear pixel next to a painted one, in the colour.
cCanvas outlined(const cCanvas& motif, sRgba colour)
{
    cCanvas result(motif.getWidth(), motif.getHeight(), kClear);
    const int width = int(motif.getWidth());
    const int height = int(motif.getHeight());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            if (motif.get(x, y).a > 0)
                result.set(x, y, motif.get(x, y));
            else if (motif.get(x - 1, y).a > 0 || motif.get(x + 1, y).a > 0 || motif.get(x, y - 1).a > 0 ||
                     motif.get(x, y + 1).a > 0)
                result.set(x, y, colour);
        }
    return result;
}

// The motif's shape in one colour.
cCanvas silhouette(const cCanvas& motif, sRgba colour)
{
    cCanvas result(motif.getWidth(), motif.getHeight(), kClear);
    for (int y = 0; y < int(motif.getHeight()); ++y)
        for (int x = 0; x < int(motif.getWidth()); ++x)
            if (motif.get(x, y).a > 0)
                result.set(x, y, colour);
    return result;
}

} // namespace

cCanvas makeTrophy(unsigned number, bool earned)
{
    cCanvas trophy(kTrophySide, kTrophySide, kClear);
    trophy.fillCircle(kTrophyCentre, kTrophyCentre, kTrophyCentre, earned ? sRgba{90, 60, 20, 255} : kSilhouette);
    trophy.fillCircle(kTrophyCentre, kTrophyCentre, kTrophyCentre - 3.0f, earned ? trophyHue(number) : kLockedDisc);
    cCanvas motif(kTrophySide, kTrophySide, kClear);
    paintMotif(motif, number);
    const cCanvas drawn = outlined(motif, kOutline);
    trophy.drawOver(earned ? drawn : silhouette(drawn, kSilhouette), 0, 0);
    return trophy;
}

cCanvas makeMedal(size_t medal, bool lit)
{
    static const sRgba kFaces[kMedalCount] = {{236, 190, 40, 255}, {200, 204, 214, 255}, {196, 120, 60, 255}};
    static const sRgba kRims[kMedalCount] = {{170, 120, 10, 255}, {130, 134, 146, 255}, {130, 70, 30, 255}};
    cCanvas face(kMedalSide, kMedalSide, kClear);
    face.fillTriangle(14.0f, 0.0f, 26.0f, 0.0f, 28.0f, 24.0f, {40, 80, 170, 255});
    face.fillTriangle(42.0f, 0.0f, 30.0f, 0.0f, 28.0f, 24.0f, {170, 40, 50, 255});
    const sRgba rim = lit ? sRgba{255, 250, 220, 255} : kRims[medal];
    face.fillCircle(kMedalCentre, 34.0f, 21.0f, rim);
    face.fillCircle(kMedalCentre, 34.0f, 17.0f, kFaces[medal]);
    face.fillRing(kMedalCentre, 34.0f, 11.0f, 13.0f, kRims[medal]);
    return face;
}

cCanvas makeRoomPanel()
{
    const int width = int(kRoomPanelWidth);
    const int height = int(kRoomPanelHeight);
    cCanvas panel(kRoomPanelWidth, kRoomPanelHeight, kClear);
    panel.fillRoundedRect(0, 0, width, height, 24.0f, {70, 44, 24, 255});
    panel.fillRoundedRect(10, 10, width - 10, height - 10, 18.0f, kRoomPanelFill);
    // Four shelves, one under each row of trophies.
    for (int shelf = 0; shelf < 4; ++shelf)
    {
        const int y = 196 + shelf * 85;
        panel.fillRect(50, y, width - 50, y + 8, {86, 56, 30, 255});
    }
    // The medals' plate.
    panel.fillRoundedRect(230, 485, width - 230, 597, 12.0f, {96, 64, 36, 255});
    return panel;
}

cCanvas makeTrophyCloud()
{
    const int side = int(kTrophyCloudSide);
    cCanvas cloud(kTrophyCloudSide, kTrophyCloudSide, kClear);
    cloud.fillRoundedRect(0, 0, side, side, 9.0f, {90, 60, 20, 255});
    cloud.fillRoundedRect(2, 2, side - 2, side - 2, 8.0f, kTrophyCloudFill);
    return cloud;
}

} // namespace pictures
