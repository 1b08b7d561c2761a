// The shipped program where things go wrong around it: the window closed in the middle of a level, a
// damaged store, a store without its version file, a first start left at the start screen, data
// without some levels, and a cut-scene whose stage file is missing. Each run ends cleanly or names
// its error, and keeps what was saved.

#include "tests/app/LevelWalk.h"
#include "tests/app/MenuWalk.h"
#include "tests/app/StoreFile.h"
#include "tools/picture_maker/LevelPanelPictures.h"
#include "tools/picture_maker/MapPictures.h"
#include "tools/picture_maker/ScenePictures.h"

namespace program_test {
namespace {

// The main screen's Play on its buttons panel (config/menu/screen_main.ini).
const Vector2 kPlayButton = kButtonsPanel + Vector2(0, -105);

// A control of a panel centred on the game area's centre plus the panel's position.
Vector2 panelPoint(const std::string& file, const char* section)
{
    return kCentre + iniPosition(file, "COMMON") + iniPosition(file, section);
}

// The cut-scene's skip button on its top strip, which hangs from the top edge's middle.
Vector2 sceneSkipButton()
{
    const std::string file = "cutscenes/cutscenes.ini";
    return Vector2(512, 0) + iniPosition(file, "PANEL_TOP") + iniPosition(file, "BUTTON_SKIP");
}

// The cut-scene's dark centre panel left of the stage's backdrop.
bool showsScene(const sScreenshot& shot)
{
    // The panel picture is drawn on the first call and its colour kept, because the waiting loops
    // call this for one screenshot after another.
    static const sRgba fill = [] {
        const cCanvas centre = pictures::makeScenePanelCenter();
        return centre.get(20, int(centre.getHeight()) / 2);
    }();
    const Vector2 point = kCentre + iniPosition("cutscenes/cutscenes.ini", "PANEL_CENTER") - Vector2(420, 0);
    return isColor(shot, point, fill);
}

// The normal campaign's map at rest: its first button in the selected face.
bool showsNormalMap(const sScreenshot& shot)
{
    const pictures::sMapPoint first = pictures::normalMapLevels()[0];
    return isColor(shot, kCentre + Vector2(first.x, first.y + 8.0f), pictures::kSelectedFace); // below its number
}

// A map's wide button (play or menu) in the face (normal 0 to disabled 3), left of its text.
bool showsWideButton(const sScreenshot& shot, const std::string& map, const char* section, size_t state)
{
    const cCanvas face = pictures::makeWideButton(state);
    // The expected colour comes from the face's own picture, column 10 at half height, so the
    // check follows the picture maker when a face is redrawn.
    return isColor(shot, panelPoint(map, section) - Vector2(80, 0), face.get(10, int(face.getHeight()) / 2));
}

// The level's pause panel (config/game/interface/panel_esc.ini): its fill inside the rim near its
// bottom-left corner.
bool showsPausePanel(const sScreenshot& shot)
{
    const Vector2 corner =
        kCentre + iniPosition("config/game/interface/panel_esc.ini", "COMMON") +
        Vector2(-float(pictures::kLevelEscPanelWidth) / 2 + 22, float(pictures::kLevelEscPanelHeight) / 2 - 22);
    return isColor(shot, corner, pictures::kLevelEscPanelFill, 8);
}

// Counts matches that do not overlap, since the search resumes behind the last one: "aa" occurs
// twice in "aaaa". The part must not be empty, or the search would find the same place for ever.
size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The lines of every file under the folder named as the file name.
std::vector<std::string> linesOfFilesNamed(const fs::path& folder, const std::string& name)
{
    // Lines of several files with the name run together in the order the folders are walked, so a
    // caller that uses indexes must expect a single file. A folder that does not exist gives no
    // lines instead of an exception.
    std::vector<std::string> lines;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored))
        if (entry.path().filename() == name)
        {
            std::istringstream in(test::readFile(entry.path().string()));
            for (std::string line; std::getline(in, line);)
                lines.push_back(trimmed(line));
        }
    return lines;
}

