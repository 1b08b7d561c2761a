/*
 * Drives a Tutorial through its states without the game's loop. The fixture opens a small world,
 * start() makes the tutorial from ini text, steps() advances it through update, pressButton()
 * closes a step's window and fire() sends the events that start steps or meet their targets.
 * Closing a window ends its step at once, but the next one begins only in a later update. The
 * tests read the outcome from the tutorial's state, the click filter of the input, the listener
 * counts of the bus and the notes of the started and finished delegates.
 */
#include "game/interface/Tutorial.h"

#include "engine/files/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interface/TutorialArrow.h"
#include "game/interface/TutorialCircle.h"
#include "game/interface/TutorialPanel.h"
#include "game/world/EventManager.h"
#include "game/world/Input.h"
#include "game/world/Storage.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/FakeTrophyManager.h"
#include "tests/common/FakeTutorialHints.h"
#include "tests/common/FakeWorkplace.h"
#include "tests/common/InputDriver.h"
#include "tests/common/TestFont.h"
#include "tests/common/TutorialWindowFiles.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Game::Tutorial;

const char* const kTutorialFile = "levels/01/tutorial.ini";
// Steps of 0.125 s of game time.
const float kTutorialStep = 0.125f;

// A tutorial on the world of three road nodes (with the workplace "Hut", idle) under a fake level
// whose control is the root, with the click input, the stock of the level file (10 wood), the
// contextual hints' and trophies' fakes and the event bus. Window and markers appear and disappear
// at once (no curves); the window's bounds are the square of 200 round its position.
class TutorialTest : public test::WorldFixture
{
protected:
    TutorialTest()
    {
        test::addTutorialWindowFiles(resources);
        strings.strings["tut_text"] = "Look here";
        // The world is opened before the hut is added to it and before the stock is made, which
        // takes its 10 wood from the level file.
        openWorld(std::string("<params start_wood=\"10\"/>\n") + test::kThreeNodes + "<objects/>\n");
        hut = new test::FakeWorkplace("Hut");
        hut->init();
        // The world takes the hut; the pointer kept here is only for changing its state and cost.
        world->addObject(hut);
        storage = std::make_unique<Game::Storage>();
        input = UI::createControl<Game::Input>(root);
        level.control = root;
    }
    ~TutorialTest() override
    {
        // The tutorial goes first because its destructor finishes a shown step and takes the click
        // filter off the input, which must still exist then.
        tutorial.reset();
        UI::deleteControl(input);
        closeWorld();
    }

    // The tutorial of the file's text (none: no file).
    void start(const std::optional<std::string>& text)
    {
        // Assigning the new tutorial directly would build it while the old one still lives and
        // listens. The old one may still note a "finished" here as its running step ends.
        tutorial.reset();
        // Without text no file is added, but none is taken away either, so only the first start of
        // a test can be one without a file.
        if (text)
            addIniFile(kTutorialFile, *text);
        tutorial = std::make_unique<Tutorial>();
        // Added only after the constructor has run, so whatever it fires itself is missed: a first
        // step without delay leaves no "started" in the notes.
        tutorial->started.add(new MethodDelegate0<TutorialTest, void>(this, &TutorialTest::noteStarted));
        tutorial->finished.add(new MethodDelegate0<TutorialTest, void>(this, &TutorialTest::noteFinished));
    }
    void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            tutorial->update(kTutorialStep);
    }
    // The window's button: the window disappears with sound, as its click makes it.
    void pressButton() { tutorial->getWindow()->disappear(true); }
    void fire(eEvent event, const char* key, const Game::ParamList& params = {})
    {
        bus->fire(event, RBS::String::fromUtf8(key), params);
    }
    // Needs a window: once the window has been deleted from outside, getWindow returns null and
    // this must not be called.
    bool windowShown() const { return tutorial->getWindow()->isVisible(); }
    // The hut's order is prepared and costs the wood given.
    void prepareHut(uint32_t wood)
    {
        hut->state = Game::WORK_STATE_PREPARED;
        hut->cost[RESOURCE_WOOD] = wood;
    }
    void moveMouse(const Vector2& to)
    {
        driver.moveMouse(to);
        // The frame lets the controls take in the new position before a test asks about it.
        driver.frame();
    }
    void noteStarted() { notes.push_back("started"); }
    void noteFinished() { notes.push_back("finished"); }

    // The first member here, so it exists before the constructor's body opens the world, and it
    // outlives the tutorial, which takes its listeners off the bus as it goes.
    std::unique_ptr<Game::EventManager> bus = std::make_unique<Game::EventManager>();
    test::FakeLevel level;
    test::FakeTutorialHints hints;
    test::FakeTrophyManager trophies;
    test::FakePlatform platform;
    test::FakeFontManager fonts;
    test::InputDriver driver;
    std::unique_ptr<Game::Storage> storage;
    Game::Input* input = nullptr;
    test::FakeWorkplace* hut = nullptr;
    std::unique_ptr<Tutorial> tutorial;
    std::vector<std::string> notes;
};

