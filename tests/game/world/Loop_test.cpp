/*
 * Runs the level loop from its fade-in to its end over fake surroundings and checks its changes of
 * state. A test makes a loop with makeLoop, or with a helper that stops at the wait for the click,
 * in play or at the result, then changes the fakes and calls frame() to let the loop react.
 * FakeParts writes calls into a journal owned by the fixture, so entries made while the loop is
 * torn down can still be read afterwards. The loop owns the parts, so parts() works only while a
 * loop lives.
 */
#include "engine/base/Format.h"
#include "engine/files/Prefs.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Fade.h"
#include "engine/ui/GamePanel.h"
#include "game/world/Loop.h"
#include "game/world/Makers.h"
#include "game/world/Storage.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/FakeAmbientPlayer.h"
#include "tests/common/FakeCampaigns.h"
#include "tests/common/FakeCursor.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeGeneralLoop.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/FakeStatistics.h"
#include "tests/common/FakeTrophyManager.h"
#include "tests/common/FakeUserData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The loop's parts as a journal: the level is a FakeLevel, the panels the loop opens are bare
// panels under the loop, and each call is written down ("build", "play panels", "step 0.02", ...).
class FakeParts : public Game::LoopParts
{
public:
    FakeParts(std::vector<std::string>& journal, bool startTutorial)
        : m_journal(journal), m_startTutorial(startTutorial)
    {}
    // The last entry of a loop's life. The journal is a reference to the fixture's list, so it
    // outlives the parts.
    ~FakeParts() override { m_journal.push_back("parts gone"); }

    void build(UI::cControl& loop) override
    {
        m_journal.push_back("build");
        for (ePanel panel : {PANEL_ESC, PANEL_START, PANEL_CONTINUE})
            panels[panel] = UI::createControl<cGamePanel>(&loop);
        // The panels are made first, so a failed build leaves children behind that the loop has to
        // deinitialise.
        if (failBuild)
            throw std::runtime_error("the level file is broken");
    }
    void buildStartTutorialPanel(UI::cControl& loop) override
    {
        if (m_startTutorial)
            panels[PANEL_START_TUTORIAL] = UI::createControl<cGamePanel>(&loop);
    }
    // Leaves an entry for a panel still open at this point; tests look for it to prove that the
    // children went first.
    void deleteManagers() override
    {
        // The children have all been deinitialised by now.
        for (const cGamePanel* panel : panels)
            if (panel && !panel->isClosed())
                m_journal.push_back("a panel lives on");
        m_journal.push_back("managers deleted");
    }
    Game::iLevel& getLevel() const override { return level; }
    bool isLevelReady() const override { return levelReady; }
    cGamePanel* getPanel(ePanel panel) const override { return panels[panel]; }
    Game::GoalPanel* getGoalPanel() const override { return nullptr; }
    Game::SkillPanel* getSkillPanel() const override { return nullptr; }
    Game::Terrain* getTerrain() const override { return nullptr; }
    void showPlayPanels() override { m_journal.push_back("play panels"); }
    void hideClickText() override { m_journal.push_back("click text gone"); }
    void celebrate() override { m_journal.push_back("celebrate"); }
    // Frame times go to steps and not to the journal, so tests can compare them as numbers.
    void step(float frameTime) override { steps.push_back(frameTime); }
    void setPaused(bool paused) override { m_journal.push_back(paused ? "paused" : "resumed"); }
    bool isMouseOverPanels() const override { return mouseOverPanels; }
    void click() override { m_journal.push_back("click"); }
    void undoLastOrder() override { m_journal.push_back("undo"); }
    void blinkStorageSlots(const Game::ResourceList&) override {}
    bool hasGuidePages() const override { return false; }
    bool isTutorialPanelShown() const override { return false; }
    void showRestartTutorialPanel() override {}

    // Mutable because the const getLevel() hands out a non-const reference.
    mutable test::FakeLevel level;
    // False keeps a won level in STATE_WON, as if its animations still ran.
    bool levelReady = true;
    bool mouseOverPanels = false;
    bool failBuild = false;
    // Indexed by ePanel; a slot that was not built is null.
    cGamePanel* panels[PANEL_COUNT] = {};
    std::vector<float> steps;

private:
    std::vector<std::string>& m_journal;
    bool m_startTutorial;
};

