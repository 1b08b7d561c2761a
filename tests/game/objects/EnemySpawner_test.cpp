/*
 * Checks the camp that sends enemies onto the map: when a spawn is allowed, how its timer and
 * once-only mode run, what wakes a waiting camp and how two warriors take it down. The tests open
 * a small level through openCamp, change the stock, the roads or the fake targets, then call
 * trySpawn directly or run frames and count the enemies. Table-driven tests close the world after
 * each row so that the next one starts afresh. Destruction goes through sendWarriors, after which
 * frames supply the working time.
 */
#include "game/objects/EnemySpawner.h"

#include "engine/ui/PanelFX.h"
#include "game/objects/Obstacle.h"
#include "game/world/PathGraph.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/FakeTutorial.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/EnemyFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Game::EnemySpawner;

// A camp two warriors destroy in 2 s, giving 4 wood; its score comes from the time.
const char* const kCampRules = "[TARGET]\n[CAMP]\nneed_time = 2\nneed_warrior = 2\ngives_wood = 4\n"
                               "[DEPOT]\nmax_level = 1\n"
                               "[ROCK]\nneed_time = 1\nneed_worker = 1\n"
                               "[FREEBOOTER]\nneed_warrior = 1\n"
                               "[MAGNATE]\nneed_warrior = 1\nneed_money = 4294967295\n";
// The two points of fire_pos account for the two fires and two smokes of the destruction test. The
// click area covers the camp's own position, so a miss there means that the camp refuses clicks.
const char* const kCampIni = "[OBJECT]\ntype = enemy_spawner\nname = CAMP\nstring = camp\n"
                             "[COMMON]\nclick_area = -20,-20,20,-20,20,20,-20,20\nwork_animation = fight\n"
                             "[PICTURE_STAND_1]\npicture = intact\n"
                             "[PICTURE_RUINED]\npicture = ruined\nfire_pos = 0,0;10,-5\n";

// A building and an obstacle that may activate a camp.
const char* const kInflictors = "<warehouse ini=\"depot.ini\" name=\"Depot\" position=\"100,300\" build_nodes=\"8\" "
                                "door_node=\"8\" current_level=\"1\"/>"
                                "<obstacle ini=\"rock.ini\" name=\"Rock\" position=\"150,300\" work_nodes=\"4\"/>";

// Registers the files for a camp, its targets and its inflictors in the constructor; the level
// itself is made when a test calls openCamp or makeWorld, with the attributes and stock it needs.
class SpawnerTest : public test::EnemyFixture
{
protected:
    SpawnerTest()
    {
        addIniFile("config/game/objects/objects_camps.ini", kCampRules);
        resources.addIni("camp.ini", kCampIni);
        resources.addIni("target.ini", "[OBJECT]\ntype = custom\nname = TARGET\n");
        resources.addIni("depot.ini", "[OBJECT]\ntype = warehouse\nname = DEPOT\n");
        resources.addIni("rock.ini", "[OBJECT]\ntype = obstacle\nname = ROCK\n[COMMON]\n"
                                     "[PICTURE_STAND_1]\npicture = intact\n");
        resources.addIni(Game::Obstacle::kEffectsIni, "");
        // Both kinds use the thief logic and differ in price: FREEBOOTER lists no money in
        // kCampRules, MAGNATE the largest 32-bit number. A kind needs such a rules section as well
        // as its enemy file.
        enemyIni("freebooter.ini", "FREEBOOTER", "thief");
        enemyIni("magnate.ini", "MAGNATE", "thief");
    }
    // A camp "Camp" spawning on node 1 (index 0) with the attributes, aimed at "Pile" (node 7,
    // index 6) and "Shed" (node 6, index 5) unless they name the targets, over the stock. Targets
    // start stealable and destroyable.
    EnemySpawner& openCamp(const std::string& attributes, const std::string& stock = "start_money=\"25\"",
                           const std::string& more = "")
    {
        // The default targets are added when the attributes do not mention target_objects, so the
        // element does not carry that attribute twice. Node numbers in the level text count from 1
        // and in the code from 0: destroy_nodes 2,3 are the indices 1 and 2 in sendWarriors.
        makeWorld("<params " + stock + "/>\n" + kEnemyRoads + "<objects>" +
                  "<custom ini=\"target.ini\" name=\"Pile\" position=\"350,120\"/>"
                  "<custom ini=\"target.ini\" name=\"Shed\" position=\"300,120\"/>" +
                  more +
                  "<enemy_spawner ini=\"camp.ini\" name=\"Camp\" position=\"20,80\" destroy_nodes=\"2,3\" "
                  "spawn_node=\"1\" " +
                  (attributes.find("target_objects") == std::string::npos ? "target_objects=\"Pile,Shed\" " : "") +
                  attributes + "/></objects>\n");
        // Custom objects become EnemyTarget fakes, whose nodes and flags a test can set at will.
        // The creator has to be in place before world->init(), since pile() and shed() look the
        // objects up as EnemyTarget right after it.
        loader->setCreator(OBJECT_TYPE_CUSTOM, [] {
            auto* made = new test::EnemyTarget();
            made->init();
            return made;
        });
        storage.reset();
        storage.reset();
        storage = std::make_unique<Game::Storage>();
        world->init();
        pile().nodes = {6};
        shed().nodes = {5};
        return object<EnemySpawner>("Camp");
    }
    test::EnemyTarget& pile() { return object<test::EnemyTarget>("Pile"); }
    test::EnemyTarget& shed() { return object<test::EnemyTarget>("Shed"); }
    // The camp's order paid and its two warriors arrived: the destruction starts.
    void sendWarriors(EnemySpawner& camp)
    {
        // The order comes first, since the warriors are sent to an order that is already open. A
        // failing ASSERT leaves only this helper, so the calling test still goes on.
        camp.orderWork();
        ASSERT_EQ(camp.getState(), EnemySpawner::STATE_DESTROY_ORDERED);
        for (const int node : {1, 2})
        {
            auto* warrior = new test::FakeCharacter("Warrior", CHARACTER_WARRIOR, 0);
            warrior->init();
            world->addObject(warrior);
            camp.characterSent(node, *warrior);
            camp.characterArrived(node, *warrior);
        }
    }
    // Worked for the order's time.
    void destroyByWork(EnemySpawner& camp)
    {
        sendWarriors(camp);
        // The rules give the work 2 s. The cast drops any fraction of a frame, so two extra frames
        // keep rounding from leaving the work unfinished.
        frames(int(2.0f / kStep) + 2);
    }
};

