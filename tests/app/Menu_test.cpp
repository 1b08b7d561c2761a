// The shipped program's start as a new player meets it: the splash pictures, then the menu.

#include "tests/app/MenuWalk.h"

namespace program_test {
namespace {

TEST_F(Program, StartsWithTheSplashPicturesThatAClickSkipsAndThenOpensTheMenu)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    ASSERT_NO_FATAL_FAILURE(skipSplashes(display, window, ""));
    // A first run: the start screen's veil over the menu.
    EXPECT_TRUE(showsCorners(waitForMenu(display, window, true, "menu.png"), menuBackgroundPoints(true)));
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
