#include "tools/picture_maker/RegionScenePictures.h"

#include "tools/picture_maker/Noise.h"
#include "tools/picture_maker/ObjectLook.h"
#include "tools/picture_maker/ScenePictures.h"

#include <cmath>
#include <cstdint>

namespace pictures {

namespace {

constexpr int kWidth = int(kSceneBackdropWidth);
constexpr int kHeight = int(kSceneBackdropHeight);
constexpr sRgba kLamp = {255, 206, 96, 255};
constexpr sRgba kEmber = {255, 140, 50, 255};

// A light of the colour, `width` by `height`, its alpha `peak` in the middle and fading out to the
// ellipse's rim.
cCanvas makeGlow(int width, int height, sRgba colour, float peak)
{
    cCanvas glow(unsigned(width), unsigned(height), kClear);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float reach = std::hypot((float(x) + 0.5f - float(width) / 2.0f) / (float(width) / 2.0f),
                                           (float(y) + 0.5f - float(height) / 2.0f) / (float(height) / 2.0f));
            if (reach < 1.0f)
                glow.set(x, y,
                         {colour.r, colour.g, colour.b, uint8_t(std::lround(peak * (1.0f - reach) * (1.0f - reach)))});
        }
    return glow;
}

// A hawk gliding, seen from below: its wings spread in a shallow curve, its tail fanned.
cCanvas makeHawk()
{
    constexpr sRgba kFeather = {76, 56, 42, 255};
    cCanvas hawk(56, 24, kClear);
    hawk.fillLine(28.0f, 11.0f, 15.0f, 6.0f, 3.0f, kFeather);
    hawk.fillLine(15.0f, 6.0f, 3.0f, 10.0f, 2.0f, kFeather);
    hawk.fillLine(28.0f, 11.0f, 41.0f, 6.0f, 3.0f, kFeather);
    hawk.fillLine(41.0f, 6.0f, 53.0f, 10.0f, 2.0f, kFeather);
    hawk.fillCircle(28.0f, 12.0f, 3.5f, scaled(kFeather, 1.2f));
    hawk.fillTriangle(25.0f, 13.0f, 31.0f, 13.0f, 28.0f, 21.0f, kFeather);
    return hawk;
}

// Snowflakes scattered over the whole backdrop, bigger the nearer (lower) they fall, each in a soft
// halo.
cCanvas makeSnowfall()
{
    cCanvas flakes(kSceneBackdropWidth, kSceneBackdropHeight, kClear);
    for (int flake = 0; flake < 260; ++flake)
    {
        const float x = random01(flake, 0, 269) * float(kWidth);
        const float y = random01(flake, 1, 269) * float(kHeight);
        const float radius = 0.8f + 2.2f * random01(flake, 2, 269) * (0.4f + 0.6f * y / float(kHeight));
        flakes.fillCircle(x, y, radius + 1.0f, {255, 255, 255, 70});
        flakes.fillCircle(x, y, radius, {255, 255, 255, 220});
    }
    return flakes;
}

// A gull gliding: white wings bent at the wrist with dark tips.
cCanvas makeGull()
{
    constexpr sRgba kWing = {246, 246, 244, 255};
    constexpr sRgba kTip = {60, 62, 70, 255};
    cCanvas gull(44, 18, kClear);
    gull.fillLine(22.0f, 9.0f, 12.0f, 4.0f, 2.2f, kWing);
    gull.fillLine(12.0f, 4.0f, 3.0f, 8.0f, 1.6f, kWing);
    gull.fillLine(22.0f, 9.0f, 32.0f, 4.0f, 2.2f, kWing);
    gull.fillLine(32.0f, 4.0f, 41.0f, 8.0f, 1.6f, kWing);
    gull.fillCircle(3.0f, 8.0f, 1.4f, kTip);
    gull.fillCircle(41.0f, 8.0f, 1.4f, kTip);
    gull.fillCircle(22.0f, 10.0f, 2.6f, kWing);
    return finishObject(gull, 1.0f);
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> makeRegionScenePictures()
{
    std::vector<std::pair<std::string, cCanvas>> made;
    made.emplace_back("cutscenes/cutscene04/lantern_glow.png", makeGlow(96, 96, kLamp, 110.0f));
    made.emplace_back("cutscenes/cutscene05/hawk.png", makeHawk());
    made.emplace_back("cutscenes/cutscene06/embers.png", makeGlow(760, 150, kEmber, 150.0f));
    made.emplace_back("cutscenes/cutscene07/snowfall.png", makeSnowfall());
    made.emplace_back("cutscenes/cutscene08/gull.png", makeGull());
    return made;
}

} // namespace pictures