// The comparison is strict: the fights on the map plus the new one must cost less than the store
// holds. With 20 in store, 10 + 10 is not below 20 and the spawn is refused; with 21 it passes.
TEST_F(SpawnerTest, ASpawnNeedsTheStoreToPayEveryFightOnTheMapAndOneMore)
{
    // One thief out costs 10; the next makes 20, so the store needs 21.
    for (const auto& [money, spawns] : {std::pair{20u, false}, std::pair{21u, true}})
    {
        EnemySpawner& camp =
            openCamp("enemy=\"THIEF\" period=\"5,5\"", "start_money=\"" + std::to_string(money) + "\"");
        enemy("THIEF", 0, {&pile()});
        ASSERT_EQ(enemyCount(), 1u);
        EXPECT_EQ(camp.trySpawn(), spawns) << money;
        EXPECT_EQ(enemyCount(), spawns ? 2u : 1u) << money;
        closeWorld();
    }
}

// A price of zero skips the strict comparison with the store. Under it, a cost of 0 against a
// store of 0 would be refused, as 0 is not below 0.
TEST_F(SpawnerTest, AKindThatCostsNothingToFightIgnoresTheStore)
{
    EnemySpawner& camp = openCamp("enemy=\"FREEBOOTER\"", "start_money=\"0\"");
    EXPECT_TRUE(camp.trySpawn());
    EXPECT_TRUE(camp.trySpawn());
    EXPECT_EQ(enemyCount(), 2u);
}

TEST_F(SpawnerTest, AHugeFightingCostDoesNotWrapIntoAnAffordableOne)
{
    // 4294967295 + 1 wraps to 0 in 32 bits, which any store would hold.
    EnemySpawner& camp = openCamp("enemy=\"MAGNATE\"", "start_money=\"4294967295\"");
    // The store holds exactly the price of one fight, and one more than that is asked for, so the
    // honest answer is no.
    EXPECT_FALSE(camp.canAffordFights());
    EXPECT_FALSE(camp.trySpawn());
}

