// The shipped program as a new player meets it, end to end: the first start from the logo to the
// start screen, a name, the main screen, the new game's story skipped, the map, the first level won
// by clicks alone, the map again with the next level open; then a second start that goes straight
// on, and the store read back. The extra levels' test runs win by cheat and leave the store as it was.
// Every click is placed from the shipped files (screens, map, level, objects, tutorial).

#include "tests/app/LevelWalk.h"
#include "tests/app/MapWalk.h"
#include "tests/app/StoreFile.h"
#include "tests/common/TestPaths.h"
#include "tools/picture_maker/TrophyPictures.h"

namespace program_test {
namespace {

// ---- what the screens show ----------------------------------------------------------------------

// The popup's text colour (POPUP_BACKGROUND's text_color), the cores of its glyphs; its rim has it too.
bool isPopupText(uint32_t pixel) { return isNear(pixel, sRgba{60, 40, 20, 255}, 40); }
bool isPopupFill(uint32_t pixel) { return isNear(pixel, pictures::kTrophyCloudFill, 4); }

// The lines of text inside the popup above the level's button, each as its box.
struct sTextLine
{
    int top;
    int bottom;
    sExtent columns;
};

std::vector<sTextLine> popupLines(const sScreenshot& shot, int level)
{
    const Vector2 button = levelButton(level);
    const int left = int(button.x) - 150;
    const int right = int(button.x) + 150;
    int top = 1 << 20;
    int bottom = -1;
    for (int y = int(button.y) - 200; y < int(button.y); ++y)
        if (extentOf(shot, left, y, right, y + 1, isPopupFill).count > 0)
        {
            top = std::min(top, y);
            bottom = y;
        }
    // Inside the rim and its rounded corners.
    const int rim = 6;
    const sExtent fill = extentOf(shot, left, top, right, bottom + 1, isPopupFill);
    std::vector<sTextLine> lines;
    for (int y = top + rim; y <= bottom - rim; ++y)
    {
        const sExtent row = extentOf(shot, fill.left + rim, y, fill.right + 1 - rim, y + 1, isPopupText);
        if (!row.count)
            continue;
        if (lines.empty() || lines.back().bottom < y - 2)
            lines.push_back({y, y, row});
        sTextLine& line = lines.back();
        line.bottom = y;
        line.columns.left = std::min(line.columns.left, row.left);
        line.columns.right = std::max(line.columns.right, row.right);
    }
    return lines;
}

size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The medal names of the store's "<campaign>_level_<NN>_medals" flags (gold, silver, bronze).
std::string bestMedal(const std::string& flags)
{
    const char* names[] = {"gold", "silver", "bronze"};
    std::istringstream in(flags);
    size_t medal = 0;
    for (std::string flag; std::getline(in, flag, ',') && medal < 3; ++medal)
        if (flag == "1" || flag == "true")
            return names[medal];
    return std::string();
}

// A click of the first level's recorded win (tests/fixtures/play/normal_01.script): its level time
// and its target, an object's name or a level point "x,y".
struct sScriptClick
{
    double seconds;
    std::string target;
};

std::vector<sScriptClick> recordedWin()
{
    std::vector<sScriptClick> clicks;
    std::istringstream in(test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/play/normal_01.script"));
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        sScriptClick click;
        std::string action;
        if (line.empty() || line[0] == '#' || !(words >> click.seconds >> action >> click.target) || action != "click")
            continue;
        clicks.push_back(click);
    }
    return clicks;
}

// The store's records and their keys, a line each: "<record> <key>", the global record's name
// "<global>". Their values follow the play's clock (times, score, medals, counts) where not checked
// one by one.
std::string storeKeys(const sStore& store)
{
    std::ostringstream text;
    const auto write = [&text](const sStoreRecord& record) {
        for (const auto& entry : record.values)
            text << record.name << " " << entry.first << "\n";
    };
    write(store.global);
    for (const sStoreRecord& player : store.players)
        write(player);
    return text.str();
}

class WholeGame : public LevelWalk
{
protected:
    // Plays the first level's recorded win after the click that started play (its first click), on
    // the objects it names (placed from the level's files) or the level points: a click meant for the
    // tutorial's next step (its button or one of its objects) waits until that step's window shows;
    // any other comes half as long again after the click before it, by the game's clock (a sanitized
    // program on a busy machine runs its level slower than the wall clock), as in the record: a late
    // click finds what it needs (a regrown bush, a paid order).
    void winVillage(Window window)
    {
        const cLevelPoints village("levels/01");
        const std::vector<sScriptClick> clicks = recordedWin();
        const std::vector<sTutorialStep> steps = tutorialSteps("levels/01");
        ASSERT_GE(clicks.size(), 2u);
        size_t step = 0;
        // The clicks the current step still waits for.
        std::set<std::string> waiting = steps.empty() ? std::set<std::string>() : steps[0].targetNames();
        for (size_t i = 1; i < clicks.size(); ++i)
        {
            const sScriptClick& click = clicks[i];
            Vector2 point;
            if (const std::optional<Vector2> object = village.object(click.target))
                point = *object;
            else
                fromString(point, RBS::String::fromUtf8(click.target));
            const bool forStep = step < steps.size() && (waiting.contains(click.target) ||
                                                         (steps[step].button && *steps[step].button == point));
            if (forStep)
            {
                const Vector2 place = steps[step].window;
                const auto shown = [&place](const sScreenshot& shot) { return showsTutorialWindow(shot, place); };
                ASSERT_TRUE(shown(
                    waitForShot(xDisplay(), window, shown, "game_tutorial_step" + std::to_string(step + 1) + ".png")))
                    << click.target;
                ASSERT_TRUE(letTheGameRun(xDisplay(), window, 500ms));
                waiting.erase(click.target);
                if (waiting.empty() && ++step < steps.size())
                    waiting = steps[step].targetNames();
            }
            else
                ASSERT_TRUE(
                    letTheGameRun(xDisplay(), window,
                                  std::chrono::milliseconds(int64_t((click.seconds - clicks[i - 1].seconds) * 1500))));
            ASSERT_TRUE(clickInWindow(window, point)) << click.target;
        }
    }

