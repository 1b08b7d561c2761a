/*
 * Runs the stage switch over fake stages with the real resource loader and checks which stage
 * follows each result, when stages are made and deleted, and which files stay referenced
 * meanwhile. A test requests a stage or ends the running one with a result, then frames run until
 * the switch reports a running stage again. The stages write to a journal, while the fixture
 * samples the loading screen and the watched reference counts after each frame. Progress and
 * preferences are shared between test and switch: a test sets them before it ends a stage and
 * reads them afterwards.
 */
#include "app/StageSwitch.h"

#include "app/ResourceLoader.h"
#include "app/StageProgress.h"
#include "app/StageResources.h"
#include "engine/base/Exception.h"
#include "engine/files/Prefs.h"
#include "engine/ui/LoadVisualizer.h"
#include "engine/ui/Loop.h"
#include "tests/common/CurveFixture.h"
#include "tests/common/FakeCampaigns.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/MessageOf.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Indexed by the eLoop value, so the order must follow the enum: a stored "4" leads to "map", and
// the logo has the id 1.
const char* const kLoopNames[] = {"none", "logo", "scene", "menu", "map", "game"};

// What the stages write: "create <stage>" and "deinit <stage>".
std::vector<std::string>* g_stageJournal = nullptr;

// A stage that runs until the test finishes it; always ready to be left.
template <eLoop Id>
class FakeStage : public UI::cControl, public iLoop
{
public:
    explicit FakeStage(UI::cControl* parent) : UI::cControl(parent) {}
    void init() override
    {
        // Noted in init and not in the constructor, so "create" in the journal means that the
        // stage was also initialised.
        note("create");
        show();
        enable();
        activate();
    }
    void deinit() override
    {
        note("deinit");
        UI::cControl::deinit();
    }
    bool isReady() const override { return true; }

private:
    // The journal pointer is used unchecked, so no stage may be initialised or deinitialised
    // outside the life of the StageSwitch fixture that sets it.
    static void note(const char* event) { g_stageJournal->push_back(std::string(event) + " " + kLoopNames[Id]); }
};

// UI::cControl and iLoop are unrelated bases of FakeStage, so the cast has to go through the exact
// stage type. It is not checked at run time: Id must be the id of the stage that really runs.
template <eLoop Id>
iLoop* asLoop(UI::cControl* stage)
{
    return static_cast<FakeStage<Id>*>(stage);
}

// One row for each eLoop value, in the enum's order; the first, for the value 0, is empty. A row
// pairs the function that makes the stage with the one that gives its resource group.
const StageTable kStages = {{
    {},
    {&createStage<FakeStage<LOOP_LOGO>>, &getLogoResources, nullptr},
    {&createStage<FakeStage<LOOP_SCENE>>, &getSceneResources, nullptr},
    {&createStage<FakeStage<LOOP_MENU>>, &getMenuResources, nullptr},
    {&createStage<FakeStage<LOOP_MAP>>, &getMapResources, nullptr},
    {&createStage<FakeStage<LOOP_GAME>>, &getGameResources, nullptr},
}};

// The player's progress as the test sets it; each save notes the current level.
class FakeProgress : public test::FakeUserData, public iStageProgress
{
public:
    FakeProgress() : test::FakeUserData(0, 1) {}

    void setCurrentCampaign(unsigned which) override { campaign = which; }
    void setCurrentLevel(unsigned which) override { level = which; }
    bool isCampaignStarted() const override { return started; }
    void setCampaignStarted() override { started = true; }
    void setCampaignCompleted() override { completed = true; }
    int getNewGameScene() const override { return newGameScene; }
    int getSceneBeforeLevel(unsigned which) const override { return sceneOf(before, which); }
    int getSceneAfterLevel(unsigned which) const override { return sceneOf(after, which); }
    // Keeps the level as it is at the moment of the save, which lets a test see that the level was
    // advanced before it was saved and not after.
    void saveProgress() override { savedLevels.push_back(level); }
    // Needed by the table test, whose cases share one fixture; each has to start with no scenes,
    // no saves and a campaign not yet started.
    void reset()
    {
        campaign = 0;
        level = 1;
        started = completed = false;
        newGameScene = -1;
        before.clear();
        after.clear();
        savedLevels.clear();
    }

