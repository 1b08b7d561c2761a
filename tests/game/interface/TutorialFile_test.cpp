/*
 * Parses tutorial ini texts into steps and checks the resulting structures and the error texts.
 * The fixture opens a world with one workplace and one plain object, because a step's start object
 * is looked up there while reading. Each test passes a text to read(), which registers it under
 * one fixed path and parses it, then inspects the steps or the error list. Numbers are 1-based in
 * the file and 0-based in the result. The last test covers how the player's name is put into a
 * text.
 */
#include "game/interface/TutorialFile.h"

#include "engine/ui/Text.h"
#include "tests/common/FakeWorkplace.h"
#include "tests/common/JournalObject.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kFile = "levels/01/tutorial.ini";

// Tutorial files read on a world holding the workplace "Hut" and the plain object "Tree".
class TutorialFileTest : public test::WorldFixture
{
protected:
    // Both objects are named and added before any test reads a file; a start object that is not in
    // the world by then would be dropped from its step.
    TutorialFileTest()
    {
        openWorld(std::string(test::kThreeNodes) + "<objects/>\n");
        auto* hut = new test::FakeWorkplace("Hut");
        hut->init();
        world->addObject(hut);
        auto* oak = new test::JournalObject(notes);
        oak->setName("Tree");
        oak->init();
        world->addObject(oak);
    }

    // Each call replaces the text under the same path, so a test may read several files in a row.
    // The path is also the prefix of the expected error messages.
    Game::TutorialFile read(const std::string& text)
    {
        resources.addIni(kFile, text);
        return Game::readTutorialFile(*resources.getIni(kFile));
    }
    static std::vector<std::string> errorsOf(const Game::TutorialFile& file)
    {
        std::vector<std::string> errors;
        for (const RBS::String& error : file.errors)
            errors.push_back(error.toUtf8());
        return errors;
    }

    std::vector<std::string> notes;
};

// Reading counts up from 1 and ends at the first absent section: 1, 2, 3, 5 gives three steps, and
// a file that starts at 2 gives none. Renumbering steps with a gap therefore silently drops the
// rest.
TEST_F(TutorialFileTest, StepsAreReadUpToTheFirstMissingNumber)
{
    EXPECT_EQ(read("[STEP_1]\n[STEP_2]\n[STEP_3]\n[STEP_5]\n").steps.size(), 3u);
    EXPECT_TRUE(read("[STEP_2]\nwindow_text = orphan\n").steps.empty());
    EXPECT_TRUE(read("").steps.empty());
}

// A key with an empty value counts like an absent key: the delay is 0 and the window keeps its
// button, which is on by default. EVENT_COUNT, one past the real events, stands for no event.
TEST_F(TutorialFileTest, AStepWithoutKeysHasTheDefaults)
{
    const Game::TutorialFile file = read("[STEP_1]\nstart_delay =\nwindow_button =\n");
    ASSERT_EQ(file.steps.size(), 1u);
    const Game::TutorialStep& step = file.steps[0];
    EXPECT_EQ(step.startDelay, 0.0f);
    EXPECT_TRUE(step.startObject.isEmpty());
    EXPECT_EQ(step.startEvent, EVENT_COUNT);
    EXPECT_TRUE(step.windowButton);
    EXPECT_EQ(step.windowPosition, Vector2(0.0f, 0.0f));
    EXPECT_TRUE(step.nextSteps.empty() && step.canceledSteps.empty() && step.startCommands.empty() &&
                step.finishCommands.empty() && step.targets.empty() && step.arrows.empty() && step.circles.empty());
    EXPECT_TRUE(file.errors.empty());
}

