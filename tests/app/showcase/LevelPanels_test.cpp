// The stand-in level's panels, opened from the test screen's row.

#include "tests/app/ProgramFixture.h"
#include "tools/picture_maker/ContinuePictures.h"
#include "tools/picture_maker/LevelPanelPictures.h"

namespace program_test {
namespace {

// A key of a section of config/test_level.ini, the row of the stand-in level.
Vector2 rowButton(const char* section) { return iniPosition("config/test_level.ini", section); }

// A level panel: its file, the row's button that opens it, its size and its field's colour. Every
// panel is centred on the game area's centre plus its position.
struct sPanel
{
    const char* file;
    const char* button;
    unsigned width;
    unsigned height;
    sRgba fill;

    Vector2 centre() const { return Vector2(512, 384) + iniPosition(file, "COMMON"); }
    // A control of the panel's file on the screen.
    Vector2 point(const char* section) const { return centre() + iniPosition(file, section); }
    // Inside the rim near the bottom-left corner, clear of texts and buttons.
    bool shown(const sScreenshot& shot) const
    {
        const Vector2 at = centre() + Vector2(-float(width) / 2 + 22, float(height) / 2 - 22);
        return isNear(shot.at(int(at.x), int(at.y)), fill, 8);
    }
};

const sPanel kStart{"config/game/interface/panel_start.ini", "START_BUTTON", pictures::kLevelStartPanelWidth,
                    pictures::kLevelStartPanelHeight, pictures::kLevelStartPanelFill};
const sPanel kPause{"config/game/interface/panel_esc.ini", "PAUSE_BUTTON", pictures::kLevelEscPanelWidth,
                    pictures::kLevelEscPanelHeight, pictures::kLevelEscPanelFill};
const sPanel kFail{"config/game/interface/panel_fail.ini", "FAIL_BUTTON", pictures::kLevelFailPanelWidth,
                   pictures::kLevelFailPanelHeight, pictures::kLevelFailPanelFill};
const sPanel kGuide{"ce/config/game/panel_guide.ini", "GUIDE_BUTTON", pictures::kLevelGuidePanelWidth,
                    pictures::kLevelGuidePanelHeight, pictures::kLevelGuidePanelFill};
const sPanel kComplete{"config/game/interface/panel_continue.ini", "COMPLETE_BUTTON", pictures::kContinuePanelWidth,
                       pictures::kContinuePanelHeight, pictures::kContinuePanelFill};

// Clicks the row's button of the panel and waits until the panel shows and takes input.
void openPanel(Display* display, Window window, const sPanel& panel, const std::string& name)
{
    ASSERT_TRUE(clickInWindow(window, rowButton(panel.button)));
    const auto shown = [&](const sScreenshot& shot) { return panel.shown(shot); };
    ASSERT_TRUE(shown(waitForShot(display, window, shown, name))) << panel.file;
    std::this_thread::sleep_for(300ms);
}

// Clicks the panel's button and waits until the panel is gone.
void closeWith(Display* display, Window window, const sPanel& panel, const char* button, const std::string& name)
{
    ASSERT_TRUE(clickInWindow(window, panel.point(button)));
    const auto gone = [&](const sScreenshot& shot) { return !panel.shown(shot); };
    EXPECT_TRUE(gone(waitForShot(display, window, gone, name))) << panel.file << " " << button;
}

// The lines of the log telling which way out of the level a panel took.
std::vector<std::string> exitsTaken(const std::string& log)
{
    std::vector<std::string> exits;
    for (const std::string& entry : logEntries(log))
        if (const size_t at = entry.find("The test level's loop was asked: "); at != std::string::npos)
            exits.push_back(entry.substr(at + 33));
    return exits;
}

TEST_F(Program, EachLevelPanelOpensFromTheRowAndClosesByItsOwnButtons)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "level_panels_start.png");

    // The click-to-start text's line, under the card's centre.
    const Vector2 clickText =
        Vector2(512, 384) + iniPosition("config/game/interface/panel_click_to_start.ini", "PANEL");
    const auto clickTextLook = [&](const sScreenshot& shot) {
        return litPixels(shot, int(clickText.x) - 100, int(clickText.y) - 14, int(clickText.x) + 100,
                         int(clickText.y) + 14);
    };
    const std::vector<bool> withoutText = clickTextLook(takeScreenshot(display, window));
    openPanel(display, window, kStart, "level_start_open.png");
    closeWith(display, window, kStart, "BUTTON_PLAY", "level_start_played.png");
    const auto textShown = [&](const sScreenshot& shot) { return clickTextLook(shot) != withoutText; };
    EXPECT_TRUE(textShown(waitForShot(display, window, textShown, "level_click_to_start.png")))
        << "the click-to-start text once the start panel has gone";
    // Any click, here on the card, starts play: the text goes.
    ASSERT_TRUE(clickInWindow(window, Vector2(512, 300)));
    const auto textGone = [&](const sScreenshot& shot) { return clickTextLook(shot) == withoutText; };
    EXPECT_TRUE(textGone(waitForShot(display, window, textGone, "level_click_started.png")));
    openPanel(display, window, kGuide, "level_guide_open.png");
    closeWith(display, window, kGuide, "BUTTON_OK", "level_guide_closed.png");
    openPanel(display, window, kFail, "level_fail_open.png");
    closeWith(display, window, kFail, "BUTTON_RESTART", "level_fail_restarted.png");
    closeDisplay();