// The level loop over fake parts, general loop, platform, cursor, trophies, campaigns (normal: 2
// levels, extra: 3), statistics and ambient; real cheats (on), prefs with one player, fade and
// stock. A frame is 20 ms of both clocks.
class LoopTest : public test::ButtonFixture
{
protected:
    // m_savedMakers has copied the makers table before this body runs, so clearing trophyPopup
    // below does not spoil the copy.
    LoopTest()
    {
        resources.addIni("config/common/fade.ini", "[COMMON]\n");
        UI::createControl<Fade>(root);
        settings->values["Debug/debug_cheats"] = "1";
        cheats = std::make_unique<cCheatManager>();
        prefs.setCurrentUser(prefs.addUser("Anna"));
        strings.strings["survey_complete_message"] = "Thanks";
        strings.strings["b_quit"] = "Quit";
        resources.addXml("levels/01/level.xml", "<level/>");
        // Optional, so that the stock is made here, after the resources are filled, and not with
        // the other members.
        storage.emplace();
        // No pop-up unless a test records one.
        Game::Makers::get().trophyPopup = nullptr;
    }
    ~LoopTest() override
    {
        // The loop goes first, while the fakes it reports to are still alive; the members are
        // destroyed only after this body.
        deleteLoop();
        deleteControls();
        Game::Makers::get() = m_savedMakers;
    }

    Game::Loop& makeLoop(bool startTutorial = false, bool failBuild = false)
    {
        auto* loop = new Game::Loop(root);
        auto parts = std::make_unique<FakeParts>(journal, startTutorial);
        parts->failBuild = failBuild;
        // Taken before the move, which leaves the unique_ptr empty. The loop owns the parts from
        // then on, and m_parts only watches them.
        m_parts = parts.get();
        loop->initWith(std::move(parts));
        return *loop;
    }
    void deleteLoop()
    {
        // Does nothing without a loop, so tests may call it themselves and the destructor may call
        // it again.
        if (Game::Loop* loop = Game::Loop::getInstance())
        {
            UI::deleteControl(loop);
            // deleteControl only marks the loop; the flush destroys it, so the next makeLoop
            // starts without an old instance.
            UI::flushDeletedControls();
        }
        m_parts = nullptr;
    }
    FakeParts& parts() { return *m_parts; }
    Game::Loop& loop() { return *Game::Loop::getInstance(); }
    // Frames until the loop leaves the state, at most ten seconds' worth; the frames taken.
    int framesIn(int state)
    {
        int frames = 0;
        // A loop that never leaves the state gives 500 (frames of 20 ms) instead of hanging the
        // test.
        while (loop().getState() == state && frames < 500)
        {
            frame();
            ++frames;
        }
        return frames;
    }
    // From the start to the click that starts play.
    Game::Loop& loopWaitingForClick()
    {
        Game::Loop& loop = makeLoop();
        framesIn(Game::Loop::STATE_FADE_IN);
        // With no tutorial panel, finishing the start panel takes the loop to
        // STATE_WAITING_FOR_CLICK in the next frame.
        parts().panels[Game::LoopParts::PANEL_START]->setFinished(true);
        frame();
        return loop;
    }
    Game::Loop& loopInPlay()
    {
        Game::Loop& loop = loopWaitingForClick();
        // Called directly and not through a mouse click, so the journal holds no "click" entry;
        // the pause test counts on that when it checks that clicks are refused.
        loop.startPlay();
        frame();
        return loop;
    }
    // Won, the continue panel opened.
    Game::Loop& loopShowingResult()
    {
        Game::Loop& loop = loopInPlay();
        parts().level.finished = true;
        // The first frame takes play to STATE_WON and the second to STATE_RESULT, as levelReady is
        // true and no pop-up is open.
        frame();
        frame();
        return loop;
    }
    int windowsOpened(Game::LoopParts::ePanel panel) const
    {
        // Counts how often the panel was opened, not whether it shows. The list of windows
        // outlives the loop, so tests with several loops clear it in between; a new panel could
        // get the address of an old one.
        return int(std::count(general.windows.begin(), general.windows.end(), m_parts->panels[panel]));
    }
    bool has(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry) != 0; }

    test::FakeFileManager files;
    test::FakeGeneralLoop general;
    test::FakePlatform platform;
    test::FakeCursor cursor;
    test::FakeTrophyManager trophies;
    test::FakeCampaigns campaigns{{{"normal", 2}, {"extra", 3}}};
    test::FakeUserData user{0, 1};
    test::FakeStatistics statistics;
    test::FakeAmbientPlayer ambient;
    cPrefs prefs{true};
    std::optional<Game::Storage> storage;
    std::unique_ptr<cCheatManager> cheats;
    std::vector<std::string> journal;