TEST_F(TutorialFileTest, EveryKeyOfAStepIsRead)
{
    const Game::TutorialFile file =
        read("[STEP_1]\nstart_delay = 0.5\nstart_event = object_cleared\nstart_event_name = *\n"
             "start_object = Hut\nnext_steps = 3, 2\ncanceled_steps = 2\n"
             "start_commands = stop_timer,, pause\nfinish_commands = give_trophy\n"
             "locked_objects = *\nunlocked_objects = Hut, Store\nwindow_position = 120,-40\n"
             "window_text = tut_hello\nwindow_button = 0\n"
             "arrow1_position = 10,20\narrow1_direction = left\narrow2_position = 30,40\narrow2_direction = up\n"
             "arrow3_position = 50,60\n"
             "circle1_position = 5,6\ncircle1_scale = 2,0.5\ncircle2_position = 7,8\n"
             "target1_event = object_clicked\ntarget1_name = Hut\ntarget1_arrow = 2\ntarget1_circle = 1\n"
             "target2_event = storage_changed\ntarget2_param = wood\ntarget2_value = 3\ntarget2_arrow = 2\n"
             "target4_event = object_cleared\n"
             "[STEP_2]\n[STEP_3]\n");
    ASSERT_EQ(file.steps.size(), 3u);
    EXPECT_TRUE(file.errors.empty()) << file.errors.front().toUtf8();
    const Game::TutorialStep& step = file.steps[0];
    EXPECT_EQ(step.startDelay, 0.5f);
    EXPECT_EQ(step.startEvent, EVENT_OBJECT_CLEARED);
    EXPECT_EQ(step.startEventName, "*");
    EXPECT_EQ(step.startObject, "Hut");
    // "3, 2" becomes {2, 1}: one is taken off each number and the written order is kept.
    EXPECT_EQ(step.nextSteps, (std::vector<int>{2, 1}));
    EXPECT_EQ(step.canceledSteps, std::vector<int>{1});
    // The empty entry between the two commas is skipped without an error.
    EXPECT_EQ(step.startCommands, (std::vector<eScriptAction>{SCRIPT_ACTION_STOP_TIMER, SCRIPT_ACTION_PAUSE}));
    EXPECT_EQ(step.finishCommands, std::vector<eScriptAction>{SCRIPT_ACTION_GIVE_TROPHY});
    EXPECT_EQ(step.lockedObjects, "*");
    EXPECT_EQ(step.unlockedObjects, "Hut, Store");
    EXPECT_EQ(step.windowPosition, Vector2(120.0f, -40.0f));
    EXPECT_EQ(step.windowText, "tut_hello");
    EXPECT_FALSE(step.windowButton);

    // The third arrow has no direction: the list ends before it.
    ASSERT_EQ(step.arrows.size(), 2u);
    EXPECT_EQ(step.arrows[0].direction, DIRECTION_LEFT);
    EXPECT_EQ(step.arrows[0].references, 0);
    EXPECT_EQ(step.arrows[1].position, Vector2(30.0f, 40.0f));
    EXPECT_EQ(step.arrows[1].direction, DIRECTION_UP);
    // references counts the targets that name an arrow or circle. Both targets give arrow 2, so
    // index 1 has 2 and index 0 has none; whoever removes a shared arrow has to wait for both
    // targets.
    EXPECT_EQ(step.arrows[1].references, 2) << "two targets share the arrow";
    ASSERT_EQ(step.circles.size(), 2u);
    EXPECT_EQ(step.circles[0].scale, Vector2(2.0f, 0.5f));
    EXPECT_EQ(step.circles[0].references, 1);
    // A circle without a scale key gets 1,1, its plain size.
    EXPECT_EQ(step.circles[1].scale, Vector2(1.0f, 1.0f));
    EXPECT_EQ(step.circles[1].references, 0);

    // target4 stands after a gap: the list ends at target3.
    ASSERT_EQ(step.targets.size(), 2u);
    EXPECT_EQ(step.targets[0].event, EVENT_OBJECT_CLICKED);
    EXPECT_EQ(step.targets[0].name, "Hut");
    EXPECT_EQ(step.targets[0].arrow, 1);
    EXPECT_EQ(step.targets[0].circle, 0);
    EXPECT_EQ(step.targets[1].param, "wood");
    EXPECT_EQ(step.targets[1].value, "3");
    // -1 means that the target has no circle. It cannot be 0, which is the index of the first one.
    EXPECT_EQ(step.targets[1].circle, -1);
}

// "Tree" is in the world but is no workplace, and "Nowhere" does not exist. Both leave the name
// empty, yet their steps stay, so the later step numbers do not shift.
TEST_F(TutorialFileTest, AStartObjectCountsOnlyWhenItIsAWorkplaceOfTheLevel)
{
    const Game::TutorialFile file =
        read("[STEP_1]\nstart_object = Hut\n[STEP_2]\nstart_object = Tree\n[STEP_3]\nstart_object = Nowhere\n");
    ASSERT_EQ(file.steps.size(), 3u);
    EXPECT_EQ(file.steps[0].startObject, "Hut");
    EXPECT_TRUE(file.steps[1].startObject.isEmpty());
    EXPECT_TRUE(file.steps[2].startObject.isEmpty());
}