TEST_F(TutorialTest, TheFirstStepBeginsAtConstructionAndTheLastNextStepListedBeginsFirst)
{
    start("[STEP_1]\nwindow_text = tut_text\nnext_steps = 2,3\n[STEP_2]\n[STEP_3]\n");
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_RUNNING);
    EXPECT_EQ(tutorial->getCurrentStep(), 0);
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(tutorial->getWindow()->getText()->getText(), "Look here");
    // Fired inside the constructor: nobody can hear it, so the skip panel asks hasStarted.
    EXPECT_TRUE(tutorial->hasStarted());
    // Pending steps are indices from 0, and each next step is put in front of the ones before:
    // "2,3" gives {1}, then {2, 1}.
    EXPECT_EQ(tutorial->getPending(), (std::vector<int>{2, 1}));

    pressButton();
    // The window has no curves, so the step is over when the press returns. No step is current,
    // shown as -1, until an update takes the next one.
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_WAITING);
    EXPECT_EQ(tutorial->getCurrentStep(), -1);
    steps(1);
    EXPECT_EQ(tutorial->getCurrentStep(), 2);
    pressButton();
    steps(1);
    EXPECT_EQ(tutorial->getCurrentStep(), 1);
    pressButton();
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_FINISHED);
    // The first step's "started" came before the delegates were added, and steps 3 and 2 fired no
    // other.
    EXPECT_EQ(notes, std::vector<std::string>{"finished"}) << "started fires once";
}

TEST_F(TutorialTest, ADelayedStepIsCurrentAndLocksEveryClickUntilItBegins)
{
    start("[STEP_1]\nstart_delay = 0.25\nnext_steps = 2\n[STEP_2]\nstart_delay = 0.5\nlocked_objects = Hut\n");
    EXPECT_FALSE(tutorial->hasStarted());
    // Two updates of 0.125 s use up the delay of 0.25 s. The step begins in the second, when the
    // delegates are in place, so this time "started" is heard.
    steps(2);
    EXPECT_EQ(notes, std::vector<std::string>{"started"}) << "the first window shown";
    pressButton();
    // This update only takes up the second step; its time does not count towards the delay.
    steps(1);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_DELAY);
    EXPECT_EQ(tutorial->getCurrentStep(), 1) << "a current step holds the level timer";
    EXPECT_TRUE(input->isFilterOn());
    // Only listed names may be clicked and the list is empty, so nothing can be.
    EXPECT_TRUE(input->isFilterOnlyListed());
    EXPECT_TRUE(input->getFilterNames().empty());
    EXPECT_FALSE(windowShown());
    // Three updates make 0.375 s of the 0.5 s; the fourth completes it.
    steps(3);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_DELAY);
    steps(1);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_RUNNING);
    EXPECT_TRUE(windowShown());
    // Now the list has the opposite sense: it holds the names that are locked, and others can be
    // clicked.
    EXPECT_FALSE(input->isFilterOnlyListed());
    EXPECT_EQ(input->getFilterNames(), std::set<RBS::String>{"Hut"});
    EXPECT_EQ(notes, std::vector<std::string>{"started"}) << "once";
    pressButton();
    EXPECT_FALSE(input->isFilterOn());
}

TEST_F(TutorialTest, TheClickFilterOfAStep)
{
    const struct
    {
        const char* keys;
        // False means that the names are the locked ones, true that they are the only ones left
        // open.
        bool onlyListed;
        std::set<RBS::String> names;
    } cases[] = {
        {"", false, {}},
        {"locked_objects = Hut, Store", false, {"Hut", "Store"}},
        {"locked_objects = *\nunlocked_objects = Store", true, {"Store"}},
        {"locked_objects = *", true, {}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.keys);
        start(std::string("[STEP_1]\n") + entry.keys + "\n");
        EXPECT_TRUE(input->isFilterOn());
        EXPECT_EQ(input->isFilterOnlyListed(), entry.onlyListed);
        EXPECT_EQ(input->getFilterNames(), entry.names);
        tutorial.reset();
        EXPECT_FALSE(input->isFilterOn()) << "the destructor finishes the step";
    }
}