// The steps the fault tests share: reading the saved store, waiting on the log, and walking from
// the main screen into a playing level. The waiting helpers return an AssertionResult that carries
// the log, so a test that gives up shows what the program last wrote.
class FaultWalk : public Program
{
protected:
    sStore readStore() const
    {
        // The tests call this after the program has ended, when the store is no longer being
        // written. EXPECT is used because a fatal assertion cannot leave a function that returns a
        // value; after a failed read the test goes on with what the store holds.
        sStore store;
        EXPECT_TRUE(cStoreReader(test::readFile(userFolder + "/data.plsv")).read(store)) << "a whole store";
        return store;
    }

    // Waits until the log holds the text `count` times.
    testing::AssertionResult waitForLog(const std::string& text, size_t count = 1,
                                        Clock::duration timeout = kExitTimeout) const
    {
        // The whole log is counted on each round, so text written before the call counts too and
        // may end the wait at once.
        const Clock::time_point end = Clock::now() + timeout;
        while (Clock::now() < end)
        {
            if (countOf(log(), text) >= count)
                return testing::AssertionSuccess();
            std::this_thread::sleep_for(50ms);
        }
        return testing::AssertionFailure() << "no \"" << text << "\" (" << count << ") in the log:\n" << log();
    }

    // Clicks the point once a second of the game's clock (see cGameClock) until the log holds the
    // text: a click the program reads before the control takes input is made again.
    testing::AssertionResult clickUntilLogged(Window window, const Vector2& point, const std::string& text) const
    {
        // Looks through the whole log, so the text must not have been logged before; otherwise the
        // helper returns success without a click. This is why the steps of playFirstLevel each
        // wait for a different loop state.
        const auto logged = [&] { return log().find(text) != std::string::npos; };
        const Clock::time_point end = Clock::now() + kExitTimeout;
        while (Clock::now() < end)
        {
            if (logged())
                return testing::AssertionSuccess();
            if (!clickInWindow(window, point))
                return testing::AssertionFailure() << "xdotool failed";
            cGameClock(xDisplay(), window).waitFor(1s, kStartTimeout, logged);
        }
        return testing::AssertionFailure() << "no \"" << text << "\" in the log:\n" << log();
    }

    // Skips every cut-scene that shows until the shot passes (the last one saved as the PNG).
    testing::AssertionResult skipScenesUntil(Display* display, Window window,
                                             const std::function<bool(const sScreenshot&)>& done,
                                             const std::string& name) const
    {
        // The loop body runs at least once, so there is a shot to judge and save even when the
        // time is up. The predicate is called several times a round and must not change anything.
        const Clock::time_point end = Clock::now() + kExitTimeout;
        sScreenshot shot;
        do
        {
            // Waiting comes first, so that a click made in the round before has time to show in
            // the next shot.
            std::this_thread::sleep_for(200ms);
            shot = takeScreenshot(display, window);
            // The goal is tested before the scene: a shot that already passes gets no click that
            // could hit something on the screen reached. A scene still showing after its click is
            // simply clicked again in the next round.
            if (!done(shot) && showsScene(shot) && !clickInWindow(window, sceneSkipButton()))
                return testing::AssertionFailure() << "xdotool failed";
        } while (!done(shot) && Clock::now() < end);
        // Saved on success and on timeout alike, so a failed run leaves the picture it stopped at.
        EXPECT_TRUE(saveScreenshot(shot, name));
        if (done(shot))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "not reached: " << name << "\n" << log();
    }

    // From the main screen: Play, the story skipped, the map's Play, a cut-scene before the level
    // skipped, then the level's start panel, start message and first click, until it plays.
    void playFirstLevel(Display* display, Window window)
    {
        // A failed ASSERT returns from this helper alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well. The log's loop states pace the steps: 1 when
        // the level has started, 2 after the start panel, 3 after the start message and 4 after
        // the first click on the world.
        ASSERT_TRUE(clickInWindow(window, kPlayButton));
        ASSERT_TRUE(skipScenesUntil(display, window, showsNormalMap, "faults_close_map.png"));
        ASSERT_TRUE(clickInWindow(window, panelPoint("config/map/panel_map.ini", "BUTTON_PLAY")));
        // The shot is ignored; the log tells that the level has started, while skipScenesUntil
        // still uses the shots to find scenes to skip.
        const auto levelStarted = [this](const sScreenshot&) {
            return log().find("Level loop state 1") != std::string::npos;
        };
        ASSERT_TRUE(skipScenesUntil(display, window, levelStarted, "faults_close_level.png"));
        ASSERT_TRUE(clickUntilLogged(window, panelPoint("config/game/interface/panel_start.ini", "BUTTON_PLAY"),
                                     "Level loop state 2"));
        ASSERT_TRUE(
            clickUntilLogged(window, panelPoint("levels/01/start_message.ini", "BUTTON_OK"), "Level loop state 3"));
        ASSERT_TRUE(clickUntilLogged(window, kWorldPoint, "Level loop state 4"));
    }
};

