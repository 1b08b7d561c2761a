/*
 * Draws the level panels' pictures in memory and returns each with its path in the data folder;
 * nothing is written to disk here. The panels, buttons, bullet and frame strips share one rim
 * colour, which keeps them a set. Shapes are layered, the rim first and a smaller face over it, so
 * the order of the fills matters.
 */
#include "tools/picture_maker/LevelPanelPictures.h"

#include "tools/picture_maker/Pictures.h"

namespace pictures {

namespace {

constexpr sRgba kRim = {92, 64, 36, 240};
constexpr unsigned kFillerWidth = 12;
constexpr unsigned kFillerHeight = 768;

cCanvas makeBullet()
{
    cCanvas bullet(16, 16, kClear);
    // The rim's disc goes first; the smaller gold one leaves a ring 2.5 pixels wide around itself.
    bullet.fillCircle(8.0f, 8.0f, 7.5f, kRim);
    bullet.fillCircle(8.0f, 8.0f, 5.0f, {236, 190, 40, 255});
    return bullet;
}

// A strip of wood down the side of the game area, its edge towards the middle lighter.
cCanvas makeFrameFiller(bool right)
{
    cCanvas filler(kFillerWidth, kFillerHeight, kRim);
    // The light edge is three pixels wide and faces the game area: columns 0 to 2 on the right
    // strip, 9 to 11 on the left.
    const int edge = right ? 0 : int(kFillerWidth) - 3;
    filler.fillRect(edge, 0, edge + 3, int(kFillerHeight), {140, 101, 58, 255});
    return filler;
}

} // namespace

cCanvas makeLevelPanelButton(size_t state, unsigned width)
{
    cCanvas button(width, kLevelPanelButtonHeight, kClear);
    button.fillRoundedRect(0, 0, int(width), int(kLevelPanelButtonHeight), 10.0f, kRim);
    // Inset by three pixels on each side, which leaves the rim showing. The state indexes the
    // colour table unchecked, so it must be below kButtonStateCount.
    button.fillRoundedRect(3, 3, int(width) - 3, int(kLevelPanelButtonHeight) - 3, 8.0f, kButtonFaceColors[state]);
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
    // Black at alpha 110 of 255, about 43 percent, so what lies beneath is dimmed and still
    // visible.
    made.emplace_back(panels + "fade.png", cCanvas(32, 32, {0, 0, 0, 110}));
    made.emplace_back(panels + "frame_left.png", makeFrameFiller(false));
    made.emplace_back(panels + "frame_right.png", makeFrameFiller(true));
    // The plate under an earned trophy's title, which shows over the world.
    made.emplace_back(panels + "trophy_plate.png",
                      makeFramedPanel(kTrophyPlateWidth, kTrophyPlateHeight, kRim, kLevelStartPanelFill));
    made.emplace_back("ce/game/interface/guide/panel.png",
                      makeFramedPanel(kLevelGuidePanelWidth, kLevelGuidePanelHeight, kRim, kLevelGuidePanelFill));
    return made;
}

} // namespace pictures
