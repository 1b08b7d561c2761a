/*
 * Checks how a level keeps its time, score and medal from the first frame to the win, with fakes
 * standing in for campaigns, trophies, tutorial and hints. Every test opens a level from a small
 * XML body and then drives it through frames, completed goals, cheats or direct calls. The win is
 * decided inside a frame, so meeting the goals changes nothing until step() runs. A win leaves one
 * result with the campaigns and score events on the bus, which the tests read back. The level
 * number and the ini files have to be in place before open(), since the level is loaded from them
 * there.
 */
#include "game/world/Level.h"

#include "engine/ui/Text.h"
#include "game/effects/FxFlyingScore.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalFactory.h"
#include "game/world/EventManager.h"
#include "tests/common/CurveFile.h"
#include "tests/common/EventJournal.h"
#include "tests/common/FakeCampaigns.h"
#include "tests/common/FakeTrophyManager.h"
#include "tests/common/FakeTutorial.h"
#include "tests/common/FakeTutorialHints.h"
#include "tests/common/MessageOf.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three skill goals, none completed by itself.
const char* const kThreeGoals = "<goals><a type=\"skill\" name=\"first\" skill=\"work\"/>"
                                "<b type=\"skill\" name=\"second\" skill=\"work\"/>"
                                "<c type=\"skill\" name=\"third\" skill=\"work\"/></goals>\n";
const char* const kLimits = "<params time_gold=\"180\" time_silver=\"240\" time_bronze=\"330\"/>\n";

// The level rules over a world fixture: the level file (params and goals of the test), the scoring
// file ("level" 50, medal bonuses 300/200/100), the win sounds, the bus (score_changed and the
// goals written to `events`), the campaigns and trophies. The level is made under the root by
// open() from the current level's file; its time step is the level clock's.
class LevelTest : public test::WorldFixture
{
protected:
    // Puts in place what a level reads besides its own file, so that it is there before a test
    // calls open(). A test that needs further values adds its own files ahead of open() too.
    LevelTest()
    {
        // The goals of the level files are chosen by type="skill", so the types have to be
        // registered before a file with goals is loaded.
        Game::registerGoalTypes();
        resources.addIni("config/game/scoring.ini",
                         "[COMMON]\nlevel = 50\nwin_gold = 300\nwin_silver = 200\nwin_bronze = 100\n");
        resources.addIni("config/game/common.ini",
                         "[SOUND]\ngoal_complete = GOAL\nlevel_win = WIN\nlevel_win_medal = WIN_MEDAL\n");
        // Each score change lands in `events` as "bus:score_changed:", the text the tests compare
        // with.
        bus->subscribe(EVENT_SCORE_CHANGED, "*", new test::EventRecorder(events, "bus"));
    }
    // The level has to go first: the bus, campaigns and trophies it reports to are members and are
    // destroyed after this body has run.
    ~LevelTest() override { close(); }

    Game::Level& open(const std::string& body)
    {
        // The path comes from user.level, so a test that wants another level sets it before this
        // call: 4 gives levels/04/level.xml.
        resources.addXml(RBS::String::printf("levels/%02u/level.xml", user.level).toUtf8(), levelText(body));
        // If loading throws, the assignment does not happen and `level` keeps its former value,
        // null in a fresh test.
        level = UI::createControl<Game::Level>(root);
        return *level;
    }
    // May be called with no level open. The pointer is cleared, so the destructor's call after a
    // test's own close() does not delete the level twice.
    void close()
    {
        if (level)
            UI::deleteControl(level);
        level = nullptr;
        // Finishes the deletion here, so that the next open() of a loop does not meet the level of
        // the case before.
        UI::flushDeletedControls();
    }
    // Meets the goals but does not yet win: the level notices at its next update, so a step() has
    // to follow.
    void completeAll()
    {
        for (Game::Goal* goal : level->getGoals().getGoals())
            goal->complete(RBS::String());
    }
    // One frame whose level time step is the seconds.
    void step(float seconds)
    {
        levelClock.step = seconds;
        frame();
    }