TEST_F(FaultWalk, TheWindowClosedInALevelQuitsAtOnceAndTheNextStartFindsWhatTheLevelEarned)
{
    // Written before the first start, so that the level's record is open when the window closes
    // and a report line can be checked below.
    writeUserSettings("[Statistics]\nuse = 1\n");
    {
        cProgram program(home);
        program.setArguments({"-use-cheats", "-no-cheat-beep"});
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        Display* display = xDisplay();
        ASSERT_NO_FATAL_FAILURE(reachMainScreen(display, window, "faults_close_"));
        ASSERT_NO_FATAL_FAILURE(playFirstLevel(display, window));
        // The first trophy by its cheat, then the pause panel: the keys before Esc have been taken.
        ASSERT_TRUE(typeText(window, "F01"));
        ASSERT_TRUE(pressKey(window, "Escape"));
        ASSERT_TRUE(showsPausePanel(waitForShot(display, window, showsPausePanel, "faults_close_paused.png")));
        // The request needs the X connection, so it goes out before closeDisplay. The pause panel
        // is still open at this moment, which makes the quit come from the middle of a level.
        sendCloseRequest(display, window);
        closeDisplay();
        // The program must end by itself with 0; terminate is not used in this run.
        EXPECT_EQ(program.waitForExit(), 0);
        expectCleanRun(log());
    }
    const sStore store = readStore();
    ASSERT_EQ(store.players.size(), 1u);
    // The trophy earned during the level is kept, although the level itself stays unpassed.
    EXPECT_EQ(store.players[0].value("trophy_diligent_apprentice_earned"), "1");
    EXPECT_EQ(store.players[0].value("normal_level_01_passed"), "0");
    const std::vector<std::string> report = linesOfFilesNamed(home / "Documents", "001.txt");
    ASSERT_EQ(report.size(), 2u) << "the header and the level's line";
    EXPECT_EQ(report[1].rfind("normal\t1\t", 0), 0u) << report[1];
    EXPECT_NE(report[1].find("\texit\t"), std::string::npos) << report[1];

    cProgram next(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(next, window));
    EXPECT_TRUE(showsMainScreen(waitForShot(xDisplay(), window, showsMainScreen, "faults_close_next.png")));
    closeDisplay();
    EXPECT_TRUE(terminate(next));
    // The second run must not lose the trophy when it writes the store again. at() throws on an
    // empty player list, where an index would read past its end.
    EXPECT_EQ(readStore().players.at(0).value("trophy_diligent_apprentice_earned"), "1");
}

TEST_F(FaultWalk, ADamagedStoreIsSetAsideUntouchedWithAMessageThenANewPlayerIsKeptForTheNextStart)
{
    writeUserSettings("");
    // Kept in a variable because the file set aside must equal these bytes exactly, both after
    // this start and after the next one.
    const std::string damaged = std::string("UGDC") + std::string(16, '\x5a') + "a store cut short";
    test::writeFile(userFolder + "/data.plsv", damaged);
    // The message has to appear alone, before the start screen that asks for the new player.
    const auto messageOnly = [](const sScreenshot& shot) { return showsBox(shot, false) && !showsStartScreen(shot); };
    {
        cProgram program(home);
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        Display* display = xDisplay();
        ASSERT_TRUE(messageOnly(waitForShot(display, window, messageOnly, "faults_damaged_message.png")));
        // The button is clicked once and not repeated, so the game first gets some time to run and
        // take input.
        ASSERT_TRUE(letTheGameRun(display, window, 300ms));
        ASSERT_TRUE(clickInWindow(window, dialogPoint("panel_message.ini", "BUTTON")));
        ASSERT_NO_FATAL_FAILURE(reachMainScreen(display, window, "faults_damaged_"));
        closeDisplay();
        EXPECT_TRUE(terminate(program));
    }
    EXPECT_NE(log().find("WARNING\tThe damaged \"user:data.plsv\" was moved to \"user:data.plsv.corrupt\"."),
              std::string::npos)
        << log();
    EXPECT_EQ(test::readFile(userFolder + "/data.plsv.corrupt"), damaged);
    EXPECT_EQ(readStore().names(), std::vector<std::string>{"Anna"});

    cProgram next(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(next, window));
    const sScreenshot shot = waitForShot(xDisplay(), window, showsMainScreen, "faults_damaged_next.png");
    // Both halves matter: a main screen with a box over it would mean that the player was told
    // again or asked for a name again.
    EXPECT_TRUE(showsMainScreen(shot) && !showsBox(shot, false)) << "no message and no start screen";
    closeDisplay();
    EXPECT_TRUE(terminate(next));
    expectCleanRun(log());
    EXPECT_EQ(test::readFile(userFolder + "/data.plsv.corrupt"), damaged);
    // A second file of this kind would mean that the store written by the run before had been
    // judged damaged too.
    EXPECT_FALSE(fs::exists(userFolder + "/data.plsv.corrupt2"));
    EXPECT_EQ(readStore().names(), std::vector<std::string>{"Anna"});
}

