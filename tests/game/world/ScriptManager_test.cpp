/*
 * Runs level scripts as text and checks which commands reach objects and goals, and what is logged
 * on the way. Two recording objects stand in a small world; each writes a received command to a
 * shared journal and may then start another script, which nests inside the running one. That path
 * is used to reach the nesting limit, first with these objects and then with a real building whose
 * event scripts undo each other. The setup clears the log at its end, so a test sees just the
 * messages its own scripts cause.
 */
#include "game/world/ScriptManager.h"

#include "engine/base/EnumRegistry.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalFactory.h"
#include "game/objects/Object.h"
#include "game/world/EventManager.h"
#include "game/world/Level.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A level object that writes each command it receives to the journal as "<name> <command> <words>"
// (words joined by "|"), then runs the level script its `reactions` give for the command, as a
// workplace runs the script of the event the command caused.
class CommandObject : public Game::Object
{
public:
    // The journal is held by reference and must outlive the object; the fixture owns it and closes
    // the world first.
    explicit CommandObject(std::vector<std::string>& journal) : m_journal(journal) {}

    eObjectType getType() const override { return OBJECT_TYPE_CUSTOM; }
    void executeCommand(eScriptAction action, const std::vector<RBS::String>& words) override
    {
        std::string line = getName().toUtf8() + " " + EnumRegistry<eScriptAction>::get().toName(action).toUtf8();
        for (size_t i = 0; i < words.size(); ++i)
            line += (i == 0 ? " " : "|") + words[i].toUtf8();
        // Written before any reaction runs, so nested commands appear in the journal after the
        // command that caused them.
        m_journal.push_back(line);
        // The base class acts first, so a reaction script already sees the object's changed state,
        // such as its visibility.
        Game::Object::executeCommand(action, words);
        const auto reaction = reactions.find(action);
        if (reaction != reactions.end())
            Game::iLevel::getInstance()->runScript(reaction->second);
    }

    // One script per action; an action without an entry causes nothing further.
    std::map<eScriptAction, RBS::String> reactions;

private:
    std::vector<std::string>& m_journal;
};

// A level with the goals "Find" and "Keep" and a world with the command objects "Gate" and
// "Tower".
class ScriptTest : public test::WorldFixture
{
protected:
    // The goal types and the ini texts are in place before the level is created, and the level
    // before the world that is filled with objects.
    ScriptTest()
    {
        Game::registerGoalTypes();
        resources.addIni("config/game/scoring.ini", "[COMMON]\n");
        resources.addIni("config/game/common.ini", "[SOUND]\n");
        const std::string body = std::string(test::kThreeNodes) +
                                 "<goals><a type=\"skill\" name=\"Find\" skill=\"work\"/>"
                                 "<b type=\"skill\" name=\"Keep\" skill=\"work\"/></goals>\n";
        resources.addXml(kLevelFile, levelText(body));
        level = UI::createControl<Game::Level>(root);
        openWorld(body);
        gate = add("Gate");
        tower = add("Tower");
        logs.clear();
    }
    // The world goes before the level, and the flush carries out the deferred deletion of the
    // control before the fixture's members are destroyed.
    ~ScriptTest() override
    {
        closeWorld();
        UI::deleteControl(level);
        UI::flushDeletedControls();
    }

    CommandObject* add(const char* name)
    {
        auto* object = new CommandObject(commands);
        object->init();
        // The name that scripts use as target comes from this node.
        object->loadFromNode(*element(std::string("<o name=\"") + name + "\"/>"));
        world->addObject(object);
        return object;
    }
    // The result is dereferenced unchecked, so the name must be one of the goals in the level
    // text.
    Game::Goal& goal(const char* name) { return *level->findGoal(name); }

    Game::EventManager bus;
    Game::Level* level = nullptr;
    std::vector<std::string> commands;
    CommandObject* gate = nullptr;
    CommandObject* tower = nullptr;
};

TEST_F(ScriptTest, LinesAreSplitAtAnyLineEndAndWordsAtAnyRunOfBlanksAndTabs)
{
    // Mixes "\r\n", "\r" and "\n" as line ends, with empty and blank lines between. Four lines are
    // left: hide Gate, build Tower 3, show Gate and lock Tower a b.
    Game::Script script("\r\n  hide Gate \r\tbuild\t Tower  3 \n\n show\tGate\r\n   \t  \nlock Tower a b");
    EXPECT_EQ(script.getLines().size(), 4u);
    EXPECT_EQ(script.getNextLine(), 0u);
    script.runLine();
    EXPECT_EQ(commands, std::vector<std::string>{"Gate hide"});
    EXPECT_EQ(script.getNextLine(), 1u);
    // Goes on from the next line, here index 1, so the hide is not run a second time.
    script.run();
    EXPECT_EQ(commands, (std::vector<std::string>{"Gate hide", "Tower build 3", "Gate show", "Tower lock a|b"}));
    EXPECT_EQ(script.getNextLine(), 4u);
    EXPECT_TRUE(gate->isVisible()) << "the later show saw the earlier hide";
}