private:
    FakeParts* m_parts = nullptr;
    // The makers table as the test found it, put back at the end.
    Game::Makers m_savedMakers = Game::Makers::get();
};

TEST_F(LoopTest, FadesInOverAboutAThirdOfASecondPerHundredAndOpensTheStartPanelThenTheStartTutorialWhenThereIsOne)
{
    for (const bool startTutorial : {false, true})
    {
        SCOPED_TRACE(startTutorial ? "with a start tutorial" : "without");
        // Otherwise "play panels" from the first pass would break the check that it has not come
        // yet in the second.
        journal.clear();
        ambient.levelsPlayed.clear();
        Game::Loop& loop = makeLoop(startTutorial);
        // The value climbs from 0 to 255 by 300 * 0.02 = 6 a frame; 42 frames bring it to 252 and
        // the 43rd to the end.
        EXPECT_EQ(Fade::getValue(), 0.0f);
        EXPECT_FALSE(loop.isEnabled()) << "no input during the fade";
        ASSERT_EQ(ambient.levelsPlayed.size(), 1u);
        // 255 at 300 a second: 0.85 s, 42.5 frames of 20 ms.
        EXPECT_EQ(framesIn(Game::Loop::STATE_FADE_IN), 43);
        EXPECT_EQ(loop.getState(), Game::Loop::STATE_START_PANEL);
        EXPECT_TRUE(loop.isEnabled());
        EXPECT_EQ(windowsOpened(Game::LoopParts::PANEL_START), 1);

        frame();
        EXPECT_EQ(loop.getState(), Game::Loop::STATE_START_PANEL) << "until the start panel has finished";
        parts().panels[Game::LoopParts::PANEL_START]->setFinished(true);
        frame();
        if (startTutorial)
        {
            EXPECT_EQ(loop.getState(), Game::Loop::STATE_START_TUTORIAL);
            EXPECT_EQ(windowsOpened(Game::LoopParts::PANEL_START_TUTORIAL), 1);
            EXPECT_FALSE(has("play panels"));
            parts().panels[Game::LoopParts::PANEL_START_TUTORIAL]->setFinished(true);
            frame();
        }
        EXPECT_EQ(loop.getState(), Game::Loop::STATE_WAITING_FOR_CLICK);
        EXPECT_TRUE(has("play panels"));
        // levelStarts is not reset between the passes, so the second pass sees 2. A start tutorial
        // does not add a start of its own.
        EXPECT_EQ(statistics.levelStarts, startTutorial ? 2 : 1);
        deleteLoop();
        general.windows.clear();
    }
}

TEST_F(LoopTest, AClickOverThePanelsStartsNothingElsewhereItStartsPlayAndReachesTheWorld)
{
    Game::Loop& loop = loopWaitingForClick();
    parts().mouseOverPanels = true;
    // FakeParts answers from mouseOverPanels whatever the point, so the flag and not y 20 makes
    // this a click on the panels.
    clickAt(Vector2(500, 20));
    EXPECT_EQ(loop.getState(), Game::Loop::STATE_WAITING_FOR_CLICK);
    EXPECT_FALSE(has("click"));
    EXPECT_TRUE(parts().steps.empty()) << "nothing of the level moves before play";

    parts().mouseOverPanels = false;
    clickAt(Vector2(500, 400));
    EXPECT_EQ(loop.getState(), Game::Loop::STATE_PLAY);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "click"), 1) << "the starting click is a click on the world";
    EXPECT_TRUE(has("click text gone"));
    EXPECT_NEAR(loop.getLevelTimeStep(), 0.02f, 1e-6f);
    // clickAt runs frames itself, or no step would have been recorded yet.
    ASSERT_FALSE(parts().steps.empty());
    EXPECT_NEAR(parts().steps.back(), 0.02f, 1e-6f);
}