TEST_F(FaultWalk, AStoreWithoutItsVersionFileIsSetAsideByteForByteAndThePlayerIsToldOnce)
{
    writeUserSettings("");
    {
        cProgram program(home);
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        ASSERT_NO_FATAL_FAILURE(reachMainScreen(xDisplay(), window, "faults_set_aside_first_"));
        closeDisplay();
        EXPECT_TRUE(terminate(program));
    }
    // A store made by a real first run, not a made-up one; its bytes are compared with the
    // set-aside copy after each of the next two starts.
    const std::string store = test::readFile(userFolder + "/data.plsv");
    ASSERT_EQ(readStore().names(), std::vector<std::string>{"Anna"});
    // Only the store restored from a backup, as a player would.
    ASSERT_TRUE(fs::remove(userFolder + "/version.ini"));
    // Only the start of the message, because the program chooses the folder's name; the full text
    // is checked once that name has been read from the disk.
    const std::string told = "The players' store was set aside in \"set-aside/";
    const auto messageOnly = [](const sScreenshot& shot) { return showsBox(shot, false) && !showsStartScreen(shot); };
    {
        cProgram program(home);
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        Display* display = xDisplay();
        ASSERT_TRUE(messageOnly(waitForShot(display, window, messageOnly, "faults_set_aside_message.png")));
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(clickInWindow(window, dialogPoint("panel_message.ini", "BUTTON")));
        ASSERT_NO_FATAL_FAILURE(reachMainScreen(display, window, "faults_set_aside_"));
        closeDisplay();
        EXPECT_TRUE(terminate(program));
    }
    expectCleanRun(log());
    EXPECT_EQ(countOf(log(), told), 1u) << log();
    std::vector<std::string> setAside;
    // Without an error code a missing folder throws, which fails the test here. The names are
    // collected first so that exactly one can be required before setAside[0] is used.
    for (const auto& entry : fs::directory_iterator(userFolder + "/set-aside"))
        setAside.push_back(entry.path().filename().string());
    ASSERT_EQ(setAside.size(), 1u);
    // With version.ini gone the folder's name ends in "-unknown"; what comes before it is left
    // open.
    EXPECT_TRUE(setAside[0].ends_with("-unknown")) << setAside[0];
    const std::string folder = userFolder + "/set-aside/" + setAside[0];
    EXPECT_NE(log().find(told + setAside[0] + "\""), std::string::npos) << log();
    EXPECT_EQ(test::readFile(folder + "/data.plsv"), store);
    // The settings are found beside the store in the same folder, and a new version.ini lies in
    // the user folder again, without which the next start would set the new store aside as well.
    EXPECT_TRUE(fs::exists(folder + "/config.ini"));
    EXPECT_TRUE(fs::exists(userFolder + "/version.ini"));

    // The next start keeps the new player and the set-aside store, and says nothing.
    cProgram next(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(next, window));
    const sScreenshot shot = waitForShot(xDisplay(), window, showsMainScreen, "faults_set_aside_next.png");
    EXPECT_TRUE(showsMainScreen(shot) && !showsBox(shot, false)) << "no message and no start screen";
    closeDisplay();
    EXPECT_TRUE(terminate(next));
    // The log covers the latest run, so the message of the start before does not count here.
    EXPECT_EQ(log().find(told), std::string::npos) << log();
    EXPECT_EQ(test::readFile(folder + "/data.plsv"), store);
    EXPECT_EQ(readStore().names(), std::vector<std::string>{"Anna"});
}