    EXPECT_TRUE(terminate(program));
    const std::string text = log();
    expectCleanRun(text);
    EXPECT_EQ(exitsTaken(text), std::vector<std::string>{"test_level_restart"}) << "the fail panel's restart";
}

TEST_F(Program, ThePausePanelStaysAfterANoAndAsksBeforeEachWayOut)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "pause_start.png");
    openPanel(display, window, kPause, "pause_open.png");

    const auto boxShown = [](const sScreenshot& shot) { return showsBox(shot, false); };
    const auto boxGone = [](const sScreenshot& shot) { return !showsBox(shot, false); };
    for (const char* button : {"BUTTON_RESTART", "BUTTON_MENU", "BUTTON_MAP"})
    {
        SCOPED_TRACE(button);
        ASSERT_TRUE(clickInWindow(window, kPause.point(button)));
        ASSERT_TRUE(boxShown(waitForShot(display, window, boxShown, std::string("pause_ask_") + button + ".png")));
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(clickInWindow(window, dialogPoint("panel_confirm.ini", "BUTTON_NO")));
        const sScreenshot shot = waitForShot(display, window, boxGone, std::string("pause_no_") + button + ".png");
        ASSERT_TRUE(boxGone(shot));
        EXPECT_TRUE(kPause.shown(shot)) << "the pause panel stays after a no";
    }
    // A yes to the map: the loop is asked; the panel is left to the loop's fade.
    ASSERT_TRUE(clickInWindow(window, kPause.point("BUTTON_MAP")));
    ASSERT_TRUE(boxShown(waitForShot(display, window, boxShown, "pause_ask_map_again.png")));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(clickInWindow(window, dialogPoint("panel_confirm.ini", "BUTTON_YES")));
    ASSERT_TRUE(boxGone(waitForShot(display, window, boxGone, "pause_yes_map.png")));
    closeWith(display, window, kPause, "BUTTON_RESUME", "pause_resumed.png");
    closeDisplay();

    EXPECT_TRUE(terminate(program));
    const std::string text = log();
    expectCleanRun(text);
    EXPECT_EQ(exitsTaken(text), std::vector<std::string>{"test_level_map"}) << "only the yes ends the level";
}

// The level complete panel's texts: dark brown on the parchment.
bool isDarkText(uint32_t pixel)
{
    return (pixel >> 16 & 0xFF) < 150 && (pixel >> 8 & 0xFF) < 130 && (pixel & 0xFF) < 110;
}

TEST_F(Program, EachCompleteTakesTheNextMedalAndShowsItsMessage)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "complete_start.png");

    // Gold, silver, bronze, then none: each message on one line of the main font, centred on its place.
    const char* const messages[] = {"A gold medal: the fastest way!", "Silver medal: well done!",
                                    "Bronze medal: a good start.", "Won without a medal."};
    const Vector2 message = kComplete.point("MESSAGE_LOOK");
    for (int medal = 0; medal < 4; ++medal)
    {
        SCOPED_TRACE(messages[medal]);
        const std::string name = "complete_" + std::to_string(medal);
        openPanel(display, window, kComplete, name + "_open.png");
        const sScreenshot shot = shotAfterAMoment(display, window);
        EXPECT_TRUE(saveScreenshot(shot, name + "_message.png"));
        const sExtent line = extentOf(shot, int(message.x) - 170, int(message.y) - 12, int(message.x) + 170,
                                      int(message.y) + 12, isDarkText);
        EXPECT_NEAR(float(line.width()), bakedTextWidth("main", messages[medal]), 8.0f);
        EXPECT_NEAR(line.centre(), message.x, 6.0f);
        closeWith(display, window, kComplete, "BUTTON_CONTINUE", name + "_continued.png");
    }
    closeDisplay();

    EXPECT_TRUE(terminate(program));
    const std::string text = log();
    expectCleanRun(text);
    EXPECT_TRUE(exitsTaken(text).empty()) << "continue leaves the level to its loop";
}

} // namespace
} // namespace program_test