TEST_F(LoopTest, AModalWindowPausesTheLevelItsTimeStandsAndClicksAreRefused)
{
    Game::Loop& loop = loopInPlay();
    // Set to 2 so that the test can tell the restored mode from the 0 that the pause sets.
    cursor.setMode(2);
    // The event is fired by hand, and the pause takes effect inside it, before a frame runs.
    general.firstWindowOpened.fire();
    EXPECT_TRUE(loop.isPaused());
    EXPECT_TRUE(has("paused"));
    EXPECT_EQ(cursor.getMode(), 0);
    frame();
    EXPECT_EQ(loop.getLevelTimeStep(), 0.0f);
    EXPECT_FALSE(loop.canTakeClicks());
    clickAt(Vector2(500, 400));
    EXPECT_FALSE(has("click"));

    general.allWindowsClosed.fire();
    EXPECT_FALSE(loop.isPaused());
    EXPECT_TRUE(has("resumed"));
    EXPECT_EQ(cursor.getMode(), 2);
    frame();
    EXPECT_GT(loop.getLevelTimeStep(), 0.0f);
}

TEST_F(LoopTest, TheWonLevelWaitsForItsAnimationsAndThePopUpThenPassesOrCompletesTheCampaign)
{
    struct sCase
    {
        unsigned campaign;
        unsigned level;
        bool passed;
        int result;
        std::vector<std::string> requests;
        bool extraUnlocked;
    };
    // Campaign 0 has two levels and campaign 1 has three. Level 1 of 2 only passes. Level 2 of 2
    // without a recorded result also only passes; with one it completes the campaign, earns a
    // trophy and unlocks campaign 1. Level 3 of 3 completes campaign 1 but leaves its lock as it
    // was.
    const sCase cases[] = {
        {0, 1, true, Game::Loop::RESULT_PASSED, {}, false},
        {0, 2, false, Game::Loop::RESULT_PASSED, {}, false},
        {0, 2, true, Game::Loop::RESULT_CAMPAIGN_COMPLETED, {"award courageous_liberator"}, true},
        {1, 3, true, Game::Loop::RESULT_CAMPAIGN_COMPLETED, {"award the_invader"}, false},
    };
    std::function<void()> popupFinished;
    // Keeps the callback without calling it, so the pop-up stays open until the test calls
    // popupFinished. Returning the parent gives the loop a control that is not null.
    Game::Makers::get().trophyPopup = [&](UI::cControl* parent, eTrophy, std::function<void()> finished) {
        popupFinished = std::move(finished);
        return parent;
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.campaign) + ":" + std::to_string(c.level));
        user.campaign = c.campaign;
        user.level = c.level;
        user.unlocked.clear();
        // The fakes live through all the cases, so medals, unlocks and results of the case before
        // have to go.
        campaigns.medals.clear();
        statistics.results.clear();
        if (c.passed)
            campaigns.setLevelResult({int(c.level), 100, MEDAL_SILVER, 10});
        Game::Loop& loop = loopInPlay();
        trophies.award(TROPHY_DILIGENT_APPRENTICE);
        frame();
        ASSERT_TRUE(loop.isTrophyShown());
        // Drops the request for the apprentice trophy, so what follows is only what the win asks
        // for.
        trophies.requests.clear();
        // Two things hold the loop in STATE_WON here, and the test lets go of them one by one:
        // first the level's animations through levelReady, then the pop-up. Only the frame after
        // both leads to the result.
        parts().levelReady = false;
        parts().level.finished = true;
        frame();
        EXPECT_EQ(loop.getState(), Game::Loop::STATE_WON);
        EXPECT_TRUE(has("celebrate"));
        parts().levelReady = true;
        frame();
        EXPECT_EQ(loop.getState(), Game::Loop::STATE_WON) << "the pop-up is still on screen";
        popupFinished();
        frame();
        EXPECT_EQ(loop.getState(), Game::Loop::STATE_RESULT);
        EXPECT_EQ(loop.getResult(), c.result);
        EXPECT_EQ(trophies.requests, c.requests);
        EXPECT_EQ(!user.isCampaignLocked(1), c.extraUnlocked);
        EXPECT_EQ(windowsOpened(Game::LoopParts::PANEL_CONTINUE), 1);
        ASSERT_EQ(statistics.results.size(), 1u);
        EXPECT_TRUE(statistics.results[0].won);
        EXPECT_FALSE(statistics.results[0].exited);
        deleteLoop();
        general.windows.clear();
    }
}