TEST_F(TutorialTest, TwoTargetsSharingAnArrowTakeItAwayWithTheSecond)
{
    start("[STEP_1]\nwindow_button = 0\n"
          "arrow1_position = 10,20\narrow1_direction = left\narrow2_position = 30,40\narrow2_direction = down\n"
          "circle1_position = 50,60\n"
          "target1_event = object_clicked\ntarget1_name = Hut\ntarget1_arrow = 1\n"
          "target2_event = object_cleared\ntarget2_name = Oak\ntarget2_arrow = 1\ntarget2_circle = 1\n"
          "finish_commands = stop_timer\n");
    ASSERT_EQ(tutorial->getArrows().size(), 2u);
    ASSERT_EQ(tutorial->getCircles().size(), 1u);
    Game::TutorialArrow* shared = tutorial->getArrows()[0];
    EXPECT_TRUE(shared->isVisible());
    // One reference for each target that names the arrow; a met target gives back its own, and the
    // arrow stays while any is left.
    EXPECT_EQ(shared->getReferences(), 2);
    EXPECT_FALSE(tutorial->getWindow()->getButton()->isVisible());

    fire(EVENT_OBJECT_CLICKED, "Store");
    // The right name with the wrong event: target 1 waits for a click on the hut, not for its
    // clearing.
    fire(EVENT_OBJECT_CLEARED, "Hut");
    EXPECT_EQ(shared->getReferences(), 2) << "a key of another object meets nothing";
    fire(EVENT_OBJECT_CLICKED, "Hut");
    EXPECT_TRUE(shared->isVisible());
    fire(EVENT_OBJECT_CLICKED, "Hut");
    EXPECT_EQ(shared->getReferences(), 1) << "a met target is not met again";
    fire(EVENT_OBJECT_CLEARED, "Oak");
    // Without curves the window went inside the event: the step has finished.
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_FINISHED);
    // The second arrow belonged to no target and goes with the step all the same.
    EXPECT_TRUE(tutorial->getArrows().empty());
    // The finish command stop_timer has run, and the end of the tutorial does not undo it; only a
    // skip sets the flags back.
    EXPECT_FALSE(tutorial->isTimerEnabled());
    // Targets listen under "*" whatever their name is and compare the key themselves, so this is
    // the count to check.
    EXPECT_EQ(bus->getListenerCount(EVENT_OBJECT_CLICKED, "*"), 0u);
    EXPECT_EQ(bus->getListenerCount(EVENT_OBJECT_CLEARED, "*"), 0u);
}

TEST_F(TutorialTest, OneEventMeetsOneTarget)
{
    start("[STEP_1]\nwindow_button = 0\ntarget1_event = object_clicked\ntarget1_name = Hut\n"
          "target2_event = object_clicked\ntarget2_name = *\n");
    // Both targets fit this event, but only the first takes it. Had the second taken it, the
    // "Store" event below could not meet the first and the step would stay.
    fire(EVENT_OBJECT_CLICKED, "Hut");
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_RUNNING);
    fire(EVENT_OBJECT_CLICKED, "Store");
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_FINISHED) << "a target named \"*\" takes any key";
}

// A target with a parameter is met only by an event whose entry has the value; an absent entry
// reads as empty.
TEST_F(TutorialTest, ATargetsParameterMustHaveItsValue)
{
    Game::ParamList withThree;
    withThree.set("wood", "3");
    const struct
    {
        const char* keys;
        const Game::ParamList* params;
        bool met;
    } cases[] = {
        {"target1_param = wood\ntarget1_value = 3", &withThree, true},
        {"target1_param = wood\ntarget1_value = 4", &withThree, false},
        {"target1_param = stone\ntarget1_value = 3", &withThree, false},
        {"target1_param = stone\ntarget1_value =", &withThree, true},
        {"target1_param = wood\ntarget1_value = 3", nullptr, false},
        {"", nullptr, true},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.keys);
        start(std::string("[STEP_1]\nwindow_button = 0\ntarget1_event = storage_changed\ntarget1_name = Store\n") +
              entry.keys + "\n");
        fire(EVENT_STORAGE_CHANGED, "Store", entry.params ? *entry.params : Game::ParamList());
        // The step has this one target and no button, so finished means met.
        EXPECT_EQ(tutorial->getState() == Tutorial::STATE_FINISHED, entry.met);
        tutorial.reset();
    }
}

