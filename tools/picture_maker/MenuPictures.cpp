#include "tools/picture_maker/MenuPictures.h"

#include "tools/picture_maker/Lettering.h"

#include <cmath>
#include <utility>

namespace pictures {

namespace {

constexpr int kWidth = int(kSplashWidth);
constexpr int kHeight = int(kSplashHeight);

// A sun of rays around a disc at the picture's centre.
void paintSun(cCanvas& canvas, sRgba color)
{
    const float cx = float(kWidth) / 2.0f;
    const float cy = float(kHeight) / 2.0f;
    for (int ray = 0; ray < 12; ++ray)
    {
        const float angle = float(ray) * 0.5235988f;
        const float side = 0.12f;
        canvas.fillTriangle(cx + 230.0f * std::cos(angle), cy + 230.0f * std::sin(angle),
                            cx + 130.0f * std::cos(angle - side), cy + 130.0f * std::sin(angle - side),
                            cx + 130.0f * std::cos(angle + side), cy + 130.0f * std::sin(angle + side), color);
    }
    canvas.fillCircle(cx, cy, 120.0f, color);
}

// A band from the bottom left to the top right, with the centre inside it.
void paintBand(cCanvas& canvas, sRgba color)
{
    canvas.fillTriangle(0.0f, float(kHeight) - 90.0f, float(kWidth) - 90.0f, 0.0f, float(kWidth), 0.0f, color);
    canvas.fillTriangle(0.0f, float(kHeight) - 90.0f, float(kWidth), 0.0f, float(kWidth), 90.0f, color);
    canvas.fillTriangle(0.0f, float(kHeight) - 90.0f, float(kWidth), 90.0f, 90.0f, float(kHeight), color);
    canvas.fillTriangle(0.0f, float(kHeight) - 90.0f, 90.0f, float(kHeight), 0.0f, float(kHeight), color);
}

// The board behind the game's name.
constexpr sRgba kBoardFrame = {88, 50, 22, 255};
constexpr sRgba kBoardWood = {196, 146, 82, 255};
constexpr sRgba kBoardShade = {150, 104, 52, 255};
constexpr sLettering kTitle = {8.0f, 11.0f, 3.5f, kBoardShade, {64, 30, 10, 255}, {250, 214, 96, 255}};
} // namespace

cCanvas makeSplash(unsigned number)
{
    const unsigned index = number - 1;
    cCanvas canvas(kSplashWidth, kSplashHeight, kSplashField[index]);
    if (index == 0)
        paintSun(canvas, kSplashMark[index]);
    else
        paintBand(canvas, kSplashMark[index]);
    return canvas;
}

cCanvas makeMenuBackground()
{
    cCanvas canvas(kSplashWidth, kSplashHeight, kMenuSky);
    canvas.fillCircle(240.0f, float(kHeight) + 380.0f, 640.0f, kMenuHill);
    canvas.fillCircle(860.0f, float(kHeight) + 420.0f, 600.0f, {48, 120, 56, 255});
    canvas.fillRect(0, kHeight - 96, kWidth, kHeight, kMenuHill);
    return canvas;
}

cCanvas makeMenuLogo()
{
    const int width = int(kMenuLogoWidth);
    const int height = int(kMenuLogoHeight);
    cCanvas canvas(kMenuLogoWidth, kMenuLogoHeight, kClear);
    // A board of planks in a dark frame, lit along its top, shaded along its bottom.
    canvas.fillRoundedRect(0, 0, width, height, 24.0f, kBoardFrame);
    canvas.fillRoundedRect(10, 10, width - 10, height - 10, 18.0f, kBoardShade);
    canvas.fillRoundedRect(10, 10, width - 10, height - 14, 18.0f, kBoardWood);
    for (int seam = 1; seam < 4; ++seam)
        canvas.fillRect(14, 10 + seam * 35, width - 14, 12 + seam * 35, kBoardShade);
    canvas.fillRect(24, 12, width - 24, 15, {228, 186, 120, 255});
    for (const auto& [x, y] : {std::pair{24.0f, 24.0f},
                               {float(width) - 24.0f, 24.0f},
                               {24.0f, float(height) - 26.0f},
                               {float(width) - 24.0f, float(height) - 26.0f}})
        canvas.fillCircle(x, y, 4.0f, kBoardFrame);
    paintLettering(canvas, "SETTLEMENT", float(height) / 2.0f, kTitle);
    return canvas;
}

cCanvas makeMenuFigure(unsigned frame)
{
    const int width = int(kMenuFigureWidth);
    cCanvas canvas(kMenuFigureWidth, kMenuFigureHeight, kClear);
    const sRgba skin = {240, 200, 160, 255};
    const sRgba shirt = {200, 64, 48, 255};
    canvas.fillCircle(float(width) / 2.0f, 24.0f, 16.0f, skin);
    canvas.fillRoundedRect(width / 2 - 18, 40, width / 2 + 18, 92, 6.0f, shirt);
    canvas.fillRect(width / 2 - 14, 92, width / 2 - 4, 124, {64, 64, 120, 255});
    canvas.fillRect(width / 2 + 4, 92, width / 2 + 14, 124, {64, 64, 120, 255});
    // The waving arm rises and falls over the frames.
    const float lift = 14.0f * float(frame - 1);
    canvas.fillTriangle(float(width / 2 + 16), 46.0f, float(width / 2 + 16), 58.0f, float(width - 6), 70.0f - lift,
                        skin);
    canvas.fillRect(width / 2 - 30, 46, width / 2 - 18, 86, skin);
    return canvas;
}

} // namespace pictures