TEST_F(LoopTest, ALevelWonBeforeItsFirstClickGoesThroughPlayToItsEnd)
{
    Game::Loop& loop = loopWaitingForClick();
    // The click starts play, but the level is already finished, so the world gets no click. The
    // frames that clickAt runs then carry the loop on to STATE_RESULT.
    parts().level.finished = true;
    clickAt(Vector2(500, 400));
    EXPECT_FALSE(has("click")) << "a won level takes no click";
    EXPECT_TRUE(has("click text gone"));
    EXPECT_EQ(loop.getState(), Game::Loop::STATE_RESULT);
}

TEST_F(LoopTest, TheResultPanelLeadsToTheSurveyOnlyInABetaFromLevelTwelveElseToTheFadeOut)
{
    struct sCase
    {
        bool beta;
        unsigned level;
        int state;
    };
    // Both conditions are needed: a beta at level 12 asks for the survey, one at 11 does not, and
    // neither does level 12 outside a beta.
    for (const sCase& c : {sCase{true, 12, Game::Loop::STATE_SURVEY}, sCase{true, 11, Game::Loop::STATE_FADE_OUT},
                           sCase{false, 12, Game::Loop::STATE_FADE_OUT}})
    {
        SCOPED_TRACE(std::to_string(c.beta) + " " + std::to_string(c.level));
        general.beta = c.beta;
        user.level = c.level;
        general.messages.clear();
        Game::Loop& loop = loopShowingResult();
        ASSERT_EQ(loop.getState(), Game::Loop::STATE_RESULT);
        parts().panels[Game::LoopParts::PANEL_CONTINUE]->setFinished(true);
        frame();
        EXPECT_EQ(loop.getState(), c.state);
        EXPECT_FALSE(loop.isEnabled());
        EXPECT_EQ(general.messages.size(), c.state == Game::Loop::STATE_SURVEY ? 1u : 0u);
        if (!general.messages.empty())
        {
            EXPECT_EQ(general.messages[0].text, "Thanks");
            EXPECT_EQ(general.messages[0].caption, "Quit");
        }
        deleteLoop();
    }
}