    std::unique_ptr<Game::EventManager> bus = std::make_unique<Game::EventManager>();
    test::FakeCampaigns campaigns{{{"normal", 12}}};
    test::FakeTrophyManager trophies;
    std::vector<std::string> events;
    // Null while no level is open, and also after an open() that threw.
    Game::Level* level = nullptr;
};

// Each case is a whole life of level 1: open, meet the goals, one frame that carries all the time,
// close. The frame's time is added before the medal is judged: a step of 331 s gives no medal,
// where a judgement at 0 s would give gold.
TEST_F(LevelTest, TheMedalGoesByTheLevelTimeWithInclusiveLimitsAndEveryWinIsRecordedAsPassed)
{
    struct sCase
    {
        const char* params;
        float elapsed;
        eMedal medal;
        // The whole seconds the campaign receives. The medal goes by the exact time: 180.5 s is
        // recorded as 180, yet it misses the gold limit of 180 and gives silver.
        int seconds;
    };
    const sCase cases[] = {
        {kLimits, 180.0f, MEDAL_GOLD, 180},
        {kLimits, 180.5f, MEDAL_SILVER, 180},
        {kLimits, 330.0f, MEDAL_BRONZE, 330},
        {kLimits, 331.0f, MEDAL_NONE, 331},
        // No params: every limit is 0, and a limit of 0 is never met, not even at 0 s.
        {"", 25.0f, MEDAL_NONE, 25},
        {"", 0.0f, MEDAL_NONE, 0},
    };
    for (const sCase& c : cases)
    {
        // The fakes outlive the single case, so their lists are emptied for the count of one
        // result to mean this win.
        campaigns.results.clear();
        trophies.requests.clear();
        open(std::string(c.params) + kThreeGoals);
        completeAll();
        step(c.elapsed);
        EXPECT_TRUE(level->isFinished()) << c.elapsed;
        EXPECT_EQ(level->getResult(), 1) << c.elapsed;
        EXPECT_EQ(level->getMedal(), c.medal) << c.elapsed;
        ASSERT_EQ(campaigns.results.size(), 1u) << c.elapsed;
        EXPECT_EQ(campaigns.results[0].level, 1);
        EXPECT_EQ(campaigns.results[0].time, c.seconds) << c.elapsed;
        EXPECT_EQ(campaigns.results[0].medal, int(c.medal)) << c.elapsed;
        // Expected of the cases without a medal as well: a win that is too slow still passes the
        // level.
        EXPECT_EQ(campaigns.getLevelState(1), 2) << c.elapsed;
        EXPECT_EQ(trophies.requests, std::vector<std::string>{"award sweet_success"}) << c.elapsed;
        close();
    }
}

// The level points are the "level" value times the level number: 4 * 50 = 200, and the gold bonus
// of 300 makes 500.
TEST_F(LevelTest, AGoldWinOfLevelFourScoresTheLevelPointsAndTheBonusWithTwoScoreEvents)
{
    user.level = 4;
    open(std::string(kLimits) + kThreeGoals);
    completeAll();
    // Drops whatever completing the goals has sent, so the two events left belong to the winning
    // frame: one for the level points, one for the bonus.
    events.clear();
    step(100.0f);
    EXPECT_EQ(level->getMedal(), MEDAL_GOLD);
    EXPECT_EQ(level->getMedalBonus(), 300u);
    EXPECT_EQ(level->getScore(), 500u);
    EXPECT_EQ(events, (std::vector<std::string>{"bus:score_changed:", "bus:score_changed:"}));
    ASSERT_EQ(campaigns.results.size(), 1u);
    EXPECT_EQ(campaigns.results[0].level, 4);
    EXPECT_EQ(campaigns.results[0].score, 500);

    // Won once: later frames move neither the time nor the score.
    step(10.0f);
    // The second step would have made it 110 s had the clock gone on after the win.
    EXPECT_FLOAT_EQ(level->getElapsed(), 100.0f);
    EXPECT_EQ(campaigns.results.size(), 1u);
}

