#include "tools/picture_maker/MenuPictures.h"

#include "tools/picture_maker/Lettering.h"
#include "tools/picture_maker/ObjectLook.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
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

constexpr uint32_t kMenuSeed = 1207;
constexpr sRgba kHorizon = {200, 228, 244, 255};
constexpr sRgba kFarHills = {124, 170, 150, 255};
constexpr sRgba kRoof = {168, 64, 44, 255};
constexpr sRgba kWall = {226, 206, 160, 255};
constexpr sRgba kCrown = {44, 112, 50, 255};

struct sDisc
{
    float x;
    float y;
    float radius;
};

sRgba blend(sRgba from, sRgba to, float amount)
{
    const auto channel = [amount](uint8_t a, uint8_t b) {
        return uint8_t(std::lround(float(a) + (float(b) - float(a)) * std::clamp(amount, 0.0f, 1.0f)));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), 255};
}

// From the sky's blue at the top to a pale haze at the horizon.
void paintSky(cCanvas& canvas)
{
    for (int y = 0; y < kHeight; ++y)
    {
        const sRgba colour = blend(kMenuSky, kHorizon, float(y) / 520.0f);
        canvas.fillRect(0, y, kWidth, y + 1, colour);
    }
}

// A heap of white puffs with a grey-blue belly.
void paintCloud(cCanvas& canvas, float x, float y, float size, std::mt19937& random)
{
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    for (int puff = 0; puff < 7; ++puff)
    {
        const float px = x + spread(random) * 70.0f * size;
        const float py = y + spread(random) * 12.0f * size;
        const float radius = (26.0f + 10.0f * spread(random)) * size;
        canvas.fillCircle(px, py + 5.0f, radius, {206, 220, 236, 255});
        canvas.fillCircle(px, py, radius, {250, 252, 255, 255});
    }
}

// A far range of hills along `top`, waving by `height`.
void paintRidge(cCanvas& canvas, float top, float height, float frequency, sRgba colour)
{
    for (int x = 0; x < kWidth; ++x)
    {
        const float wave = std::sin(float(x) * frequency) + 0.5f * std::sin(float(x) * frequency * 2.7f + 1.3f);
        const int from = int(top - height * wave);
        for (int y = std::max(0, from); y < kHeight; ++y)
            canvas.set(x, y, blend(colour, kHorizon, 0.25f - float(y - from) / 600.0f));
    }
}

// A small house seen from the side.
void paintHouse(cCanvas& canvas, float x, float ground, float size)
{
    const float half = 20.0f * size;
    const float wall = 22.0f * size;
    canvas.fillRect(int(x - half), int(ground - wall), int(x + half), int(ground), kWall);
    canvas.fillRect(int(x + half * 0.4f), int(ground - wall), int(x + half), int(ground), scaled(kWall, 0.85f));
    canvas.fillTriangle(x - half - 5.0f * size, ground - wall, x + half + 5.0f * size, ground - wall, x,
                        ground - wall - 20.0f * size, kRoof);
    canvas.fillRect(int(x - 4.0f * size), int(ground - 12.0f * size), int(x + 4.0f * size), int(ground),
                    {92, 56, 30, 255});
}

// The village on the far hills, in the middle where no panel covers it, with the path toward it.
void paintVillage(cCanvas& canvas, std::mt19937& random)
{
    std::uniform_real_distribution<float> lean(-3.0f, 3.0f);
    for (const auto& [x, ground, size] : {std::tuple{470.0f, 505.0f, 0.9f}, {520.0f, 498.0f, 1.1f},
                                          {575.0f, 506.0f, 0.8f}, {620.0f, 500.0f, 1.0f}})
        paintHouse(canvas, x + lean(random), ground, size);
    canvas.fillCircle(430.0f, 496.0f, 14.0f, scaled(kCrown, 1.2f));
    canvas.fillCircle(660.0f, 492.0f, 16.0f, scaled(kCrown, 1.2f));
}

