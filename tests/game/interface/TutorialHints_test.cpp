/*
 * Drives the tutorial hint manager frame by frame in a small world and checks which hint is up,
 * what it points at and when it goes. start() writes the hint files and builds a new manager;
 * fire() sends bus events that may bring a hint at once, while frames() advances the timed checks
 * in steps of 0.125 s, so 8 frames make a second. The manager keeps one current hint, whose
 * control lives under the level control. Player data, input filter, store, skills and tutorial are
 * shared state that hints read or change. A derived fixture adds a real trader.
 */
#include "game/interface/TutorialHintManager.h"

#include "engine/files/Prefs.h"
#include "engine/ui/Text.h"
#include "game/interface/Tutorial.h"
#include "game/interface/TutorialArrow.h"
#include "game/interface/TutorialHintKinds.h"
#include "game/interface/TutorialPanel.h"
#include "game/objects/NpcTrader.h"
#include "game/world/EventManager.h"
#include "game/world/Input.h"
#include "game/world/Skills.h"
#include "game/world/Storage.h"
#include "tests/common/FakeEnemy.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeLevelLoop.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/FakeWorkplace.h"
#include "tests/common/FixedStepTimer.h"
#include "tests/common/TutorialWindowFiles.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::TutorialHint;
using Game::TutorialHintManager;

const char* const kHintsFile = "levels/01/hints.ini";
// Frames of 0.125 s of game time.
const float kStep = 0.125f;

// Player data that counts its saves.
class CountingPrefs : public cPrefs
{
public:
    // A user has to be current, because the hints keep their "shown" marks under the current user.
    // save() counts and writes nothing.
    CountingPrefs() : cPrefs(false) { setCurrentUser(addUser("Ann")); }
    bool save() override
    {
        ++saves;
        return true;
    }
    int saves = 0;
};

// Hints on the world of three road nodes with the workplaces "Hut" and "Farm" (idle), under a
// fake level whose control steps 0.125 s a frame, with the click input, the stock of the level
// file (10 wood), the level loop's fake and the event bus. Windows and arrows appear and disappear
// at once (no curves); a window's bounds are the square of 200 round its position.
class TutorialHintsTest : public test::WorldFixture
{
protected:
    // The order matters: the level file has to be open before the store is made from its 10 wood,
    // and the world has to exist before workplaces are added. The level control gets the fixed
    // timer and is handed to the fake level, which is how hints find their parent.
    TutorialHintsTest()
    {
        test::addTutorialWindowFiles(resources);
        strings.strings["hint_text"] = "Build here";
        strings.strings["hint_skill_fight"] = "Fight!";
        openWorld(std::string("<params start_wood=\"10\"/>\n") + test::kThreeNodes + "<objects/>\n");
        hut = addWorkplace("Hut");
        farm = addWorkplace("Farm");
        storage = std::make_unique<Game::Storage>();
        input = UI::createControl<Game::Input>(root);
        levelControl = makeLive(root, "level");
        levelControl->setTimer(&timer);
        level.control = levelControl;
    }
    // The manager goes first, while the input, the world and the bus that it works with still
    // exist. The input is deleted next and the world closed last.
    ~TutorialHintsTest() override
    {
        hints.reset();
        UI::deleteControl(input);
        closeWorld();
    }

    test::FakeWorkplace* addWorkplace(const char* name)
    {
        auto* workplace = new test::FakeWorkplace(name);
        workplace->state = Game::WORK_STATE_IDLE;
        workplace->init();
        world->addObject(workplace);
        return workplace;
    }
    // The old manager is destroyed before the new one is made, so two never listen to the bus
    // together and click counts and waits begin anew. An empty text leaves that file as it is: a
    // file from an earlier start() in the same test stays in force.
    void start(const std::string& levelHints, const std::string& commonHints = "")
    {
        hints.reset();
        if (!levelHints.empty())
            addIniFile(kHintsFile, levelHints);
        if (!commonHints.empty())
            addIniFile(TutorialHintManager::kCommonFile, commonHints);
        hints = std::make_unique<TutorialHintManager>();
    }
    // Frames of the manager and of the control tree (the hints' own updates).
    void frames(int count)
    {
        // The manager updates first, so a hint that it brings up gets its own first update in the
        // same frame. Flushing comes last because closed controls are deleted late; a pointer to a
        // closed hint must not be used after it.
        for (int i = 0; i < count; ++i)
        {
            hints->update(kStep);
            levelControl->update();
            UI::flushDeletedControls();
        }
    }
    void fire(eEvent event, const char* key, const Game::ParamList& params = {})
    {
        bus->fire(event, RBS::String::fromUtf8(key), params);
    }
    // The result is null when no hint is up. A pointer kept from it does not follow a replacement,
    // so tests ask again after each step.
    TutorialHint* current() const { return hints->getCurrentHint(); }
    // The workplace the current hint's first arrow points at; none: "-".
    std::string pointedAt() const
    {
        // A hint of another kind, one without arrows, and one whose target has gone all give "-"
        // as well.
        const auto* hint = dynamic_cast<const Game::TutorialHintStatic*>(current());
        if (!hint || hint->getArrows().empty() || !hint->getArrows().front().target)
            return "-";
        return hint->getArrows().front().target->getObject().getName().toUtf8();
    }
    // A prepared workplace with a cost stands for an order waiting for the player. Whether the
    // store covers it depends on the 10 wood: a cost of 10 is met, 11 lacks one.
    void prepare(test::FakeWorkplace& workplace, uint32_t wood)
    {
        workplace.state = Game::WORK_STATE_PREPARED;
        workplace.cost[RESOURCE_WOOD] = wood;
    }

