#include "game/interface/GoalPanel.h"

#include "engine/files/Ini.h"
#include "engine/files/Xml.h"
#include "engine/platform/CheatManager.h"
#include "engine/platform/CounterText.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/effects/FxFlyingScore.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/interface/GoalSlot.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Game::GoalPanel;
using Game::GoalSlot;

// A goal whose line the test writes; it counts its blinks.
class PanelStubGoal : public Game::Goal
{
public:
    PanelStubGoal(const iXml& node, std::string text) : Game::Goal(node), line(std::move(text)) {}
    void update() override {}
    RBS::String getText(bool) const override { return RBS::String::fromUtf8(line); }
    RBS::String getWidestText() const override { return RBS::String::fromUtf8(widest.empty() ? line : widest); }
    void startBlink() override { ++blinkStarts; }
    void stopBlink() override { ++blinkStops; }
    // A new counter text, told to the line.
    void progress(const std::string& text)
    {
        line = text;
        changed.fire();
    }

    std::string line;
    // The line at its widest; the line when empty.
    std::string widest;
    int blinkStarts = 0;
    int blinkStops = 0;
};

// The panel file of the tests: a 300-unit timer bar at (50, 10), medal times 180/240/330, warnings
// 3 every 2 s, hide delay 5; the row from (20, 30), gaps of 10, 300 wide, sliding at 90 units a
// second. Lines are in the font "test" (10 units a character); the progress animation lasts 0.5 s
// and the completion fades in 0.3 s. Frames of 100 ms move the game clock on by 0.1 s.
class GoalPanelTest : public test::ButtonFixture
{
protected:
    GoalPanelTest()
    {
        strings.strings["format_time"] = "%u:%02u";
        strings.strings["level_title"] = "Level %1%";
        strings.strings["goals_title"] = "Goals %1%/%2%";
        resources.addIni("config/game/common.ini", "[SOUND]\n");
        resources.addTexture("bar.png", 300, 20);
        resources.addTexture("bar_back.png", 300, 20);
        for (const char* texture : {"gold.png", "silver.png", "bronze.png", "mark.png", "mark_done.png"})
            resources.addTexture(texture, 16, 16);
        resources.addCurveSet("goal.curve",
                              test::curveFile({{"progress", {{"scale", {{0.0f, 100.0f}, {0.5f, 120.0f}}}}},
                                               {"fade", {{"alpha", {{0.0f, 255.0f}, {0.3f, 0.0f}}}}}}));
        putPanelIni("300");
        level.medalTimes = {180.0f, 240.0f, 330.0f};
        // Past the clock's first frame, whose step is a fixed default.
        clock.step(20);
    }
    ~GoalPanelTest() override
    {
        deleteControls();
        level.goals.clear();
    }

    void putPanelIni(const std::string& placeWidth, const std::string& slotTextKeys = "")
    {
        resources.addIni("config/game/interface/panel_goal.ini",
                         "[PANEL]\nbounds = 0,0, 400,0, 400,100, 0,100\nhit_poly = 0,0, 400,0, 400,100\n"
                         "[TEXT_LEVEL]\nfont = test\nstring = level_title\n"
                         "[PROGRESS_TIMER]\npic_background = bar_back.png\npic_progress = bar.png\n"
                         "rect = 0,0,300,20\nposition = 50,10\nhide_delay = 5\n"
                         "[TEXT_TIME]\nfont = test\n[TEXT_GOALS_TITLE]\nfont = test\nstring = goals_title\n"
                         "[PICTURE_MEDAL_GOLD]\npicture = gold.png\n[PICTURE_MEDAL_SILVER]\npicture = silver.png\n"
                         "[PICTURE_MEDAL_BRONZE]\npicture = bronze.png\nposition_y = 4\n"
                         "[MEDAL_WARNING]\ncount = 3\nperiod = 2\nsound = tick\n[MEDAL_DISAPPEAR]\nsound = drop\n"
                         "[SLOT_COMMON]\nmove_speed = 90\nfirst_position = 20,30\ninterval_width = 10\n"
                         "place_width = " +
                             placeWidth +
                             "\nhover_offset = 0,-5\ncurve_file = goal.curve\nprogress_folder = progress\n"
                             "fade_folder = fade\n"
                             "[SLOT_MARK]\npicture = mark.png\npicture_complete = mark_done.png\n"
                             "[SLOT_TEXT]\nfont = test\n" +
                             slotTextKeys);
    }

