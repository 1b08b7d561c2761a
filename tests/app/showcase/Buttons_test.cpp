// The stand-in test screen's buttons, scroll bar and glows under the mouse.

#include "tests/app/ProgramFixture.h"

namespace program_test {
namespace {

// Every step follows one pattern: act with the mouse, wait for a shot that satisfies a predicate,
// then run the same predicate on the shot that came back, so a wait that ends without a match
// fails there. The last shot is carried into the next step as its "before" picture, so the order
// of the steps matters.
TEST_F(Program, TheTestScreensButtonsAndScrollBarAnswerTheMouse)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "buttons_start.png");

    // The face left of the caption shows the state's colour.
    const Vector2 button = testScreenPosition("BUTTON");
    // Half the face's width left of the button's centre is the face's left edge; 6 pixels further
    // in, the sample lies on the plain face, clear of the edge.
    const int faceX = int(button.x) - int(pictures::kButtonFaceWidth) / 2 + 6;
    const int faceY = int(button.y);
    // The returned predicate holds copies of the colour and the sample point, so it stays valid
    // after this call.
    const auto faceIs = [&](const sRgba& color) {
        return [=](const sScreenshot& s) { return isNear(s.at(faceX, faceY), color, 12); };
    };
    // Parks the pointer in the window's corner, off the button, so that the normal colour can
    // show.
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 5 5"));
    sScreenshot shot = waitForShot(display, window, faceIs(pictures::kButtonFaceColors[0]), "buttons_normal.png");
    EXPECT_TRUE(faceIs(pictures::kButtonFaceColors[0])(shot)) << "normal";
    ASSERT_TRUE(
        xdotool(window, "mousemove --window %w " + std::to_string(int(button.x)) + " " + std::to_string(faceY)));
    shot = waitForShot(display, window, faceIs(pictures::kButtonFaceColors[1]), "buttons_hover.png");
    EXPECT_TRUE(faceIs(pictures::kButtonFaceColors[1])(shot)) << "hover";

    // A click changes the count under the button.
    const std::vector<bool> noClicks = clickCountLook(shot);
    // The look before the click comes from the hover shot, with the pointer already on the button.
    // Any changed pixel counts as an answer; the number itself is not read.
    ASSERT_TRUE(clickInWindow(window, button));
    const auto counted = [&](const sScreenshot& s) { return clickCountLook(s) != noClicks; };
    shot = waitForShot(display, window, counted, "buttons_counted.png");
    EXPECT_TRUE(counted(shot)) << "the count shows the click";

    // Three clicks on plus move the slider three steps of 224 / 20 units and change the value.
    const Vector2 bar = testScreenPosition("SCROLL");
    const int row = int(bar.y);
    // The scanned stretch reaches 120 to each side, enough for the slider's centre, which runs
    // from -112 at value 0 to +112 at value 20.
    const int trackLeft = int(bar.x) - 120;
    const int trackRight = int(bar.x) + 120;
    EXPECT_NEAR(sliderCentre(shot, row, trackLeft, trackRight), bar.x - 112, 1.5) << "value 0";
    const Vector2 value = testScreenPosition("SCROLL_VALUE");
    const auto valueLook = [&](const sScreenshot& s) {
        return litPixels(s, int(value.x), row - 12, int(value.x) + 40, row + 12);
    };
    const std::vector<bool> valueZero = valueLook(shot);
    // One step is 224 / 20 = 11.2 pixels, so a tolerance of 1.5 still tells neighbouring values
    // apart.
    const auto sliderNear = [&](double x) {
        return [=](const sScreenshot& s) { return std::abs(sliderCentre(s, row, trackLeft, trackRight) - x) <= 1.5; };
    };
    // The plus button's click point is 140 right of the bar's centre, outside the scanned track.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(clickInWindow(window, bar + Vector2(140, 0)));
    // 224 * 3 / 20.0 is 33.6, so the slider should rest at bar.x - 78.4. The divisor must stay a
    // floating-point number: whole-number division would give 33.
    shot = waitForShot(display, window, sliderNear(bar.x - 112 + 224 * 3 / 20.0), "scroll_value_3.png");
    EXPECT_NEAR(sliderCentre(shot, row, trackLeft, trackRight), bar.x - 112 + 224 * 3 / 20.0, 1.5) << "value 3";
    EXPECT_NE(valueLook(shot), valueZero);