// The tutorial's flag, its current step and the shown hint can each stop the clock alone. The
// cases turn them against it one at a time and then all together.
TEST_F(LevelTest, TheLevelTimeRunsOnlyWhileTheTutorialAndTheShownHintLetIt)
{
    open(std::string(kLimits) + kThreeGoals);
    step(1.0f);
    EXPECT_FLOAT_EQ(level->getElapsed(), 1.0f) << "without tutorial and hints";

    // Made after the first step, which therefore runs without them. The level was opened earlier
    // still, so it has to look for them while it updates and not just when it is created.
    test::FakeTutorial tutorial;
    test::FakeTutorialHints hints;
    struct sCase
    {
        const char* what;
        bool timerEnabled;
        // -1 means that no step is running; 0 is already a running step and stops the clock.
        int currentStep;
        bool hintAllows;
        bool runs;
    };
    const sCase cases[] = {
        {"all letting", true, -1, true, true},    {"timer flag off", false, -1, true, false},
        {"a step running", true, 0, true, false}, {"the hint stops it", true, -1, false, false},
        {"all three", false, 3, false, false},
    };
    for (const sCase& c : cases)
    {
        tutorial.timerEnabled = c.timerEnabled;
        tutorial.currentStep = c.currentStep;
        hints.timerAllowed = c.hintAllows;
        // The time is carried from case to case, so the growth is compared: the first case takes
        // it from 1 s to 3 s, and the others leave it there.
        const float before = level->getElapsed();
        step(2.0f);
        EXPECT_FLOAT_EQ(level->getElapsed() - before, c.runs ? 2.0f : 0.0f) << c.what;
    }
    EXPECT_FALSE(level->isFinished());
}

// After the win two things hold the level back: goals not yet shown and ships still flying. The
// ship is taken away last, so in the third pass, with all three goals shown, it is the ship alone
// that keeps the level from being ready.
TEST_F(LevelTest, AWonLevelIsReadyOnlyOnceEveryGoalHasBeenShownAndNoShipFlies)
{
    open(std::string(kLimits) + kThreeGoals);
    EXPECT_TRUE(level->isReady()) << "before the win";
    level->changeFlyingShips(1);
    completeAll();
    step(1.0f);
    ASSERT_TRUE(level->isFinished());
    EXPECT_FALSE(level->isReady());
    for (int shown = 1; shown <= 3; ++shown)
    {
        level->onGoalShown();
        step(1.0f);
        EXPECT_FALSE(level->isReady()) << shown << " shown, a ship in the air";
    }
    level->changeFlyingShips(-1);
    step(1.0f);
    EXPECT_TRUE(level->isReady());
}

// With no goals there is nothing left to meet, but the win still waits for an update, so the level
// is unfinished right after open(). A frame of 0 s is enough, and 0 s lies within the gold limit
// of 180.
TEST_F(LevelTest, GoalsMetBeforePlayWinAtTheNextUpdateAndALevelWithoutGoalsAtItsFirst)
{
    open(kLimits);
    EXPECT_FALSE(level->isFinished());
    step(0.0f);
    EXPECT_TRUE(level->isFinished());
    EXPECT_EQ(level->getMedal(), MEDAL_GOLD);
}