TEST_F(TutorialTest, AStepWithoutButtonOrTargetsStaysUntilSkipped)
{
    start("[STEP_1]\nwindow_button = 0\nstart_commands = stop_timer, disable_enemies, boost_production\n"
          "next_steps = 2\n[STEP_2]\n");
    // Five seconds of game time, with nothing in the step that could end it.
    steps(40);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_RUNNING);
    EXPECT_TRUE(windowShown());
    EXPECT_FALSE(tutorial->isTimerEnabled());
    EXPECT_FALSE(tutorial->areEnemiesEnabled());
    EXPECT_TRUE(tutorial->isProductionBoosted());

    // The skip closes the window, drops the pending step and puts the three flags back to their
    // defaults.
    tutorial->skip();
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_FINISHED);
    EXPECT_TRUE(tutorial->getPending().empty());
    EXPECT_EQ(notes, std::vector<std::string>{"finished"});
    EXPECT_TRUE(tutorial->isTimerEnabled());
    EXPECT_TRUE(tutorial->areEnemiesEnabled());
    EXPECT_FALSE(tutorial->isProductionBoosted());
    steps(4);
    EXPECT_EQ(tutorial->getCurrentStep(), -1);
}

TEST_F(TutorialTest, SkippingDuringADelayLeavesNoFilterAndNoStep)
{
    start("[STEP_1]\nstart_delay = 1\nfinish_commands = stop_timer\nnext_steps = 2\n[STEP_2]\n");
    // A quarter of the one second delay has passed.
    steps(2);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_DELAY);
    tutorial->skip();
    EXPECT_FALSE(input->isFilterOn());
    EXPECT_EQ(tutorial->getCurrentStep(), -1);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_FINISHED);
    // No window was ever shown, so there was no "started", but the end is still told.
    EXPECT_EQ(notes, std::vector<std::string>{"finished"});
    EXPECT_TRUE(tutorial->isTimerEnabled()) << "skip sets the flags after the finish commands";
    // These 1.25 s would outlast the whole delay if the skipped step were still counting.
    steps(10);
    EXPECT_FALSE(windowShown());

    // The cheat code "Q" skips too.
    start("[STEP_1]\n");
    typeCheat("Q");
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_FINISHED);
}

TEST_F(TutorialTest, CommandsSwitchTheFlagsAndGiveTheTrophy)
{
    const struct
    {
        const char* commands;
        bool timer;
        bool enemies;
        bool boosted;
    } cases[] = {
        {"stop_timer", false, true, false},
        {"stop_timer, start_timer", true, true, false},
        {"disable_enemies", true, false, false},
        {"disable_enemies, enable_enemies", true, true, false},
        {"boost_production", true, true, true},
        {"boost_production, unboost_production", true, true, false},
        {"pause, activate, deactivate, show, hide, lock, unlock, build, ruin, repair, clear, restore", true, true,
         false},
        {"give_trophy, activate_infinite_skills", true, true, false},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.commands);
        // Cleared for each row, so the counts do not add up and the check after the loop sees the
        // last row only.
        trophies.requests.clear();
        start(std::string("[STEP_1]\nstart_commands = ") + entry.commands + "\n");
        EXPECT_EQ(tutorial->isTimerEnabled(), entry.timer);
        EXPECT_EQ(tutorial->areEnemiesEnabled(), entry.enemies);
        EXPECT_EQ(tutorial->isProductionBoosted(), entry.boosted);
        // Looks for the command at the very start of the row; a row with it further on would be
        // counted as giving none.
        EXPECT_EQ(trophies.requests.size(), std::string(entry.commands).find("give_trophy") == 0 ? 1u : 0u);
        tutorial.reset();
    }
    // Holds only while the trophy row stays the last of the table.
    EXPECT_EQ(trophies.requests, std::vector<std::string>{"award diligent_apprentice"});
}