    bool started = false;
    bool completed = false;
    // -1 stands for no scene, the same value that sceneOf gives for a level without an entry.
    int newGameScene = -1;
    // Cut-scene numbers by level: before[1] = 2 plays scene 2 ahead of level 1, after[1] = 3 plays
    // scene 3 once it is passed.
    std::map<unsigned, int> before;
    std::map<unsigned, int> after;
    std::vector<unsigned> savedLevels;

private:
    static int sceneOf(const std::map<unsigned, int>& scenes, unsigned which)
    {
        // Looked up with find, because operator[] would not compile on a const map and would add
        // an entry for each level asked about.
        const auto found = scenes.find(which);
        return found == scenes.end() ? -1 : found->second;
    }
};

// The switch over fake stages, the real loader with its loading screen, a data folder in memory and
// a player in the user-data store. Every frame checks that the switch changed its state at most once.
class StageSwitch : public test::CurveFixture
{
public:
    StageSwitch()
    {
        // Set before the switch exists, so the journal is there for the first stage that is made.
        g_stageJournal = &stageJournal;
        files.setUserFolder(RBS::String::fromUtf8(userFolder.path().string() + "/"));
        // The content is a mere "x", since the tests look at paths and reference counts. The
        // normal campaign has two level folders and the extra one has none, which the start
        // picture test relies on.
        for (const char* file : {"branding/logo.png", "menu/back.png", "ce/menu/back.png", "upsell/offer.png",
                                 "game/rock.png", "game/objects/hut.ini", "ce/game/ghost.png", "levels/01/level.xml",
                                 "levels/01/start_01.png", "levels/02/level.xml", "map/map.png", "ce/map/map.png",
                                 "cutscenes/cutscenes.ini", "cutscenes/common/frame.png", "cutscenes/cutscene01/a.png",
                                 "cutscenes/cutscene03/b.png", "cutscenes/cutscene05/c.png"})
            files.setFile(file, "x");
        // The switch's keys are stored under the current user, so there has to be one before a
        // test sets or reads them.
        prefs.setCurrentUser(prefs.addUser("Player"));
        resources.addTexture("back.png", 256, 32);
        resources.addTexture("bar.png", 256, 32);
        // The names "appear" and "disappear" must match appear_folder and disappear_folder in the
        // loader's ini below; the alpha rises from 0 to 255 and falls back the same way.
        resources.addCurveSet("loader.curve", test::curveFile({{"appear", {{"alpha", {{0, 0}, {0.2f, 255}}}}},
                                                               {"disappear", {{"alpha", {{0, 255}, {0.2f, 0}}}}}}));
        resources.addIni("config/common/loader.ini",
                         "[COMMON]\nvisible = 0\ncurve = loader.curve\nappear_folder = appear\n"
                         "disappear_folder = disappear\n[PROGRESS_LOADING]\ncontrol = progress_bar\n"
                         "pic_background = back.png\npic_progress = bar.png\nrect = 0, 0, 200, 20\n");
        loader = UI::createControl<cResourceLoader>(root);
        // Inactive and hidden is the resting state of the loader, and the loading screen test
        // expects to find it so again whenever a stage runs.
        loader->deactivate();
        loader->hide();
        stageSwitch = std::make_unique<cStageSwitch>(*root, *loader, progress, kStages);
    }
    ~StageSwitch() override
    {
        // The running stage's deinit still writes to the journal, so the loops have to go before
        // the pointer is cleared.
        stageSwitch->destroyLoops();
        g_stageJournal = nullptr;
    }