TEST_F(LoopTest, TheFadeOutTakesAThirdOfASecondThenTheLoopIsFinishedAndTheWindowsClose)
{
    Game::Loop& loop = loopInPlay();
    // exitToMap() changes the state at once, so the frames counted below are all part of the fade.
    // Each takes off 800 * 0.02 = 16: 15 frames leave 255 - 240 = 15, and the 16th reaches 0.
    loop.exitToMap();
    EXPECT_EQ(loop.getResult(), Game::Loop::RESULT_MAP);
    EXPECT_EQ(loop.getState(), Game::Loop::STATE_FADE_OUT);
    // 255 at 800 a second: 0.32 s, 16 frames.
    int frames = 0;
    while (!loop.isFinished() && frames < 100)
    {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(Fade::getValue(), 0.0f);
    EXPECT_EQ(general.allWindowsCloses, 1);
}

TEST_F(LoopTest, TrophyPopUpsComeOneAtATimeInOrderNeverForTheWinsOwnTrophyAndNotAfterTheWin)
{
    std::vector<eTrophy> shown;
    std::function<void()> popupFinished;
    Game::Makers::get().trophyPopup = [&](UI::cControl* parent, eTrophy trophy, std::function<void()> finished) {
        shown.push_back(trophy);
        popupFinished = std::move(finished);
        return parent;
    };
    Game::Loop& loop = loopInPlay();
    // Two frames show only the first trophy, since its pop-up is still open. TROPHY_SWEET_SUCCESS
    // gets none at all, so the skill trophy comes next.
    trophies.award(TROPHY_DILIGENT_APPRENTICE);
    trophies.award(TROPHY_SWEET_SUCCESS);
    trophies.award(TROPHY_SKILL_TESTER);
    frame();
    frame();
    EXPECT_EQ(shown, std::vector<eTrophy>{TROPHY_DILIGENT_APPRENTICE});
    popupFinished();
    frame();
    EXPECT_EQ(shown, (std::vector<eTrophy>{TROPHY_DILIGENT_APPRENTICE, TROPHY_SKILL_TESTER}));

    // The second pop-up is still open, so this trophy has to wait in the queue, and the win throws
    // it away. A trophy awarded after the win does not get into the queue, and closing the pop-up
    // brings up nothing more.
    trophies.award(TROPHY_KNIGHT_OF_HEART);
    parts().level.finished = true;
    frame();
    EXPECT_TRUE(loop.getTrophyQueue().empty()) << "the queue is dropped at the win";
    trophies.award(TROPHY_KNIGHT_OF_CROWN);
    EXPECT_TRUE(loop.getTrophyQueue().empty());
    popupFinished();
    frame();
    EXPECT_EQ(shown.size(), 2u);
    deleteLoop();

    platform.options.insert("-no-trophy-fx");
    Game::Loop& quiet = loopInPlay();
    trophies.award(TROPHY_DILIGENT_APPRENTICE);
    frame();
    EXPECT_TRUE(quiet.getTrophyQueue().empty());
    EXPECT_EQ(shown.size(), 2u) << "no pop-up with -no-trophy-fx";
}

TEST_F(LoopTest, AnInactiveWindowOpensThePauseWhenClicksCanStartEvenWithoutAutoPauseButNeverAfterTheResult)
{
    for (const bool noAutoPause : {false, true})
    {
        SCOPED_TRACE(noAutoPause ? "-no-auto-pause" : "auto-pause");
        if (noAutoPause)
            platform.options.insert("-no-auto-pause");
        // The window is inactive before the loop exists, so no deactivation event arrives; the
        // loop has to read the state itself when it starts, whatever the switch says.
        platform.active = false;
        Game::Loop& loop = makeLoop();
        EXPECT_TRUE(loop.isAutoPausePending());
        framesIn(Game::Loop::STATE_FADE_IN);
        EXPECT_EQ(windowsOpened(Game::LoopParts::PANEL_ESC), 0) << "not during the start panel";
        parts().panels[Game::LoopParts::PANEL_START]->setFinished(true);
        // The first frame leaves the start panel; the pause can open only after that.
        frame();
        frame();
        EXPECT_GE(windowsOpened(Game::LoopParts::PANEL_ESC), 1);
        // Activation clears the pending pause, so the check sees just what the deactivation after
        // it does: pending again without the switch, not with it.
        platform.onActivated.fire();
        platform.onDeactivated.fire();
        EXPECT_EQ(loop.isAutoPausePending(), !noAutoPause) << "a later deactivation heeds the switch";
        deleteLoop();
        general.windows.clear();
    }
    platform.options.clear();
    platform.active = true;
    Game::Loop& loop = loopShowingResult();
    // After the result the pause is still noted as pending but not opened, and the next activation
    // clears it.
    platform.onDeactivated.fire();
    EXPECT_TRUE(loop.isAutoPausePending());
    frame();
    frame();
    EXPECT_EQ(windowsOpened(Game::LoopParts::PANEL_ESC), 0);
    platform.onActivated.fire();
    EXPECT_FALSE(loop.isAutoPausePending());
}

TEST_F(LoopTest, CheatsMoveBetweenLevelsWithinTheCampaignGiveResourcesSetTheSpeedAndAwardTrophies)
{
    struct sCase
    {
        unsigned level;
        const char* code;
        const char* cheatLevel; // null: no restart
    };
    // Campaign 0 has two levels, so x on level 2 and z on level 1 have nowhere to go and play
    // continues. From level 1, x asks for "2"; from level 2, z asks for "1".
    for (const sCase& c : {sCase{2, "x", nullptr}, sCase{1, "z", nullptr}, sCase{1, "x", "2"}, sCase{2, "z", "1"}})
    {
        SCOPED_TRACE(std::string(c.code) + " on level " + std::to_string(c.level));
        user.level = c.level;
        // The key stays in the preferences after a loop is gone, so the last case's request would
        // be taken for this one's.
        prefs.removeKey("#cheat_level", iPrefs::kCurrentUser);
        Game::Loop& loop = loopInPlay();
        driver.type(c.code);
        frame();
        EXPECT_EQ(prefs.hasKey("#cheat_level", iPrefs::kCurrentUser), c.cheatLevel != nullptr);
        if (c.cheatLevel)
        {
            EXPECT_EQ(getPrefString("#cheat_level", iPrefs::kCurrentUser), c.cheatLevel);
            EXPECT_EQ(loop.getState(), Game::Loop::STATE_FADE_OUT);
            EXPECT_EQ(loop.getResult(), Game::Loop::RESULT_RESTART);
        }
        else
            EXPECT_EQ(loop.getState(), Game::Loop::STATE_PLAY);
        deleteLoop();
    }

    loopInPlay();
    driver.type("a");
    frame();
    for (int resource = 0; resource < RESOURCE_COUNT; ++resource)
        EXPECT_EQ(storage->getAmount(eResource(resource)), 1u);
    driver.type("3");
    frame();
    EXPECT_EQ(clock.getGameSpeed(), 3.0f);
    driver.type("1");
    frame();
    EXPECT_EQ(clock.getGameSpeed(), 1.0f);
    trophies.requests.clear();
    driver.type("f01");
    driver.type("f35");
    frame();
    // The number in the code picks the trophy, from F01 to F35; there is no F36.
    EXPECT_EQ(trophies.requests, (std::vector<std::string>{"award diligent_apprentice", "award just_a_hero"}));
    EXPECT_FALSE(cheats->hasCheat("F36"));
    deleteLoop();
    // The codes go with the loop; one left behind would call into a deleted loop.
    for (const char* code : {"R", "X", "Z", "A", "1", "4", "F01", "F35"})
        EXPECT_FALSE(cheats->hasCheat(code)) << code;
}

TEST_F(LoopTest, EscOpensThePausePanelAndClosesItWhenItShows)
{
    Game::Loop& loop = loopInPlay();
    tap(os::eScanCode::Escape);
    EXPECT_EQ(windowsOpened(Game::LoopParts::PANEL_ESC), 1);
    cGamePanel& panel = *parts().panels[Game::LoopParts::PANEL_ESC];
    // Esc closes the panel only if it shows, so the test makes it appear by hand.
    panel.appear(false);
    frame();
    tap(os::eScanCode::Escape);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(windowsOpened(Game::LoopParts::PANEL_ESC), 1);
    EXPECT_FALSE(loop.isPaused());
}

TEST_F(LoopTest, TearDownDeinitialisesTheChildrenBeforeTheManagersAndTheBusGoesLast)
{
    loopInPlay();
    parts().level.elapsed = 42.0f;
    deleteLoop();
    // The entries written during teardown are the newest, so the last two show that the managers
    // go before the parts.
    const std::vector<std::string> tail(journal.end() - 2, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"managers deleted", "parts gone"}));
    EXPECT_FALSE(has("a panel lives on"));
    // A loop deleted in play reports an exit that is not a win, with the level's elapsed time.
    ASSERT_EQ(statistics.results.size(), 1u);
    EXPECT_TRUE(statistics.results[0].exited);
    EXPECT_FALSE(statistics.results[0].won);
    EXPECT_EQ(statistics.results[0].playerTime, 42.0f);
    EXPECT_EQ(general.progressSaves, 1);
    EXPECT_FALSE(cursor.isVisible());
    EXPECT_EQ(ambient.stops, 1);
}

TEST_F(LoopTest, AStartThatFailsMidwayLeavesNothingAndTheErrorGoesOn)
{
    // build() throws after making three panels. initWith has to undo its start and let the
    // exception out.
    EXPECT_THROW(makeLoop(false, true), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"build", "managers deleted", "parts gone"}))
        << "the panels made were deinitialised before the managers went";
    UI::flushDeletedControls();
    EXPECT_EQ(Game::Loop::getInstance(), nullptr);
    EXPECT_EQ(root->getChildren().size(), 1u) << "only the fade";
    // A handler left in one of these events would point to a deleted loop.
    EXPECT_TRUE(general.firstWindowOpened.isEmpty());
    EXPECT_TRUE(general.allWindowsClosed.isEmpty());
    EXPECT_TRUE(trophies.onEarned.isEmpty());
    // A loop whose start failed saves no progress and reports no result.
    EXPECT_EQ(general.progressSaves, 0);
    EXPECT_TRUE(statistics.results.empty());
}

} // namespace