TEST_F(ScriptTest, GoalsAreActivatedByExactCommandWordsAndTutorialWordsDoNothing)
{
    goal("Find").setActive(false);
    struct sCase
    {
        const char* text;
        bool active;
    };
    // The order matters, since each case starts from the state the previous one left. "Activate
    // Find" keeps the goal inactive because its case is wrong, and "DEACTIVATE Find" likewise
    // keeps it active. The last case runs two lines, of which the later one decides.
    const sCase cases[] = {
        {"Activate Find", false}, {"activate  Find", true},  {"deactivate\tFind", false},
        {"activate\tFind", true}, {"DEACTIVATE Find", true}, {"deactivate Find\nactivate Find", true},
    };
    for (const sCase& c : cases)
    {
        Game::ScriptManager::run(c.text);
        EXPECT_EQ(goal("Find").isActive(), c.active) << c.text;
    }
    EXPECT_TRUE(goal("Keep").isActive());

    // These words pass silently: although most name an existing object, it receives no command and
    // no warning is written. "Hide Gate" belongs here because its capital letter makes it an
    // unknown word.
    for (const char* text : {"start_timer Gate", "stop_timer", "pause Gate", "give_trophy Gate", "Hide Gate", "  \t\n"})
        Game::ScriptManager::run(text);
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(logs.texts("game").empty());
}

TEST_F(ScriptTest, ALineWithoutTargetOrNamingNoneIsSkippedWithAWarningAndTheNextLineRuns)
{
    // One warning for each of the first four lines: no target, an unknown object, an unknown goal,
    // and no target again. The last line proves that a skipped line does not stop the script.
    Game::ScriptManager::run("hide\nhide Nobody\nactivate Nothing\nactivate\nrepair Tower");
    EXPECT_EQ(commands, std::vector<std::string>{"Tower repair"});
    EXPECT_EQ(logs.warnings("game").size(), 4u);
    EXPECT_EQ(logs.linesOutside("game").size(), 0u);
}

TEST_F(ScriptTest, ScriptsCausingEachOtherEndWithOneErrorNamingTheRefusedScript)
{
    // Each command starts the script for the opposite one from inside its own execution, so
    // without a limit the nesting would go on until the stack ran out.
    gate->reactions[SCRIPT_ACTION_RUIN] = "repair Gate";
    gate->reactions[SCRIPT_ACTION_REPAIR] = "ruin Gate";
    Game::ScriptManager::run("ruin Gate\nhide Tower");
    // The outer run and 16 nested ones; the 17th is refused.
    EXPECT_EQ(commands.size(), size_t(Game::ScriptManager::kMaxDepth) + 1);
    EXPECT_EQ(commands.back(), "Tower hide") << "the outer script went on";
    const std::vector<std::string> errors = logs.texts("game");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("ERROR ", 0), 0u);
    EXPECT_NE(errors[0].find("ruin Gate"), std::string::npos) << errors[0];

    // The depth is counted back: a new run is whole again.
    commands.clear();
    // Without reactions one run gives one command. Had the refused chain left the depth raised,
    // this run would be refused too.
    gate->reactions.clear();
    Game::ScriptManager::run("ruin Gate");
    EXPECT_EQ(commands, std::vector<std::string>{"Gate ruin"});
}

// A built tower whose level scripts ruin it when repaired and repair it when ruined, the level's
// scripts run by the script manager.
class BuildingScriptTest : public test::BuildingFixture
{
protected:
    // The ini texts must be there before the level opens, as its tower names one of them. Event
    // scripts go through onScript to the script manager and therefore nest just as with the
    // recording objects.
    BuildingScriptTest()
    {
        addIniFile("config/game/objects/objects_test.ini",
                   "[TOWER]\nmax_level = 2\nneed_time = 1,1\nneed_wood = 1,1\nruin_time = 1\n");
        resources.addIni("tower.ini", "[OBJECT]\ntype = custom\nname = TOWER\nstring = tower\n"
                                      "[LEVEL_1]\nclick_area = -20,-20,20,-20,20,20,-20,20\n"
                                      "[LEVEL_1_PIC]\npicture = intact\n[LEVEL_1_RUINED]\npicture = ruined\n"
                                      "[LEVEL_2_PIC]\npicture = intact\n");
        gameLevel.onScript = [](const RBS::String& script) { Game::ScriptManager::run(script); };
        openLevel("<tower ini=\"tower.ini\" name=\"Tower\" position=\"200,200\" build_nodes=\"1,2\" "
                  "current_level=\"1\" max_level=\"2\"><script event=\"ruined\">repair Tower</script>"
                  "<script event=\"repaired\">ruin Tower</script></tower>");
        logs.clear();
    }
};

TEST_F(BuildingScriptTest, ABuildingWhoseScriptsUndoEachOtherStopsAtTheNestingLimitWithOneError)
{
    Game::ScriptManager::run("ruin Tower");
    // The outer script goes straight to the manager and is not in this list. Of the sixteen
    // scripts listed, fifteen ran and the last was refused.
    EXPECT_EQ(gameLevel.scripts.size(), size_t(Game::ScriptManager::kMaxDepth));
    std::vector<std::string> errors;
    // Other game messages may appear here, so the errors alone are picked out by their prefix.
    for (const std::string& line : logs.texts("game"))
        if (line.rfind("ERROR ", 0) == 0)
            errors.push_back(line);
    ASSERT_EQ(errors.size(), 1u);
    // Odd runs ruin and even runs repair, so the refused seventeenth is a ruin, and the error must
    // quote it.
    EXPECT_NE(errors[0].find("\"ruin Tower\""), std::string::npos) << errors[0];
    // Sixteen runs, the outer ruin and then repairs and ruins by turns: the last one repaired it.
    EXPECT_FALSE(object<Game::Building>("Tower").isRuined());
    // Lets the game run on after the refusal, to show that the cut chain leaves a building that
    // can still be updated.
    frames(40);
}

} // namespace