    // A goal whose line is `width` units wide.
    PanelStubGoal& addGoal(int width)
    {
        auto* goal = new PanelStubGoal(m_node, std::string(size_t(width / 10), 'x'));
        level.goals.add(goal);
        return *goal;
    }
    GoalPanel& makePanel()
    {
        level.goals.update();
        m_panel = UI::createControl<GoalPanel>(root);
        m_panel->show();
        m_panel->enable();
        m_panel->activate();
        return *m_panel;
    }
    // The level's update, then the tree's.
    void step(uint32_t milliseconds = 100)
    {
        level.goals.update();
        frame(milliseconds);
    }
    void steps(int count, uint32_t milliseconds = 100)
    {
        for (int i = 0; i < count; ++i)
            step(milliseconds);
    }
    // The warnings of the game log.
    std::vector<std::string> warnings()
    {
        std::vector<std::string> found;
        for (const auto& [logLevel, text] : logs.lines("game"))
            if (logLevel == eLogLevel::Warning)
                found.push_back(text);
        return found;
    }
    // Steps until the goal has no shown line any more (at most 100 frames of 20 ms).
    void stepUntilGone(const Game::Goal& goal)
    {
        for (int i = 0; i < 100 && m_panel->findSlot(&goal); ++i)
            step(20);
    }
    Vector2 medalPlace(eMedal medal) const { return m_panel->getMedalPicture(medal)->getPosition(); }
    std::vector<Vector2> shownPlaces() const
    {
        std::vector<Vector2> places;
        for (const GoalSlot* slot : m_panel->getShownSlots())
            places.push_back(slot->getPosition());
        return places;
    }

    test::FakeUserData user{0, 7};
    test::FakeLevel level;
    GoalPanel* m_panel = nullptr;

private:
    cXml m_node;
};

TEST_F(GoalPanelTest, ACurveSetNotLoadedFailsTheBuildNotTheLevelLater)
{
    const struct
    {
        const char* section;
        const char* key;
    } cases[] = {{"PANEL", "curve"}, {"PROGRESS_TIMER", "hide_curve"}, {"MEDAL_DISAPPEAR", "curve"}};
    for (const auto& c : cases)
    {
        putPanelIni("300");
        auto& ini = dynamic_cast<cIni&>(*resources.getIni("config/game/interface/panel_goal.ini"));
        ini.setValue("PANEL", "appear_folder", "appear");
        ini.setValue(c.section, c.key, "missing.curve");
        EXPECT_EQ(test::messageOf([&] { makePanel(); }), "The resource 'missing.curve' is not loaded.") << c.key;
        deleteControls();
    }
}

TEST_F(GoalPanelTest, MedalsStandWhereTheBarEndsAtTheirTimesAndTheTimerCountsDownToBronze)
{
    GoalPanel& panel = makePanel();
    level.elapsed = 100;
    step();

    const float bronzeX = medalPlace(MEDAL_BRONZE).x;
    EXPECT_NEAR(medalPlace(MEDAL_GOLD).x - bronzeX, 136.36f, 0.01f);
    EXPECT_NEAR(medalPlace(MEDAL_SILVER).x - bronzeX, 81.82f, 0.01f);
    // The bronze medal stands at the empty end of the bar centred on x 50, growing rightward.
    EXPECT_FLOAT_EQ(bronzeX, 50 - 150);
    EXPECT_FLOAT_EQ(medalPlace(MEDAL_BRONZE).y, 14);
    EXPECT_NEAR(panel.getTimerBar()->getProgress(), 0.697f, 0.001f);
    EXPECT_EQ(panel.getTimeText()->getText().toUtf8(), "3:50");
    EXPECT_EQ(panel.getLevelText()->getText().toUtf8(), "Level 7");
}