    std::unique_ptr<Game::EventManager> bus = std::make_unique<Game::EventManager>();
    test::FixedStepTimer timer{time, kStep};
    test::FakeLevel level;
    test::FakeLevelLoop loop;
    test::FakePlatform platform;
    CountingPrefs prefs;
    std::unique_ptr<Game::Storage> storage;
    Game::Input* input = nullptr;
    UI::cControl* levelControl = nullptr;
    test::FakeWorkplace* hut = nullptr;
    test::FakeWorkplace* farm = nullptr;
    std::unique_ptr<TutorialHintManager> hints;
    int finishedCount = 0;

public:
    // Public because tests take its address as &TutorialHintsTest::countFinished. A test is a
    // derived class, and for a protected member C++ would refuse that form.
    void countFinished(TutorialHint*) { ++finishedCount; }
};

const char* const kTwoBuildHints = "[HINT_BUILD]\nperiod = 1\n"
                                   "[HINT_BUILD_1]\nobject = Hut\nwindow_text = hint_text\n"
                                   "[HINT_BUILD_2]\nobject = Farm\nwindow_text = hint_text\n";

// The first check comes in the first frame and misses, so the next one is 3 s or 24 frames later,
// at frame 25; preparing the workplaces in between does not bring it forward. After a hint the
// build period of 1 s counts instead, so a hint follows every 8 frames.
TEST_F(TutorialHintsTest, BuildHintsAlternateRetryAfterThreeSecondsAndForgetUpgradedBuildings)
{
    start(kTwoBuildHints);
    // Nothing is ready: the first check finds nothing and waits 3 s (24 frames).
    frames(1);
    EXPECT_EQ(current(), nullptr);
    prepare(*hut, 1);
    prepare(*farm, 1);
    frames(23);
    EXPECT_EQ(current(), nullptr);
    frames(1);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(pointedAt(), "Hut");
    EXPECT_EQ(current()->getWindow()->getText()->getText(), "Build here");
    // A build period (1 s) later the other one; the hint without button is replaced.
    frames(8);
    EXPECT_EQ(pointedAt(), "Farm");
    frames(8);
    EXPECT_EQ(pointedAt(), "Hut");

    // An upgraded building leaves the build list for good. The 16 frames cover two periods, and
    // both turns now fall to Farm.
    fire(EVENT_OBJECT_UPGRADED, "Hut");
    EXPECT_EQ(hints->getBuildList().size(), 1u);
    frames(16);
    EXPECT_EQ(pointedAt(), "Farm");
}

// A click on the workplace closes the hint inside the event, without a frame. After a removal, the
// build list has dropped the workplace and the hint goes at the next update, when its arrow has no
// target left.
TEST_F(TutorialHintsTest, AClickOnTheWorkplaceOrItsLeavingTheWorldClosesItsHint)
{
    start(kTwoBuildHints);
    prepare(*hut, 1);
    frames(1);
    ASSERT_NE(current(), nullptr);
    fire(EVENT_OBJECT_CLICKED, "Hut");
    EXPECT_EQ(current(), nullptr);
    frames(8);
    ASSERT_NE(current(), nullptr);
    world->removeObject(hut);
    hut = nullptr;
    // The arrow on it drops: the hint closes; the build list no longer holds it.
    frames(1);
    EXPECT_EQ(current(), nullptr);
    ASSERT_EQ(hints->getBuildList().size(), 1u);
    EXPECT_EQ(hints->getBuildList().front(), farm);
}

// The default time is 5 s, 40 frames of 0.125 s, and display_time = 1 makes it 8. A button
// switches the limit off, since the player then closes the window. Disabling the manager does not
// stop the event's hint from coming up, so these frames measure the display time alone.
TEST_F(TutorialHintsTest, AStaticHintClosesAfterItsDisplayTimeUnlessItHasAButton)
{
    struct sCase
    {
        const char* extra;
        int framesToClose; // 0: still open after 80 frames
    };
    for (const sCase& c : {sCase{"", 40}, sCase{"display_time = 1\n", 8}, sCase{"window_button = 1\n", 0}})
    {
        SCOPED_TRACE(c.extra);
        start(std::string("[HINT_CUSTOM_1]\nevent = object_clicked\nevent_sender = Farm\nobject = Hut\n") + c.extra);
        hints->setEnabled(false);
        fire(EVENT_OBJECT_CLICKED, "Farm");
        ASSERT_NE(current(), nullptr);
        if (c.framesToClose == 0)
        {
            frames(80);
            EXPECT_NE(current(), nullptr);
            continue;
        }
        frames(c.framesToClose - 1);
        EXPECT_NE(current(), nullptr);
        frames(1);
        EXPECT_EQ(current(), nullptr);
    }
}

