// The stand-in's page window.

#include "tests/app/ProgramFixture.h"

namespace program_test {
namespace {

// A key of a section of config/test_page.ini, the test screen's page window.
Vector2 testPageKey(const char* section) { return iniPosition("config/test_page.ini", section); }

TEST_F(Program, ThePageWindowTakesTheInputFromTheTestScreenUntilItIsClosed)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "page_start.png");

    // The panel is centred on the game area's centre plus its position; a spot of its fill right of
    // the page's pictures, over the test card when the panel is on top.
    const Vector2 panel = Vector2(512, 384) + testPageKey("PANEL");
    const int fillX = int(panel.x) + int(pictures::kPagePanelWidth) / 2 - 20;
    const int fillY = int(panel.y) - int(pictures::kPagePanelHeight) / 2 + 20;
    const auto pageShown = [&](const sScreenshot& shot) {
        return isNear(shot.at(fillX, fillY), pictures::kPagePanelFill, 8);
    };
    ASSERT_FALSE(pageShown(takeScreenshot(display, window)));

    ASSERT_TRUE(clickInWindow(window, testPageKey("PAGE_BUTTON")));
    sScreenshot shot = waitForShot(display, window, pageShown, "page_open.png");
    ASSERT_TRUE(pageShown(shot)) << "the page window on top of the test card";
    const std::vector<bool> before = clickCountLook(shot);
    ASSERT_TRUE(clickInWindow(window, testScreenPosition("BUTTON")));
    EXPECT_EQ(clickCountLook(shotAfterAMoment(display, window)), before) << "the screen's button under it does nothing";

    ASSERT_TRUE(clickInWindow(window, panel + testPageKey("CLOSE")));
    shot = waitForShot(
        display, window, [&](const sScreenshot& s) { return !pageShown(s); }, "page_closed.png");
    ASSERT_FALSE(pageShown(shot)) << "the close button made it disappear";
    ASSERT_TRUE(clickInWindow(window, testScreenPosition("BUTTON")));
    const auto counted = [&](const sScreenshot& s) { return clickCountLook(s) != before; };
    EXPECT_TRUE(counted(waitForShot(display, window, counted, "page_screen_again.png")))
        << "the screen's button works again";
    closeDisplay();

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
