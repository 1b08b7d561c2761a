#include "tools/picture_maker/TrophyPictures.h"

#include <cmath>

namespace pictures {

namespace {

constexpr float kTrophyCentre = float(kTrophySide) / 2.0f;
constexpr float kMedalCentre = float(kMedalSide) / 2.0f;

// The digits as three by five cells, row by row from the top, a set bit a filled cell.
constexpr unsigned short kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

// One digit of cells of the side with its top left at (left, top).
void paintDigit(cCanvas& canvas, int left, int top, int cell, unsigned digit, sRgba color)
{
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
            if (kDigits[digit] & (1u << (14 - (row * 3 + column))))
                canvas.fillRect(left + column * cell, top + row * cell, left + (column + 1) * cell,
                                top + (row + 1) * cell, color);
}

// The number's digits centred on (centreX, top), a cell between them.
void paintNumber(cCanvas& canvas, float centreX, int top, int cell, unsigned number, sRgba color)
{
    const unsigned digits[2] = {number / 10, number % 10};
    const bool two = number >= 10;
    const int width = (two ? 7 : 3) * cell;
    int left = int(centreX) - width / 2;
    for (unsigned i = two ? 0 : 1; i < 2; ++i, left += 4 * cell)
        paintDigit(canvas, left, top, cell, digits[i], color);
}

// A colour of its own for each trophy: hues around the circle, soft and bright.
sRgba trophyHue(unsigned number)
{
    const float angle = float(number) * 2.3999632f; // the golden angle spreads neighbours apart
    const auto channel = [angle](float phase) { return uint8_t(150.0f + 70.0f * std::cos(angle + phase)); };
    return {channel(0.0f), channel(2.0944f), channel(4.1888f), 255};
}

// A cup: a bowl with two handles on a stem and a base.
void paintCup(cCanvas& canvas, sRgba body, sRgba rim)
{
    const float c = kTrophyCentre;
    canvas.fillRing(c - 17.0f, 24.0f, 4.0f, 7.0f, body);
    canvas.fillRing(c + 17.0f, 24.0f, 4.0f, 7.0f, body);
    canvas.fillCircle(c, 22.0f, 16.0f, body);
    canvas.fillRect(int(c) - 16, 10, int(c) + 16, 22, body);
    canvas.fillRect(int(c) - 17, 9, int(c) + 17, 12, rim);
    canvas.fillRect(int(c) - 3, 36, int(c) + 3, 46, body);
    canvas.fillRoundedRect(int(c) - 14, 45, int(c) + 14, 62, 3.0f, rim);
}

} // namespace

cCanvas makeTrophy(unsigned number, bool earned)
{
    cCanvas trophy(kTrophySide, kTrophySide, kClear);
    const sRgba disc = earned ? trophyHue(number) : sRgba{70, 70, 78, 255};
    trophy.fillCircle(kTrophyCentre, kTrophyCentre, kTrophyCentre,
                      earned ? sRgba{90, 60, 20, 255} : sRgba{40, 40, 46, 255});
    trophy.fillCircle(kTrophyCentre, kTrophyCentre, kTrophyCentre - 3.0f, disc);
    if (earned)
        paintCup(trophy, {240, 196, 48, 255}, {190, 140, 20, 255});
    else
        paintCup(trophy, {120, 120, 128, 255}, {100, 100, 108, 255});
    paintNumber(trophy, kTrophyCentre, 48, 2, number, earned ? sRgba{80, 40, 0, 255} : sRgba{170, 170, 178, 255});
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
