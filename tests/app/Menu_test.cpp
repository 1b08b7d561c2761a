// The shipped program's start as a new player meets it: the splash pictures, then the menu.

#include "tests/app/MenuWalk.h"
#include "tests/common/TestPaths.h"

namespace program_test {
namespace {

TEST_F(Program, StartsWithTheSplashPicturesThatAClickSkipsAndThenOpensTheMenu)
{
    // A copy whose pictures stay a minute: a loaded machine sees each one late, and a click sent
    // after one has ended by itself would skip the next. Here only the clicks end them.
    const fs::path folder = home.path() / "copy";
    fs::create_directories(folder);
    const fs::path executable = copyProgramWithData(folder);
    const std::string logoIni = (folder / "assets/config/logo.ini").string();
    std::string logo = test::readFile(logoIni);
    const std::string shortDisplay = "display = 2";
    const size_t at = logo.find(shortDisplay);
    ASSERT_NE(at, std::string::npos) << logoIni;
    test::writeFile(logoIni, logo.replace(at, shortDisplay.size(), "display = 60"));

    cProgram program(home);
    program.setProgram(executable.string());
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

// The program's folder copied elsewhere as `cp -r` copies it (a link stays a link): the copy starts
// from there on its own data folder and reaches the main screen.
TEST_F(Program, ACopyOfTheProgramFolderElsewhereReachesTheMainMenu)
{
    const fs::path folder = home.path() / "elsewhere";
    fs::create_directories(folder);
    const fs::path executable = folder / fs::path(test::kProgramPath).filename();
    fs::copy_file(test::kProgramPath, executable);
    fs::copy(fs::path(test::kProgramPath).parent_path() / "assets", folder / "assets",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);

    cProgram program(home);
    program.setProgram(executable.string());
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    ASSERT_NO_FATAL_FAILURE(reachMainScreen(xDisplay(), window, "elsewhere_"));
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
