/*
 * Paints the tutorial's pictures in memory and pairs each with its path in the data folder. The
 * arrow and the circle are drawn here from plain shapes, a dark one first and a smaller bright one
 * over it. The framed panels and the buttons come from shared helpers, so a change to those shows
 * here too.
 */
#include "tools/picture_maker/TutorialPictures.h"

#include "tools/picture_maker/LevelPanelPictures.h"
#include "tools/picture_maker/Pictures.h"

namespace pictures {

namespace {

constexpr sRgba kOutline = {120, 70, 10, 255};
constexpr sRgba kRim = {92, 64, 36, 240};
// Takes its red, green and blue from the shared panel parchment and sets only its own alpha, 245
// of 255, so a little shows through.
constexpr sRgba kParchment = {kPanelParchment.r, kPanelParchment.g, kPanelParchment.b, 245};
constexpr sRgba kSkipPlateFill = {kPanelParchment.r, kPanelParchment.g, kPanelParchment.b, 235};

// A thick arrow pointing down, outlined: a shaft and a head whose tip touches the lower edge.
cCanvas makeArrow()
{
    const float width = float(kTutorialArrowWidth);
    const float height = float(kTutorialArrowHeight);
    cCanvas arrow(kTutorialArrowWidth, kTutorialArrowHeight, kClear);
    const float headTop = height * 0.45f;
    arrow.fillRect(int(width * 0.3f) - 2, 0, int(width * 0.7f) + 2, int(headTop) + 2, kOutline);
    arrow.fillTriangle(0.0f, headTop - 2.0f, width, headTop - 2.0f, width / 2.0f, height, kOutline);
    // Painted after both dark shapes and run 2 pixels past headTop, so it covers the head's dark
    // upper edge where the shaft joins and no line crosses the arrow.
    arrow.fillRect(int(width * 0.3f), 2, int(width * 0.7f), int(headTop) + 2, kTutorialMarkerColour);
    arrow.fillTriangle(4.0f, headTop, width - 4.0f, headTop, width / 2.0f, height - 5.0f, kTutorialMarkerColour);
    return arrow;
}

// A ring with a dark edge either side.
cCanvas makeCircle()
{
    const float centre = float(kTutorialCircleSide) / 2.0f;
    cCanvas circle(kTutorialCircleSide, kTutorialCircleSide, kClear);
    // The dark band is 11 pixels wide and the bright one 7, which leaves 2 dark pixels on either
    // side.
    circle.fillRing(centre, centre, centre - 12.0f, centre - 1.0f, kOutline);
    circle.fillRing(centre, centre, centre - 10.0f, centre - 3.0f, kTutorialMarkerColour);
    return circle;
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> makeTutorialPictures()
{
    std::vector<std::pair<std::string, cCanvas>> made;
    const std::string folder = "game/interface/tutorial/";
    made.emplace_back(folder + "arrow.png", makeArrow());
    made.emplace_back(folder + "circle.png", makeCircle());
    made.emplace_back(folder + "window.png",
                      makeFramedPanel(kTutorialWindowWidth, kTutorialWindowHeight, kRim, kParchment));
    made.emplace_back(folder + "plate.png",
                      makeFramedPanel(kTutorialPlateWidth, kTutorialPlateHeight, kRim, kSkipPlateFill));
    // The same index picks the file name and the button's look, so both must keep one order of
    // states.
    for (size_t state = 0; state < kButtonStateCount; ++state)
        made.emplace_back(folder + "button_" + kButtonStateNames[state] + ".png",
                          makeLevelPanelButton(state, kTutorialPlateButtonWidth));
    made.emplace_back(folder + "message.png",
                      makeFramedPanel(kTutorialMessageWidth, kTutorialMessageHeight, kRim, kTutorialMessageFill));
    return made;
}

} // namespace pictures