// The click at 100 s is the first and 101 s the second, which brings the hint. 105 s lies within
// the 10 s period and is not counted; otherwise 112 s would be the second click and show it. So
// 112 s counts as the first again and 113 s brings the next hint.
TEST_F(TutorialHintsTest, MissingResourceHintComesOnTheSecondRefusedClickAPeriodAfterTheLast)
{
    start("[HINT_FOOD]\nperiod = 10\nwindow_text = hint_text\narrow_positions = 5,5\n");
    Game::ParamList food;
    food.set("resources", "3,0,0,0");
    std::vector<int> shownAt;
    for (const uint32_t seconds : {100u, 101u, 105u, 112u, 113u})
    {
        time.setSystemTime(seconds * 1000);
        time.update();
        // Closing before each click makes current() tell whether this very click brought a hint.
        hints->closeCurrentHint();
        fire(EVENT_NOT_ENOUGH_RESOURCE, "", food);
        if (current())
            shownAt.push_back(int(seconds));
    }
    EXPECT_EQ(shownAt, (std::vector<int>{101, 113}));
    // Wood has no section: nothing.
    Game::ParamList wood;
    // The amounts stand in the order food, wood, stone, money.
    wood.set("resources", "0,3,0,0");
    hints->closeCurrentHint();
    fire(EVENT_NOT_ENOUGH_RESOURCE, "", wood);
    fire(EVENT_NOT_ENOUGH_RESOURCE, "", wood);
    EXPECT_EQ(current(), nullptr);
}

// Events are counted per hint: with period = 3 it comes at the 3rd and 6th of seven clicks, and
// with show_once at the 3rd alone. In the "*" case a click on Hut matches both sections, and the
// one naming Hut has to win.
TEST_F(TutorialHintsTest, CustomHintsComeAtEveryPeriodthEventOrOnce)
{
    struct sCase
    {
        const char* sender;
        const char* showOnce;
        std::vector<int> expected;
    };
    for (const sCase& c : {sCase{"Farm", "0", {3, 6}}, sCase{"Farm", "1", {3}}, sCase{"*", "0", {3, 6}}})
    {
        SCOPED_TRACE(std::string(c.sender) + " " + c.showOnce);
        start(std::string("[HINT_CUSTOM_1]\nevent = object_clicked\nevent_sender = ") + c.sender +
              "\nobject = Hut\nperiod = 3\nshow_once = " + c.showOnce +
              "\n[HINT_CUSTOM_2]\nevent = object_clicked\nevent_sender = Hut\nobject = Farm\n");
        std::vector<int> shown;
        for (int n = 1; n <= 7; ++n)
        {
            hints->closeCurrentHint();
            fire(EVENT_OBJECT_CLICKED, "Farm");
            if (current())
                shown.push_back(n);
        }
        EXPECT_EQ(shown, c.expected);
        // The sender's own hint comes before the one for any sender.
        fire(EVENT_OBJECT_CLICKED, "Hut");
        EXPECT_EQ(pointedAt(), "Farm");
    }
}

// The limit is strict: 60.0 s against a bronze time of 60 shows nothing, 60.5 s does. The mark is
// stored when the hint comes up and saved once; saving in each later frame would raise the count
// over the 100 frames.
TEST_F(TutorialHintsTest, TheTimerHintShowsOncePastTheBronzeTimeAndIsSavedOnce)
{
    start("", "[HINT_TIMER]\nwindow_text = hint_text\narrow_positions = 1,1\n[HINT_RUIN]\n");
    EXPECT_TRUE(hints->isTimerHintArmed());
    level.medalTimes[MEDAL_BRONZE] = 60.0f;
    level.elapsed = 60.0f;
    frames(1);
    EXPECT_EQ(current(), nullptr);
    level.elapsed = 60.5f;
    frames(1);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(prefs.get("hint_timer_shown", iPrefs::kCurrentUser), "1");
    frames(100);
    EXPECT_EQ(prefs.saves, 1);
    // A player who saw it is not shown it again.
    start("", "[HINT_TIMER]\n");
    EXPECT_FALSE(hints->isTimerHintArmed());
}

