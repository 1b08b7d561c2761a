#include "tools/picture_maker/StoryPictures.h"

#include "tools/picture_maker/ScenePictures.h"

namespace pictures {

namespace {

constexpr sRgba kSea = {48, 104, 176, 255};
constexpr sRgba kGrass = {96, 160, 72, 255};
constexpr sRgba kWood = {120, 82, 44, 255};
constexpr sRgba kRoof = {180, 60, 44, 255};
constexpr sRgba kWall = {176, 132, 84, 255};

// A hut of the river stage: walls and roof in a dark outline, the roof's left slope lit, a lit
// window and a door, its shadow on the meadow.
void paintStageHut(cCanvas& stage, int left)
{
    constexpr sRgba kOutline = {40, 30, 22, 255};
    const float middle = float(left + 45);
    stage.fillRoundedRect(left - 14, 304, left + 108, 318, 7.0f, scaled(kGrass, 0.7f));
    stage.fillRect(left - 2, 248, left + 92, 312, kOutline);
    stage.fillTriangle(float(left - 14), 256.0f, float(left + 104), 256.0f, middle, 200.0f, kOutline);
    stage.fillRect(left, 250, left + 90, 310, kWall);
    stage.fillRect(left, 300, left + 90, 310, scaled(kWall, 0.8f));
    stage.fillRect(left, 254, left + 90, 260, scaled(kWall, 0.6f));
    stage.fillRect(left + 10, 266, left + 30, 284, kWood);
    stage.fillRect(left + 12, 268, left + 28, 282, {250, 214, 120, 255});
    stage.fillRect(left + 52, 274, left + 74, 310, kWood);
    stage.fillTriangle(float(left - 10), 254.0f, float(left + 100), 254.0f, middle, 204.0f, kRoof);
    stage.fillTriangle(float(left - 10), 254.0f, middle, 254.0f, middle, 204.0f, scaled(kRoof, 1.25f));
}

// The village across the river at morning: meadows on both banks under a hazy sky, a hut on each,
// a bridge over the river, the sun rising in its glow.
cCanvas makeRiverStage()
{
    constexpr int kWidth = int(kSceneBackdropWidth);
    constexpr int kHeight = int(kSceneBackdropHeight);
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kSceneDawnSky);
    for (int y = 120; y < 220; ++y)
        stage.fillRect(0, y, kWidth, y + 1, scaled(kSceneDawnSky, 1.0f + 0.2f * float(y - 120) / 100.0f));
    for (int ring = 0; ring < 6; ++ring)
        stage.fillCircle(400.0f, 200.0f, 84.0f - float(ring) * 4.0f, {252, 226, 150, uint8_t(50 + ring * 30)});
    stage.fillCircle(400.0f, 200.0f, 60.0f, {252, 220, 130, 255});
    stage.fillCircle(388.0f, 188.0f, 36.0f, {255, 236, 176, 255});
    // The meadow: a lit rim, darker toward the front, tufts of grass.
    stage.fillRect(0, 220, kWidth, kHeight, kGrass);
    stage.fillRect(0, 220, kWidth, 224, scaled(kGrass, 1.3f));
    for (int y = 330; y < kHeight; ++y)
        stage.fillRect(0, y, kWidth, y + 1, scaled(kGrass, 1.0f - 0.3f * float(y - 330) / 150.0f));
    for (int tuft = 0; tuft < 36; ++tuft)
    {
        const float x = float((tuft * 113) % kWidth);
        const float y = float(240 + (tuft * 47) % 230);
        stage.fillTriangle(x - 4.0f, y, x + 4.0f, y, x - 2.0f, y - 9.0f, scaled(kGrass, 1.35f));
        stage.fillTriangle(x - 2.0f, y, x + 5.0f, y, x + 4.0f, y - 7.0f, scaled(kGrass, 0.7f));
    }
    // The river between its muddy banks, with light on its ripples.
    stage.fillRect(352, 220, 448, kHeight, {110, 84, 52, 255});
    stage.fillRect(360, 220, 440, kHeight, kSea);
    for (int ripple = 0; ripple < 12; ++ripple)
    {
        const int y = 236 + ripple * 20;
        const int x = 372 + (ripple * 23) % 40;
        stage.fillRect(x, y, x + 18, y + 2, scaled(kSea, 1.5f));
    }
    // The bridge: planks between two rails, lit on top.
    stage.fillRect(336, 296, 464, 320, {40, 30, 22, 255});
    stage.fillRect(340, 300, 460, 316, kWood);
    for (int plank = 348; plank < 460; plank += 10)
        stage.fillRect(plank, 300, plank + 1, 316, scaled(kWood, 0.7f));
    stage.fillRect(340, 300, 460, 303, scaled(kWood, 1.35f));
    for (const int left : {150, 560})
        paintStageHut(stage, left);
    return stage;
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> makeStoryPictures()
{
    std::vector<std::pair<std::string, cCanvas>> made;
    made.emplace_back("cutscenes/cutscene03/river.png", makeRiverStage());
    return made;
}

} // namespace pictures