    // One frame as the general loop runs it: the switch first, then the tree.
    void switchFrame()
    {
        // Read at the start of the frame, so a change of state that requestLoop makes between two
        // frames does not count as a step of this one.
        const cStageSwitch::eState before = stageSwitch->getState();
        stageSwitch->update();
        frame();
        const cStageSwitch::eState after = stageSwitch->getState();
        // Allowed are no change, the next state, and the one way back from STATE_RUNNING to
        // STATE_START when a finished stage gives way. A jump from before to before + 2 fails.
        const bool oneStep = after == before || after == before + 1 ||
                             (before == cStageSwitch::STATE_RUNNING && after == cStageSwitch::STATE_START);
        EXPECT_TRUE(oneStep) << "state " << before << " -> " << after << " in one frame";
        // Stays true once the screen was seen in any frame, so a test has to clear it before the
        // switch it wants to observe.
        screenShown = screenShown || loader->getOwnScreen()->isVisible();
        // Only changes are added: counts of 0, 0, 1, 1, 0 over five frames become {0, 1, 0}. The
        // first frame after watch always adds an entry, since the history is empty. As the sample
        // is taken once a frame, a release and a reload within the same frame leave no trace.
        for (auto& [name, history] : referenceHistory)
        {
            const int now = resources.references[name];
            if (history.empty() || history.back() != now)
                history.push_back(now);
        }
    }
    // Frames, at least one, until a stage runs; the stage's name ("scene <n>" for a cut-scene).
    std::string runToStage()
    {
        // This frame runs without a look at the state. Right after finish has marked a stage as
        // finished the state is still STATE_RUNNING, and the loop below alone would return at once
        // with the old stage.
        switchFrame();
        // The limit turns a switch that never gets to a running stage into a failed expectation
        // instead of an endless loop.
        for (int i = 0; i < 200 && stageSwitch->getState() != cStageSwitch::STATE_RUNNING; ++i)
            switchFrame();
        EXPECT_EQ(stageSwitch->getState(), cStageSwitch::STATE_RUNNING);
        const eLoop id = stageSwitch->getCurrentLoop();
        std::string name = kLoopNames[id];
        // The loop id is the same for all cut-scenes; which one plays is told only by the key, so
        // a stored "5" gives "scene 5".
        if (id == LOOP_SCENE)
            name += " " + prefs.get("#cutscene", iPrefs::kCurrentUser).toUtf8();
        return name;
    }
    // Goes to a stage directly, whatever is running, without a result that would choose the next
    // one.
    std::string start(eLoop id)
    {
        stageSwitch->requestLoop(id);
        return runToStage();
    }
    // The running stage ends with the result; the next stage that runs.
    std::string finish(int result)
    {
        iLoop* loop = stageLoop();
        // The result is set before the finished flag, so a finished stage never carries the result
        // of an earlier call.
        loop->setResult(result);
        loop->setFinished(true);
        return runToStage();
    }
    // The switch hands out the stage as a control, so the loop id decides which FakeStage type to
    // cast to. Call it only while a stage runs: without one the cast gives null, and finish would
    // write through it.
    iLoop* stageLoop() const
    {
        UI::cControl* stage = stageSwitch->getStage();
        switch (stageSwitch->getCurrentLoop())
        {
        case LOOP_LOGO:
            return asLoop<LOOP_LOGO>(stage);
        case LOOP_SCENE:
            return asLoop<LOOP_SCENE>(stage);
        case LOOP_MENU:
            return asLoop<LOOP_MENU>(stage);
        case LOOP_MAP:
            return asLoop<LOOP_MAP>(stage);
        default:
            return asLoop<LOOP_GAME>(stage);
        }
    }
    void setKey(const char* key, const char* value) { prefs.set(key, value, iPrefs::kCurrentUser); }
    // Takes the lines of the "game" log whose level is Warning or has a lower value, in the order
    // they were logged.
    std::vector<std::string> warnings()
    {
        std::vector<std::string> result;
        for (const auto& [level, text] : logs.lines("game"))
            if (level <= eLogLevel::Warning)
                result.push_back(text);
        return result;
    }
    // Notes each change of the file's reference count from now on.
    void watch(const std::string& name) { referenceHistory[name]; }

    test::TempFolder userFolder;
    test::FakeFileManager files;
    test::FakePlatform platform;
    // Two levels in the normal campaign and one in the extra campaign; the expectations about the
    // last level and advanceLevel rest on these counts.
    test::FakeCampaigns campaigns{{{"normal", 2}, {"extra", 1}}};
    using CurveFixture::logs;
    cPrefs prefs{true};
    FakeProgress progress;
    std::vector<std::string> stageJournal;
    cResourceLoader* loader = nullptr;
    // Declared below the preferences, the progress and the journal, so it is destroyed before
    // them.
    std::unique_ptr<cStageSwitch> stageSwitch;
    bool screenShown = false;
    std::map<std::string, std::vector<int>> referenceHistory;
};

