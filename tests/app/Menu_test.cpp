// The shipped program's start as a new player meets it: the splash pictures, then the menu.

#include "tests/app/ProgramFixture.h"

namespace program_test {
namespace {

TEST_F(Program, StartsWithTheSplashPicturesThatAClickSkipsAndThenOpensTheMenu)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    const Vector2 centre(512.0f, 384.0f);
    for (unsigned splash = 1; splash <= pictures::kSplashCount; ++splash)
    {
        const std::vector<sCardCorner> points = splashPoints(splash);
        const sScreenshot shot = waitForSplash(display, window, splash, "splash" + std::to_string(splash) + ".png");
        ASSERT_TRUE(showsCorners(shot, points)) << "splash " << splash;
        ASSERT_TRUE(clickInWindow(window, centre));
    }
    // A first run: the start screen's veil over the menu.
    EXPECT_TRUE(showsCorners(waitForMenu(display, window, true, "menu.png"), menuBackgroundPoints(true)));
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