// A failed attempt must not use up the single spawn: the mode stays PERIODIC_ONCE through five
// blocked frames and turns to PERIODIC_DONE when an enemy really comes out. The stock of 100 rules
// out money as the obstacle.
TEST_F(SpawnerTest, WithAPeriodOfNoneItTriesEveryFrameAndSpawnsOnceTheWayOpens)
{
    EnemySpawner& camp = openCamp("enemy=\"DESTROYER\" period=\"0,0\" periodic=\"0\"", "start_money=\"100\"");
    Game::PathGraph& roads = world->getRoadGraph();
    roads.lockNode(4, 0.0f);
    frames(5);
    EXPECT_EQ(enemyCount(), 0u);
    EXPECT_EQ(camp.getPeriodicMode(), EnemySpawner::PERIODIC_ONCE);
    roads.unlockNode(4, 0.0f);
    frame();
    EXPECT_EQ(enemyCount(), 1u);
    EXPECT_EQ(camp.getPeriodicMode(), EnemySpawner::PERIODIC_DONE);
    // A once-only camp stays silent after its enemy is out.
    frames(20);
    EXPECT_EQ(enemyCount(), 1u);
}

// Twenty frames make up the period of 1 s: nothing after 19, the first enemy at 20 and the second
// at 40, so the timer starts over after a spawn.
TEST_F(SpawnerTest, APeriodicCampSpawnsOncePerPeriod)
{
    openCamp("enemy=\"FREEBOOTER\" period=\"1,1\"", "start_money=\"0\"");
    frames(19);
    EXPECT_EQ(enemyCount(), 0u);
    frame();
    EXPECT_EQ(enemyCount(), 1u);
    frames(20);
    EXPECT_EQ(enemyCount(), 2u);
}

// A thief needs something to steal and a destroyer something to ruin; the other quality does not
// help. Both targets get the same flags, so neither can rescue a row that should fail.
TEST_F(SpawnerTest, TheTargetsMustQualifyForTheKindAndBeReachable)
{
    struct sCase
    {
        const char* kind;
        bool stealable;
        bool destroyable;
        bool locked;
        bool spawns;
    };
    const sCase cases[] = {
        {"THIEF", true, false, false, true},     {"THIEF", false, true, false, false},
        {"DESTROYER", false, true, false, true}, {"DESTROYER", true, false, false, false},
        {"DESTROYER", false, true, true, false},
    };
    for (const sCase& row : cases)
    {
        EnemySpawner& camp = openCamp(std::string("enemy=\"") + row.kind + "\"", "start_money=\"100\"");
        for (test::EnemyTarget* target : {&pile(), &shed()})
        {
            target->stealable = row.stealable;
            target->destroyable = row.destroyable;
        }
        // This row has the right kind of target but no open road to it.
        if (row.locked)
            world->getRoadGraph().lockNode(3, 0.0f);
        EXPECT_EQ(camp.trySpawn(), row.spawns) << row.kind << row.stealable << row.locked;
        closeWorld();
    }
}

// While no target qualifies, the timer is held at its full second. So 30 idle frames, one and a
// half periods, make no enemy due, and the wait of 20 frames begins when the pile becomes
// stealable. One fit target is enough.
TEST_F(SpawnerTest, UnderTimerNeedsTargetTheFirstEnemyComesAFullPeriodAfterATargetQualifies)
{
    EnemySpawner& camp = openCamp("enemy=\"THIEF\" period=\"1,1\" timer_needs_target=\"1\"", "start_money=\"100\"");
    for (test::EnemyTarget* target : {&pile(), &shed()})
        target->stealable = false;
    frames(30);
    EXPECT_FLOAT_EQ(camp.getSpawnTimer(), 1.0f);
    pile().stealable = true;
    frames(19);
    EXPECT_EQ(enemyCount(), 0u);
    frame();
    EXPECT_EQ(enemyCount(), 1u);
}

