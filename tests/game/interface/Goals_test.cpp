/*
 * Loads goals from XML text into a level of two towers, drives them with bus events, building
 * commands and stock changes, and checks their states, texts and side effects. Completion events
 * and trails go into one shared journal, so a comparison with it checks their order as well as
 * their number. Artifact, skill and clean goals complete during the event that fills them, so
 * those tests need no update. A resource goal waits for the list's update, and the upgrade and
 * ruin tests also run one before they look. The last test checks that a goal and whatever watches
 * it can end in either order.
 */
#include "game/interface/Goal.h"
#include "game/interface/GoalFactory.h"
#include "game/interface/GoalKinds.h"
#include "game/interface/GoalList.h"

#include "game/objects/Building.h"
#include "game/world/Makers.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A custom building of two levels, the goals' target and the place deliveries come from.
const char* const kRules = "[TOWER]\nmax_level = 2\nneed_time = 1,1\nneed_wood = 1,1\nruin_time = 1\n";
const char* const kTowerIni = "[OBJECT]\ntype = custom\nname = TOWER\nstring = tower\n"
                              "[LEVEL_1]\nclick_area = -20,-20,20,-20,20,20,-20,20\n"
                              "[LEVEL_1_PIC]\npicture = intact\n[LEVEL_1_RUINED]\npicture = ruined\n"
                              "[LEVEL_2_PIC]\npicture = intact\n";

// Goals over a level of two towers, "Tower" (unbuilt) at 200,200 and "store1" (level 1) at 300,120:
// the counter texts "%2%/%1%" in game and "(%1%)" at the start, the trail maker writing
// "trail <goal> at x,y" to the journal, goal_completed written as "bus:goal_completed:<name>".
class GoalTest : public test::BuildingFixture
{
protected:
    // The strings, ini files and trail maker are set before the level opens. The completion
    // recorder listens under "*", so it writes an entry whatever name the event is fired with.
    GoalTest()
    {
        Game::registerGoalTypes();
        addIniFile("config/game/objects/objects_test.ini", kRules);
        resources.addIni("tower.ini", kTowerIni);
        resources.addIni("config/game/common.ini", "[SOUND]\ngoal_complete = goal_done\n");
        strings.strings["goal_counter_game"] = "%2%/%1%";
        strings.strings["goal_counter_start"] = "(%1%)";
        strings.strings["food_goal"] = "Food %1%";
        strings.strings["skill_goal"] = "Find the skill";
        strings.strings["count_goal"] = "Done %1%";
        // The makers are shared beyond this fixture, so a copy is kept for the destructor to put
        // back.
        savedMakers = Game::Makers::get();
        Game::Makers::get().goalTrail = [this](const Vector2& position, Game::Goal& goal) {
            journal.push_back("trail " + goal.getName().toUtf8() + " at " + std::to_string(int(position.x)) + "," +
                              std::to_string(int(position.y)));
        };
        // Both towers share one ini and differ in level and place. Their positions tell in a trail
        // entry which of them made the last delivery, and the 10 food at the start count towards
        // the resource goals below.
        openLevel("<tower ini=\"tower.ini\" name=\"Tower\" position=\"200,200\" build_nodes=\"1,2\" "
                  "current_level=\"0\" max_level=\"2\"/>"
                  "<tower ini=\"tower.ini\" name=\"store1\" position=\"300,120\" build_nodes=\"3,4\" "
                  "current_level=\"1\" max_level=\"2\"/>",
                  "start_food=\"10\"");
        record(EVENT_GOAL_COMPLETED, "*", "bus");
    }
    // The goals go first, while the bus they listen on and the counter their delegates write to
    // still exist. The trail maker holds this fixture's address, so it must not outlast the
    // fixture.
    ~GoalTest() override
    {
        gameLevel.goals.clear();
        Game::Makers::get() = savedMakers;
    }

