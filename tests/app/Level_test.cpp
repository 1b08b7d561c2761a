// The shipped program's "-test=1": the first level fades in with its start panel, Play closes it, a
// click on the world starts play and Esc opens the pause panel. A test run saves nothing: the
// player's store written by an earlier run stays byte for byte.

#include "tests/app/MenuWalk.h"
#include "tools/picture_maker/LevelPanelPictures.h"

namespace program_test {
namespace {

// A level panel centred on the game area's centre plus its position, its fill shown inside the
// rim near its bottom-left corner.
struct sPanel
{
    const char* file;
    unsigned width;
    unsigned height;
    sRgba fill;

    Vector2 centre() const { return kCentre + iniPosition(file, "COMMON"); }
    Vector2 point(const char* section) const { return centre() + iniPosition(file, section); }
    bool shown(const sScreenshot& shot) const
    {
        const Vector2 at = centre() + Vector2(-float(width) / 2 + 22, float(height) / 2 - 22);
        return isNear(shot.at(int(at.x), int(at.y)), fill, 8);
    }
};

const sPanel kStart{"config/game/interface/panel_start.ini", pictures::kLevelStartPanelWidth,
                    pictures::kLevelStartPanelHeight, pictures::kLevelStartPanelFill};
const sPanel kPause{"config/game/interface/panel_esc.ini", pictures::kLevelEscPanelWidth,
                    pictures::kLevelEscPanelHeight, pictures::kLevelEscPanelFill};

// The loop's state entries the log tells, in order.
std::vector<std::string> statesEntered(const std::string& log)
{
    std::vector<std::string> states;
    const std::string mark = "Level loop state ";
    for (const std::string& entry : logEntries(log))
        if (const size_t at = entry.find(mark); at != std::string::npos)
            states.push_back(entry.substr(at + mark.size()));
    return states;
}

bool waitForState(const std::function<std::string()>& log, const std::string& state)
{
    const Clock::time_point end = Clock::now() + kStartTimeout;
    while (Clock::now() < end)
    {
        const std::vector<std::string> states = statesEntered(log());
        if (!states.empty() && states.back() == state)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

using LevelRun = Program;

TEST_F(LevelRun, TheTestSwitchPlaysTheFirstLevelFromItsFadeInToPlayWhereEscPausesAndSavesNothing)
{
    {
        cProgram first(home);
        Window window = 0;
        ASSERT_TRUE(startWithWindow(first, window));
        ASSERT_NO_FATAL_FAILURE(reachMainScreen(xDisplay(), window, "level_"));
        closeDisplay();
        EXPECT_TRUE(terminate(first));
    }
    const std::string store = test::readFile(userFolder + "/data.plsv");
    ASSERT_FALSE(store.empty());

    cProgram program(home);
    program.setArguments({"-test=1"});
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    const auto logText = [this] { return log(); };
    const auto startShown = [](const sScreenshot& shot) { return kStart.shown(shot); };
    ASSERT_TRUE(startShown(waitForShot(display, window, startShown, "level_start_panel.png"))) << log();
    EXPECT_EQ(statesEntered(log()), (std::vector<std::string>{"0", "1"})) << "the fade-in, then the start panel";
    std::this_thread::sleep_for(500ms);

    ASSERT_TRUE(clickInWindow(window, kStart.point("BUTTON_PLAY")));
    ASSERT_TRUE(waitForState(logText, "3")) << log();
    const auto startGone = [](const sScreenshot& shot) { return !kStart.shown(shot); };
    EXPECT_TRUE(startGone(waitForShot(display, window, startGone, "level_waiting.png")));

    ASSERT_TRUE(clickInWindow(window, kCentre + Vector2(0, 120)));
    ASSERT_TRUE(waitForState(logText, "4")) << log();

    ASSERT_TRUE(pressKey(window, "Escape"));
    const auto pauseShown = [](const sScreenshot& shot) { return kPause.shown(shot); };
    EXPECT_TRUE(pauseShown(waitForShot(display, window, pauseShown, "level_paused.png")));
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
    EXPECT_EQ(test::readFile(userFolder + "/data.plsv"), store) << "a test run saves nothing";
}

} // namespace
} // namespace program_test
