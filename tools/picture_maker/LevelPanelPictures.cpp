#include "tools/picture_maker/LevelPanelPictures.h"

#include "tools/picture_maker/Pictures.h"

namespace pictures {

namespace {

constexpr sRgba kRim = {92, 64, 36, 240};
constexpr sRgba kButtonFills[kButtonStateCount] = {
    {200, 160, 90, 255}, {230, 196, 120, 255}, {160, 120, 60, 255}, {150, 140, 130, 255}};
constexpr unsigned kFillerWidth = 12;
constexpr unsigned kFillerHeight = 768;

cCanvas makeBullet()
{
    cCanvas bullet(16, 16, kClear);
    bullet.fillCircle(8.0f, 8.0f, 7.5f, kRim);
    bullet.fillCircle(8.0f, 8.0f, 5.0f, {236, 190, 40, 255});
    return bullet;
}

// A strip of wood down the side of the game area, its edge towards the middle lighter.
cCanvas makeFrameFiller(bool right)
{
    cCanvas filler(kFillerWidth, kFillerHeight, kRim);
    const int edge = right ? 0 : int(kFillerWidth) - 3;
    filler.fillRect(edge, 0, edge + 3, int(kFillerHeight), {140, 101, 58, 255});
    return filler;
}

// A village under a sky: hills, a hut with a red roof and a tree.
cCanvas makeStartPicture()
{
    constexpr int kWidth = 240;
    constexpr int kHeight = 150;
    cCanvas picture(kWidth, kHeight, {150, 200, 236, 255});
    picture.fillCircle(200.0f, 30.0f, 16.0f, {250, 226, 120, 255});
    picture.fillCircle(60.0f, 190.0f, 110.0f, {96, 160, 72, 255});
    picture.fillCircle(200.0f, 200.0f, 100.0f, {80, 140, 60, 255});
    picture.fillRect(90, 80, 140, 116, {176, 132, 84, 255});
    picture.fillTriangle(84.0f, 82.0f, 146.0f, 82.0f, 115.0f, 56.0f, {180, 60, 44, 255});
    picture.fillRect(108, 96, 120, 116, {92, 64, 36, 255});
    picture.fillRect(182, 80, 188, 112, {110, 76, 40, 255});
    picture.fillCircle(185.0f, 72.0f, 16.0f, {60, 120, 50, 255});
    return picture;
}

// The in-level guide's page pictures, each on the guide's paper.
constexpr unsigned kGuidePageWidth = 200;
constexpr unsigned kGuidePageHeight = 120;
constexpr sRgba kGuidePaper = {238, 222, 184, 255};
constexpr sRgba kPath = {140, 101, 58, 255};
constexpr sRgba kWall = {176, 132, 84, 255};
constexpr sRgba kRoof = {180, 60, 44, 255};
constexpr sRgba kLeaves = {60, 120, 50, 255};
constexpr sRgba kWorker = {48, 88, 224, 255};
constexpr sRgba kWater = {70, 130, 190, 255};
constexpr sRgba kStone = {128, 128, 128, 255};
constexpr sRgba kSnow = {250, 252, 255, 255};

cCanvas makeGuidePaper() { return cCanvas(kGuidePageWidth, kGuidePageHeight, kGuidePaper); }

// The first level's: a worker's path from the hut to a tree.
cCanvas makeGuidePage()
{
    cCanvas page = makeGuidePaper();
    page.fillRect(30, 58, 170, 62, kPath);
    page.fillRect(14, 44, 44, 76, kWall);
    page.fillCircle(172.0f, 50.0f, 18.0f, kLeaves);
    page.fillCircle(100.0f, 60.0f, 8.0f, kWorker);
    return page;
}

// The harbour's: the sawmill with its pile of logs, the pier into the water and the ship beside it.
cCanvas makeHarbourGuidePage()
{
    cCanvas page = makeGuidePaper();
    page.fillRect(140, 0, 200, 120, kWater);
    page.fillRect(16, 40, 60, 80, kWall);
    page.fillTriangle(10.0f, 40.0f, 66.0f, 40.0f, 38.0f, 20.0f, kRoof);
    for (const float x : {76.0f, 88.0f, 100.0f})
        page.fillCircle(x, 74.0f, 6.0f, kPath);
    page.fillCircle(88.0f, 63.0f, 6.0f, kPath);
    page.fillRect(120, 56, 172, 62, kPath);
    page.fillRect(160, 70, 196, 84, {120, 80, 50, 255});
    page.fillTriangle(176.0f, 68.0f, 176.0f, 36.0f, 194.0f, 66.0f, kSnow);
    return page;
}

// The glade's: the library and, behind a boulder at the end of the path, the crystal.
cCanvas makeGladeGuidePage()
{
    cCanvas page = makeGuidePaper();
    page.fillRect(60, 58, 150, 62, kPath);
    page.fillRect(14, 44, 60, 84, {150, 130, 190, 255});
    page.fillTriangle(8.0f, 44.0f, 66.0f, 44.0f, 37.0f, 22.0f, {90, 70, 130, 255});
    page.fillCircle(132.0f, 60.0f, 16.0f, kStone);
    page.fillTriangle(176.0f, 40.0f, 164.0f, 60.0f, 188.0f, 60.0f, {120, 220, 240, 255});
    page.fillTriangle(164.0f, 60.0f, 188.0f, 60.0f, 176.0f, 80.0f, {80, 180, 220, 255});
    return page;
}

// The raid's: a warrior on the road from the hut going for a raider that left its camp.
cCanvas makeRaidGuidePage()
{
    cCanvas page = makeGuidePaper();
    page.fillRect(30, 58, 160, 62, kPath);
    page.fillRect(14, 44, 44, 76, kWall);
    page.fillTriangle(150.0f, 84.0f, 194.0f, 84.0f, 172.0f, 40.0f, {150, 50, 40, 255});
    page.fillCircle(80.0f, 60.0f, 8.0f, {200, 40, 40, 255});
    page.fillCircle(124.0f, 60.0f, 8.0f, {40, 40, 40, 255});
    return page;
}

// The crossing's: the ghost by the store, the ford's stones across the river beyond.
cCanvas makeCrossingGuidePage()
{
    cCanvas page = makeGuidePaper();
    page.fillRect(120, 0, 156, 120, kWater);
    page.fillRect(14, 48, 54, 84, kWall);
    page.fillCircle(80.0f, 50.0f, 14.0f, {244, 244, 252, 255});
    page.fillRect(66, 50, 94, 74, {244, 244, 252, 255});
    for (const float y : {44.0f, 64.0f, 84.0f})
        page.fillCircle(138.0f, y, 7.0f, kStone);
    return page;
}

// The finale's: the beacon alight on snowy ground, the snowdrift beside it.
cCanvas makeFinaleGuidePage()
{
    cCanvas page = makeGuidePaper();
    page.fillRect(0, 86, 200, 120, kSnow);
    page.fillRect(40, 44, 62, 90, kStone);
    page.fillCircle(51.0f, 36.0f, 11.0f, {250, 150, 40, 255});
    page.fillCircle(51.0f, 38.0f, 6.0f, {255, 226, 110, 255});
    page.fillCircle(140.0f, 92.0f, 30.0f, kSnow);
    page.fillCircle(112.0f, 96.0f, 18.0f, kSnow);
    return page;
}

} // namespace

cCanvas makeLevelPanelButton(size_t state, unsigned width)
{
    cCanvas button(width, kLevelPanelButtonHeight, kClear);
    button.fillRoundedRect(0, 0, int(width), int(kLevelPanelButtonHeight), 10.0f, kRim);
    button.fillRoundedRect(3, 3, int(width) - 3, int(kLevelPanelButtonHeight) - 3, 8.0f, kButtonFills[state]);
    return button;
}

std::vector<std::pair<std::string, cCanvas>> makeLevelPanelPictures()
{
    std::vector<std::pair<std::string, cCanvas>> made;
    const std::string panels = "game/interface/panels/";
    made.emplace_back(panels + "start.png",
                      makeFramedPanel(kLevelStartPanelWidth, kLevelStartPanelHeight, kRim, kLevelStartPanelFill));
    made.emplace_back(panels + "esc.png",
                      makeFramedPanel(kLevelEscPanelWidth, kLevelEscPanelHeight, kRim, kLevelEscPanelFill));
    made.emplace_back(panels + "fail.png",
                      makeFramedPanel(kLevelFailPanelWidth, kLevelFailPanelHeight, kRim, kLevelFailPanelFill));
    for (size_t state = 0; state < kButtonStateCount; ++state)
        made.emplace_back(panels + "button_" + kButtonStateNames[state] + ".png", makeLevelPanelButton(state));
    made.emplace_back(panels + "bullet.png", makeBullet());
    made.emplace_back(panels + "fade.png", cCanvas(32, 32, {0, 0, 0, 110}));
    made.emplace_back(panels + "frame_left.png", makeFrameFiller(false));
    made.emplace_back(panels + "frame_right.png", makeFrameFiller(true));
    made.emplace_back("ce/game/interface/guide/panel.png",
                      makeFramedPanel(kLevelGuidePanelWidth, kLevelGuidePanelHeight, kRim, kLevelGuidePanelFill));
    made.emplace_back("ce/game/interface/guide/level_01.png", makeGuidePage());
    made.emplace_back("ce/game/interface/guide/level_02.png", makeHarbourGuidePage());
    made.emplace_back("ce/game/interface/guide/level_03.png", makeGladeGuidePage());
    made.emplace_back("ce/game/interface/guide/level_04.png", makeRaidGuidePage());
    made.emplace_back("ce/game/interface/guide/extra_01.png", makeCrossingGuidePage());
    made.emplace_back("ce/game/interface/guide/extra_02.png", makeFinaleGuidePage());
    made.emplace_back("levels/pictures/start_01.png", makeStartPicture());
    return made;
}

} // namespace pictures