    // The goals element's text loaded into the level's list.
    void load(const std::string& goals)
    {
        // Each call uses the same resource name, so a test that loads several times reads its
        // latest text.
        resources.addXml("goals.xml", "<goals>" + goals + "</goals>");
        gameLevel.goals.load(resources.getXml("goals.xml"));
    }
    std::string loadError(const std::string& goals)
    {
        return test::messageOf([&] { load(goals); });
    }
    // The index follows the list, which is ordered by element name and then by place in the text.
    // Tests name their elements a, b, c to fix it; an index past the end throws.
    Game::Goal& goal(size_t index) { return *gameLevel.goals.getGoals().at(index); }
    // Counts the goal's change notices into `changes`.
    void countChanges(Game::Goal& target) { target.changed.add(makeCounter()); }
    // Every counter adds to the same `changes`, so a test that watched two goals would see only
    // their sum. A counter equals only itself, so two of them are never taken for one delegate.
    iDelegate0<void>* makeCounter()
    {
        struct Counter : iDelegate0<void>
        {
            explicit Counter(int& count) : m_count(count) {}
            void invoke() override { ++m_count; }
            bool isEqual(const iDelegate0<void>& other) const override { return &other == this; }
            int& m_count;
        };
        return new Counter(changes);
    }
    // With an empty name the event carries no parameters and `value` is ignored.
    void fire(eEvent event, const std::string& key, const std::string& name = "", const std::string& value = "")
    {
        Game::ParamList params;
        if (!name.empty())
            params.set(RBS::String::fromUtf8(name), RBS::String::fromUtf8(value));
        bus->fire(event, RBS::String::fromUtf8(key), params);
    }
    // Goes through the storage's own call, which brings the goals their change notices; writing to
    // `stock` directly only alters the number.
    void giveFood(uint32_t amount) { storage->giveResource(RESOURCE_FOOD, amount); }

    Game::Makers savedMakers;
    int changes = 0;
};

TEST_F(GoalTest, TheFactoryMakesTheGoalsInChildMapOrderAndLinksNextGoals)
{
    // The "b" element stands first in the text but ends last in the list, after the three "a"
    // elements, which keep their text order. A goal that another names as next starts inactive,
    // and so does one that names itself.
    load("<b type=\"skill\" name=\"s\" skill=\"work\"/><a type=\"resource\" name=\"r\" resource=\"food\" count=\"50\"/>"
         "<a type=\"clean\" name=\"c\" next_goal=\"s\"/><a type=\"clean\" name=\"self\" next_goal=\"self\"/>");
    std::vector<std::string> names;
    for (const Game::Goal* made : gameLevel.goals.getGoals())
        names.push_back(made->getName().toUtf8() + (made->isActive() ? "" : " inactive"));
    EXPECT_EQ(names, (std::vector<std::string>{"r", "c", "self inactive", "s inactive"}));
    EXPECT_NE(dynamic_cast<Game::GoalResource*>(&goal(0)), nullptr);
    EXPECT_NE(dynamic_cast<Game::GoalSkill*>(&goal(3)), nullptr);
    EXPECT_EQ(goal(0).getResource(), RESOURCE_FOOD);
    EXPECT_EQ(goal(0).getCount(), 50u);
    EXPECT_EQ(goal(1).getResource(), RESOURCE_NONE);
    // The element gives no sound, so the goal takes goal_complete from the [SOUND] section of
    // common.ini.
    EXPECT_EQ(goal(0).getSound().toUtf8(), "goal_done");
    EXPECT_EQ(gameLevel.goals.findGoal("c"), &goal(1));
    // Names are matched with their case.
    EXPECT_EQ(gameLevel.goals.findGoal("C"), nullptr);
}