// The inflictor is a name with an optional level after a colon. Without one, the upgrade to level
// 1 is enough; with Depot:2 the upgrade must report level 2, and a repair that reports none is not
// accepted. The kind of event matters too: clearing the rock wakes the camp, an upgrade event
// under its name does not.
TEST_F(SpawnerTest, TheInflictorsEventAtItsLevelActivatesTheCamp)
{
    struct sCase
    {
        const char* inflictor;
        const char* key;
        eEvent event;
        const char* level;
        bool activates;
    };
    const sCase cases[] = {
        {"Depot", "Depot", EVENT_OBJECT_UPGRADED, "1", true},
        {"Depot:2", "Depot", EVENT_OBJECT_UPGRADED, "1", false},
        {"Depot:2", "Depot", EVENT_OBJECT_UPGRADED, "2", true},
        {"Depot:2", "Depot", EVENT_OBJECT_REPAIRED, nullptr, false},
        {"Depot", "Depot", EVENT_OBJECT_RUINED_CHAR, nullptr, true},
        {"Rock", "Rock", EVENT_OBJECT_CLEARED, nullptr, true},
        {"Rock", "Rock", EVENT_OBJECT_UPGRADED, "1", false},
    };
    for (const sCase& row : cases)
    {
        EnemySpawner& camp = openCamp(std::string("enemy=\"FREEBOOTER\" inflictor=\"") + row.inflictor + "\"",
                                      "start_money=\"0\"", kInflictors);
        frames(3);
        EXPECT_EQ(camp.getState(), EnemySpawner::STATE_WAITING);
        EXPECT_EQ(enemyCount(), 0u);
        Game::ParamList params;
        if (row.level)
            params.set("level", row.level);
        bus->fire(row.event, row.key, params);
        // The placement sets no period, and an activated camp has its first enemy out within this
        // one frame.
        frame();
        EXPECT_EQ(camp.getState(), row.activates ? EnemySpawner::STATE_ACTIVE : EnemySpawner::STATE_WAITING)
            << row.inflictor;
        EXPECT_EQ(enemyCount(), row.activates ? 1u : 0u) << row.inflictor;
        closeWorld();
    }
}

// Follows a camp from active to destroyed and checks what hangs on the last step. The period of
// 100 s keeps its own enemies out of the two seconds of work.
TEST_F(SpawnerTest, DestroyingTheCampScoresFiresAndStopsTheSpawning)
{
    EnemySpawner& camp = openCamp("enemy=\"FREEBOOTER\" period=\"100,100\"", "start_money=\"0\"");
    record(EVENT_OBJECT_CLEARED, "Camp", "camp");
    camp.readScript("ruined", "show Pile");
    ASSERT_EQ(camp.getState(), EnemySpawner::STATE_ACTIVE);
    ASSERT_EQ(camp.getWorkState(), Game::WORK_STATE_PREPARED);
    sendWarriors(camp);
    EXPECT_EQ(camp.getState(), EnemySpawner::STATE_BEING_DESTROYED);
    EXPECT_NE(camp.getShake(), nullptr);
    frames(int(2.0f / kStep) + 2);
    EXPECT_EQ(camp.getState(), EnemySpawner::STATE_DESTROYED);
    EXPECT_TRUE(camp.isCleared());
    EXPECT_EQ(camp.getShake(), nullptr);
    EXPECT_EQ(camp.getFireCount(), 2u);
    EXPECT_EQ(camp.getSmokeCount(), 2u);
    EXPECT_EQ(gameLevel.scoredAt.size(), 1u);
    EXPECT_EQ(gameLevel.scoredAt.front().substr(0, 2), "2 ");
    EXPECT_EQ(journal, (std::vector<std::string>{"camp:object_cleared:Camp"}));
    EXPECT_EQ(gameLevel.scripts, (std::vector<std::string>{"show Pile"}));
    EXPECT_EQ(trophies.requests, (std::vector<std::string>{"award brave_crusher", "progress hardened_destroyer 1",
                                                           "progress exterminator 1"}));
    EXPECT_EQ(camp.getHintData(), nullptr);
    EXPECT_FALSE(camp.hitTest(camp.getPosition()));
    frames(5);
    EXPECT_EQ(enemyCount(), 0u);
}

// Cancelling has to undo both sides of the order: the camp goes back to STATE_ACTIVE without its
// shake, and the work is prepared again for a new order.
TEST_F(SpawnerTest, ACancelledDestructionStopsTheShakeAndOffersTheOrderAgain)
{
    EnemySpawner& camp = openCamp("enemy=\"FREEBOOTER\" period=\"100,100\"", "start_money=\"0\"");
    sendWarriors(camp);
    ASSERT_NE(camp.getShake(), nullptr);
    camp.cancelWork();
    EXPECT_EQ(camp.getState(), EnemySpawner::STATE_ACTIVE);
    EXPECT_EQ(camp.getShake(), nullptr);
    EXPECT_EQ(camp.getWorkState(), Game::WORK_STATE_PREPARED);
}