// Each data error drops its entry and names the file, the section and the key.
TEST_F(TutorialFileTest, DataErrorsDropTheirEntryAndNameWhere)
{
    // Every case is read with an empty [STEP_2] behind it, so valid step numbers are 1 to 2. The
    // range in a message is what the step really holds: "(1 to 0)" means that it has no arrows at
    // all, "(1 to 1)" that it has one circle.
    const struct
    {
        const char* step1;
        const char* error;
    } cases[] = {
        {"next_steps = 0", "levels/01/tutorial.ini: [STEP_1] next_steps: no step \"0\" (1 to 2)"},
        {"canceled_steps = 2, 3", "levels/01/tutorial.ini: [STEP_1] canceled_steps: no step \"3\" (1 to 2)"},
        {"next_steps = two", "levels/01/tutorial.ini: [STEP_1] next_steps: no step \"two\" (1 to 2)"},
        {"start_event = object_kicked", "levels/01/tutorial.ini: [STEP_1] start_event: unknown name \"object_kicked\""},
        {"start_commands = stop_timer, dance",
         "levels/01/tutorial.ini: [STEP_1] start_commands: unknown command \"dance\""},
        {"arrow1_position = 1,1\narrow1_direction = sideways",
         "levels/01/tutorial.ini: [STEP_1] arrow1_direction: unknown name \"sideways\""},
        {"target1_event = object_clicked\ntarget1_arrow = 1",
         "levels/01/tutorial.ini: [STEP_1] target1_arrow: no arrow \"1\" (1 to 0)"},
        {"circle1_position = 1,1\ntarget1_event = object_clicked\ntarget1_circle = 2",
         "levels/01/tutorial.ini: [STEP_1] target1_circle: no circle \"2\" (1 to 1)"},
        {"target1_event =\ntarget2_event = object_clicked",
         "levels/01/tutorial.ini: [STEP_1] target1_event: the target has no event"},
        {"target1_event = object_kicked\ntarget2_event = object_clicked",
         "levels/01/tutorial.ini: [STEP_1] target1_event: unknown name \"object_kicked\""},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.step1);
        const Game::TutorialFile file = read(std::string("[STEP_1]\n") + entry.step1 + "\n[STEP_2]\n");
        EXPECT_EQ(errorsOf(file), std::vector<std::string>{entry.error});
        ASSERT_EQ(file.steps.size(), 2u);
        const Game::TutorialStep& step = file.steps[0];
        EXPECT_TRUE(step.nextSteps.empty());
        // One bad entry does not spoil its list: "2, 3" keeps step 2 and drops 3, and "stop_timer,
        // dance" keeps the first command. The search for the key at position 0 picks out these two
        // cases; in the others the lists are empty.
        EXPECT_EQ(step.canceledSteps.size(), std::string(entry.step1).find("canceled") == 0 ? 1u : 0u);
        EXPECT_EQ(step.startEvent, EVENT_COUNT);
        EXPECT_EQ(step.startCommands.size(), std::string(entry.step1).find("start_commands") == 0 ? 1u : 0u);
        // Targets that remain must carry the valid event, and a link to an arrow or circle that
        // does not exist has to be reset to -1, so that no index points past the lists.
        for (const Game::TutorialTarget& target : step.targets)
        {
            EXPECT_EQ(target.event, EVENT_OBJECT_CLICKED) << "the faulty target is dropped";
            EXPECT_EQ(target.arrow, -1);
            EXPECT_EQ(target.circle, -1);
        }
    }
}

// The player's name shows as written: its tags and line breaks are escaped, and a placeholder in
// it stays as it is.
TEST_F(TutorialFileTest, ThePlayersNameFillsTheTextAsPlainCharacters)
{
    // The name holds a colour tag, "/n" and "%2%". The tag and the line break must be escaped
    // before the name is put in, and the filled text must not be searched for placeholders again,
    // or "%2%" would be lost.
    strings.strings["tut_hello"] = "Hello, %1%!";
    const RBS::String name = RBS::String::fromUtf8("<color 255,0,0>Eve/n%2%");
    const RBS::String text = Game::formatTutorialText("tut_hello", name);
    EXPECT_EQ(text, "Hello, " + UI::escapeTags(name) + "!");
    EXPECT_NE(text.find("%2%", 0), RBS::String::npos);
    EXPECT_EQ(Game::formatTutorialText("tut_hello", "Player"), "Hello, Player!");
}

} // namespace
