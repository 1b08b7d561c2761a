#include "tools/picture_maker/StoryPictures.h"

#include "tools/picture_maker/ScenePictures.h"

namespace pictures {

namespace {

constexpr sRgba kSea = {48, 104, 176, 255};
constexpr sRgba kGrass = {96, 160, 72, 255};
constexpr sRgba kWood = {120, 82, 44, 255};
constexpr sRgba kRoof = {180, 60, 44, 255};
constexpr sRgba kWall = {176, 132, 84, 255};

// The village across the river at morning: meadows on both banks, a hut on each, the sun rising.
cCanvas makeRiverStage()
{
    constexpr int kWidth = int(kSceneBackdropWidth);
    constexpr int kHeight = int(kSceneBackdropHeight);
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kSceneDawnSky);
    stage.fillCircle(400.0f, 200.0f, 60.0f, {252, 220, 130, 255});
    stage.fillRect(0, 220, kWidth, kHeight, kGrass);
    stage.fillRect(360, 220, 440, kHeight, kSea);
    stage.fillRect(340, 300, 460, 316, kWood);
    for (const int left : {150, 560})
    {
        stage.fillRect(left, 250, left + 90, 310, kWall);
        stage.fillTriangle(float(left - 10), 254.0f, float(left + 100), 254.0f, float(left + 45), 204.0f, kRoof);
    }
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
