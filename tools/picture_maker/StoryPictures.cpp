#include "tools/picture_maker/StoryPictures.h"

#include "tools/picture_maker/NpcPictures.h"
#include "tools/picture_maker/ScenePictures.h"

namespace pictures {

namespace {

constexpr sRgba kSky = {150, 200, 236, 255};
constexpr sRgba kSea = {48, 104, 176, 255};
constexpr sRgba kGrass = {96, 160, 72, 255};
constexpr sRgba kDarkGrass = {60, 120, 50, 255};
constexpr sRgba kWood = {120, 82, 44, 255};
constexpr sRgba kRoof = {180, 60, 44, 255};
constexpr sRgba kWall = {176, 132, 84, 255};
constexpr sRgba kMeadow = {92, 148, 64, 255};
constexpr sRgba kRiver = {44, 92, 150, 255};
constexpr sRgba kFordStone = {168, 160, 140, 255};
constexpr sRgba kFireWood = {90, 60, 36, 255};
constexpr sRgba kFlame = {240, 140, 40, 255};
constexpr sRgba kFlameCore = {252, 220, 90, 255};
constexpr sRgba kNight = {28, 36, 70, 255};
constexpr sRgba kStar = {236, 236, 210, 255};
constexpr sRgba kSnow = {226, 234, 242, 255};
constexpr sRgba kSnowShade = {198, 210, 226, 255};
constexpr sRgba kHearth = {120, 116, 112, 255};
constexpr sRgba kLog = {96, 64, 38, 255};

// The harbour: a ship with a white sail at a pier over the sea.
cCanvas makeHarbourStart()
{
    cCanvas picture(kStoryStartWidth, kStoryStartHeight, kSky);
    picture.fillRect(0, 90, int(kStoryStartWidth), int(kStoryStartHeight), kSea);
    picture.fillRect(0, 96, 90, 106, kWood);
    for (int post = 10; post < 90; post += 26)
        picture.fillRect(post, 106, post + 5, 130, kWood);
    picture.fillRoundedRect(120, 92, 210, 112, 8.0f, kWood);
    picture.fillRect(162, 40, 166, 94, {80, 56, 30, 255});
    picture.fillTriangle(168.0f, 44.0f, 168.0f, 88.0f, 204.0f, 86.0f, {244, 240, 228, 255});
    picture.fillCircle(40.0f, 30.0f, 14.0f, {250, 226, 120, 255});
    return picture;
}

// The glade: a ring of dark trees round a meadow with a glowing crystal.
cCanvas makeGladeStart()
{
    cCanvas picture(kStoryStartWidth, kStoryStartHeight, {120, 176, 96, 255});
    for (int tree = 0; tree < 8; ++tree)
    {
        const float x = 15.0f + float(tree) * 30.0f;
        picture.fillRect(int(x) - 3, 30, int(x) + 3, 60, kWood);
        picture.fillCircle(x, 26.0f, 18.0f, kDarkGrass);
    }
    picture.fillCircle(120.0f, 110.0f, 22.0f, {200, 236, 250, 255});
    picture.fillTriangle(108.0f, 118.0f, 132.0f, 118.0f, 120.0f, 86.0f, {96, 176, 236, 255});
    return picture;
}

// The raid: a camp fire before a tent at dusk, a hut to be guarded beyond.
cCanvas makeRaidStart()
{
    cCanvas picture(kStoryStartWidth, kStoryStartHeight, {236, 150, 96, 255});
    picture.fillRect(0, 96, int(kStoryStartWidth), int(kStoryStartHeight), {88, 120, 64, 255});
    picture.fillTriangle(30.0f, 110.0f, 110.0f, 110.0f, 70.0f, 50.0f, {112, 96, 80, 255});
    picture.fillRect(64, 84, 76, 110, {48, 36, 28, 255});
    picture.fillCircle(132.0f, 116.0f, 10.0f, {244, 176, 40, 255});
    picture.fillTriangle(124.0f, 116.0f, 140.0f, 116.0f, 132.0f, 94.0f, {232, 80, 32, 255});
    picture.fillRect(170, 76, 214, 106, kWall);
    picture.fillTriangle(164.0f, 78.0f, 220.0f, 78.0f, 192.0f, 54.0f, kRoof);
    return picture;
}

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

// The crossing: the river under a sky, its ford and the cyclops sitting by it at its fire.
cCanvas makeCrossingStart()
{
    constexpr int kWidth = int(kStoryStartWidth);
    constexpr int kHeight = int(kStoryStartHeight);
    cCanvas picture(kWidth, kHeight, kSky);
    picture.fillCircle(40.0f, 28.0f, 14.0f, {250, 226, 120, 255});
    picture.fillRect(0, 70, kWidth, kHeight, kMeadow);
    picture.fillTriangle(96.0f, 70.0f, 144.0f, 70.0f, 180.0f, float(kHeight), kRiver);
    picture.fillTriangle(96.0f, 70.0f, 60.0f, float(kHeight), 180.0f, float(kHeight), kRiver);
    for (int x = 84; x < 164; x += 14)
        picture.fillCircle(float(x), 112.0f, 5.0f, kFordStone);
    picture.fillRoundedRect(176, 82, 204, 124, 8.0f, kCyclopsSkin);
    picture.fillRect(176, 104, 204, 116, kCyclopsHide);
    picture.fillCircle(190.0f, 76.0f, 11.0f, kCyclopsSkin);
    paintCyclopsEye(picture, 190.0f, 74.0f, 1.0f);
    picture.fillRect(210, 120, 226, 124, kFireWood);
    picture.fillTriangle(212.0f, 121.0f, 224.0f, 121.0f, 218.0f, 106.0f, kFlame);
    return picture;
}

// The finale: a night sky over the snowy hill, the beacon's fire on top, the village's huts below.
cCanvas makeFinaleStart()
{
    constexpr int kHeight = int(kStoryStartHeight);
    cCanvas picture(kStoryStartWidth, kStoryStartHeight, kNight);
    for (int star = 0; star < 12; ++star)
        picture.fillCircle(float(12 + (star * 53) % 220), float(8 + (star * 29) % 50), 1.5f, kStar);
    picture.fillTriangle(-40.0f, float(kHeight), 150.0f, 60.0f, 320.0f, float(kHeight), kSnow);
    picture.fillRoundedRect(134, 50, 166, 66, 3.0f, kHearth);
    picture.fillTriangle(136.0f, 52.0f, 164.0f, 52.0f, 150.0f, 20.0f, kFlame);
    picture.fillTriangle(142.0f, 52.0f, 158.0f, 52.0f, 150.0f, 32.0f, kFlameCore);
    for (const int x : {40, 76})
    {
        picture.fillRect(x, 112, x + 26, 132, kLog);
        picture.fillTriangle(float(x) - 4.0f, 112.0f, float(x) + 30.0f, 112.0f, float(x) + 13.0f, 96.0f, kSnowShade);
    }
    return picture;
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> makeStoryPictures()
{
    std::vector<std::pair<std::string, cCanvas>> made;
    made.emplace_back("levels/pictures/start_02.png", makeHarbourStart());
    made.emplace_back("levels/pictures/start_03.png", makeGladeStart());
    made.emplace_back("levels/pictures/start_04.png", makeRaidStart());
    made.emplace_back("cutscenes/cutscene03/river.png", makeRiverStage());
    made.emplace_back("ce/levels/01/start_01.png", makeCrossingStart());
    made.emplace_back("ce/levels/02/start_02.png", makeFinaleStart());
    return made;
}

} // namespace pictures