// A hill lit from the top left, its grass dotted with darker tufts.
void paintHill(cCanvas& canvas, sDisc hill, sRgba colour, std::mt19937& random)
{
    const int top = std::max(0, int(hill.y - hill.radius));
    for (int y = top; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const float dx = float(x) - hill.x;
            const float dy = float(y) - hill.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance > hill.radius)
                continue;
            // Lighter near the crest, shaded toward the lower right.
            const float crest = std::clamp((hill.radius - distance) / 90.0f, 0.0f, 1.0f);
            const float light = 1.18f - 0.22f * crest - 0.08f * std::clamp(dx / hill.radius, 0.0f, 1.0f);
            canvas.set(x, y, scaled(colour, light));
        }
    std::uniform_real_distribution<float> across(0.0f, float(kWidth));
    std::uniform_real_distribution<float> down{float(top), float(kHeight)};
    for (int tuft = 0; tuft < 700; ++tuft)
    {
        const float x = across(random);
        const float y = down(random);
        if (std::hypot(x - hill.x, y - hill.y) > hill.radius - 8.0f)
            continue;
        canvas.fillLine(x, y, x + 2.0f, y - 6.0f, 1.0f, scaled(canvas.get(int(x), int(y)), 0.78f));
    }
}

// The near meadow's band along the bottom, with flowers.
void paintMeadow(cCanvas& canvas, std::mt19937& random)
{
    for (int y = kHeight - 96; y < kHeight; ++y)
        canvas.fillRect(0, y, kWidth, y + 1, scaled(kMenuHill, 1.0f - float(y - (kHeight - 96)) / 500.0f));
    std::uniform_real_distribution<float> across(0.0f, float(kWidth));
    std::uniform_real_distribution<float> down(float(kHeight - 90), float(kHeight));
    const sRgba flowers[] = {{250, 240, 120, 255}, {246, 246, 246, 255}, {232, 120, 150, 255}};
    for (int flower = 0; flower < 160; ++flower)
        canvas.fillCircle(across(random), down(random), 2.0f, flowers[flower % 3]);
}

// A round tree standing at x, its foot at y.
void paintTree(cCanvas& canvas, float x, float y, float size)
{
    canvas.fillRect(int(x - 5.0f * size), int(y - 30.0f * size), int(x + 5.0f * size), int(y), {96, 62, 34, 255});
    canvas.fillCircle(x + 6.0f * size, y - 52.0f * size, 30.0f * size, scaled(kCrown, 0.7f));
    canvas.fillCircle(x, y - 56.0f * size, 30.0f * size, kCrown);
    canvas.fillCircle(x - 9.0f * size, y - 64.0f * size, 16.0f * size, scaled(kCrown, 1.3f));
}

// The board behind the game's name.
constexpr sRgba kBoardFrame = {88, 50, 22, 255};
constexpr sRgba kBoardWood = {196, 146, 82, 255};
constexpr sRgba kBoardShade = {150, 104, 52, 255};
constexpr sLettering kTitle = {8.0f, 11.0f, 3.5f, kBoardShade, {64, 30, 10, 255}, {250, 214, 96, 255}};
// The studio's name under its sun, in the sun's gold.
constexpr sLettering kStudio = {10.0f, 14.0f, 4.0f, {8, 16, 48, 255}, {64, 30, 10, 255}, kSplashMark[0]};

} // namespace

cCanvas makeSplash(unsigned number)
{
    const unsigned index = number - 1;
    const sSplashTitle title = kSplashTitle[index];
    cCanvas canvas(kSplashWidth, kSplashHeight, kSplashField[index]);
    if (index == 0)
    {
        paintSun(canvas, kSplashMark[index]);
        paintLettering(canvas, "EMBERLEAF", float(title.top + title.bottom) / 2.0f, kStudio);
    }
    else
    {
        paintBand(canvas, kSplashMark[index]);
        canvas.drawOver(makeMenuLogo(), title.left, title.top);
    }
    return canvas;
}

cCanvas makeMenuBackground()
{
    cCanvas canvas(kSplashWidth, kSplashHeight, kMenuSky);
    paintSky(canvas);
    std::mt19937 random(kMenuSeed);
    for (const auto& [x, y, size] : {std::tuple{150.0f, 90.0f, 1.0f}, {860.0f, 70.0f, 1.2f}, {560.0f, 230.0f, 0.8f},
                                     {330.0f, 270.0f, 0.6f}, {930.0f, 220.0f, 0.7f}})
        paintCloud(canvas, x, y, size, random);
    paintRidge(canvas, 470.0f, 26.0f, 0.011f, kFarHills);
    paintVillage(canvas, random);
    paintHill(canvas, {240.0f, float(kHeight) + 380.0f, 640.0f}, kMenuHill, random);
    paintHill(canvas, {860.0f, float(kHeight) + 420.0f, 600.0f}, {48, 120, 56, 255}, random);
    paintMeadow(canvas, random);
    for (const auto& [x, y, size] : {std::tuple{40.0f, 520.0f, 1.1f}, {215.0f, 505.0f, 0.9f}, {700.0f, 560.0f, 1.0f},
                                     {985.0f, 600.0f, 1.2f}, {300.0f, 560.0f, 0.8f}})
        paintTree(canvas, x, y, size);
    return canvas;
}