// The tutorial is created after the manager, so the manager has to look for a running tutorial
// while checking, not once when it is made. The bronze time has long passed, yet the hint waits
// until the closing window ends the one-step tutorial.
TEST_F(TutorialHintsTest, TheTimerHintWaitsForTheTutorialsEndAndSkipDisarmsAShowOnceEnemyHint)
{
    addIniFile("levels/01/tutorial.ini", "[STEP_1]\nwindow_text = hint_text\n");
    start("[HINT_ENEMY]\nshow_once = 1\n", "[HINT_TIMER]\narrow_positions = 1,1\n");
    auto tutorial = std::make_unique<Game::Tutorial>();
    ASSERT_EQ(tutorial->getState(), Game::Tutorial::STATE_RUNNING);
    level.elapsed = 100.0f;
    frames(8);
    EXPECT_EQ(current(), nullptr);
    tutorial->getWindow()->disappear(true);
    ASSERT_EQ(tutorial->getState(), Game::Tutorial::STATE_FINISHED);
    frames(1);
    EXPECT_NE(current(), nullptr);
    EXPECT_TRUE(hints->isEnemyHintArmed());
    // Skipping closes the hint on show and also disarms the enemy hint, which would otherwise
    // still come up later.
    hints->skipHints();
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(hints->isEnemyHintArmed());
    tutorial.reset();
}

// A name that is no workplace does not use up the hint: "Nothing" shows nothing and Farm still
// gets it. After that the stored mark keeps Hut's ruin from showing another.
TEST_F(TutorialHintsTest, TheRuinHintPointsAtTheFirstRuinedWorkplaceOnly)
{
    start("", "[HINT_RUIN]\nwindow_text = hint_text\n");
    fire(EVENT_OBJECT_RUINED, "Nothing");
    EXPECT_EQ(current(), nullptr);
    fire(EVENT_OBJECT_RUINED, "Farm");
    EXPECT_EQ(pointedAt(), "Farm");
    EXPECT_TRUE(prefs.hasKey("hint_ruin_shown", iPrefs::kCurrentUser));
    hints->closeCurrentHint();
    fire(EVENT_OBJECT_RUINED, "Hut");
    EXPECT_EQ(current(), nullptr);
}

// The first hint locks Hut alone: the filter is not of the listed-only kind and the level timer
// may run. The second locks everything but Farm, which turns the filter to listed-only and stops
// the timer. Replacing means that the old hint closes around the time the new one sets its filter,
// so the old one's clean-up must not wipe the new filter.
TEST_F(TutorialHintsTest, ALockedHintReplacingAShownOneKeepsItsFilterAndStopsTheTimer)
{
    start("[HINT_CUSTOM_1]\nevent = object_clicked\nevent_sender = Farm\nobject = Hut\n"
          "locked_objects = Hut\n"
          "[HINT_CUSTOM_2]\nevent = object_clicked\nevent_sender = Hut\nobject = Farm\n"
          "locked_objects = *\nunlocked_objects = Farm\n");
    fire(EVENT_OBJECT_CLICKED, "Farm");
    EXPECT_FALSE(input->isFilterOnlyListed());
    EXPECT_TRUE(hints->isTimerAllowed());
    fire(EVENT_OBJECT_CLICKED, "Hut");
    EXPECT_EQ(pointedAt(), "Farm");
    EXPECT_TRUE(input->isFilterOn());
    EXPECT_TRUE(input->isFilterOnlyListed());
    EXPECT_EQ(input->getFilterNames().count("Farm"), 1u);
    EXPECT_FALSE(hints->isTimerAllowed());
    // Closing the last hint has to undo both effects, or the player would stay locked out with the
    // clock standing.
    hints->closeCurrentHint();
    EXPECT_FALSE(input->isFilterOn());
    EXPECT_TRUE(hints->isTimerAllowed());
}

// showCharactersHint finds nothing to point at, yet a hint object still becomes current, with no
// window. Code that reads getWindow() therefore has to allow for null. The hint removes itself at
// its first update.
TEST_F(TutorialHintsTest, AHintWithoutArrowsNeverShowsAndGoesAtItsFirstUpdate)
{
    start("[HINT_CUSTOM_1]\nevent = object_clicked\nevent_sender = Farm\nobject = Hut\n");
    hints->setEnabled(false);
    hints->showCharactersHint(CHARACTER_WORKER); // no home of workers, no section
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->getWindow(), nullptr);
    frames(1);
    EXPECT_EQ(current(), nullptr);
}

// With no custom objects given, the workplaces that give the resource now are the targets. The
// hint watches them in its updates and closes in the frame after the last one stops giving.
TEST_F(TutorialHintsTest, ResourceHintTargetsGivingWorkplacesAndClosesWhenTheLastStops)
{
    start("[HINT_WOOD]\nwindow_text = hint_text\n"
          "[HINT_STONE]\ncustom_objects = Hut\nstop_object = Farm\n");
    hints->setEnabled(false);
    hut->givesNow[RESOURCE_WOOD] = 1;
    hints->showResourceHint(RESOURCE_WOOD);
    EXPECT_EQ(pointedAt(), "Hut");
    frames(2);
    hut->givesNow[RESOURCE_WOOD] = 0;
    frames(1);
    EXPECT_EQ(current(), nullptr);

    // The stop object already gives stone: nothing to point at.
    hut->givesNow[RESOURCE_STONE] = 1;
    farm->givesNow[RESOURCE_STONE] = 1;
    hints->showResourceHint(RESOURCE_STONE);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->getWindow(), nullptr);
}