TEST_F(GoalTest, BadGoalElementsAreErrorsNamingWhatIsWrongAndLeaveTheListAsItWas)
{
    // This goal must survive every failed load. Its single listener for cleared objects is also
    // the one that the count at the end finds.
    load("<a type=\"clean\" name=\"kept\"/>");
    // In the third case "y" is sound and only "n" fails, yet neither may stay in the list: a load
    // adds all its goals or none. The level 4294967296 is 2^32, one more than 32 unsigned bits
    // hold, and must be refused, not wrapped to 0.
    const struct
    {
        const char* goals;
        const char* message;
    } cases[] = {
        {"<a name=\"x\"/>", "Can't read a goal type."},
        {"<a type=\"Resource\" resource=\"food\"/>", "Can't create goal with type = 'Resource'"},
        {"<a type=\"clean\" name=\"y\"/><a type=\"clean\" name=\"n\" next_goal=\"z\"/>",
         "The object \"n\" has thrown an error:\nThe next goal \"z\" is not found."},
        {"<a type=\"resource\" name=\"r\" count=\"5\"/>", "The goal has not specified the target resource."},
        {"<a type=\"resource\" name=\"r\" resource=\"gold\"/>", "The goal has not specified the target resource."},
        {"<a type=\"artifact\" name=\"a\"/>", "The goal has not specified the target artifact."},
        {"<a type=\"skill\" name=\"s\" skill=\"\"/>", "The goal has not specified the target skill."},
        {"<a type=\"artifact\" name=\"a\" artifact=\"sword\" count=\"-1\"/>",
         "The object \"a\" has thrown an error:\nThe attribute \"count\" is not an unsigned number: \"-1\"."},
        {"<a type=\"resource\" name=\"r\" resource=\"food\" count=\"5x\"/>",
         "The object \"r\" has thrown an error:\nThe attribute \"count\" is not an unsigned number: \"5x\"."},
        {"<a type=\"upgrade\" name=\"u\" level=\"4294967296\"/>",
         "The object \"u\" has thrown an error:\nThe attribute \"level\" is not an unsigned number: \"4294967296\"."},
    };
    for (const auto& bad : cases)
    {
        EXPECT_EQ(loadError(bad.goals), bad.message) << bad.goals;
        EXPECT_EQ(gameLevel.goals.size(), 1u) << bad.goals;
    }
    // The goal registered its "completed" event while it was made, so a second registration under
    // that name is an error.
    EXPECT_EQ(test::messageOf([&] { goal(0).registerEvent("completed"); }),
              "The object \"kept\" has thrown an error:\nCan't register an event: the event \"completed\" is "
              "already registered.");
    // The failed goals left no listener behind.
    EXPECT_EQ(bus->getListenerCount(EVENT_OBJECT_CLEARED, "*"), 1u);
}

TEST_F(GoalTest, BlinkObjectsKeepEmptyPiecesBetweenCommasButNoTrailingOne)
{
    // Pieces are trimmed after the split: the blank between two commas becomes an empty name and
    // keeps its place, while nothing is added after a last comma.
    load("<a type=\"clean\" blink_objects=\"a, ,b\"/><b type=\"clean\" blink_objects=\"a,b,\"/>"
         "<c type=\"clean\" blink_objects=\" Tower \"/>");
    EXPECT_EQ(goal(0).getBlinkObjects(), (std::vector<RBS::String>{"a", "", "b"}));
    EXPECT_EQ(goal(1).getBlinkObjects(), (std::vector<RBS::String>{"a", "b"}));
    EXPECT_EQ(goal(2).getBlinkObjects(), (std::vector<RBS::String>{"Tower"}));
}

TEST_F(GoalTest, BlinkingTakesTheVisibleBlinkObjectsAndTheTargetsNotYetReached)
{
    // "Nobody" names no object in the level and is passed over without an error.
    load("<a type=\"upgrade\" objects=\"Tower,store1\" blink_objects=\"store1,Nobody\"/>"
         "<b type=\"clean\" blink_objects=\"Tower\"/>");
    auto& tower = object<Game::Building>("Tower");
    auto& store = object<Game::Building>("store1");
    // The upgrade goal's targets: the unbuilt tower; the store stands at level 1 already, but is listed
    // to blink.
    goal(0).startBlink();
    EXPECT_TRUE(tower.isBlinking());
    EXPECT_TRUE(store.isBlinking());
    goal(0).stopBlink();
    EXPECT_FALSE(tower.isBlinking());
    EXPECT_FALSE(store.isBlinking());
    // A hidden blink object does not blink; stopping reaches it all the same.
    tower.setVisible(false);
    goal(1).startBlink();
    EXPECT_FALSE(tower.isBlinking());
    tower.setVisible(true);
    // Blinking is started again without a stop in between: the first start passed over the hidden
    // tower, and a later one picks it up.
    goal(1).startBlink();
    EXPECT_TRUE(tower.isBlinking());
    tower.setVisible(false);
    goal(1).stopBlink();
    EXPECT_FALSE(tower.isBlinking());
}

