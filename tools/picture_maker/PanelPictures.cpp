#include "tools/picture_maker/PanelPictures.h"

#include "tools/picture_maker/HintPictures.h"
#include "tools/picture_maker/Pictures.h"

#include <cmath>
#include <iterator>

namespace pictures {

namespace {

// Opaque: the ground's moving cloud shadows must not show through the panels over it.
constexpr sRgba kWood = {92, 64, 36, 255};
constexpr sRgba kParchment = kPanelParchment;
// The signs on the buttons and skills.
constexpr sRgba kInk = {70, 42, 20, 255};
constexpr sRgba kSign = {250, 244, 226, 255};
constexpr sRgba kButtonFills[kButtonStateCount] = {
    {200, 160, 90, 255}, {230, 196, 120, 255}, {160, 120, 60, 255}, {150, 140, 130, 255}};

// A bar piece: parchment inside a wooden rim, open on the sides that join a neighbour.
cCanvas makeBarPiece(unsigned width, bool openLeft, bool openRight)
{
    cCanvas piece(width, kStorageHeight, kClear);
    const int w = int(width);
    const int h = int(kStorageHeight);
    piece.fillRoundedRect(0, 0, w, h, openLeft || openRight ? 4.0f : 12.0f, kWood);
    piece.fillRect(openLeft ? 0 : 4, 4, openRight ? w : w - 4, h - 4, kParchment);
    return piece;
}

constexpr unsigned kStorageIconSide = 28;

// The artifacts' pieces: a cut crystal, a key of ice and a sword, on the resources' 28 pixels.
cCanvas makeArtifactIcon(size_t artifact)
{
    cCanvas icon(kStorageIconSide, kStorageIconSide, kClear);
    switch (artifact)
    {
    case 0: // a crystal: a gem cut in facets
        icon.fillTriangle(14.0f, 26.0f, 3.0f, 11.0f, 25.0f, 11.0f, {40, 120, 190, 255});
        icon.fillRect(7, 4, 21, 11, {90, 190, 235, 255});
        icon.fillTriangle(3.0f, 11.0f, 7.0f, 4.0f, 7.0f, 11.0f, {70, 160, 215, 255});
        icon.fillTriangle(25.0f, 11.0f, 21.0f, 4.0f, 21.0f, 11.0f, {70, 160, 215, 255});
        icon.fillTriangle(14.0f, 26.0f, 10.0f, 11.0f, 18.0f, 11.0f, {120, 210, 245, 255});
        icon.fillRect(10, 5, 14, 8, {220, 245, 255, 255});
        break;
    case 1: // a key of ice: a ring bow, a shaft and two teeth
        icon.fillRing(8.0f, 14.0f, 3.0f, 6.5f, {110, 170, 220, 255});
        icon.fillRect(14, 12, 26, 16, {110, 170, 220, 255});
        icon.fillRect(20, 16, 23, 21, {110, 170, 220, 255});
        icon.fillRect(24, 16, 26, 20, {110, 170, 220, 255});
        icon.fillLine(15.0f, 13.0f, 24.0f, 13.0f, 0.6f, {225, 245, 255, 255});
        break;
    default: // a sword, point up and to the right
        icon.fillLine(8.0f, 20.0f, 24.0f, 4.0f, 2.0f, {120, 124, 136, 255});
        icon.fillLine(9.0f, 19.0f, 23.0f, 5.0f, 0.7f, {230, 232, 240, 255});
        icon.fillLine(4.0f, 16.0f, 12.0f, 24.0f, 1.8f, {170, 120, 40, 255});
        icon.fillLine(3.0f, 25.0f, 8.0f, 20.0f, 1.8f, {110, 70, 40, 255});
        break;
    }
    return icon;
}

cCanvas makeButton(unsigned width, unsigned height, sRgba fill)
{
    cCanvas button(width, height, kClear);
    button.fillRoundedRect(0, 0, int(width), int(height), 8.0f, kWood);
    button.fillRoundedRect(3, 3, int(width) - 3, int(height) - 3, 6.0f, fill);
    // A lit top edge over the face.
    button.fillRect(8, 4, int(width) - 8, 6, {255, 240, 200, 255});
    return button;
}

// The menu button: three bars, as menus are shown.
cCanvas makeMenuButton(sRgba fill)
{
    cCanvas button = makeButton(40, 40, fill);
    for (const float y : {13.0f, 20.0f, 27.0f})
        button.fillLine(12.0f, y, 28.0f, y, 2.0f, kInk);
    return button;
}

// The guide button: a question mark, an arc over a stem and a dot.
cCanvas makeGuideButton(sRgba fill)
{
    cCanvas button = makeButton(40, 40, fill);
    const float points[][2] = {{14.0f, 15.0f}, {16.0f, 11.0f}, {20.0f, 9.5f},  {24.0f, 11.0f},
                               {26.0f, 15.0f}, {24.0f, 19.0f}, {20.0f, 21.0f}, {20.0f, 25.0f}};
    for (size_t point = 1; point < std::size(points); ++point)
        button.fillLine(points[point - 1][0], points[point - 1][1], points[point][0], points[point][1], 2.0f, kInk);
    button.fillCircle(20.0f, 30.5f, 2.5f, kInk);
    return button;
}

// A skill's sign, light on the face with a dark edge: a hammer for work, a sword for fight, two
// arrows for run and a cog for produce.
void drawSkillSign(cCanvas& face, size_t skill, sRgba sign)
{
    const float c = float(kSkillSide) / 2.0f;
    // Each sign twice: wider in ink, then its own colour on top.
    for (const auto& [grow, colour] : {std::pair{2.0f, kInk}, std::pair{0.0f, sign}})
        switch (skill)
        {
        case 0: // work: a hammer
            face.fillLine(c - 12.0f, c + 14.0f, c + 4.0f, c - 4.0f, 2.5f + grow, colour);
            face.fillLine(c - 3.0f, c - 11.0f, c + 11.0f, c + 3.0f, 4.5f + grow, colour);
            break;
        case 1: // fight: a sword, point up
            face.fillLine(c, c - 16.0f, c, c + 6.0f, 3.0f + grow, colour);
            face.fillLine(c - 9.0f, c + 6.0f, c + 9.0f, c + 6.0f, 2.5f + grow, colour);
            face.fillLine(c, c + 6.0f, c, c + 14.0f, 2.5f + grow, colour);
            break;
        case 2: // run: two arrows ahead
            for (const float x : {c - 10.0f, c + 2.0f})
            {
                face.fillLine(x, c - 10.0f, x + 9.0f, c, 2.5f + grow, colour);
                face.fillLine(x + 9.0f, c, x, c + 10.0f, 2.5f + grow, colour);
            }
            break;
        default: // produce: a cog
            for (int tooth = 0; tooth < 8; ++tooth)
            {
                const float angle = float(tooth) * 0.785398f;
                face.fillLine(c + 9.0f * std::cos(angle), c + 9.0f * std::sin(angle), c + 15.0f * std::cos(angle),
                              c + 15.0f * std::sin(angle), 3.0f + grow, colour);
            }
            face.fillRing(c, c, 4.0f - grow, 11.0f + grow, colour);
            break;
        }
}

// A skill's round face in its colour, paler or darker by the face, lit from the upper left.
cCanvas makeSkillFace(size_t skill, sRgba colour, float light, bool grey)
{
    cCanvas face(kSkillSide, kSkillSide, kClear);
    const float c = float(kSkillSide) / 2.0f;
    const uint8_t greyValue = uint8_t((int(colour.r) + int(colour.g) + int(colour.b)) / 3);
    const sRgba fill = grey ? sRgba{greyValue, greyValue, greyValue, 255} : scaled(colour, light);
    face.fillCircle(c, c, c - 1.0f, kWood);
    face.fillCircle(c, c, c - 5.0f, scaled(fill, 0.7f));
    face.fillCircle(c - 1.5f, c - 1.5f, c - 7.0f, fill);
    face.fillCircle(c - 8.0f, c - 9.0f, 6.0f, scaled(fill, 1.25f));
    drawSkillSign(face, skill, grey ? sRgba{200, 200, 200, 255} : kSign);
    return face;
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> makePanelPictures()
{
    std::vector<std::pair<std::string, cCanvas>> made;
    const std::string storage = "game/interface/storage/";
    made.emplace_back(storage + "score.png", makeBarPiece(kStorageScoreWidth, false, true));
    made.emplace_back(storage + "slot.png", makeBarPiece(kStorageSlotWidth, true, true));
    made.emplace_back(storage + "right.png", makeBarPiece(kStorageRightWidth, true, false));
    // The resources as the hint clouds draw them, the artifacts as their pieces.
    const char* const resources[] = {"food", "wood", "stone", "money"};
    for (size_t resource = 0; resource < std::size(resources); ++resource)
        made.emplace_back(storage + "icon_" + resources[resource] + ".png",
                          makeResourcePicture(resource, kStorageIconSide));
    const char* const artifacts[] = {"crystal", "ice_key", "sword"};
    for (size_t artifact = 0; artifact < std::size(artifacts); ++artifact)
        made.emplace_back(storage + "icon_" + artifacts[artifact] + ".png", makeArtifactIcon(artifact));
    cCanvas blinker(kStorageSlotWidth, kStorageHeight, kClear);
    blinker.fillRoundedRect(2, 2, int(kStorageSlotWidth) - 2, int(kStorageHeight) - 2, 6.0f, {255, 60, 40, 140});
    made.emplace_back(storage + "blinker.png", std::move(blinker));
    for (size_t state = 0; state < kButtonStateCount; ++state)
    {
        made.emplace_back(storage + "menu_" + kButtonStateNames[state] + ".png", makeMenuButton(kButtonFills[state]));
        made.emplace_back(std::string("ce/game/interface/guide_") + kButtonStateNames[state] + ".png",
                          makeGuideButton(kButtonFills[state]));
    }
    const std::string skills = "game/interface/skills/";
    const struct
    {
        const char* name;
        sRgba colour;
    } kinds[] = {{"work", {90, 170, 70, 255}},
                 {"fight", {200, 70, 60, 255}},
                 {"run", {70, 130, 210, 255}},
                 {"produce", {220, 170, 50, 255}}};
    for (size_t skill = 0; skill < std::size(kinds); ++skill)
    {
        const std::string name = skills + kinds[skill].name;
        const sRgba colour = kinds[skill].colour;
        made.emplace_back(name + "_normal.png", makeSkillFace(skill, colour, 1.0f, false));
        made.emplace_back(name + "_hover.png", makeSkillFace(skill, colour, 1.25f, false));
        made.emplace_back(name + "_pressed.png", makeSkillFace(skill, colour, 0.75f, false));
        made.emplace_back(name + "_disabled.png", makeSkillFace(skill, colour, 1.0f, true));
        made.emplace_back(name + "_activated.png", makeSkillFace(skill, colour, 1.5f, false));
    }
    cCanvas lock(kSkillSide, kSkillSide, kClear);
    lock.fillRing(30.0f, 24.0f, 6.0f, 10.0f, {60, 60, 70, 255});
    lock.fillRoundedRect(16, 26, 44, 48, 4.0f, {80, 80, 90, 255});
    made.emplace_back(skills + "lock.png", std::move(lock));
    cCanvas highlight(kSkillSide, kSkillSide, kClear);
    highlight.fillCircle(30.0f, 30.0f, 29.0f, {255, 255, 220, 120});
    made.emplace_back(skills + "highlight.png", std::move(highlight));
    cCanvas barBack(kSkillSide, 8, kClear);
    barBack.fillRoundedRect(0, 0, int(kSkillSide), 8, 3.0f, {60, 44, 28, 255});
    made.emplace_back(skills + "bar_back.png", std::move(barBack));
    cCanvas bar(kSkillSide, 8, kClear);
    bar.fillRoundedRect(0, 0, int(kSkillSide), 8, 3.0f, {120, 200, 250, 255});
    made.emplace_back(skills + "bar.png", std::move(bar));
    cCanvas charge(10, 10, kClear);
    charge.fillCircle(5.0f, 5.0f, 4.5f, {255, 240, 160, 255});
    made.emplace_back(skills + "charge.png", std::move(charge));
    return made;
}

} // namespace pictures