TEST_F(GoalPanelTest, MedalTimesAtOrBelowZeroLeaveTheBarEmptyAndTheMedalsStill)
{
    level.medalTimes = {0.0f, -5.0f, 0.0f};
    GoalPanel& panel = makePanel();
    level.elapsed = 10;
    steps(20);

    for (eMedal medal : {MEDAL_GOLD, MEDAL_SILVER, MEDAL_BRONZE})
    {
        EXPECT_FLOAT_EQ(medalPlace(medal).x, 50 - 150) << medal;
        EXPECT_FALSE(panel.isMedalDropped(medal)) << medal;
    }
    EXPECT_EQ(panel.getTimerBar()->getProgress(), 0.0f);
    EXPECT_EQ(panel.getTimeText()->getText().toUtf8(), "0:00");
    EXPECT_TRUE(namedSounds().empty());
}

TEST_F(GoalPanelTest, EachMedalWarnsItsCountOfTicksThenDropsOnceAndTheBarHidesAfterTheDelay)
{
    GoalPanel& panel = makePanel();
    std::vector<std::pair<std::string, float>> heard;
    for (int frameIndex = 0; frameIndex <= 80; ++frameIndex)
    {
        level.elapsed = 173.0f + 0.1f * float(frameIndex);
        played().clear();
        step();
        for (const std::string& sound : namedSounds())
            heard.emplace_back(sound, level.elapsed);
    }
    ASSERT_EQ(heard.size(), 4u);
    for (int tick = 0; tick < 3; ++tick)
    {
        EXPECT_EQ(heard[size_t(tick)].first, "tick");
        EXPECT_NEAR(heard[size_t(tick)].second, 174.0f + 2.0f * float(tick), 0.15f);
    }
    EXPECT_EQ(heard[3].first, "drop");
    EXPECT_NEAR(heard[3].second, 180.0f, 0.15f);
    EXPECT_TRUE(panel.isMedalDropped(MEDAL_GOLD));
    EXPECT_FALSE(panel.isMedalDropped(MEDAL_SILVER));

    level.elapsed = 334.9f;
    step();
    EXPECT_FALSE(panel.isTimerHidden());
    level.elapsed = 335.1f;
    step();
    EXPECT_TRUE(panel.isTimerHidden());
}

TEST_F(GoalPanelTest, WarningTicksAreSilentOnceTheLevelIsFinished)
{
    makePanel();
    level.elapsed = 174.1f;
    level.finished = true;
    steps(30);
    EXPECT_TRUE(namedSounds().empty());
}

TEST_F(GoalPanelTest, LinesFillTheRowThenCloseTheGapOfACompletedOneAndTheWaitingOneRisesIn)
{
    PanelStubGoal& first = addGoal(100);
    PanelStubGoal& second = addGoal(150);
    PanelStubGoal& third = addGoal(120);
    GoalPanel& panel = makePanel();

    EXPECT_EQ(shownPlaces(), std::vector<Vector2>({Vector2(20, 30), Vector2(130, 30)}));
    EXPECT_EQ(panel.findSlot(&third), nullptr);
    ASSERT_NE(panel.findSlot(&first), nullptr);
    GoalSlot* secondSlot = panel.findSlot(&second);

    first.complete("");
    // Seen, faded, reported and removed.
    step(20);
    EXPECT_EQ(panel.findSlot(&first)->getState(), GoalSlot::STATE_FADING);
    EXPECT_EQ(panel.getTitleText()->getText().toUtf8(), "Goals 1/3");
    stepUntilGone(first);
    EXPECT_EQ(level.goals.getShownCount(), 1u);

    // 110 units at 90 a second: 1.22 s; nothing enters while a line moves.
    int moving = secondSlot->getPosition().x < 130 ? 1 : 0;
    while (secondSlot->getPosition().x != 20 && moving < 200)
    {
        EXPECT_EQ(panel.findSlot(&third), nullptr);
        step(20);
        ++moving;
    }
    EXPECT_NEAR(float(moving) * 0.02f, 1.22f, 0.03f);

    GoalSlot* thirdSlot = panel.findSlot(&third);
    ASSERT_NE(thirdSlot, nullptr);
    EXPECT_EQ(thirdSlot->getPosition(), Vector2(180, 70));
    steps(30, 20);
    EXPECT_EQ(thirdSlot->getPosition(), Vector2(180, 30));
}