// Each case brings up its first stage, applies its setup while that stage runs, ends it with the
// result and compares the stages that follow. The switch is not remade between cases: start
// replaces whatever the last case left running.
TEST_F(StageSwitch, TurnsEachStageResultIntoTheNextStage)
{
    struct sCase
    {
        const char* name;
        eLoop from;
        // Runs after the first stage is up, so what it sets influences only the way out of that
        // stage.
        std::function<void(StageSwitch&)> setup;
        int result;
        // The stages that run in turn; each cut-scene but the last ends with result 0.
        std::vector<std::string> stages;
        std::function<void(StageSwitch&)> check;
    };
    const auto nothing = [](StageSwitch&) {};
    const sCase cases[] = {
        {"logo", LOOP_LOGO, nothing, 7, {"menu"}, nothing},
        {"scene again", LOOP_SCENE, [](StageSwitch& t) { t.setKey("#cutscene", "5"); }, 1, {"scene 5"}, nothing},
        {"scene, then the stored map",
         LOOP_SCENE,
         [](StageSwitch& t) { t.setKey("#loop_after_cutscene", "4"); },
         0,
         {"map"},
         nothing},
        {"scene, nothing stored",
         LOOP_SCENE,
         nothing,
         0,
         {"menu"},
         [](StageSwitch& t) { EXPECT_EQ(t.warnings(), std::vector<std::string>()); }},
        {"scene, no stage stored",
         LOOP_SCENE,
         [](StageSwitch& t) { t.setKey("#loop_after_cutscene", "9"); },
         0,
         {"menu"},
         [](StageSwitch& t) {
             // "9" is outside the six rows of the stage table, so the switch falls back to the
             // menu with one warning that quotes the value. The case above, with no key at all,
             // reaches the same menu silently. The size is asserted first because the next line
             // reads element 0.
             ASSERT_EQ(t.warnings().size(), 1u);
             EXPECT_NE(t.warnings()[0].find("\"9\""), std::string::npos) << t.warnings()[0];
         }},
        {"menu play, new campaign",
         LOOP_MENU,
         [](StageSwitch& t) { t.progress.newGameScene = 1; },
         0,
         {"scene 1", "map"},
         [](StageSwitch& t) {
             // Starting a new campaign marks it as started, plays its scene and then goes on to
             // the map. The player's name proves that the saved file has real content; without
             // that check, the search for the two absent keys could pass on an empty file.
             EXPECT_TRUE(t.progress.started);
             ASSERT_TRUE(t.prefs.save());
             const std::string stored = t.files.getBytes("user:data.plsv");
             EXPECT_NE(stored.find("Player"), std::string::npos);
             for (const char* key : {"#cutscene", "#loop_after_cutscene"})
                 EXPECT_EQ(stored.find(key), std::string::npos) << key << " stays in memory";
         }},
        {"menu play, started campaign",
         LOOP_MENU,
         [](StageSwitch& t) { t.progress.started = true; },
         0,
         {"map"},
         nothing},
        {"menu reload", LOOP_MENU, nothing, 2, {"menu"}, [](StageSwitch& t) { EXPECT_FALSE(t.progress.started); }},
        {"map to menu", LOOP_MAP, nothing, 1, {"menu"}, nothing},
        {"map reload", LOOP_MAP, nothing, 2, {"map"}, nothing},
        {"map play", LOOP_MAP, [](StageSwitch& t) { t.progress.before[1] = 2; }, 0, {"scene 2", "game"}, nothing},
        {"level passed",
         LOOP_GAME,
         [](StageSwitch& t) { t.progress.after[1] = 3; },
         1,
         {"scene 3", "map"},
         [](StageSwitch& t) {
             // Scene 3 is set for level 1 only. Had the switch asked for the scene after moving on
             // to level 2, it would have got -1 and gone straight to the map.
             EXPECT_EQ(t.progress.level, 2u);
             EXPECT_EQ(t.progress.savedLevels, std::vector<unsigned>{2});
             EXPECT_EQ(t.prefs.get("#cutscene", iPrefs::kCurrentUser), "3") << "the scene of the level played";
         }},
        {"last level passed",
         LOOP_GAME,
         [](StageSwitch& t) { t.progress.level = 2; },
         1,
         {"map"},
         [](StageSwitch& t) { EXPECT_EQ(t.progress.savedLevels, std::vector<unsigned>{2}); }},
        {"campaign passed",
         LOOP_GAME,
         [](StageSwitch& t) {
             // Level 2 is the last of the normal campaign. With result 2 the campaign is marked as
             // completed and the level stays at 2.
             t.progress.level = 2;
             t.progress.after[2] = 4;
         },
         2,
         {"scene 4", "menu"},
         [](StageSwitch& t) {
             EXPECT_TRUE(t.progress.completed);
             EXPECT_EQ(t.progress.level, 2u);
         }},
        {"level to menu", LOOP_GAME, nothing, 3, {"menu"}, nothing},
        {"level to map", LOOP_GAME, nothing, 4, {"map"}, nothing},
        {"level again", LOOP_GAME, nothing, 0, {"game"}, [](StageSwitch& t) { EXPECT_EQ(t.progress.level, 1u); }},
        {"test run",
         LOOP_GAME,
         [](StageSwitch& t) { t.platform.options.insert("-test"); },
         1,
         {"game"},
         [](StageSwitch& t) { EXPECT_TRUE(t.progress.savedLevels.empty()); }},
        {"level skip cheat",
         LOOP_GAME,
         [](StageSwitch& t) { t.setKey("#cheat_level", "2"); },
         0,
         {"game"},
         [](StageSwitch& t) {
             // The key's value becomes the current level, and the key is removed, so the jump
             // happens once and not again with the next result.
             EXPECT_EQ(t.progress.level, 2u);
             EXPECT_FALSE(t.prefs.hasKey("#cheat_level", iPrefs::kCurrentUser));
         }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        progress.reset();
        platform.options.clear();
        for (const char* key : {"#cutscene", "#loop_after_cutscene", "#cheat_level"})
            prefs.removeKey(key, iPrefs::kCurrentUser);
        // The "#cutscene" key was removed just above, so the expected name is built from what the
        // store returns now, the same value runToStage appends.
        ASSERT_EQ(start(c.from), c.from == LOOP_SCENE ? "scene " + prefs.get("#cutscene", iPrefs::kCurrentUser).toUtf8()
                                                      : kLoopNames[c.from]);
        c.setup(*this);
        // Cleared after the setup, so that a check of the warnings sees only what the way out of
        // the stage logged.
        logs.clear();
        // The case's result ends only the first stage; the cut-scenes after it end with 0, which
        // moves on. For {"scene 1", "map"} finish is called twice.
        std::vector<std::string> stages = {finish(c.result)};
        while (stages.size() < c.stages.size())
            stages.push_back(finish(0));
        EXPECT_EQ(stages, c.stages);
        c.check(*this);
    }
}

TEST_F(StageSwitch, DeletesTheRunningStageAtTheRequestAndMakesTheNextOneOnceItsGroupIsIn)
{
    start(LOOP_MENU);
    stageJournal.clear();
    // No frame runs between this call and the two checks below, so the old stage must be gone by
    // the time requestLoop returns. "create map" may appear only during the frames of runToStage.
    stageSwitch->requestLoop(LOOP_MAP);
    EXPECT_EQ(stageSwitch->getStage(), nullptr);
    EXPECT_EQ(stageJournal, std::vector<std::string>{"deinit menu"}) << "the old stage's deinit runs at once";
    runToStage();
    EXPECT_EQ(stageJournal, (std::vector<std::string>{"deinit menu", "create map"}));
    EXPECT_EQ(resources.references["map/map.png"], 1) << "the group is in before the stage is made";
}

TEST_F(StageSwitch, RefusesAStageThatIsNotRegistered)
{
    StageTable stages = kStages;
    // Works on a copy, so the table shared by the other tests keeps its logo row.
    stages[LOOP_LOGO] = {};
    cStageSwitch partial(*root, *loader, progress, stages);
    EXPECT_EQ(test::messageOf([&] { partial.requestLoop(LOOP_LOGO); }), "No stage is registered under the id 1.");
    // 7 lies beyond the table's six rows, so it has to be refused before it is used as an index.
    EXPECT_THROW(partial.requestLoop(eLoop(7)), Debug::Exception);
}

TEST_F(StageSwitch, KeepsTheGameFilesBetweenMapAndLevelAndReleasesThemAroundACutsceneOrTheMenu)
{
    for (const char* name : {"game/rock.png", "game/objects/hut.ini", "ce/game/ghost.png", "map/map.png",
                             "levels/01/level.xml", "levels/02/level.xml"})
        watch(name);
    // Map, level and map again: a history of {0, 1} over all three means that the file was neither
    // dropped nor loaded a second time. The map's own picture, in contrast, leaves with the map
    // and returns with it.
    start(LOOP_MAP);
    EXPECT_EQ(finish(0), "game");
    EXPECT_EQ(finish(4), "map");
    for (const char* name : {"game/rock.png", "game/objects/hut.ini", "ce/game/ghost.png", "levels/01/level.xml"})
        EXPECT_EQ(referenceHistory[name], (std::vector<int>{0, 1})) << name << ": loaded once, never released";
    EXPECT_EQ(referenceHistory["map/map.png"], (std::vector<int>{0, 1, 0, 1}));

    // Set while the map runs, so the play result below finds a scene ahead of level 2. The files
    // of the game are released for that scene, and afterwards only level 2's folder comes in, not
    // level 1's.
    progress.before[2] = 3;
    progress.level = 2;
    EXPECT_EQ(finish(0), "scene 3");
    EXPECT_EQ(finish(0), "game");
    EXPECT_EQ(referenceHistory["game/rock.png"], (std::vector<int>{0, 1, 0, 1})) << "the cut-scene let go of it";
    EXPECT_EQ(referenceHistory["levels/01/level.xml"], (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(referenceHistory["levels/02/level.xml"], (std::vector<int>{0, 1}));

    EXPECT_EQ(finish(3), "menu");
    for (const auto& [name, references] : resources.references)
    {
        // rfind with position 0 can match only at the start, so each comparison asks whether the
        // name begins with that folder.
        const bool gameFile =
            name.rfind("game/", 0) == 0 || name.rfind("ce/game/", 0) == 0 || name.rfind("levels/", 0) == 0;
        EXPECT_TRUE(!gameFile || references == 0) << name;
    }
    EXPECT_EQ(resources.references["menu/back.png"], 1);
}

TEST_F(StageSwitch, ShowsTheLoadingScreenForTheMenuMapAndGameOnly)
{
    for (eLoop id : {LOOP_LOGO, LOOP_SCENE, LOOP_MENU, LOOP_MAP, LOOP_GAME})
    {
        // screenShown would otherwise keep the value from the stage before, and a stage without a
        // loading screen would fail after one that has it.
        screenShown = false;
        start(id);
        // Relies on the enum's order: logo and scene have the values 1 and 2, below the menu's 3.
        EXPECT_EQ(screenShown, id >= LOOP_MENU) << kLoopNames[id];
        EXPECT_FALSE(loader->isVisible());
        EXPECT_FALSE(loader->isActive());
    }
}

TEST_F(StageSwitch, LoadsAndReleasesTheStartPictureOnceThoughItsLevelFolderListsItToo)
{
    // The group reaches this file in two ways, by its own entry and through its level folder. A
    // second reference would show up as a 2 in the history.
    watch("levels/01/start_01.png");
    start(LOOP_GAME);
    EXPECT_EQ(finish(3), "menu");
    EXPECT_EQ(referenceHistory["levels/01/start_01.png"], (std::vector<int>{0, 1, 0}));
}

TEST_F(StageSwitch, TakesTheSharedStartPictureBeforeTheLevelFoldersOwn)
{
    const std::string level = "levels/01/start_01.png";
    const std::string shared = "levels/pictures/start_01.png";
    // Asks for the group anew at each call, because the answer depends on the files and the
    // campaign at that moment. The start picture, when there is one, is the last entry.
    const auto lastEntry = [] { return getGameResources().getEntries().back().path.toUtf8(); };
    EXPECT_EQ(lastEntry(), level);
    files.setFile(RBS::String::fromUtf8(shared), "x");
    EXPECT_EQ(lastEntry(), shared);
    // The shared picture is still there, but it is not used for the extra campaign; the level
    // folder itself is then the last entry.
    progress.campaign = 1;
    EXPECT_EQ(lastEntry(), "ce/levels/01") << "the extra campaign has no start picture here";
}

TEST_F(StageSwitch, AdvancesTheLevelWithinOneAndTheCampaignsCount)
{
    struct sCase
    {
        // Campaign 0 has two levels, so 1 goes to 2 and 2 stays. Campaign 1 has one level, so even
        // 5 comes back to 1. Campaign 7 does not exist, and the level remains 1.
        unsigned campaign, level, expected;
    } const cases[] = {{0, 1, 2}, {0, 2, 2}, {1, 1, 1}, {1, 5, 1}, {7, 1, 1}};
    for (const sCase& c : cases)
    {
        progress.campaign = c.campaign;
        progress.level = c.level;
        stageSwitch->advanceLevel();
        EXPECT_EQ(progress.level, c.expected) << "campaign " << c.campaign << " level " << c.level;
    }
    // Five calls, five saves: the level is saved even when it did not change.
    EXPECT_EQ(progress.savedLevels.size(), 5u);
}

} // namespace