TEST_F(FaultWalk, AFirstStartClosedAtTheStartScreenLeavesNoPlayerKeyInTheStore)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    ASSERT_TRUE(showsStartScreen(waitForShot(xDisplay(), window, showsStartScreen, "faults_first_start_screen.png")));
    // Closed while the start screen still waits for a name, so no player has been made yet.
    sendCloseRequest(xDisplay(), window);
    closeDisplay();
    EXPECT_EQ(program.waitForExit(), 0);
    expectCleanRun(log());
    const sStore store = readStore();
    EXPECT_TRUE(store.players.empty());
    std::vector<std::string> keys;
    // The keys are compared as a whole list, so one more key of any name fails the test, not just
    // a key known to belong to a player.
    for (const auto& [key, value] : store.global.values)
        keys.push_back(key);
    EXPECT_EQ(keys, std::vector<std::string>{"total_run_time"}) << "the run time alone";
}

TEST_F(FaultWalk, DataWithoutTheExtraLevelsOrTheSecondLevelRunsAndTheEmptyCampaignOffersNothingToPlay)
{
    // The levels are removed from a copy, which leaves the shared data whole for other tests.
    const fs::path folder = home.path() / "copy";
    fs::create_directories(folder);
    const fs::path executable = copyProgramWithData(folder);
    ASSERT_TRUE(turnOnCheats(folder));
    // remove_all returns how many entries it deleted; 0 would mean that the path was not there and
    // that the test would run on complete data without noticing.
    ASSERT_GT(fs::remove_all(folder / "assets/ce/levels"), 0u);
    ASSERT_GT(fs::remove_all(folder / "assets/levels/02"), 0u);
    const std::string nothingToPlay = "The campaign 'extra' has no levels; the map has nothing to play.";
    {
        cProgram program(home);
        program.setProgram(executable.string());
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        Display* display = xDisplay();
        ASSERT_NO_FATAL_FAILURE(reachMainScreen(display, window, "faults_levels_"));
        ASSERT_TRUE(clickInWindow(window, kExtrasButton));
        ASSERT_TRUE(showsExtras(waitForShot(display, window, showsExtras, "faults_levels_extras.png"))) << log();
        // The typed O opens the locked extra campaign.
        ASSERT_TRUE(typeText(window, "O"));
        ASSERT_TRUE(clickInWindow(window, kExtraLevels));
        ASSERT_TRUE(waitForLog(nothingToPlay));
        const std::string map = "ce/config/map/panel_map.ini";
        // State 0 is the normal face and 3 the disabled one; both must hold in the same shot.
        const auto mapShown = [&map](const sScreenshot& shot) {
            return showsWideButton(shot, map, "BUTTON_MENU", 0) && showsWideButton(shot, map, "BUTTON_PLAY", 3);
        };
        ASSERT_TRUE(mapShown(waitForShot(display, window, mapShown, "faults_levels_extra_map.png")))
            << "Menu as usual, Play off";
        ASSERT_TRUE(letTheGameRun(display, window, 500ms));
        // Play is clicked while disabled and Menu right after it. Reaching the main screen shows
        // that the first click did not lead away from the map, and the log then shows that no
        // level loop was started.
        ASSERT_TRUE(clickInWindow(window, panelPoint(map, "BUTTON_PLAY")));
        ASSERT_TRUE(clickInWindow(window, panelPoint(map, "BUTTON_MENU")));
        ASSERT_TRUE(showsMainScreen(waitForShot(display, window, showsMainScreen, "faults_levels_menu.png")));
        EXPECT_EQ(log().find("Level loop state"), std::string::npos) << "the empty map's Play started no level";

        ASSERT_TRUE(clickInWindow(window, kPlayButton));
        ASSERT_TRUE(skipScenesUntil(display, window, showsNormalMap, "faults_levels_normal_map.png"));
        const pictures::sMapPoint second = pictures::normalMapLevels()[1];
        const Vector2 secondPlace = kCentre + Vector2(second.x, second.y);
        // The expected colour is the bare map picture at the place where the second level's button
        // would be, so a button drawn there would differ from it.
        EXPECT_TRUE(isColor(takeScreenshot(display, window), secondPlace,
                            pictures::makeMapBackground(0).get(int(secondPlace.x), int(secondPlace.y))))
            << "the land, with no button for the level the data lacks";
        closeDisplay();
        EXPECT_TRUE(terminate(program));
    }
    expectCleanRun(log());
    // One visit to the empty map gives one message; it must not be repeated while the map stays
    // open.
    EXPECT_EQ(countOf(log(), nothingToPlay), 1u);

    // The test switch names the level the data lacks instead of playing it.
    for (const char* level : {"extra:1", "2"})
    {
        SCOPED_TRACE(level);
        cProgram program(home);
        program.setProgram(executable.string());
        program.setArguments({std::string("-test=") + level});
        program.captureStderr(home / "stderr.txt");
        startWatched(program);
        // No window is awaited here: the program has to refuse the value and exit with 1 on its
        // own.
        EXPECT_EQ(program.waitForExit(), 1);
        EXPECT_NE(log().find("\"-test\" cannot take the value \"" + std::string(level) + "\""), std::string::npos)
            << log();
        EXPECT_EQ(log().find("Level loop state"), std::string::npos);
    }
}