// With two rows 20 apart a line that would run past the row's end starts the second row; a line
// too wide for what is left of the last row waits, and moves in when a completed line makes room.
TEST_F(GoalPanelTest, LinesWrapIntoTheNextRowAndTheLastRowsLeftoverWaits)
{
    putPanelIni("300\nrows = 2\nrow_step = 20");
    PanelStubGoal& first = addGoal(100);
    addGoal(150);
    addGoal(120);
    PanelStubGoal& fourth = addGoal(250);
    GoalPanel& panel = makePanel();

    EXPECT_EQ(shownPlaces(), std::vector<Vector2>({Vector2(20, 30), Vector2(130, 30), Vector2(20, 50)}));
    EXPECT_EQ(panel.findSlot(&fourth), nullptr);

    first.complete("");
    stepUntilGone(first);
    // 161 units for the third at 90 a second, then the fourth rises 40 into the second row.
    steps(150, 20);
    // The second and third close up on the first row; the fourth takes the second.
    EXPECT_EQ(shownPlaces(), std::vector<Vector2>({Vector2(20, 30), Vector2(180, 30), Vector2(20, 50)}));
    EXPECT_NE(panel.findSlot(&fourth), nullptr);
}

// Three lines of 100 units and gaps of 10 overrun the 300-unit row by 20: the texts shrink to the
// largest scale in hundredths at which all three fit at their widest (0.93), keeping their middle
// row, unless the stated limit lies above it; then they take the limit and the third waits.
TEST_F(GoalPanelTest, TextsShrinkWithinTheLimitSoThatTheStartingLinesFit)
{
    struct sCase
    {
        const char* limit;
        float scale;
        size_t shown;
    };
    for (const sCase& check : {sCase{"", 1.0f, 2}, sCase{"0.9", 0.93f, 3}, sCase{"0.95", 0.95f, 2}})
    {
        SCOPED_TRACE(check.limit);
        putPanelIni(std::string("300\nmin_text_scale = ") + check.limit, "position = 0,-10\n");
        addGoal(100);
        addGoal(100);
        addGoal(100);
        GoalPanel& panel = makePanel();
        EXPECT_FLOAT_EQ(panel.getTextScale(), check.scale);
        ASSERT_EQ(panel.getShownSlots().size(), check.shown);
        const GoalSlot& first = *panel.getShownSlots().front();
        EXPECT_FLOAT_EQ(first.getTextRight(), 100.0f * check.scale);
        UI::cText& text = *first.getText();
        EXPECT_FLOAT_EQ(text.getScale().y, check.scale);
        EXPECT_FLOAT_EQ(text.getPosition().y + text.getTextSize().y * check.scale / 2,
                        -10.0f + text.getTextSize().y / 2);
        deleteControls();
        level.goals.clear();
    }
}