TEST_F(GoalTest, CounterTextsPutTheTargetFirstAndTheSkillTextStaysAsItIs)
{
    load("<a type=\"resource\" resource=\"food\" count=\"50\" text=\"food_goal\"/>"
         "<b type=\"skill\" skill=\"all\" text=\"skill_goal\"/>");
    // Set without any event or update: the text reads the stock when it is asked for. The counter
    // string gets the target as %1% and the stock as %2%, so "%2%/%1%" turns 50 and 20 into
    // "20/50".
    storage->stock[RESOURCE_FOOD] = 20;
    EXPECT_EQ(goal(0).getText(true).toUtf8(), "Food 20/50");
    EXPECT_EQ(goal(0).getText(false).toUtf8(), "Food (50)");
    EXPECT_EQ(goal(1).getText(true).toUtf8(), "Find the skill");
    EXPECT_EQ(goal(1).getText(false).toUtf8(), "Find the skill");
}

TEST_F(GoalTest, AnArtifactGoalCountsItsArtifactAndCompletesWithTheLastKey)
{
    // A count of 0 does not complete the goal on loading. "zero" waits for a delivery, which is
    // why it has a trail from the tower.
    load("<a type=\"artifact\" name=\"two\" artifact=\"crystal\" count=\"2\" text=\"count_goal\"/>"
         "<b type=\"artifact\" name=\"zero\" artifact=\"sword\" count=\"0\"/>");
    countChanges(goal(0));
    // Neither the sword nor the ice key counts for "two", so the crystal after them brings the
    // only change notice.
    fire(EVENT_ARTIFACT_COLLECTED, "Tower", "artifact", "sword");
    fire(EVENT_ARTIFACT_COLLECTED, "Tower", "artifact", "ice_key");
    fire(EVENT_ARTIFACT_COLLECTED, "Tower", "artifact", "crystal");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(goal(0).getText(true).toUtf8(), "Done 1/2");
    EXPECT_FALSE(goal(0).isCompleted());
    // The second crystal completes the goal and comes from store1, so the trail starts at 300,120.
    // Completion sends no change notice, and the third crystal is not heard: `changes` stays at 1.
    fire(EVENT_ARTIFACT_COLLECTED, "store1", "artifact", "crystal");
    fire(EVENT_ARTIFACT_COLLECTED, "Tower", "artifact", "crystal");
    EXPECT_TRUE(goal(0).isCompleted());
    EXPECT_TRUE(goal(1).isCompleted());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:goal_completed:zero", "trail zero at 200,200",
                                                 "bus:goal_completed:two", "trail two at 300,120"}));
}

TEST_F(GoalTest, AStartStockMeetingAResourceGoalCompletesItAtTheFirstUpdateWithoutATrail)
{
    // The count equals the level's start_food of 10, so reaching the target exactly is enough.
    // Being inactive does not hold a resource goal back from completing.
    load("<a type=\"resource\" name=\"r\" resource=\"food\" count=\"10\" next_goal=\"r\"/>");
    EXPECT_FALSE(goal(0).isActive());
    gameLevel.goals.update();
    EXPECT_TRUE(goal(0).isCompleted());
    // It names itself as next goal: its completion makes it active.
    EXPECT_TRUE(goal(0).isActive());
    EXPECT_EQ(gameLevel.goals.getCompletedCount(), 1u);
    EXPECT_TRUE(gameLevel.goals.isAllCompleted());
    // No delivery reached it: no trail.
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:goal_completed:r"}));
}

TEST_F(GoalTest, AResourceGoalCompletesOnceAtTheUpdateAfterTheStockReachesItsCount)
{
    load("<a type=\"resource\" name=\"r\" resource=\"food\" count=\"50\"/>");
    countChanges(goal(0));
    gameLevel.goals.update();
    EXPECT_FALSE(goal(0).isCompleted());
    // Wood is not the goal's resource and brings no notice; the 5 food make 15 of 50 and bring
    // one.
    storage->giveResource(RESOURCE_WOOD, 100);
    giveFood(5);
    EXPECT_EQ(changes, 1);
    // This event only tells the goal where the latest delivery came from, which later places the
    // trail at store1.
    fire(EVENT_RESOURCE_COLLECTED, "store1");
    // The stock goes from 15 to 60, past the target. The goal sends no change notice and stays
    // open until the next update.
    giveFood(45);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(goal(0).isCompleted());
    gameLevel.goals.update();
    gameLevel.goals.update();
    // More food and another update after completion must add no second event or trail to the
    // journal.
    giveFood(1);
    gameLevel.goals.update();
    EXPECT_TRUE(goal(0).isCompleted());
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:goal_completed:r", "trail r at 300,120"}));
}

