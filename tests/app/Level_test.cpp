// The shipped program's "-test=1" on the first level: it fades in with its start panel, Play closes
// it, OK closes the level's start message, a click on the world starts play and Esc opens the pause
// panel, which asks before each way out; a won level shows its medal on the level complete panel. A
// test run saves nothing, and it starts the level again whatever way the level ended.

#include "tests/app/LevelWalk.h"

namespace program_test {
namespace {

class LevelRun : public LevelWalk
{
protected:
    // Starts "-test=1" with the further arguments and waits for its start panel.
    testing::AssertionResult startLevel(cProgram& program, Window& window, const std::string& name,
                                        std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), "-test=1");
        program.setArguments(arguments);
        if (testing::AssertionResult started = startWithWindow(program, window); !started)
            return started;
        return waitForStartPanel(window, name);
    }
    void openPause(Window window, const std::string& name)
    {
        ASSERT_TRUE(pressKey(window, "Escape"));
        const auto shown = [](const sScreenshot& shot) { return kPause.shown(shot); };
        ASSERT_TRUE(shown(waitForShot(xDisplay(), window, shown, name)));
        ASSERT_TRUE(letTheGameRun(xDisplay(), window, 300ms));
    }
};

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
    Window window = 0;
    ASSERT_TRUE(startLevel(program, window, "level_start_panel.png"));
    EXPECT_EQ(statesEntered(log()), (std::vector<std::string>{"0", "1"})) << "the fade-in, then the start panel";
    ASSERT_TRUE(play(window));
    const auto startGone = [](const sScreenshot& shot) { return !kStart.shown(shot); };
    EXPECT_TRUE(startGone(waitForShot(xDisplay(), window, startGone, "level_playing.png")));
    ASSERT_NO_FATAL_FAILURE(openPause(window, "level_paused.png"));
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    EXPECT_EQ(statesEntered(log()), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    expectCleanRun(log());
    EXPECT_EQ(test::readFile(userFolder + "/data.plsv"), store) << "a test run saves nothing";
}

TEST_F(LevelRun, ThePausePanelStaysAfterANoAndAsksBeforeEachWayOut)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startLevel(program, window, "pause_start_panel.png"));
    ASSERT_TRUE(play(window));
    ASSERT_NO_FATAL_FAILURE(openPause(window, "pause_open.png"));

    const auto boxShown = [](const sScreenshot& shot) { return showsBox(shot, false); };
    const auto boxGone = [](const sScreenshot& shot) { return !showsBox(shot, false); };
    for (const char* button : {"BUTTON_RESTART", "BUTTON_MENU", "BUTTON_MAP"})
    {
        SCOPED_TRACE(button);
        ASSERT_TRUE(clickInWindow(window, kPause.point(button)));
        ASSERT_TRUE(boxShown(waitForShot(xDisplay(), window, boxShown, std::string("pause_ask_") + button + ".png")));
        ASSERT_TRUE(letTheGameRun(xDisplay(), window, 300ms));
        ASSERT_TRUE(clickInWindow(window, dialogPoint("panel_confirm.ini", "BUTTON_NO")));
        const sScreenshot shot = waitForShot(xDisplay(), window, boxGone, std::string("pause_no_") + button + ".png");
        ASSERT_TRUE(boxGone(shot));
        EXPECT_TRUE(kPause.shown(shot)) << "the pause panel stays after a no";
    }
    EXPECT_EQ(statesEntered(log()).back(), "4") << "no answer ended the level";

    // A yes to the map ends the level; the test run starts it again.
    ASSERT_TRUE(clickInWindow(window, kPause.point("BUTTON_MAP")));
    ASSERT_TRUE(boxShown(waitForShot(xDisplay(), window, boxShown, "pause_ask_map_again.png")));
    ASSERT_TRUE(letTheGameRun(xDisplay(), window, 300ms));
    ASSERT_TRUE(clickInWindow(window, dialogPoint("panel_confirm.ini", "BUTTON_YES")));
    ASSERT_TRUE(waitForState("8"));
    EXPECT_TRUE(waitForStartPanel(window, "pause_level_again.png", 2));
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

TEST_F(LevelRun, AWonMedalShowsItsMessageOnTheLevelCompletePanelAndContinueStartsTheTestLevelAgain)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startLevel(program, window, "complete_start_panel.png", {"-use-cheats", "-no-cheat-beep"}));
    // The level's cheats win with gold ("C1") and without a medal ("C4"): each message on one line
    // of the main font, centred on its place.
    const struct
    {
        const char* cheat;
        const char* message;
    } wins[] = {{"c1", "A gold medal: the fastest way!"}, {"c4", "Won without a medal."}};
    const Vector2 message = kComplete.point("MESSAGE_LOOK");
    const auto shown = [](const sScreenshot& shot) { return kComplete.shown(shot); };
    for (size_t round = 1; round <= std::size(wins); ++round)
    {
        SCOPED_TRACE(wins[round - 1].message);
        const std::string name = "complete_" + std::to_string(round);
        if (round > 1)
        {
            ASSERT_TRUE(waitForStartPanel(window, name + "_start.png", round));
        }
        ASSERT_TRUE(play(window, round));
        ASSERT_TRUE(typeText(window, wins[round - 1].cheat));
        ASSERT_TRUE(waitForState("6", round));
        ASSERT_TRUE(shown(waitForShot(xDisplay(), window, shown, name + "_open.png")));
        const sScreenshot shot = shotAfterAMoment(xDisplay(), window);
        EXPECT_TRUE(saveScreenshot(shot, name + "_message.png"));
        const sExtent line = extentOf(shot, int(message.x) - 170, int(message.y) - 12, int(message.x) + 170,
                                      int(message.y) + 12, isDarkText);
        EXPECT_NEAR(float(line.width()), bakedTextWidth("main", wins[round - 1].message), 8.0f);
        EXPECT_NEAR(line.centre(), message.x, 6.0f);
        ASSERT_TRUE(clickInWindow(window, kComplete.point("BUTTON_CONTINUE")));
        ASSERT_TRUE(waitForState("8", round));
    }
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
