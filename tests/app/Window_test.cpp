// The game window on desktops of several sizes: it opens at the largest size of the game's shape that
// leaves a margin of the screen free (the game size at the least), and a size the player gives it
// by resizing is kept for the next start. Each screen size runs under an X server of its own
// (tests/CMakeLists.txt); without a window manager the work area is the whole screen.
#include "tests/app/ProgramFixture.h"

#include <X11/Xlib.h>

namespace {

// The window's size once it stops differing from `expected`, or its last size at the ceiling.
std::pair<int, int> windowSizeOnceItIs(Display* display, Window window, std::pair<int, int> expected)
{
    XWindowAttributes attributes{};
    const Clock::time_point end = Clock::now() + kStartTimeout;
    while (XGetWindowAttributes(display, window, &attributes) &&
           std::pair<int, int>(attributes.width, attributes.height) != expected && Clock::now() < end)
        std::this_thread::sleep_for(20ms);
    return {attributes.width, attributes.height};
}

TEST_F(Program, TheWindowOpensAtTheLargestSizeThatFitsTheDesktopAndKeepsTheSizeThePlayerGaveIt)
{
    const struct
    {
        std::pair<int, int> screen;
        std::pair<int, int> window;
    } sizes[] = {
        {{1120, 840}, {1024, 768}}, // the tests' own screen: the game size
        {{1280, 1024}, {1152, 864}},
        {{2560, 1440}, {1728, 1296}},
        {{3840, 2160}, {2592, 1944}},
    };
    ASSERT_TRUE(openDisplay());
    const std::pair<int, int> screen(DisplayWidth(xDisplay(), 0), DisplayHeight(xDisplay(), 0));
    const auto size =
        std::find_if(std::begin(sizes), std::end(sizes), [&](const auto& s) { return s.screen == screen; });
    ASSERT_NE(size, std::end(sizes)) << "no case for a screen of " << screen.first << " x " << screen.second;
    closeDisplay();

    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    EXPECT_EQ(windowSizeOnceItIs(xDisplay(), window, size->window), size->window);

    // The player makes it a little larger; the size is stored when the game ends.
    const std::pair<int, int> chosen(size->window.first + 24, size->window.second + 10);
    ASSERT_TRUE(xdotool(window, "windowsize %w " + std::to_string(chosen.first) + " " + std::to_string(chosen.second)));
    EXPECT_EQ(windowSizeOnceItIs(xDisplay(), window, chosen), chosen);
    closeDisplay();
    // The game takes the size at its next frame and says so in its log.
    const std::string taken = "The window was sized to " + std::to_string(chosen.first) + " x " +
                              std::to_string(chosen.second) + "; kept for the next start.";
    const Clock::time_point end = Clock::now() + kStartTimeout;
    while (log().find(taken) == std::string::npos && Clock::now() < end && program.isRunning())
        std::this_thread::sleep_for(20ms);
    EXPECT_NE(log().find(taken), std::string::npos) << log();
    ASSERT_TRUE(terminate(program));
    const std::string settings = test::readFile(userFolder + "/config.ini");
    EXPECT_NE(settings.find("window_width = " + std::to_string(chosen.first) + "\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("window_height = " + std::to_string(chosen.second) + "\r\n"), std::string::npos)
        << settings;

    cProgram again(home);
    ASSERT_TRUE(startWithWindow(again, window));
    EXPECT_EQ(windowSizeOnceItIs(xDisplay(), window, chosen), chosen) << "the next start keeps the player's size";
    closeDisplay();
    EXPECT_TRUE(terminate(again));
    expectCleanRun(log());
}

} // namespace