TEST_F(GoalTest, AnUpgradeGoalRecountsWhileActiveAndARuinDropsTheCount)
{
    // "later" names itself as next goal to start inactive. It cannot complete in that state, so
    // the test has to activate it by hand.
    load("<a type=\"upgrade\" name=\"u\" objects=\"Tower,store1\" level=\"2\" text=\"count_goal\"/>"
         "<b type=\"upgrade\" name=\"later\" objects=\"Tower\" next_goal=\"later\"/>");
    auto& tower = object<Game::Building>("Tower");
    auto& store = object<Game::Building>("store1");
    countChanges(goal(0));
    gameLevel.goals.update();
    EXPECT_EQ(goal(0).getText(true).toUtf8(), "Done 0/2");
    // Two builds take the tower from level 0 to the wanted level 2. They bring two notices
    // although the count rises only from 0 to 1, so a notice does not promise a new number.
    tower.executeCommand(SCRIPT_ACTION_BUILD, {});
    tower.executeCommand(SCRIPT_ACTION_BUILD, {});
    gameLevel.goals.update();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(goal(0).getText(true).toUtf8(), "Done 1/2");
    // The inactive goal heard nothing: activated, it recounts the tower as it stands.
    EXPECT_FALSE(goal(1).isCompleted());
    // The store reaches level 2 while the ruined tower stops counting, so the sum stays 1 of 2 and
    // the goal stays open.
    store.executeCommand(SCRIPT_ACTION_BUILD, {});
    tower.executeCommand(SCRIPT_ACTION_RUIN, {});
    gameLevel.goals.update();
    EXPECT_FALSE(goal(0).isCompleted());
    EXPECT_EQ(goal(0).getText(true).toUtf8(), "Done 1/2");
    // The repaired tower counts at its old level again, making 2 of 2. It was the last building to
    // change, so the trail starts there; "later" completes by recount alone and has no trail.
    tower.executeCommand(SCRIPT_ACTION_REPAIR, {});
    gameLevel.goals.update();
    EXPECT_TRUE(goal(0).isCompleted());
    goal(1).setActive(true);
    gameLevel.goals.update();
    EXPECT_TRUE(goal(1).isCompleted());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"bus:goal_completed:u", "trail u at 200,200", "bus:goal_completed:later"}));
}

TEST_F(GoalTest, ARuinGoalCountsRuinedBuildingsAndEmptyListsCompleteAtTheFirstActiveUpdate)
{
    // With no objects the target is 0 of 0, which an active ruin goal meets at once. "idle" has an
    // empty list too but is inactive, and the clean goal "never" does not complete on an update.
    load("<a type=\"ruin\" name=\"ruin\" objects=\"store1\"/><b type=\"ruin\" name=\"none\"/>"
         "<c type=\"upgrade\" name=\"idle\" next_goal=\"idle\"/><d type=\"clean\" name=\"never\"/>");
    gameLevel.goals.update();
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:goal_completed:none"}));
    // All but "idle" are active: the completed "none" is still counted.
    EXPECT_EQ(gameLevel.goals.getActiveCount(), 3u);
    object<Game::Building>("store1").executeCommand(SCRIPT_ACTION_RUIN, {});
    gameLevel.goals.update();
    EXPECT_TRUE(goal(0).isCompleted());
    EXPECT_FALSE(goal(2).isCompleted());
    // An event with an empty key does not match an empty object list.
    fire(EVENT_OBJECT_CLEARED, "");
    EXPECT_FALSE(goal(3).isCompleted());
    EXPECT_EQ(gameLevel.goals.getCompletedCount(), 2u);
}

TEST_F(GoalTest, AWorkplaceTheWorldRemovedIsNoLongerCounted)
{
    load("<a type=\"ruin\" name=\"ruin\" objects=\"store1\"/>");
    gameLevel.goals.update();
    auto& store = object<Game::Building>("store1");
    // The store is ruined only after its removal. If the goal still counted it, 1 of 1 would
    // complete at the update.
    world->removeObject(&store);
    store.executeCommand(SCRIPT_ACTION_RUIN, {});
    gameLevel.goals.update();
    EXPECT_FALSE(goal(0).isCompleted());
    EXPECT_EQ(journal, std::vector<std::string>{});
}