    void moveMouse(Window window, const Vector2& point)
    {
        ASSERT_TRUE(xdotool(window, "mousemove --window %w " + std::to_string(int(point.x)) + " " +
                                        std::to_string(int(point.y))));
    }

    // When cutscenes.ini names a scene for the moment ("new_game", "01_before", ...), waits for it
    // and skips it; the shot is saved as the PNG.
    void skipSceneOf(Window window, const char* moment, const std::string& name)
    {
        if (readDataIni(kScenes).getValue("LEVEL_CUTSCENES", moment).isEmpty())
            return;
        const size_t count = ++m_scenes;
        const Clock::time_point end = Clock::now() + kExitTimeout;
        while (Clock::now() < end && countOf(log(), "Scene loop created.") < count)
            std::this_thread::sleep_for(50ms);
        ASSERT_GE(countOf(log(), "Scene loop created."), count) << moment;
        // Past the scene's fade-in.
        ASSERT_TRUE(letTheGameRun(xDisplay(), window, 1500ms));
        EXPECT_TRUE(saveScreenshot(takeScreenshot(xDisplay(), window), name));
        ASSERT_TRUE(clickInWindow(window, sceneButton("PANEL_TOP", "BUTTON_SKIP")));
    }

    // Menu on the map, Exit on the main screen, Enter for yes: the program ends with status 0.
    void leaveFromMap(cProgram& program, Window window, const std::string& prefix)
    {
        ASSERT_TRUE(clickInWindow(window, mapPoint("BUTTON_MENU")));
        ASSERT_TRUE(showsMainScreen(waitForShot(xDisplay(), window, showsMainScreen, prefix + "menu.png")));
        ASSERT_TRUE(clickInWindow(window, mainButton("BUTTON_EXIT")));
        const auto asks = [](const sScreenshot& shot) { return showsBox(shot, false); };
        ASSERT_TRUE(asks(waitForShot(xDisplay(), window, asks, prefix + "quit.png")));
        ASSERT_TRUE(letTheGameRun(xDisplay(), window, 300ms));
        ASSERT_TRUE(pressKey(window, "Return"));
        EXPECT_EQ(program.waitForExit(), 0);
        closeDisplay();
    }