    // Dragging the slider to the middle sets the middle value.
    const int sliderX = int(std::lround(bar.x - 112 + 224 * 3 / 20.0));
    // The x positions start at the slider's present centre, go 30 pixels to the right and end at
    // the bar's middle. That is 112 from the value 0 position, or 112 / 11.2 = 10 steps.
    ASSERT_TRUE(dragSlider(display, window, row, trackLeft, trackRight, {sliderX, sliderX + 30, int(bar.x)},
                           "scroll_dragged.png"));
    shot = waitForShot(display, window, sliderNear(bar.x), "scroll_value_10.png");
    EXPECT_NEAR(sliderCentre(shot, row, trackLeft, trackRight), bar.x, 1.5) << "value 10";

    // The check button shows its mark once clicked, and again without it after a second click.
    const Vector2 check = testScreenPosition("CHECK");
    // The mark's rectangle is relative to the face's top left corner: elements 0 and 2 are its x
    // bounds, 1 and 3 its y bounds. Their mean gives the mark's centre, which is sampled.
    const int markX = int(check.x) - int(pictures::kButtonFaceWidth) / 2 +
                      (pictures::kCheckMarkRect[0] + pictures::kCheckMarkRect[2]) / 2;
    const int markY = int(check.y) - int(pictures::kButtonFaceHeight) / 2 +
                      (pictures::kCheckMarkRect[1] + pictures::kCheckMarkRect[3]) / 2;
    // This shot is still the one from the drag, taken before any click on the check button.
    EXPECT_FALSE(isNear(shot.at(markX, markY), pictures::kCheckMarkColor, 24)) << "unchecked";
    ASSERT_TRUE(clickInWindow(window, check));
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 5 5"));
    const auto marked = [&](const sScreenshot& s) { return isNear(s.at(markX, markY), pictures::kCheckMarkColor, 24); };
    shot = waitForShot(display, window, marked, "buttons_checked.png");
    EXPECT_TRUE(marked(shot)) << "checked";
    ASSERT_TRUE(clickInWindow(window, check));
    shot = waitForShot(
        display, window, [&](const sScreenshot& s) { return !marked(s); }, "buttons_unchecked.png");
    EXPECT_FALSE(marked(shot)) << "unchecked again";
    closeDisplay();

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

// How many of the effect group's glows (the sections of "config/test_effects.ini") show the colour
// at their centres in the shot of the 1024 x 768 window.
int glowCentresIn(const sScreenshot& shot, const sRgba& color)
{
    // The positions come from the same ini file that the effect group is described in, so moving a
    // glow there needs no change here. They are used directly as window pixels.
    const cIni effects = readDataIni("config/test_effects.ini");
    int count = 0;
    for (const char* section : {"FX_1", "FX_2", "FX_3"})
    {
        Vector2 position;
        fromString(position, effects.getValue(section, "position"));
        count += isNear(shot.at(int(position.x), int(position.y)), color, 12) ? 1 : 0;
    }
    return count;
}

TEST_F(Program, TheGlowsButtonHidesTheEffectGroupAndShowsItAgain)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    // Shown, each glow's centre has its colour; hidden, the black background shows there.
    const auto allShown = [](const sScreenshot& shot) { return glowCentresIn(shot, pictures::kGlowCentre) == 3; };
    // Hidden means black at all three centres, not merely "not all shown": a shot with only some
    // glows gone, or with half-faded ones, satisfies neither predicate, and the wait goes on.
    const auto noneShown = [](const sScreenshot& shot) { return glowCentresIn(shot, sRgba{0, 0, 0, 255}) == 3; };
    ASSERT_TRUE(allShown(waitForShot(display, window, allShown, "glows_start.png"))) << "the glows after the appear";

    const Vector2 button = testScreenPosition("GLOWS_BUTTON");
    ASSERT_TRUE(clickInWindow(window, button));
    EXPECT_TRUE(noneShown(waitForShot(display, window, noneShown, "glows_hidden.png"))) << "hidden by the first click";
    ASSERT_TRUE(clickInWindow(window, button));
    EXPECT_TRUE(allShown(waitForShot(display, window, allShown, "glows_shown.png"))) << "shown by the second click";
    closeDisplay();

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