// A waiting camp can already be destroyed, as its work is prepared before the inflictor fires. The
// event that would have woken it then comes too late and must not lead it out of STATE_DESTROYED.
TEST_F(SpawnerTest, ACampDestroyedBeforeItsInflictorFiredNeverSpawns)
{
    EnemySpawner& camp = openCamp("enemy=\"FREEBOOTER\" inflictor=\"Depot\"", "start_money=\"0\"", kInflictors);
    ASSERT_EQ(camp.getWorkState(), Game::WORK_STATE_PREPARED);
    destroyByWork(camp);
    ASSERT_EQ(camp.getState(), EnemySpawner::STATE_DESTROYED);
    Game::ParamList params;
    params.set("level", "1");
    bus->fire(EVENT_OBJECT_UPGRADED, "Depot", params);
    frames(5);
    EXPECT_EQ(camp.getState(), EnemySpawner::STATE_DESTROYED);
    EXPECT_EQ(enemyCount(), 0u);
}

// A period of 0 makes each frame an attempt. The finished flag is cleared before the second part,
// which leaves the tutorial as the reason for the refusals there.
TEST_F(SpawnerTest, NoEnemyComesAfterTheLevelEndsOrWhileTheTutorialHoldsThemBack)
{
    EnemySpawner& camp = openCamp("enemy=\"FREEBOOTER\" period=\"0,0\"", "start_money=\"0\"");
    gameLevel.finished = true;
    frames(3);
    EXPECT_EQ(enemyCount(), 0u);
    gameLevel.finished = false;
    // Handed to nobody: the fake takes effect by existing.
    test::FakeTutorial tutorial;
    tutorial.enemiesEnabled = false;
    frames(3);
    EXPECT_EQ(enemyCount(), 0u);
    tutorial.enemiesEnabled = true;
    EXPECT_TRUE(camp.trySpawn());
}

// Built by hand because openCamp always writes destroy_nodes, and a camp without them is the point
// here. Its work stays idle, while spawning depends neither on those nodes nor on being visible.
TEST_F(SpawnerTest, AHiddenCampWithoutDestroyNodesSpawnsAndCannotBeDestroyed)
{
    makeWorld(std::string("<params start_money=\"0\"/>\n") + kEnemyRoads +
              "<objects><custom ini=\"target.ini\" name=\"Pile\" position=\"350,120\"/>"
              "<enemy_spawner ini=\"camp.ini\" name=\"Camp\" position=\"20,80\" displayed=\"0\" "
              "spawn_node=\"1\" enemy=\"FREEBOOTER\" target_objects=\"Pile\"/></objects>\n");
    loader->setCreator(OBJECT_TYPE_CUSTOM, [] {
        auto* made = new test::EnemyTarget();
        made->init();
        return made;
    });
    // Assigning alone would construct the new storage while the old one still lives; the reset
    // keeps the two from overlapping.
    storage.reset();
    storage = std::make_unique<Game::Storage>();
    world->init();
    pile().nodes = {6};
    EnemySpawner& camp = object<EnemySpawner>("Camp");
    EXPECT_FALSE(camp.isVisible());
    EXPECT_EQ(camp.getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_FALSE(camp.hitTest(camp.getPosition()));
    EXPECT_TRUE(camp.trySpawn());
}

// An empty name between two commas counts as an object that cannot be found, not as a gap to skip.
// GHOUL has neither rules nor an enemy file; CAMP has a rules section but no enemy file, so both
// kinds are refused.
TEST_F(SpawnerTest, BadPlacementsAreLoadErrorsNamingWhatIsWrong)
{
    const std::pair<const char*, const char*> cases[] = {
        {"enemy=\"THIEF\" target_objects=\"\"", "No target objects are specified."},
        {"enemy=\"\" target_objects=\"Pile\"", "Enemy name is not specified."},
        {"enemy=\"THIEF\" target_objects=\"Pile,Barn\"", "Can't find the target object 'Barn'."},
        {"enemy=\"THIEF\" target_objects=\"Pile,,Shed\"", "Can't find the target object ''."},
        {"enemy=\"THIEF\" target_objects=\"Pile\" inflictor=\"Nobody\"", "Can't find an inflictor 'Nobody'."},
        {"enemy=\"THIEF\" target_objects=\"Pile\" inflictor=\"Pile:two\"", "Bad inflictor level description"},
        {"enemy=\"GHOUL\" target_objects=\"Pile\"", "GHOUL"},
        {"enemy=\"CAMP\" target_objects=\"Pile\"", "CAMP"},
    };
    for (const auto& [attributes, message] : cases)
    {
        const std::string error = test::messageOf([&] { openCamp(attributes); });
        EXPECT_NE(error.find(message), std::string::npos) << attributes << ": " << error;
        closeWorld();
    }
}

} // namespace