    sStore readStore() const
    {
        sStore store;
        EXPECT_TRUE(cStoreReader(test::readFile(userFolder + "/data.plsv")).read(store));
        return store;
    }

private:
    size_t m_scenes = 0;
};

TEST_F(WholeGame, ANewPlayerWinsTheFirstLevelByClicksAndTheNextStartGoesOnFromTheMap)
{
    {
        cProgram program(home);
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        Display* display = xDisplay();
        const sScreenshot logo = waitForSplash(display, window, 1, "game_logo.png");
        ASSERT_TRUE(showsCorners(logo, splashPoints(1)));
        ASSERT_TRUE(showsStartScreen(waitForShot(display, window, showsStartScreen, "game_start_screen.png")));
        ASSERT_TRUE(typeAndEnter(window, "Ada"));
        const auto named = [](const sScreenshot& shot) { return showsMainScreen(shot) && showsName(shot, "Ada"); };
        ASSERT_TRUE(named(waitForShot(display, window, named, "game_main_screen.png")));

        ASSERT_TRUE(clickInWindow(window, mainButton("BUTTON_PLAY")));
        ASSERT_NO_FATAL_FAILURE(skipSceneOf(window, "new_game", "game_story.png"));
        const sScreenshot map = waitForShot(display, window, showsMapAtRestOnFirst, "game_map_first.png");
        ASSERT_TRUE(showsLevelFace(map, 1, kSelectedLevelFace)) << log();
        EXPECT_TRUE(showsPath(map, 1));
        EXPECT_TRUE(showsLockedLevelFace(map, 2)) << "the second level is locked";
        EXPECT_FALSE(showsPath(map, 2));

        ASSERT_TRUE(clickInWindow(window, mapPoint("BUTTON_PLAY")));
        ASSERT_NO_FATAL_FAILURE(skipSceneOf(window, "01_before", "game_before_level.png"));
        ASSERT_TRUE(waitForStartPanel(window, "game_level_start.png"));
        ASSERT_TRUE(play(window));
        ASSERT_NO_FATAL_FAILURE(winVillage(window));
        ASSERT_TRUE(waitForState("6", 1, kExitTimeout));
        const auto complete = [](const sScreenshot& shot) { return kComplete.shown(shot); };
        ASSERT_TRUE(complete(waitForShot(display, window, complete, "game_level_complete.png")));
        EXPECT_TRUE(saveScreenshot(shotAfterAMoment(display, window), "game_level_complete_medal.png"));
        ASSERT_TRUE(clickInWindow(window, kComplete.point("BUTTON_CONTINUE")));
        ASSERT_NO_FATAL_FAILURE(skipSceneOf(window, "01_after", "game_after_level.png"));

        const auto secondMap = [](const sScreenshot& shot) { return showsMapAtRest(shot, 2); };
        const sScreenshot mapAfter = waitForShot(display, window, secondMap, "game_map_second.png");
        ASSERT_TRUE(showsLevelFace(mapAfter, 2, kSelectedLevelFace)) << log();
        EXPECT_TRUE(showsPath(mapAfter, 2)) << "the second level is open";

        // Resting on the first level's button shows its title and best medal.
        const std::string medal = bestMedal(readStore().players.at(0).value("normal_level_01_medals"));
        ASSERT_FALSE(medal.empty());
        ASSERT_NO_FATAL_FAILURE(moveMouse(window, levelButton(1)));
        const float medalWidth = bakedTextWidth("small", "Best: " + medal + " medal");
        const auto popup = [&](const sScreenshot& shot) {
            const std::vector<sTextLine> lines = popupLines(shot, 1);
            return lines.size() == 2 && std::abs(float(lines.back().columns.width()) - medalWidth) <= 8;
        };
        EXPECT_TRUE(popup(waitForShot(display, window, popup, "game_map_medal.png"))) << medal;
        ASSERT_NO_FATAL_FAILURE(leaveFromMap(program, window, "game_"));
        expectCleanRun(log());
    }

    cProgram next(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(next, window));
    Display* display = xDisplay();
    const auto named = [](const sScreenshot& shot) { return showsMainScreen(shot) && showsName(shot, "Ada"); };
    const sScreenshot main = waitForShot(display, window, named, "game_next_main_screen.png");
    ASSERT_TRUE(named(main));
    EXPECT_FALSE(showsStartScreen(main));
    ASSERT_TRUE(clickInWindow(window, mainButton("BUTTON_PLAY")));
    const auto secondMap = [](const sScreenshot& shot) { return showsLevelFace(shot, 2, kSelectedLevelFace); };
    ASSERT_TRUE(secondMap(waitForShot(display, window, secondMap, "game_next_map.png")));
    EXPECT_EQ(log().find("Scene loop created."), std::string::npos) << "no story the second time";
    ASSERT_NO_FATAL_FAILURE(leaveFromMap(next, window, "game_next_"));
    expectCleanRun(log());

    const sStore store = readStore();
    ASSERT_EQ(store.names(), std::vector<std::string>{"Ada"});
    const sStoreRecord& ada = store.players[0];
    EXPECT_EQ(ada.value("normal_level_01_passed"), "1");
    EXPECT_EQ(ada.value("normal_current_level"), "2");
    EXPECT_EQ(ada.value("trophy_sweet_success_earned"), "1");
    // Another run gives the same keys: those of the recorded file. This run's are kept beside its
    // screenshots.
    const std::string keys = storeKeys(store);
    test::writeFile(std::string(test::kScreenshotFolder) + "/game_store_keys.txt", keys);
    EXPECT_EQ(keys, test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/store_keys_after_level_01.txt"));
}

// The shipped data's extra levels, each started as a test run: C1 wins it with gold, and the store
// of the player made before stays byte for byte as it was.
TEST_F(WholeGame, TheExtraLevelsTestRunsWinGoldByCheatAndLeaveTheStoreAsItWas)
{
    {
        cProgram first(home);
        Window window = 0;
        ASSERT_TRUE(startWithWindow(first, window));
        ASSERT_TRUE(showsStartScreen(waitForShot(xDisplay(), window, showsStartScreen, "extra_start_screen.png")));
        ASSERT_TRUE(typeAndEnter(window, "Ada"));
        ASSERT_TRUE(showsMainScreen(waitForShot(xDisplay(), window, showsMainScreen, "extra_main_screen.png")));
        closeDisplay();
        EXPECT_TRUE(terminate(first));
    }
    const std::string store = test::readFile(userFolder + "/data.plsv");
    ASSERT_FALSE(store.empty());

    for (const int level : {1, 2})
    {
        SCOPED_TRACE(level);
        const std::string name = "extra_" + std::to_string(level);
        cProgram program(home);
        program.setArguments({"-test=extra:" + std::to_string(level), "-use-cheats", "-no-cheat-beep"});
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        ASSERT_TRUE(waitForStartPanel(window, name + "_start_panel.png"));
        ASSERT_TRUE(play(window, 1, RBS::format("ce/levels/%02d", level).toUtf8()));
        ASSERT_TRUE(typeText(window, "c1"));
        ASSERT_TRUE(waitForState("6"));
        const auto complete = [](const sScreenshot& shot) { return kComplete.shown(shot); };
        ASSERT_TRUE(complete(waitForShot(xDisplay(), window, complete, name + "_complete.png")));
        const sScreenshot shot = shotAfterAMoment(xDisplay(), window);
        EXPECT_TRUE(saveScreenshot(shot, name + "_medal.png"));
        EXPECT_NEAR(completeMessageWidth(shot), bakedTextWidth("main", "A gold medal: the fastest way!"), 8.0f);
        closeDisplay();
        EXPECT_TRUE(terminate(program));
        expectCleanRun(log());
        EXPECT_EQ(test::readFile(userFolder + "/data.plsv"), store) << "a test run saves nothing";
    }
}

} // namespace
} // namespace program_test