// A start event heard while the step is pending is remembered: the step begins once its
// workplace can be ordered, without a new event.
TEST_F(TutorialTest, AStepWaitsForItsEventAndItsReadyWorkplace)
{
    start("[STEP_1]\nnext_steps = 2,3\n"
          "[STEP_2]\nstart_event = object_cleared\nstart_event_name = Oak\nstart_object = Hut\n"
          "[STEP_3]\nstart_event = object_clicked\nstart_event_name = *\n");
    // Pending steps listen already while the first step is shown, but this key is not the one step
    // 2 waits for.
    fire(EVENT_OBJECT_CLEARED, "Pine");
    pressButton();
    // The workplace alone is ready here, which is not enough without the event.
    prepareHut(10);
    steps(2);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_WAITING) << "the event of another object";
    hut->state = Game::WORK_STATE_IDLE;

    fire(EVENT_OBJECT_CLEARED, "Oak");
    steps(1);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_WAITING) << "the hut is idle";
    prepareHut(20);
    steps(1);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_WAITING) << "the stock has 10 wood";
    // A cost equal to the stock is enough.
    prepareHut(10);
    steps(1);
    // Step 3 stands in front in the pending list, but its event has not come, so it is passed
    // over.
    EXPECT_EQ(tutorial->getCurrentStep(), 1);
    pressButton();

    // Any key of the start event.
    fire(EVENT_OBJECT_CLICKED, "Anything");
    steps(1);
    EXPECT_EQ(tutorial->getCurrentStep(), 2);
}

TEST_F(TutorialTest, AnEmptyStartEventNameTakesOnlyAnEmptyKey)
{
    start("[STEP_1]\nnext_steps = 2\n[STEP_2]\nstart_event = object_clicked\n");
    pressButton();
    // An empty name is not a wildcard as "*" is; it must equal the key.
    fire(EVENT_OBJECT_CLICKED, "Hut");
    steps(1);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_WAITING);
    fire(EVENT_OBJECT_CLICKED, "");
    steps(1);
    EXPECT_EQ(tutorial->getCurrentStep(), 1);
}

TEST_F(TutorialTest, AShownHintHoldsTheNextStepBackAndGivesWayWhenOneBegins)
{
    start("[STEP_1]\nnext_steps = 2\n[STEP_2]\n");
    // The first step closed the hints as it began, in the constructor.
    EXPECT_EQ(hints.closed, 1);
    pressButton();
    hints.locking = true;
    steps(3);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_WAITING);
    hints.locking = false;
    tutorial->setEnabled(false);
    steps(3);
    // The hint no longer locks, so only the disabling holds the step back here.
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_WAITING) << "disabled while the level is paused";
    tutorial->setEnabled(true);
    steps(1);
    EXPECT_EQ(tutorial->getCurrentStep(), 1);
    EXPECT_EQ(hints.closed, 2);
}

// A step standing twice in the pending list listens once, and nothing listens after the tutorial.
TEST_F(TutorialTest, APendingStepListensOnceAndNothingListensAfterwards)
{
    start("[STEP_1]\nnext_steps = 2, 2, 3\n[STEP_2]\nstart_event = object_clicked\nstart_event_name = Hut\n"
          "[STEP_3]\nstart_event = object_clicked\nstart_event_name = Hut\nwindow_button = 0\n"
          "target1_event = object_cleared\ntarget1_name = Oak\n");
    EXPECT_EQ(tutorial->getPending(), (std::vector<int>{2, 1, 1}));
    // The count would be 3 if the doubled step 2 listened twice.
    EXPECT_EQ(bus->getListenerCount(EVENT_OBJECT_CLICKED, "Hut"), 2u) << "steps 2 and 3";
    pressButton();
    fire(EVENT_OBJECT_CLICKED, "Hut");
    steps(1);
    EXPECT_EQ(tutorial->getCurrentStep(), 2);
    // Step 3 was in front and has begun, so it no longer listens for its start; step 2 is still
    // pending and keeps its listener.
    EXPECT_EQ(bus->getListenerCount(EVENT_OBJECT_CLICKED, "Hut"), 1u);
    EXPECT_EQ(bus->getListenerCount(EVENT_OBJECT_CLEARED, "*"), 1u);
    tutorial.reset();
    EXPECT_EQ(bus->getListenerCount(EVENT_OBJECT_CLICKED, "Hut"), 0u);
    EXPECT_EQ(bus->getListenerCount(EVENT_OBJECT_CLEARED, "*"), 0u);
}

// Taken down while a step shows, the tutorial leaves no filter, no marker and no window, and its
// finished step is not finished a second time by the window.
TEST_F(TutorialTest, DestructionFinishesTheShownStepOnce)
{
    start("[STEP_1]\nlocked_objects = Hut\narrow1_position = 1,1\narrow1_direction = up\n"
          "finish_commands = give_trophy\n");
    const size_t controls = tree.getLiveControlCount();
    tutorial.reset();
    // Flushed so that the controls deleted by the tutorial are really gone before they are
    // counted.
    UI::flushDeletedControls();
    EXPECT_FALSE(input->isFilterOn());
    // The trophy serves as a counter: a step finished twice would have asked for it twice.
    EXPECT_EQ(trophies.requests, std::vector<std::string>{"award diligent_apprentice"});
    EXPECT_LT(tree.getLiveControlCount(), controls) << "window and arrow are gone";
    for (UI::cControl* child : root->getChildren())
    {
        EXPECT_EQ(dynamic_cast<Game::TutorialPanel*>(child), nullptr);
        EXPECT_EQ(dynamic_cast<Game::TutorialArrow*>(child), nullptr);
    }
}