// Work and run charge on this level; fight and produce stay locked.
const char* const kSkillsIni = "[COMMON]\n[WORK]\ncharge_time = 1\nstart_level = 1\n[FIGHT]\nstart_level = 99\n"
                               "[RUN]\ncharge_time = 100\nstart_level = 1\n[PRODUCE]\nstart_level = 99\n";

TEST_F(TutorialHintsTest, TheSkillCheckWaitsForReadySkillsAndAWorkHintForNoEnemy)
{
    // The ini has to be registered before Skills is made from it.
    resources.addIni("config/game/skills.ini", kSkillsIni);
    Game::Skills skills;
    start("[HINT_SKILLS]\ndelay_charged = 1\nskills = all\n");
    // Two seconds are enough for work to charge, but run needs 100 s. With "all", one skill still
    // charging holds the hint back and the delay does not even begin.
    frames(16);
    EXPECT_EQ(current(), nullptr);
    skills.chargeAll();
    // Nothing charges now: the delay (8 frames) runs from here.
    frames(7);
    EXPECT_EQ(current(), nullptr);
    frames(1);
    const auto* hint = dynamic_cast<const Game::TutorialHintSkill*>(current());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getSkill(), SKILL_ALL);
    hints->closeCurrentHint();
    // Not followed by an activation: the next one waits delay_next (10 s).
    frames(79);
    EXPECT_EQ(current(), nullptr);
    frames(1);
    EXPECT_NE(current(), nullptr);

    // The first unlocked skill listed: work, of use only with a workplace that needs a worker and
    // no enemy on the map.
    start("[HINT_SKILLS]\ndelay_charged = 1\nskills = fight, work\n");
    // Fight is locked by its start level 99, so work is the candidate. No workplace needs a worker
    // yet, and later the enemy on the map blocks the hint even though Hut does.
    frames(40);
    EXPECT_EQ(current(), nullptr);
    prepare(*hut, 0);
    hut->needed[CHARACTER_WORKER] = 1;
    auto* enemy = new test::FakeEnemy("Thief");
    enemy->init();
    world->addObject(enemy);
    frames(40);
    EXPECT_EQ(current(), nullptr);
    world->removeObject(enemy);
    // A check that misses is repeated after 3 s, so 24 frames after the enemy has gone are bound
    // to include one.
    frames(24);
    hint = dynamic_cast<const Game::TutorialHintSkill*>(current());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getSkill(), SKILL_WORK);
}

// The skill's name fills %1% in the text key, not in the text: "hint_skill_%1%" becomes
// "hint_skill_fight", which is then looked up as "Fight!".
TEST_F(TutorialHintsTest, TheSkillHintNamesItsSkillsTextAndCountsAnyActivation)
{
    start("[HINT_SKILLS]\nwindow_text = hint_skill_%1%\ndelay_charged = 4\ndelay_next = 7\n");
    hints->setEnabled(false);
    hints->showSkillHint(SKILL_FIGHT);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->getWindow()->getText()->getText(), "Fight!");
    EXPECT_TRUE(hints->isTimerAllowed());
    auto* skill = dynamic_cast<Game::TutorialHintSkill*>(current());
    ASSERT_NE(skill, nullptr);
    // Another skill than the hint's is activated, and it still closes the hint and counts. The
    // closed hint can be asked afterwards because no frame has flushed the deleted controls yet.
    fire(EVENT_SKILL_ACTIVATED, "", Game::ParamList().set("skill", "run"));
    EXPECT_EQ(current(), nullptr);
    EXPECT_TRUE(skill->wasActivated());
}

// Frame 1 checks at once, when the thief has been on the map for less than the 2 s delay. The next
// check comes 16 frames later, in frame 17. "Ordered" was added first and has waited as long, but
// an enemy that is already to be attacked needs no hint and is passed over.
TEST_F(TutorialHintsTest, TheEnemyCheckPointsAtAnAttackableEnemyOnTheMapLongEnoughEveryTwoSeconds)
{
    start("[HINT_ENEMY]\ndelay = 2\n");
    auto* ordered = new test::FakeEnemy("Ordered");
    ordered->init();
    ordered->attackOrdered = true;
    world->addObject(ordered);
    auto* thief = new test::FakeEnemy("Thief");
    thief->init();
    world->addObject(thief);
    // Checked at once (on the map 0 s), then 2 s later (on the map 2 s).
    frames(16);
    EXPECT_EQ(current(), nullptr);
    frames(1);
    const auto* hint = dynamic_cast<const Game::TutorialHintEnemy*>(current());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getEnemy(), thief);
    // Ordering an attack on it closes the hint.
    thief->attackOrdered = true;
    frames(1);
    EXPECT_EQ(current(), nullptr);
}