TEST_F(GoalTest, AClearedObjectCountsEachTimeItIsCleared)
{
    // The goal compares names only: the level has no object called "Oak". It counts clearings, not
    // different objects, so the tower cleared twice makes 2 of 2 with "Oak" untouched.
    load("<a type=\"clean\" name=\"c\" objects=\"Tower,Oak\" text=\"count_goal\"/>");
    countChanges(goal(0));
    fire(EVENT_OBJECT_CLEARED, "Tower");
    fire(EVENT_OBJECT_CLEARED, "Pine");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(goal(0).getText(true).toUtf8(), "Done 1/2");
    fire(EVENT_OBJECT_CLEARED, "Tower");
    EXPECT_TRUE(goal(0).isCompleted());
    fire(EVENT_OBJECT_CLEARED, "Oak");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:goal_completed:c", "trail c at 200,200"}));
}

TEST_F(GoalTest, CompletionRunsInOrderAndAGoalWithoutANameFiresNoEvent)
{
    load("<a type=\"skill\" name=\"first\" skill=\"run\" next_goal=\"second\"/>"
         "<b type=\"skill\" skill=\"fight\" next_goal=\"second\"/><c type=\"clean\" name=\"second\"/>");
    // This listener notes the goals' states at the moment of the event. By then the goal must be
    // completed and its next goal active; the trail comes after the event.
    bus->subscribe(EVENT_GOAL_COMPLETED, "first", new test::EventRecorder(journal, "seen", {}, [this] {
                       journal.push_back(std::string("completed ") + (goal(0).isCompleted() ? "yes" : "no") +
                                         ", next " + (goal(2).isActive() ? "active" : "inactive"));
                   }));
    fire(EVENT_SKILL_COLLECTED, "store1", "skill", "run");
    EXPECT_EQ(journal, (std::vector<std::string>{"seen:goal_completed:first", "completed yes, next active",
                                                 "bus:goal_completed:first", "trail first at 300,120"}));
    journal.clear();
    // The first completion already activated this goal, so it is switched off to show that the
    // second one activates it again.
    goal(2).setActive(false);
    fire(EVENT_SKILL_COLLECTED, "Tower", "skill", "fight");
    EXPECT_TRUE(goal(1).isCompleted());
    EXPECT_TRUE(goal(2).isActive());
    // A goal without a name still leaves a trail; its empty name gives the two blanks.
    EXPECT_EQ(journal, (std::vector<std::string>{"trail  at 200,200"}));
    // A completed goal hears no more.
    fire(EVENT_SKILL_COLLECTED, "Tower", "skill", "run");
    EXPECT_EQ(journal.size(), 1u);
}

// Whatever keeps a goal's address: it hears the goal's end, or stops watching at its own.
class Watcher final : public Game::GoalWatcher
{
public:
    // The goal must not be null, as it is used at once.
    explicit Watcher(Game::Goal* goal) : m_goal(goal) { m_goal->addWatcher(this); }
    // If the goal ended first the pointer is null, and nothing is called on a dead goal.
    ~Watcher()
    {
        if (m_goal)
            m_goal->removeWatcher(this);
    }
    void onGoalDestroyed(Game::Goal&) override { m_goal = nullptr; }
    Game::Goal* m_goal;
};

TEST_F(GoalTest, GoalsAndTheirWatchersEndInEitherOrder)
{
    load("<a type=\"clean\" name=\"a\"/><b type=\"clean\" name=\"b\"/>");
    auto first = std::make_unique<Watcher>(&goal(0));
    auto second = std::make_unique<Watcher>(&goal(1));
    // This watcher ends before its goal and must sign off, or clearing the list would call a
    // deleted object. The second one outlives its goal and is told of the end instead.
    first.reset();
    gameLevel.goals.clear();
    EXPECT_EQ(second->m_goal, nullptr);
    second.reset();
    EXPECT_EQ(bus->getListenerCount(EVENT_OBJECT_CLEARED, "*"), 0u);
}

} // namespace