// A missing section or key and an empty value give the default quietly. A value that is there but
// is no plain unsigned number gives the default and one warning. ZERO shows that 0 is a valid
// value and is not replaced by the 7.
TEST_F(LevelTest, ScoringValuesThatAreNotUnsignedNumbersGiveTheDefaultWithAWarning)
{
    resources.addIni("config/game/scoring.ini", "[OBJECTS]\nHUT = 20\nZERO = 0\nEMPTY =\nNEGATIVE = -5\n"
                                                "SIGNED = +5\nTAIL = 12abc\nLIST = 20,0\nHUGE = 99999999999\n");
    open(kLimits);
    // Removes what opening the level may have logged, so the check for no warnings speaks of
    // getScoring() alone.
    logs.clear();
    EXPECT_EQ(level->getScoring("OBJECTS", "HUT", 7), 20u);
    EXPECT_EQ(level->getScoring("OBJECTS", "ZERO", 7), 0u);
    EXPECT_EQ(level->getScoring("OBJECTS", "EMPTY", 7), 7u);
    EXPECT_EQ(level->getScoring("OBJECTS", "ABSENT", 7), 7u);
    EXPECT_EQ(level->getScoring("NO_SECTION", "HUT", 7), 7u);
    EXPECT_TRUE(logs.warnings("game").empty());
    // TAIL and LIST start with digits, so reading the leading number is not enough: the whole
    // value has to fit. 99999999999 is above 4294967295, the largest 32-bit unsigned value.
    for (const char* key : {"NEGATIVE", "SIGNED", "TAIL", "LIST", "HUGE"})
    {
        logs.clear();
        EXPECT_EQ(level->getScoring("OBJECTS", key, 7), 7u) << key;
        EXPECT_EQ(logs.warnings("game").size(), 1u) << key;
    }
}

TEST_F(LevelTest, ScoreAtAPlaceFliesFromThereOverTheWorldUnlessItIsNothing)
{
    // The flying score builds its text from this pattern: 25 points become "+25".
    strings.strings["counter_add"] = "+%1%";
    resources.addCurveSet("score.curve", test::curveFile({{"fly", {{"alpha", {{0.0f, 0.0f}, {0.5f, 255.0f}}}}}}));
    resources.addIni("config/game/effects/flying_score.ini",
                     "[COMMON]\n[TEXT]\n[CURVE]\ncurve = score.curve\nfolder = fly\n");
    open(kLimits);
    // Without a world the score counts all the same.
    level->addScoreAt(5, Vector2(1.0f, 2.0f));
    openWorld(test::kThreeNodes);
    // Leaves out the event of the 5 points added before the world was there.
    events.clear();
    // Adding 0 still sends a score event but makes no flying score, hence two events and one
    // effect below. The sum is 5 + 0 + 25 = 30.
    level->addScoreAt(0, Vector2(10.0f, 20.0f));
    level->addScoreAt(25, Vector2(40.0f, 30.0f));
    EXPECT_EQ(level->getScore(), 30u);
    EXPECT_EQ(events, (std::vector<std::string>{"bus:score_changed:", "bus:score_changed:"}));
    std::vector<const Game::FxFlyingScore*> scores;
    for (const UI::cControl* child : terrain().getChildren())
        if (const auto* score = dynamic_cast<const Game::FxFlyingScore*>(child))
            scores.push_back(score);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]->getPosition(), Vector2(40.0f, 30.0f));
    EXPECT_EQ(scores[0]->getDepth(), 4900.0f);
    EXPECT_EQ(scores[0]->getText()->getText(), RBS::String("+25"));
}

