// Clicks that come with their moves, on the stand-in's button, name field and message box.

#include "tests/app/ProgramFixture.h"

namespace program_test {
namespace {

// ---- clicks that come with their move ------------------------------------------------------------

// Where the mouse rests between clicks, clear of every control.
const Vector2 kAway(5, 5);
constexpr int kFlicks = 20;

std::string pointArguments(const Vector2& point)
{
    return std::to_string(int(point.x)) + " " + std::to_string(int(point.y));
}

// The mouse rests at `from` for a moment, then goes to the point and clicks in the same command
// with no pause: the move and the press reach the program in one frame, as a flick of the hand, a
// touch screen or a remote desktop sends them.
bool flickAndClick(Window window, const Vector2& point, const Vector2& from = kAway)
{
    return xdotool(window, "mousemove --window %w " + pointArguments(from) + " sleep 0.15 mousemove --window %w " +
                               pointArguments(point) + " click 1");
}

// Waits until the window's look passes; the last shot is kept as the PNG only when it never does.
testing::AssertionResult waitForLook(Display* display, Window window,
                                     const std::function<bool(const sScreenshot&)>& passes, const std::string& name)
{
    const sScreenshot shot = pollShot(display, window, passes);
    if (passes(shot))
        return testing::AssertionSuccess();
    EXPECT_TRUE(saveScreenshot(shot, name));
    return testing::AssertionFailure() << "the last look is " << name;
}

TEST_F(Program, EveryClickThatComesWithItsMoveCountsOnTheTestScreensButton)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "flicks_start.png");
    const Vector2 button = testScreenPosition("BUTTON");
    for (int click = 1; click <= kFlicks; ++click)
    {
        // One click adds one: each new look of the count is one click counted.
        const std::vector<bool> before = clickCountLook(takeScreenshot(display, window));
        ASSERT_TRUE(flickAndClick(window, button));
        const auto counted = [&](const sScreenshot& s) { return clickCountLook(s) != before; };
        ASSERT_TRUE(waitForLook(display, window, counted, "flicks_lost.png"))
            << "click " << click << " of " << kFlicks << " was lost";
    }
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

TEST_F(Program, EveryClickThatComesWithItsMoveTakesOrLeavesTheNameFieldsFocus)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    const Vector2 field = entryPosition("NAME_BOX");
    const int rimX = int(field.x) - int(pictures::kFieldWidth) / 2 + 1;
    const auto rimIs = [&](const sRgba& color) {
        return [=](const sScreenshot& shot) { return isNear(shot.at(rimX, int(field.y)), color, 16); };
    };
    ASSERT_TRUE(waitForLook(display, window, rimIs(pictures::kFieldRim), "flicks_field.png"));
    // The appear ends.
    ASSERT_TRUE(letTheGameRun(display, window, 1s));
    for (int click = 1; click <= kFlicks; ++click)
    {
        ASSERT_TRUE(flickAndClick(window, field));
        ASSERT_TRUE(waitForLook(display, window, rimIs(pictures::kFieldRimActive), "flicks_field_unfocused.png"))
            << "click " << click << " onto the field was lost";
        // From the field: a press away, in the frame of the move, gives the focus up.
        ASSERT_TRUE(flickAndClick(window, kAway, field));
        ASSERT_TRUE(waitForLook(display, window, rimIs(pictures::kFieldRim), "flicks_field_focused.png"))
            << "click " << click << " away from the field was taken on it";
    }
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

TEST_F(Program, EveryClickThatComesWithItsMoveOpensAndClosesTheMessageBox)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    const sScreenshot start = waitForTexts(display, window, "flicks_box_start.png");
    const Vector2 fill = boxFillPoint(false);
    const uint32_t pixel = start.at(int(fill.x), int(fill.y));
    const sRgba under{uint8_t(pixel >> 16 & 0xFF), uint8_t(pixel >> 8 & 0xFF), uint8_t(pixel & 0xFF)};
    const auto shown = [](const sScreenshot& shot) { return showsBox(shot, false); };
    // Gone once the screen under it is back as it was: a box still fading out holds the clicks.
    const auto gone = [=](const sScreenshot& shot) { return isNear(shot.at(int(fill.x), int(fill.y)), under, 4); };
    for (int click = 1; click <= kFlicks; ++click)
    {
        ASSERT_TRUE(flickAndClick(window, dialogButtonPosition("MESSAGE_BUTTON")));
        ASSERT_TRUE(waitForLook(display, window, shown, "flicks_box_closed.png"))
            << "click " << click << " on the opening button was lost";
        // Its button takes input once the appear has ended.
        ASSERT_TRUE(letTheGameRun(display, window, 300ms));
        ASSERT_TRUE(flickAndClick(window, dialogPoint("panel_message.ini", "BUTTON")));
        ASSERT_TRUE(waitForLook(display, window, gone, "flicks_box_open.png"))
            << "click " << click << " on the box's button was lost";
    }
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
