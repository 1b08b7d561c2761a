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

// The guide's page of the first level: a worker's path from the hut to a tree.
cCanvas makeGuidePage()
{
    cCanvas page(200, 120, {238, 222, 184, 255});
    page.fillRect(30, 58, 170, 62, {140, 101, 58, 255});
    page.fillRect(14, 44, 44, 76, {176, 132, 84, 255});
    page.fillCircle(172.0f, 50.0f, 18.0f, {60, 120, 50, 255});
    page.fillCircle(100.0f, 60.0f, 8.0f, {48, 88, 224, 255});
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
    made.emplace_back("levels/pictures/start_01.png", makeStartPicture());
    return made;
}

} // namespace pictures