// The recorded score is 25 + 1 * 50 + 300 = 375. After the win both ways of adding score have to
// do nothing, or the level would show another number than the campaign holds.
TEST_F(LevelTest, WorkEndingAfterTheWinAddsNoScoreSoTheLevelShowsTheScoreItRecorded)
{
    strings.strings["counter_add"] = "+%1%";
    resources.addCurveSet("score.curve", test::curveFile({{"fly", {{"alpha", {{0.0f, 0.0f}, {0.5f, 255.0f}}}}}}));
    resources.addIni("config/game/effects/flying_score.ini",
                     "[COMMON]\n[TEXT]\n[CURVE]\ncurve = score.curve\nfolder = fly\n");
    open(std::string(kLimits) + kThreeGoals);
    openWorld(test::kThreeNodes);
    level->addScoreAt(25, Vector2(40.0f, 30.0f));
    completeAll();
    step(100.0f);
    ASSERT_TRUE(level->isFinished());
    ASSERT_EQ(campaigns.results.size(), 1u);
    EXPECT_EQ(campaigns.results[0].score, 375);
    events.clear();
    // Counted after the win, when the flying score of the 25 points may still be there, so that a
    // new one would show as a difference.
    const size_t children = terrain().getChildren().size();

    // A worker who finishes gathering after the win, and a used skill.
    level->addScoreAt(2, Vector2(290.0f, 200.0f));
    level->addScore(20);

    EXPECT_EQ(level->getScore(), 375u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(terrain().getChildren().size(), children) << "no flying score";
}

// The match is case-sensitive, so "goal" does not find "Goal". The nameless goal stands first in
// the list, where a plain comparison of names would find it for an empty name.
TEST_F(LevelTest, FindGoalTakesTheExactNameAndNeverAnEmptyOne)
{
    open(std::string(kLimits) + "<goals><a type=\"skill\" name=\"\" skill=\"work\"/>"
                                "<b type=\"skill\" name=\"Goal\" skill=\"work\"/></goals>\n");
    EXPECT_EQ(level->findGoal(""), nullptr);
    EXPECT_EQ(level->findGoal("goal"), nullptr);
    ASSERT_NE(level->findGoal("Goal"), nullptr);
    EXPECT_EQ(level->findGoal("Goal"), level->getGoals().getGoals()[1]);
    EXPECT_TRUE(level->setGoalActive("Goal", false));
    EXPECT_FALSE(level->findGoal("Goal")->isActive());
    EXPECT_FALSE(level->setGoalActive("Missing", true));
}

// The first goal is sound and the second lacks its skill, so the load fails with one goal already
// read. That goal must be gone afterwards too.
TEST_F(LevelTest, AFailingLoadPassesTheErrorOnAndLeavesNoGoalNorCheat)
{
    const std::string error = test::messageOf([&] {
        open(std::string(kLimits) + "<goals><a type=\"skill\" name=\"kept\" skill=\"work\"/>"
                                    "<b type=\"skill\" name=\"bad\"/></goals>\n");
    });
    EXPECT_NE(error.find("The goal has not specified the target skill."), std::string::npos) << error;
    // open() threw before it could set `level`, so close() would pass this object by. The test
    // fetches it through getInstance() and deletes it itself.
    auto* made = Game::Level::getInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getGoals().size(), 0u);
    // No code was registered: typing one reaches nothing.
    typeCheat("C1");
    EXPECT_FALSE(made->isFinished());
    UI::deleteControl(made);
    UI::flushDeletedControls();
    EXPECT_EQ(Game::Level::getInstance(), nullptr);
}

// The win of a C code comes at the next frame, as with goals. That frame adds 0 s, which by the
// limits would be gold, so the other three medals show that the code decides and not the time.
TEST_F(LevelTest, CheatsSetTheTimeOrWinWithTheirMedalAndGoAwayWithTheLevel)
{
    struct sCase
    {
        const char* code;
        eMedal medal;
    };
    const sCase cases[] = {{"C1", MEDAL_GOLD}, {"C2", MEDAL_SILVER}, {"C3", MEDAL_BRONZE}, {"C4", MEDAL_NONE}};
    for (const sCase& c : cases)
    {
        open(std::string(kLimits) + kThreeGoals);
        typeCheat(c.code);
        step(0.0f);
        EXPECT_TRUE(level->isFinished()) << c.code;
        EXPECT_EQ(level->getMedal(), c.medal) << c.code;
        close();
    }

    open(std::string(kLimits) + kThreeGoals);
    typeCheat("E");
    // 330 s is the bronze limit in kLimits.
    EXPECT_FLOAT_EQ(level->getElapsed(), 330.0f);
    typeCheat("T");
    EXPECT_FLOAT_EQ(level->getElapsed(), 0.0f);
    close();
    // The codes left with the level: typing them reaches nothing.
    typeCheat("C1");
    typeCheat("E");
}

} // namespace