// The hint belongs to one enemy: 80 frames, 10 s, do not close it, and its arrow moves along in
// the update. When the enemy leaves the world the hint closes at once, not at the next frame.
TEST_F(TutorialHintsTest, AnEnemyHintFollowsItsEnemyAndClosesOnceWhenItLeaves)
{
    start("[HINT_ENEMY]\nwindow_text = hint_text\n");
    auto* enemy = new test::FakeEnemy("Thief");
    enemy->init();
    world->addObject(enemy);
    hints->showEnemyHint(*enemy);
    TutorialHint* hint = current();
    ASSERT_NE(hint, nullptr);
    hint->finished.add(
        new MethodDelegate1<TutorialHintsTest, void, TutorialHint*>(this, &TutorialHintsTest::countFinished));
    EXPECT_TRUE(hints->locksTutorial());
    // No button: no time limit, and the periodic checks wait.
    frames(80);
    EXPECT_EQ(current(), hint);
    enemy->setPosition({40.0f, 30.0f});
    frames(1);
    EXPECT_EQ(dynamic_cast<Game::TutorialHintEnemy*>(hint)->getArrow()->getPosition(),
              dynamic_cast<Game::TutorialHintEnemy*>(hint)->getArrowPosition());
    world->removeObject(enemy);
    EXPECT_EQ(current(), nullptr);
    // Further frames must not report the end again; a second call would raise the count to 2.
    frames(2);
    EXPECT_EQ(finishedCount, 1);
}

// The hint's control sits under the level control and is deleted with it, without a call to
// close(). The manager still has to drop its pointer, and the input filter has to be lifted, or
// every object but Hut would stay locked.
TEST_F(TutorialHintsTest, TheLevelControlGoingWithAHintUpLeavesNothingDanglingAndNoFilter)
{
    start("[HINT_CUSTOM_1]\nevent = object_clicked\nevent_sender = Farm\nobject = Hut\n"
          "locked_objects = *\nunlocked_objects = Hut\n");
    fire(EVENT_OBJECT_CLICKED, "Farm");
    ASSERT_NE(current(), nullptr);
    EXPECT_TRUE(input->isFilterOn());
    UI::deleteControl(levelControl);
    UI::flushDeletedControls();
    // Both pointers are cleared because the deleted control must not be reached through the
    // fixture or the fake level.
    levelControl = nullptr;
    level.control = nullptr;
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(input->isFilterOn());
    hints.reset();
}

// Destroying the manager leaves the hint alive, since the level control holds it. The hint must
// then no longer call back into the manager, while the test's own delegate still gets its one
// call.
TEST_F(TutorialHintsTest, AHintThatOutlivesTheManagerFinishesWithoutCallingIt)
{
    start("[HINT_CUSTOM_1]\nevent = object_clicked\nevent_sender = Farm\nobject = Hut\n");
    fire(EVENT_OBJECT_CLICKED, "Farm");
    TutorialHint* hint = current();
    ASSERT_NE(hint, nullptr);
    hint->finished.add(
        new MethodDelegate1<TutorialHintsTest, void, TutorialHint*>(this, &TutorialHintsTest::countFinished));
    hints.reset();
    hint->close();
    levelControl->update();
    UI::flushDeletedControls();
    EXPECT_EQ(finishedCount, 1);
}

// A real trader "Trader" beside the hut and the farm: 10 food for 3 wood, made by nobody, with no
// food in the store yet. Its hint: every second, after a first wait of a second.
class TraderHintsTest : public TutorialHintsTest
{
protected:
    // Pictures, curves and rules are registered before the trader is created from them. The name
    // TRADER ties trader.ini to the rules in objects_test.ini. The cast gives null if the loader
    // makes another type, so a wrong ini shows up here first.
    TraderHintsTest()
    {
        resources.addIni("config/game/objects/common.ini", test::kCommonObjectsIni);
        resources.addCurveSet("objects.curve", test::objectCurves());
        test::addHintFiles(resources);
        for (const char* picture : {"checkpoint", "checkpoint_off", "checkpoint_wrong", "intact"})
            resources.addTexture(picture, 16, 16);
        addIniFile("config/game/objects/objects_test.ini", "[TRADER]\nneed_time = 2\n");
        resources.addIni("trader.ini", "[OBJECT]\ntype = npc_trader\nname = TRADER\n"
                                       "[PICTURE]\npicture = intact\n[ANIM_STAND]\npicture = intact\n");
        // The loader indexes the rules it finds when it is made.
        loader.reset();
        loader = std::make_unique<Game::ObjectLoader>();
        trader = dynamic_cast<Game::NpcTrader*>(
            loader->createObject(*element("<npc_trader ini=\"trader.ini\" name=\"Trader\" position=\"250,150\" "
                                          "need_resource=\"food\" need_count=\"10\" give_resource=\"wood\" "
                                          "give_count=\"3\" work_nodes=\"3\"/>")));
        world->addObject(trader);
    }
    void startTraderHint(const std::string& more = "", const std::string& period = "1")
    {
        start("[HINT_TRADER]\ntrader = Trader\nperiod = " + period + "\nwindow_text = hint_text\n" + more);
    }