TEST_F(FaultWalk, ACutSceneWithAMissingStageFileEndsNamingTheFileAndKeyAndTheSavedProgressStays)
{
    const fs::path folder = home.path() / "copy";
    fs::create_directories(folder);
    const fs::path executable = copyProgramWithData(folder);
    // The new game's cut-scene loses the file of its first stage.
    const cIni scenes = readDataIni("cutscenes/cutscenes.ini");
    // The chain runs through the data file: the value of "new_game" completes the section's name,
    // and that section's "stage_1" holds the file's path below assets. Reading it from the data
    // keeps the test right when another cut-scene opens the game.
    const std::string section = "CUTSCENE_" + scenes.getValue("LEVEL_CUTSCENES", "new_game").toUtf8();
    const std::string stageFile = scenes.getValue(RBS::String::fromUtf8(section), "stage_1").toUtf8();
    // remove returns false when nothing was there, which stops the test before it could run with
    // the scene intact.
    ASSERT_TRUE(fs::remove(folder / "assets" / stageFile)) << stageFile;
    {
        cProgram program(home);
        program.setProgram(executable.string());
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        ASSERT_NO_FATAL_FAILURE(reachMainScreen(xDisplay(), window, "faults_scene_"));
        ASSERT_TRUE(clickInWindow(window, kPlayButton));
        closeDisplay();
        const std::optional<int> status = program.waitForExit();
        // An empty status means that no exit was seen, so it is ruled out before the value is
        // read. Any code but 0 will do, as the test does not fix which one an error gives.
        ASSERT_TRUE(status.has_value());
        EXPECT_NE(*status, 0);
    }
    // The log must name the ini file, the section, the key and the missing file; each is looked
    // for by itself, so their order and the wording around them are free.
    for (const std::string& part : {std::string("cutscenes/cutscenes.ini"), section, std::string("stage_1"), stageFile})
        EXPECT_NE(log().find(part), std::string::npos) << part << "\n" << log();
    // What the menu saved before the cut-scene: the player and the campaign begun.
    const sStore store = readStore();
    ASSERT_EQ(store.names(), std::vector<std::string>{"Anna"});
    // The flag was set by the Play click, before the scene failed, and must have reached the disk
    // although the program ended with an error.
    EXPECT_EQ(store.players[0].value("normal_campaign_started"), "1");

    // Started from the same copy, with the stage file still missing: the main screen must open all
    // the same, since the fault lies in the scene and not in the saved data.
    cProgram next(home);
    next.setProgram(executable.string());
    Window window = 0;
    ASSERT_TRUE(startWithWindow(next, window));
    EXPECT_TRUE(showsMainScreen(waitForShot(xDisplay(), window, showsMainScreen, "faults_scene_next.png")));
    closeDisplay();
    EXPECT_TRUE(terminate(next));
    EXPECT_EQ(readStore().names(), std::vector<std::string>{"Anna"});
}

} // namespace
} // namespace program_test
