// The stand-in's name field and list.

#include "tests/app/ProgramFixture.h"

namespace program_test {
namespace {

TEST_F(Program, TheNameFieldConfirmsWhatWasTypedAndTheListSelectsAndScrolls)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    // The field's rim, one pixel in from its left edge, on its middle row.
    const Vector2 field = entryPosition("NAME_BOX");
    const int rimX = int(field.x) - int(pictures::kFieldWidth) / 2 + 1;
    const int rimY = int(field.y);
    const auto rimIs = [&](const sRgba& color) {
        return [=](const sScreenshot& shot) { return isNear(shot.at(rimX, rimY), color, 16); };
    };
    ASSERT_TRUE(
        rimIs(pictures::kFieldRim)(waitForShot(display, window, rimIs(pictures::kFieldRim), "entry_start.png")));
    // The appear ends.
    ASSERT_TRUE(letTheGameRun(display, window, 1s));

    ASSERT_TRUE(clickInWindow(window, field));
    EXPECT_TRUE(rimIs(pictures::kFieldRimActive)(
        waitForShot(display, window, rimIs(pictures::kFieldRimActive), "entry_focused.png")))
        << "focused";
    ASSERT_TRUE(typeText(window, "Anna"));
    ASSERT_TRUE(pressKey(window, "BackSpace Return"));
    // The cursor away from the texts, and drawn there.
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 5 5"));
    shotAfterAMoment(display, window);
    sScreenshot shot = waitForShot(display, window, rimIs(pictures::kFieldRim), "entry_confirmed.png");
    EXPECT_TRUE(rimIs(pictures::kFieldRim)(shot)) << "Enter gives up the focus";

    // The confirmed name is as wide as "Ann" in its font, and as wide as the field's text.
    const Vector2 confirmed = entryPosition("NAME_CONFIRMED");
    const int textTop = int(confirmed.y) - 12;
    const int fieldTextLeft = int(field.x) - 90;
    const sExtent name = extentOf(shot, int(confirmed.x), textTop, int(confirmed.x) + 150, textTop + 24, isLit);
    const sExtent fieldText = extentOf(shot, fieldTextLeft, textTop, fieldTextLeft + 150, textTop + 24, isLit);
    EXPECT_NEAR(name.right + 1 - int(confirmed.x), bakedTextWidth("main", "Ann"), 3.0);
    EXPECT_NEAR(fieldText.right + 1 - fieldTextLeft, bakedTextWidth("main", "Ann"), 3.0);

    // A click on the first item turns its plate to the selected colour; a wheel notch down scrolls
    // a row, so the cell shows the plain fifth item.
    const Vector2 list = entryPosition("LIST");
    const int plateX = int(list.x) + 4;
    const int plateY = int(list.y) + int(pictures::kItemHeight) / 2;
    EXPECT_TRUE(isNear(shot.at(plateX, plateY), pictures::kItemColor, 16)) << "plain";
    ASSERT_TRUE(clickInWindow(window, list + Vector2(40, 20)));
    const auto firstCellIs = [&](const sRgba& color) {
        return [=](const sScreenshot& s) { return isNear(s.at(plateX, plateY), color, 16); };
    };
    shot = waitForShot(display, window, firstCellIs(pictures::kItemSelectedColor), "list_selected.png");
    EXPECT_TRUE(firstCellIs(pictures::kItemSelectedColor)(shot)) << "selected";
    const Vector2 overList = list + Vector2(100, 60);
    ASSERT_TRUE(xdotool(window, "mousemove --window %w " + std::to_string(int(overList.x)) + " " +
                                    std::to_string(int(overList.y)) + " sleep 0.2 click 5 sleep 0.2"));
    shot = waitForShot(display, window, firstCellIs(pictures::kItemColor), "list_scrolled.png");
    EXPECT_TRUE(firstCellIs(pictures::kItemColor)(shot)) << "scrolled by a row";
    closeDisplay();

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