// Deinitialised with the level before the tutorial goes, the window no longer calls it back.
TEST_F(TutorialTest, AWindowTakenDownWithTheLevelIsLetGo)
{
    start("[STEP_1]\n");
    UI::deleteControl(tutorial->getWindow());
    EXPECT_EQ(tutorial->getWindow(), nullptr);
    // Without a window the mouse is over nothing, and the question is still allowed.
    EXPECT_FALSE(tutorial->isMouseOver());
    tutorial.reset();
    // The destructor ends the step and frees the input even with no window left to close.
    EXPECT_FALSE(input->isFilterOn());
}

// The current player's name fills the window's text as written: its tags colour nothing and its
// "/n" breaks no line, and a placeholder in it stays.
TEST_F(TutorialTest, ThePlayersNameShowsAsWrittenInTheWindow)
{
    addTestFonts(resources, fonts);
    resources.addTexture("regular.png", 200, 100);
    resources.addTexture("bold.png", 400, 100);
    resources.addIni("config/game/interface/panel_tutorial.ini",
                     "[COMMON]\nvisible = 0\n[BUTTON]\nbutton_type = button\nsize = 100, 40\n"
                     "texture_normal = face_normal.png\n[TEXT_WITH_BUTTON]\nfont = test\n[TEXT_WITHOUT_BUTTON]\n");
    strings.strings["tut_hello"] = "Hello, %1%!";
    cPrefs prefs(false);
    // The player must be current before start, because the first window's text is filled in the
    // constructor.
    prefs.setCurrentUser(prefs.addUser(RBS::String::fromUtf8("<color 255,0,0>Eve/n%2%")));
    start("[STEP_1]\nwindow_text = tut_hello\n");

    const UI::cText& text = *tutorial->getWindow()->getText();
    const std::string expected = "Hello, <color 255,0,0>Eve/n%2%!";
    // Asserted rather than expected, since the loop below reads a token for every character.
    ASSERT_EQ(text.getTokens().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const UI::cText::sToken& token = text.getTokens()[i];
        EXPECT_EQ(token.kind, UI::cText::TOKEN_CHARACTER);
        EXPECT_EQ(token.code, int(expected[i])) << i;
        EXPECT_EQ(token.color, Color()) << i;
    }
    EXPECT_EQ(text.getLines().size(), 1u);
}

TEST_F(TutorialTest, TheMouseIsOverTheShownWindowOnly)
{
    start("[STEP_1]\nwindow_position = 300,200\n");
    // The window covers 200 to 400 across and 100 to 300 down, so 350, 250 lies inside and 450,
    // 250 outside.
    moveMouse(Vector2(350.0f, 250.0f));
    EXPECT_TRUE(tutorial->isMouseOver());
    moveMouse(Vector2(450.0f, 250.0f));
    EXPECT_FALSE(tutorial->isMouseOver());
    moveMouse(Vector2(350.0f, 250.0f));
    // The mouse stays where it was; only the window has gone.
    pressButton();
    EXPECT_FALSE(tutorial->isMouseOver());
}

TEST_F(TutorialTest, WithoutItsFileOrOutsideTheFirstCampaignTheTutorialShowsNothing)
{
    // The command gives a step away: had one begun, the timer would be off.
    const char* const text = "[STEP_1]\nstart_commands = stop_timer\n";
    start(std::nullopt);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_FINISHED);
    tutorial.reset();
    platform.options.insert("-no-tutorial");
    start(text);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_FINISHED);
    tutorial.reset();
    // Cleared so that only the campaign can be what stops the tutorial in the last case.
    platform.options.clear();
    user.campaign = 1;
    start(text);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_FINISHED);
    EXPECT_TRUE(tutorial->isTimerEnabled());
    EXPECT_FALSE(windowShown());
    // The tutorial was finished before the delegates were added, so not even "finished" is heard.
    EXPECT_TRUE(notes.empty());
}

} // namespace