    Game::NpcTrader* trader = nullptr;
};

// A hint needs three things at once: a visible trader, a trade that the store can pay, and orders
// that lack what he gives. The store holds 10 wood: a cost of 10 lacks nothing and 11 lacks one,
// while 6 and 6 are each affordable but add up to 12. For the "resources" key, a stock equal to
// the amount is enough.
TEST_F(TraderHintsTest, TheTraderHintComesOnlyWhenTheTraderCanTradeForAResourceTheOrdersLack)
{
    struct sCase
    {
        const char* name;
        std::string more;       // more keys of HINT_TRADER
        uint32_t food;          // in the store; the trade costs 10
        Game::ResourceList hut; // cost of the hut's prepared order; the store holds 10 wood
        Game::ResourceList farm;
        bool hidden;
        bool shown;
    };
    const sCase cases[] = {
        {"wood lacking", "", 10, {0, 11, 0, 0}, {}, false, true},
        {"wood lacking over two orders", "", 10, {0, 6, 0, 0}, {0, 6, 0, 0}, false, true},
        {"stone lacking: no wood from the trader", "", 10, {0, 0, 1, 0}, {}, false, false},
        {"nothing lacking", "", 10, {0, 10, 0, 0}, {}, false, false},
        {"the trade not affordable", "", 9, {0, 11, 0, 0}, {}, false, false},
        {"the store below the hint's resources", "resources = 20,0,0,0\n", 10, {0, 11, 0, 0}, {}, false, false},
        {"the store at the hint's resources", "resources = 10,10,0,0\n", 10, {0, 11, 0, 0}, {}, false, true},
        {"the trader hidden", "", 10, {0, 11, 0, 0}, {}, true, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The store lives on from case to case, so the food is emptied first to give exactly the
        // amount of the case.
        storage->takeResource(RESOURCE_FOOD, storage->getAmount(RESOURCE_FOOD));
        storage->giveResource(RESOURCE_FOOD, c.food);
        for (const auto& [workplace, cost] : {std::pair{hut, c.hut}, std::pair{farm, c.farm}})
        {
            // An empty cost means no order: the workplace is set idle so that the order of an
            // earlier case does not count.
            workplace->state = cost == Game::ResourceList{} ? Game::WORK_STATE_IDLE : Game::WORK_STATE_PREPARED;
            workplace->cost = cost;
        }
        trader->setVisible(!c.hidden);
        startTraderHint(c.more);
        ASSERT_EQ(hints->getTrader(), trader);
        // The period also applies before the first check: one second is 8 frames, so 7 frames must
        // bring nothing.
        frames(7);
        EXPECT_EQ(current(), nullptr);
        frames(1);
        EXPECT_EQ(pointedAt(), c.shown ? "Trader" : "-");
    }
}

TEST_F(TraderHintsTest, TheTraderHintRetriesThreeSecondsAfterAMissAndComesAPeriodAfterAHint)
{
    storage->giveResource(RESOURCE_FOOD, 10);
    prepare(*hut, 11);
    startTraderHint("", "2");
    // Nothing before the tutorial's end.
    addIniFile("levels/01/tutorial.ini", "[STEP_1]\nwindow_text = hint_text\n");
    // Forty frames of a running tutorial must not use up the wait. If they did, a check would come
    // right after the tutorial and the expected frames below would not fit.
    auto tutorial = std::make_unique<Game::Tutorial>();
    ASSERT_EQ(tutorial->getState(), Game::Tutorial::STATE_RUNNING);
    frames(40);
    EXPECT_EQ(current(), nullptr);
    tutorial->getWindow()->disappear(true);
    tutorial.reset();
    // The wait of the period (2 s) starts with the checks; then nothing lacks, so 3 s on.
    prepare(*hut, 10);
    // Frame 16 ends the 2 s and the check finds no lack, as 10 wood cover a cost of 10. The retry
    // follows 24 frames later: 23 show nothing, the next one does. After a hint the 2 s period
    // counts again, hence 15 frames and one.
    frames(16);
    prepare(*hut, 11);
    frames(23);
    EXPECT_EQ(current(), nullptr);
    frames(1);
    EXPECT_EQ(pointedAt(), "Trader");
    hints->closeCurrentHint();
    frames(15);
    EXPECT_EQ(current(), nullptr);
    frames(1);
    EXPECT_EQ(pointedAt(), "Trader");
    // Skipped hints forget the trader.
    hints->skipHints();
    frames(40);
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(hints->getTrader(), nullptr);
}

// The trader is deleted for real here, so a pointer kept by the manager would dangle. getTrader()
// has to be null before the next frame, because the following 40 frames run through several
// checks.
TEST_F(TraderHintsTest, ATraderThatLeavesTheWorldIsDroppedWithItsHint)
{
    storage->giveResource(RESOURCE_FOOD, 10);
    prepare(*hut, 11);
    startTraderHint();
    frames(8);
    ASSERT_EQ(pointedAt(), "Trader");
    world->removeObject(trader);
    UI::deleteControl(trader);
    UI::flushDeletedControls();
    trader = nullptr;
    EXPECT_EQ(hints->getTrader(), nullptr);
    // The arrow on it drops: the hint closes; no later check reaches for the trader.
    frames(40);
    EXPECT_EQ(current(), nullptr);
}

// "Farm" is an object of the world but no trader, and "Nobody" is no object at all. Both give the
// same message, and the section is then without effect.
TEST_F(TraderHintsTest, ATraderNameThatNamesNoTraderIsReportedAndShowsNothing)
{
    storage->giveResource(RESOURCE_FOOD, 10);
    prepare(*hut, 11);
    for (const char* name : {"Farm", "Nobody"})
    {
        SCOPED_TRACE(name);
        start(std::string("[HINT_TRADER]\ntrader = ") + name + "\nperiod = 1\n");
        EXPECT_EQ(hints->getTrader(), nullptr);
        EXPECT_EQ(hints->getErrors(),
                  (std::vector<RBS::String>{RBS::String::fromUtf8(
                      std::string("levels/01/hints.ini: [HINT_TRADER] trader: \"") + name + "\" is no trader")}));
        frames(40);
        EXPECT_EQ(current(), nullptr);
    }
}

// The lacking resources are gone through in the order food, wood, stone, money, and those without
// a section are skipped: "3,2,0,0" ends at wood. Each case starts a new manager, so its first
// refused click counts as the first.
TEST_F(TutorialHintsTest, ARefusedClickHintsAtTheFirstLackingResourceThatHasASection)
{
    struct sCase
    {
        const char* lacking;
        const char* section; // "-": no hint
    };
    const sCase cases[] = {
        {"3,0,0,0", "-"},         // food has no section
        {"3,2,0,0", "HINT_WOOD"}, // food first, but only wood has a section
        {"0,2,0,5", "HINT_WOOD"}, // wood comes before money
        {"0,0,0,5", "HINT_MONEY"}, {"0,0,0,0", "-"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.lacking);
        start("[HINT_WOOD]\nperiod = 1\narrow_positions = 5,5\n[HINT_MONEY]\nperiod = 1\narrow_positions = 5,5\n");
        // Past the period after the start of the clock.
        time.setSystemTime(100000);
        time.update();
        Game::ParamList lacking;
        lacking.set("resources", c.lacking);
        fire(EVENT_NOT_ENOUGH_RESOURCE, "", lacking);
        EXPECT_EQ(current(), nullptr) << "not on the first refused click";
        fire(EVENT_NOT_ENOUGH_RESOURCE, "", lacking);
        const auto* hint = dynamic_cast<const Game::TutorialHintStatic*>(current());
        EXPECT_EQ(hint ? hint->getSection().toUtf8() : "-", c.section);
    }
    // While the tutorial runs, refused clicks count for nothing.
    addIniFile("levels/01/tutorial.ini", "[STEP_1]\nwindow_text = hint_text\n");
    start("[HINT_WOOD]\nperiod = 1\narrow_positions = 5,5\n");
    auto tutorial = std::make_unique<Game::Tutorial>();
    Game::ParamList wood;
    wood.set("resources", "0,2,0,0");
    fire(EVENT_NOT_ENOUGH_RESOURCE, "", wood);
    fire(EVENT_NOT_ENOUGH_RESOURCE, "", wood);
    EXPECT_EQ(current(), nullptr);
    tutorial.reset();
}

// A faulty entry costs just itself: the second build hint still loads behind the bad first one,
// and "fight" stays in the skill list. The whole error list is compared, so its order counts and
// no further message may appear.
TEST_F(TutorialHintsTest, DataErrorsNameFileSectionAndKeyAndDropTheEntry)
{
    start("[HINT_BUILD_1]\nobject = Nothing\n[HINT_BUILD_2]\nobject = Farm\n"
          "[HINT_SKILLS]\nskills = fight, jump\n"
          "[HINT_CUSTOM_1]\nevent = no_such_event\nobject = Hut\n");
    EXPECT_EQ(hints->getErrors(),
              (std::vector<RBS::String>{
                  "levels/01/hints.ini: [HINT_BUILD_1] object: \"Nothing\" is no workplace of the level",
                  "levels/01/hints.ini: [HINT_SKILLS] skills: unknown skill \"jump\"",
                  "levels/01/hints.ini: [HINT_CUSTOM_1] event: unknown event \"no_such_event\""}));
    ASSERT_EQ(hints->getBuildList().size(), 1u);
    EXPECT_EQ(hints->getBuildList().front(), farm);
    EXPECT_EQ(hints->getSkills(), (std::vector<eSkill>{SKILL_FIGHT}));
    EXPECT_TRUE(hints->getCustomHints().empty());
}

} // namespace
