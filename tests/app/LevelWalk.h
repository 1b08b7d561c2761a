#pragma once

// The steps and screen points of the program tests that play a level: its panels (placed from their
// files in the data folder), the loop's states as the log tells them, and the clicks from the start
// panel to play.

#include "tests/app/MenuWalk.h"
#include "tools/picture_maker/ContinuePictures.h"
#include "tools/picture_maker/LevelPanelPictures.h"
#include "tools/picture_maker/TutorialPictures.h"

namespace program_test {

// A level panel centred on the game area's centre plus its position, its fill shown inside the
// rim near its bottom-left corner.
struct sPanel
{
    std::string file;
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

inline const sPanel kStart{"config/game/interface/panel_start.ini", pictures::kLevelStartPanelWidth,
                           pictures::kLevelStartPanelHeight, pictures::kLevelStartPanelFill};
inline const sPanel kPause{"config/game/interface/panel_esc.ini", pictures::kLevelEscPanelWidth,
                           pictures::kLevelEscPanelHeight, pictures::kLevelEscPanelFill};
inline const sPanel kComplete{"config/game/interface/panel_continue.ini", pictures::kContinuePanelWidth,
                              pictures::kContinuePanelHeight, pictures::kContinuePanelFill};

// The start message of the level in the folder ("levels/01", "ce/levels/02"); nothing when the level
// has none.
inline std::optional<sPanel> startMessage(const std::string& levelFolder)
{
    const std::string file = levelFolder + "/start_message.ini";
    if (!fs::exists(fs::path(PROGRAM_PATH).parent_path() / "assets" / file))
        return std::nullopt;
    return sPanel{file, pictures::kTutorialMessageWidth, pictures::kTutorialMessageHeight,
                  pictures::kTutorialMessageFill};
}

// A point of the world clear of the panels.
inline const Vector2 kWorldPoint = kCentre + Vector2(0, 120);

// The loop's states as the log tells their entries, in order.
inline std::vector<std::string> statesEntered(const std::string& log)
{
    std::vector<std::string> states;
    const std::string mark = "Level loop state ";
    for (const std::string& entry : logEntries(log))
        if (const size_t at = entry.find(mark); at != std::string::npos)
            states.push_back(entry.substr(at + mark.size()));
    return states;
}

// The level complete panel's texts: dark brown on the parchment.
inline bool isDarkText(uint32_t pixel)
{
    return (pixel >> 16 & 0xFF) < 150 && (pixel >> 8 & 0xFF) < 130 && (pixel & 0xFF) < 110;
}

// The width of the level complete panel's medal message, as shown on the shot.
inline float completeMessageWidth(const sScreenshot& shot)
{
    const Vector2 message = kComplete.point("MESSAGE_LOOK");
    return float(
        extentOf(shot, int(message.x) - 170, int(message.y) - 12, int(message.x) + 170, int(message.y) + 12, isDarkText)
            .width());
}

class LevelWalk : public Program
{
protected:
    // Waits until the loop has entered the state `count` times.
    testing::AssertionResult waitForState(const std::string& state, size_t count = 1,
                                          Clock::duration timeout = kStartTimeout) const
    {
        const Clock::time_point end = Clock::now() + timeout;
        while (Clock::now() < end)
        {
            const std::vector<std::string> states = statesEntered(log());
            if (size_t(std::count(states.begin(), states.end(), state)) >= count)
                return testing::AssertionSuccess();
            std::this_thread::sleep_for(50ms);
        }
        return testing::AssertionFailure() << "no state " << state << " (" << count << ") in the log:\n" << log();
    }
    // The level's `round`-th start panel; loading the level takes the longest of a start.
    testing::AssertionResult waitForStartPanel(Window window, const std::string& name, size_t round = 1)
    {
        if (testing::AssertionResult opened = waitForState("1", round, kExitTimeout); !opened)
            return opened;
        const auto shown = [](const sScreenshot& shot) { return kStart.shown(shot); };
        if (!shown(waitForShot(xDisplay(), window, shown, name)))
            return testing::AssertionFailure() << "no start panel";
        std::this_thread::sleep_for(500ms);
        return testing::AssertionSuccess();
    }
    // Play on the start panel, OK on the level's start message (the one of "levels/01" unless told),
    // then the click that starts play; `round` counts the level's starts.
    testing::AssertionResult play(Window window, size_t round = 1, const std::string& levelFolder = "levels/01")
    {
        if (!clickInWindow(window, kStart.point("BUTTON_PLAY")))
            return testing::AssertionFailure() << "xdotool failed";
        if (const std::optional<sPanel> message = startMessage(levelFolder))
        {
            if (testing::AssertionResult shownState = waitForState("2", round); !shownState)
                return shownState;
            const auto shown = [&message](const sScreenshot& shot) { return message->shown(shot); };
            if (!shown(waitForShot(xDisplay(), window, shown, "level_start_message.png")))
                return testing::AssertionFailure() << "no start message";
            std::this_thread::sleep_for(500ms);
            if (!clickInWindow(window, message->point("BUTTON_OK")))
                return testing::AssertionFailure() << "xdotool failed";
        }
        if (testing::AssertionResult waiting = waitForState("3", round); !waiting)
            return waiting;
        if (!clickInWindow(window, kWorldPoint))
            return testing::AssertionFailure() << "xdotool failed";
        return waitForState("4", round);
    }
};

} // namespace program_test