// A counter's line is measured at its widest: a goal reading "0/5" now but "10/10" later sets the
// scale by its widest text.
TEST_F(GoalPanelTest, TheScaleHoldsTheLinesAtTheirWidest)
{
    putPanelIni("300\nmin_text_scale = 0.5");
    addGoal(100);
    addGoal(100).widest = std::string(15, 'x');
    GoalPanel& panel = makePanel();
    // 100 s + 10 + 150 s <= 300.
    EXPECT_FLOAT_EQ(panel.getTextScale(), 1.0f);
    deleteControls();
    level.goals.clear();
    addGoal(100);
    addGoal(100).widest = std::string(20, 'x');
    GoalPanel& wider = makePanel();
    // 100 s + 10 + 200 s <= 300: s = 0.96.
    EXPECT_FLOAT_EQ(wider.getTextScale(), 0.96f);
    EXPECT_EQ(wider.placeLines({100.0f, 200.0f}).size(), 1u);
    EXPECT_EQ(wider.placeLines({96.0f, 192.0f}), std::vector<Vector2>({Vector2(20, 30), Vector2(126, 30)}));
}

TEST_F(GoalPanelTest, HoveringALineLiftsItAndBlinksItsGoalOnce)
{
    PanelStubGoal& goal = addGoal(100);
    GoalPanel& panel = makePanel();
    GoalSlot* slot = panel.findSlot(&goal);

    moveTo(Vector2(25, 32));
    moveTo(Vector2(60, 35));
    EXPECT_TRUE(slot->isHovered());
    EXPECT_EQ(slot->getContent()->getPosition(), Vector2(0, -5));
    moveTo(Vector2(300, 35));
    EXPECT_EQ(slot->getContent()->getPosition(), Vector2(0, 0));
    EXPECT_EQ(goal.blinkStarts, 1);
    EXPECT_EQ(goal.blinkStops, 1);

    // A fading line takes no hover.
    goal.complete("");
    step(20);
    ASSERT_EQ(slot->getState(), GoalSlot::STATE_FADING);
    moveTo(Vector2(25, 32));
    EXPECT_FALSE(slot->isHovered());
}

TEST_F(GoalPanelTest, TwoChangesInOneProgressRunPlayItOnceAndTheTextFollows)
{
    PanelStubGoal& goal = addGoal(100);
    GoalPanel& panel = makePanel();
    GoalSlot* slot = panel.findSlot(&goal);

    goal.progress("Food 1/5");
    step(100);
    goal.progress("Food 2/5");
    EXPECT_TRUE(slot->isProgressPlaying());
    steps(3, 100);
    EXPECT_TRUE(slot->isProgressPlaying());
    // The run started by the first change ends 0.5 s after it: the second started none.
    step(100);
    EXPECT_FALSE(slot->isProgressPlaying());
    EXPECT_EQ(slot->getText()->getText().toUtf8(), "Food 2/5");
}

TEST_F(GoalPanelTest, TheMedalBonusFliesFromTheWonMedalAboveItAndNoneWithoutAMedal)
{
    resources.addIni("config/game/effects/flying_score.ini", "[COMMON]\n[TEXT]\nfont = test\n[CURVE]\n");
    strings.strings["counter_add"] = "+%1%";
    GoalPanel& panel = makePanel();
    panel.flyMedalScore();
    EXPECT_EQ(panel.getChildren().size(), size_t(7));

    level.medal = MEDAL_SILVER;
    level.medalBonus = 500;
    panel.flyMedalScore();
    ASSERT_EQ(panel.getChildren().size(), size_t(8));
    auto* score = dynamic_cast<Game::FxFlyingScore*>(panel.getChildren().back());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getPosition(), medalPlace(MEDAL_SILVER));
    EXPECT_FLOAT_EQ(score->getDepth(), panel.getMedalPicture(MEDAL_SILVER)->getDepth() + 1);
    EXPECT_EQ(score->getText()->getText().toUtf8(), "+500");
}

TEST_F(GoalPanelTest, TheOutlineCheatTypedTwiceIsOffAgain)
{
    settings->values["Debug/debug_cheats"] = "1";
    cCheatManager cheats;
    GoalPanel& panel = makePanel();
    for (char typed : std::string("DI"))
        cheats.onChar(typed);
    EXPECT_TRUE(panel.isDebugOutlineOn());
    for (char typed : std::string("DI"))
        cheats.onChar(typed);
    EXPECT_FALSE(panel.isDebugOutlineOn());
    deleteControls();
    EXPECT_FALSE(cheats.hasCheat("DI"));
}