cCanvas makeLoaderView()
{
    // The village on its hills from the menu's background, in a frame of the loader panel's wood.
    const cCanvas background = makeMenuBackground();
    const int width = int(kLoaderViewWidth);
    const int height = int(kLoaderViewHeight);
    const int left = (int(background.getWidth()) - width) / 2;
    const int top = 400;
    cCanvas view(kLoaderViewWidth, kLoaderViewHeight, {88, 50, 22, 255});
    for (int y = 5; y < height - 5; ++y)
        for (int x = 5; x < width - 5; ++x)
            view.set(x, y, background.get(left + x, top + y));
    return view;
}

cCanvas makeLoaderTipStrip()
{
    const int width = int(kLoaderTipWidth);
    const int height = int(kLoaderTipHeight);
    cCanvas strip(kLoaderTipWidth, kLoaderTipHeight, {0, 0, 0, 0});
    strip.fillRoundedRect(0, 0, width, height, 12.0f, {88, 50, 22, 255});
    strip.fillRoundedRect(4, 4, width - 4, height - 4, 9.0f, kLoaderTipFill);
    return strip;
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
    const float middle = float(kMenuFigureWidth) / 2.0f;
    cCanvas canvas(kMenuFigureWidth, kMenuFigureHeight, kClear);
    const sRgba skin = {240, 200, 160, 255};
    const sRgba shirt = {200, 64, 48, 255};
    const sRgba trousers = {64, 64, 120, 255};
    const sRgba boots = {84, 52, 30, 255};
    // Legs and boots, then the shirt with its shaded side and the belt.
    canvas.fillRoundedRect(int(middle) - 14, 88, int(middle) - 3, 118, 3.0f, trousers);
    canvas.fillRoundedRect(int(middle) + 3, 88, int(middle) + 14, 118, 3.0f, trousers);
    canvas.fillRoundedRect(int(middle) - 16, 112, int(middle) - 2, 124, 4.0f, boots);
    canvas.fillRoundedRect(int(middle) + 2, 112, int(middle) + 16, 124, 4.0f, boots);
    canvas.fillRoundedRect(int(middle) - 18, 40, int(middle) + 18, 94, 7.0f, shirt);
    canvas.fillRoundedRect(int(middle) + 6, 44, int(middle) + 18, 94, 6.0f, scaled(shirt, 0.8f));
    canvas.fillRect(int(middle) - 18, 82, int(middle) + 18, 88, {92, 56, 30, 255});
    canvas.fillRect(int(middle) - 3, 82, int(middle) + 3, 88, {230, 190, 80, 255});
    // The resting arm, then the waving one rising and falling over the frames.
    canvas.fillLine(middle - 22.0f, 48.0f, middle - 26.0f, 84.0f, 5.0f, shirt);
    canvas.fillCircle(middle - 26.0f, 88.0f, 5.0f, skin);
    const float lift = 14.0f * float(frame - 1);
    const float handX = float(kMenuFigureWidth) - 12.0f;
    const float handY = 66.0f - lift;
    canvas.fillLine(middle + 18.0f, 50.0f, handX, handY, 5.0f, shirt);
    canvas.fillCircle(handX, handY, 6.0f, skin);
    // The head: face, hair, eyes and a smile.
    canvas.fillCircle(middle, 24.0f, 16.0f, skin);
    canvas.fillCircle(middle, 15.0f, 15.0f, {120, 72, 36, 255});
    canvas.fillCircle(middle, 27.0f, 12.5f, skin);
    canvas.fillCircle(middle - 6.0f, 26.0f, 2.0f, {40, 30, 24, 255});
    canvas.fillCircle(middle + 6.0f, 26.0f, 2.0f, {40, 30, 24, 255});
    canvas.fillLine(middle - 4.0f, 32.0f, middle + 4.0f, 32.0f, 1.2f, {150, 70, 60, 255});
    finishFrames(canvas, kMenuFigureWidth);
    return canvas;
}

} // namespace pictures