// A won level reports every goal's line shown, also for lines that can never be placed.
TEST_F(GoalPanelTest, AWonLevelNeverWaitsForALineThatCannotBePlaced)
{
    struct sCase
    {
        const char* name;
        std::string placeWidth;
        std::vector<int> widths;
        bool deactivateLast;
        bool warns;
    };
    const sCase cases[] = {
        {"deactivated completed goal", "300", {100, 120}, true, false},
        {"place width 0", "0", {100, 120}, false, true},
        {"400-unit first line", "300", {400, 100}, false, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        deleteControls();
        level.goals.clear();
        logs.clear();
        level.finished = false;
        putPanelIni(c.placeWidth);
        std::vector<PanelStubGoal*> goals;
        for (int width : c.widths)
            goals.push_back(&addGoal(width));
        if (c.deactivateLast)
            goals.back()->setActive(false);
        makePanel();
        for (PanelStubGoal* goal : goals)
            goal->complete("");
        level.finished = true;
        steps(40, 20);
        EXPECT_EQ(level.goals.getShownCount(), goals.size());
        EXPECT_EQ(!warnings().empty(), c.warns);
    }
}

TEST_F(GoalPanelTest, HugeTimesAndPlacesFromTheDataReachTheTextsHeldInIntsRange)
{
    const std::string mostSeconds = formatTime(unsigned(std::numeric_limits<int>::max())).toUtf8();
    // A bronze time past int's range counts down from int's largest second.
    level.medalTimes = {1e30f, 1e30f, 1e30f};
    GoalPanel& panel = makePanel();
    step();
    EXPECT_EQ(panel.getTimeText()->getText().toUtf8(), mostSeconds);

    // A line placed past int's range is as wide as int's largest number in the warning.
    deleteControls();
    level.medalTimes = {180.0f, 240.0f, 330.0f};
    putPanelIni("300", "position = 3.5e17,0\n");
    addGoal(100);
    makePanel();
    steps(2);
    EXPECT_EQ(warnings(), std::vector<std::string>({"The goal line \"xxxxxxxxxx\" is 2147483647 units wide, wider "
                                                    "than the goal row (300)."}));
}

TEST_F(GoalPanelTest, ALineWaitingForAnUnfinishedLevelKeepsWaiting)
{
    addGoal(400);
    PanelStubGoal& narrow = addGoal(100);
    GoalPanel& panel = makePanel();
    narrow.complete("");
    steps(20, 20);
    EXPECT_EQ(panel.getWaitingSlots().size(), 2u);
    EXPECT_EQ(level.goals.getShownCount(), 0u);
    // The warning comes once.
    EXPECT_EQ(warnings(), std::vector<std::string>({"The goal line \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\" is 400 "
                                                    "units wide, wider than the goal row (300)."}));
}

// Goals die in the level's deinit, the panel after them or before them.
TEST_F(GoalPanelTest, EitherTearDownOrderLeavesNoSlotOnADeadGoalNorAGoalOnADeadSlot)
{
    for (bool goalsFirst : {true, false})
    {
        SCOPED_TRACE(goalsFirst ? "goals first" : "panel first");
        PanelStubGoal& hovered = addGoal(100);
        addGoal(150);
        addGoal(120);
        GoalPanel& panel = makePanel();
        moveTo(Vector2(25, 32));
        ASSERT_TRUE(panel.findSlot(&hovered)->isHovered());
        if (goalsFirst)
        {
            level.goals.clear();
            frame();
            deleteControls();
        }
        else
        {
            deleteControls();
            for (Game::Goal* goal : level.goals.getGoals())
                static_cast<PanelStubGoal*>(goal)->progress("changed");
            level.goals.clear();
        }
    }
}

} // namespace
