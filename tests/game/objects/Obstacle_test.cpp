/*
 * Checks how a map obstacle moves between standing, ordered, locked and cleared, and what each
 * move does to orders, scores, goals, trophies, scripts and locked nodes. A fixture constructor
 * registers ini texts, a test then opens a level from markup and looks its obstacles up by name.
 * Tests drive them with script commands, bus events, direct calls or frames, and read the results
 * from the obstacle and from the fixture's recorders. Ini texts have to be registered before the
 * level that uses them is opened. The level clock's step decides how much game time a frame adds,
 * and references to obstacles are used only until closeWorld().
 */
#include "game/objects/Obstacle.h"

#include "engine/base/Random.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "game/effects/FxFactorySkill.h"
#include "game/effects/iFxObstacle.h"
#include "game/objects/Character.h"
#include "game/world/BoostCalculator.h"
#include "game/world/Makers.h"
#include "game/world/Skills.h"
#include "game/world/TaskMove.h"
#include "tests/common/EventJournal.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Game::Obstacle;

// A tree of 5 s for a worker giving 3 wood; a bush of 7.9 s giving nothing; a rock for a warrior;
// a briar costing 2 wood; a pile a worker clears.
const char* const kObstacleRules = "[TREE]\nneed_time = 5\nneed_worker = 1\ngives_wood = 3\n"
                                   "[BUSH]\nneed_time = 7.9\nneed_worker = 1\n"
                                   "[ROCK]\nneed_time = 2\nneed_warrior = 1\n"
                                   "[BRIAR]\nneed_time = 3\nneed_worker = 1\nneed_wood = 2\ngives_food = 1\n"
                                   "[PILE]\nneed_time = 2\nneed_worker = 1\n"
                                   "[TOWER]\nmax_level = 3\nneed_time = 1,1,1\n";
// The take effect flies at once; "collapse" stands in for the stand pictures while it plays.
const char* const kObstacleEffects = "[TAKE]\neffect_type = take\nfly_delay = 0\nfly_speed = 1000\n"
                                     "[PRODUCT]\neffect_type = product\n"
                                     "[COLLAPSE]\neffect_type = collapse\ncurve_file = objects.curve\n"
                                     "obstacle_folder = fade_old\ndebris_folder = fade_old\n";

// The kind becomes the object's name, which matches a section of kObstacleRules. The common text
// lands inside [COMMON], right before the next section header, so each line of it must end with a
// newline. The click area reaches 20 units to each side of the position: for an obstacle at
// 200,200 the point 250,200 lies outside.
std::string obstacleIni(const std::string& kind, const std::string& common = "")
{
    return "[OBJECT]\ntype = obstacle\nname = " + kind + "\nstring = " + kind +
           "\n[COMMON]\nclick_area = -20,-20,20,-20,20,20,-20,20\nwork_animation = chop\n" + common +
           "[PICTURE_STAND_1]\npicture = intact\n[PICTURE_CLEAN_1]\npicture = ruined\n";
}

// Levels here hold obstacles without real workers: the work is done by a fake figure or skipped by
// a command. Each kind's ini is registered under the file name that element() writes, so a test
// changes a kind by adding its ini again under that name before opening the level.
class ObstacleTest : public test::BuildingFixture
{
protected:
    ObstacleTest()
    {
        addIniFile("config/game/objects/objects_test.ini", kObstacleRules);
        resources.addIni(Obstacle::kEffectsIni, kObstacleEffects);
        for (const char* kind : {"TREE", "BUSH", "ROCK", "BRIAR", "PILE"})
            resources.addIni(std::string(kind) + ".ini", obstacleIni(kind));
        resources.addIni("tower.ini", "[OBJECT]\ntype = custom\nname = TOWER\n[LEVEL_1]\n[LEVEL_1_PIC]\n"
                                      "picture = intact\n");
    }
    // An obstacle element of the kind with the further attributes (its work node is id 2).
    static std::string element(const std::string& kind, const std::string& name, const std::string& attributes,
                               const std::string& scripts = "")
    {
        // The attributes go into the tag as they are, so they carry their own quotes, and the
        // scripts become child elements. The position is the same for each element, so several
        // obstacles of one level lie on top of each other; tests tell them apart by name and ask
        // each one directly.
        return "<obstacle ini=\"" + kind + ".ini\" name=\"" + name + "\" position=\"200,200\" work_nodes=\"2\" " +
               attributes + ">" + scripts + "</obstacle>";
    }
    Obstacle& open(const std::string& kind, const std::string& attributes, const std::string& more = "")
    {
        // The extra elements follow the obstacle in the level text, so it can name an object that
        // is declared after it. The level starts with 50 wood, the figure against which later wood
        // checks are made.
        openLevel(element(kind, "Obstacle", attributes) + more, "start_wood=\"50\"");
        return object<Obstacle>("Obstacle");
    }
    // The characters of the kind arrive at the ordered obstacle, which works until it is done.
    void clearByWork(Obstacle& obstacle, eCharacter kind)
    {
        // The obstacle must be standing, since a cleared one ignores the order, and the kind must
        // be the one its rule asks for, such as a warrior for ROCK.
        obstacle.orderWork();
        // A fatal assertion returns from this helper only, which is why it returns void; the
        // calling test carries on with its own checks.
        ASSERT_EQ(obstacle.getState(), Obstacle::STATE_ORDERED);
        auto* figure = new test::FakeCharacter("Figure", kind, 0);
        figure->init();
        world->addObject(figure);
        // The obstacle is told of the figure twice, first as sent and then as arrived, in the
        // order a real worker's trip would have. Both calls give a count of one, which meets the
        // need of 1 in the rules used here.
        obstacle.characterSent(1, *figure);
        obstacle.characterArrived(1, *figure);
        // Ten frames of one second outlast the longest work in the rules, the 7.9 s of BUSH. The
        // step then goes to 0, so frames that a test runs afterwards add no level time, and a
        // periodic obstacle would not grow in them.
        levelClock.step = 1.0f;
        frames(10);
        levelClock.step = 0.0f;
    }
    bool warned(const std::string& piece)
    {
        // Looks for the piece anywhere in a line, among the warnings logged up to now. The log is
        // not tied to the world, so a test may ask after closeWorld().
        const std::vector<std::string> lines = logs.warnings("game");
        return std::any_of(lines.begin(), lines.end(),
                           [&piece](const std::string& line) { return line.find(piece) != std::string::npos; });
    }
};

// The obstacles of a level with a hut of two real workers (walking 1000 units a second) and a
// store: the world hands the orders out and the workers clear, carry and go home.
class ObstacleWork : public ObstacleTest
{
protected:
    ObstacleWork()
    {
        // The worker moves 1000 units a second, so trips across the small map take few frames.
        // Each icon and animation uses the same picture, as the tests look at where workers are
        // and what they bring, not at how they are drawn.
        std::string figure = "[COMMON]\nlogic = worker\nmoving_speed_base = 1000\n[PICTURE_BODY]\n"
                             "[PICTURE_ICON]\npicture_food = intact\npicture_wood = intact\n"
                             "picture_stone = intact\npicture_money = intact\n"
                             "[ANIM_STAND]\npicture = intact\nanim_frame_size = 16,16\n";
        // Gives 15 sections, from [ANIM_RUN_U] to [ANIM_CHOP_D]: three animations in five
        // directions each. The chop set goes with the work_animation that obstacleIni() writes.
        for (const char* section : {"ANIM_RUN", "ANIM_CARRY", "ANIM_CHOP"})
            for (const char* suffix : {"_U", "_UR", "_R", "_DR", "_D"})
                figure += std::string("[") + section + suffix + "]\npicture = intact\nanim_frame_size = 16,16\n";
        resources.addIni("figure.ini", figure);
        resources.addIni(Game::Character::kEffectsIni, "");
        // The char_number of 2 is what the test of the stolen tree relies on when it expects two
        // workers at home.
        addIniFile("config/game/objects/objects_homes.ini", "[HOUSE]\nmax_level = 1\nneed_time = 5\nchar_number = 2\n"
                                                            "leave_interval = 0.1\n[DEPOT]\nmax_level = 1\n");
        resources.addIni("house.ini", "[OBJECT]\ntype = hut\nname = HOUSE\n[COMMON]\ncharacter_ini = figure.ini\n"
                                      "[LEVEL_1]\n[LEVEL_1_PIC]\npicture = intact\n");
        resources.addIni("depot.ini", "[OBJECT]\ntype = warehouse\nname = DEPOT\n");
        // The makers are shared by the whole program, so the previous one is kept and put back by
        // the destructor; otherwise tests that run later in the same process would get real
        // workers too.
        m_savedMaker = Game::Makers::get().resident;
        // Makes a real Character in place of whatever the fixture had set, and initialises it
        // before the hut receives it.
        Game::Makers::get().resident = [](Game::Hut& home, const RBS::String& ini) -> Game::iCharacter* {
            auto* worker = new Game::Character(home, ini);
            worker->init();
            return worker;
        };
        // Each frame adds its own length in seconds to the level clock, so walking and work
        // advance together at normal speed.
        levelClock.step = float(kFrameMs) / 1000.0f;
    }
    ~ObstacleWork() override
    {
        // The world is closed while this class's maker is still set, so the level's huts and
        // workers are gone before the shared maker changes back.
        closeWorld();
        Game::Makers::get().resident = m_savedMaker;
    }
    // The hut's door at node 1 (index 0), the store's at node 6 (index 5).
    void openVillage(const std::string& obstacles)
    {
        openLevel("<hut ini=\"house.ini\" name=\"Home\" position=\"100,150\" build_nodes=\"1\" door_node=\"1\" "
                  "current_level=\"1\"/><warehouse ini=\"depot.ini\" name=\"Depot\" position=\"350,150\" "
                  "build_nodes=\"6\" door_node=\"6\" current_level=\"1\"/>" +
                      obstacles,
                  "start_wood=\"50\"");
    }
    // Runs frames until the condition holds, at most the given number. It is tested before each
    // frame, so one that already holds costs no frame, and once more at the end, so one that comes
    // true in the very last frame still counts.
    bool runUntil(const std::function<bool()>& condition, int most = 600)
    {
        for (int i = 0; i < most && !condition(); ++i)
            frame();
        return condition();
    }

private:
    std::function<Game::iCharacter*(Game::Hut&, const RBS::String&)> m_savedMaker;
};

// The whole trip: the order is queued in the world, a worker comes out and clears the tree, and
// the wood counts only when it reaches the store.
TEST_F(ObstacleWork, AWorkerClearsATreeAndCarriesItsWoodToTheStore)
{
    openVillage(element("TREE", "Oak", "lock_nodes=\"4\""));
    Obstacle& oak = object<Obstacle>("Oak");
    world->queueWork(&oak);
    ASSERT_TRUE(runUntil([&] { return oak.isCleared(); }));
    // Without lock_on_clear the tree holds node 4 only while it stands, so clearing it opens the
    // way.
    EXPECT_FALSE(oak.areNodesLocked());
    EXPECT_EQ(gameLevel.scoredAt.size(), 1u);
    // TREE costs nothing and gives 3 wood, so the stock goes from 50 to 53. This needs a wait of
    // its own, because the worker still has to carry the wood after the tree is cleared.
    ASSERT_TRUE(runUntil([&] { return wood() == 53u; }));
}

TEST_F(ObstacleWork, WorkersOnTheWayToAStolenTreeGiveUpAndGoHome)
{
    openVillage(element("TREE", "Oak", ""));
    Obstacle& oak = object<Obstacle>("Oak");
    world->queueWork(&oak);
    // Waits until a worker is counted as coming, so that the theft hits a trip under way and not
    // an order nobody has taken yet.
    ASSERT_TRUE(runUntil([&] { return oak.getComingCharacters()[CHARACTER_WORKER] == 1; }));
    oak.steal();
    EXPECT_TRUE(oak.isCleared());
    EXPECT_EQ(oak.getWorkState(), Game::WORK_STATE_IDLE);
    // The worker turns back: both are at home again and nothing was carried.
    const auto allInside = [&] {
        // The size is checked as well because all_of is true for an empty list, which would
        // otherwise pass as everybody being at home.
        const std::vector<Game::iCharacter*>& workers = world->getCharacters(CHARACTER_WORKER);
        return workers.size() == 2 && std::all_of(workers.begin(), workers.end(), [](Game::iCharacter* worker) {
                   return dynamic_cast<Game::Character&>(worker->getObject()).isInside();
               });
    };
    ASSERT_TRUE(runUntil(allInside));
    EXPECT_EQ(wood(), 50u);
    // A value-initialised list has a count of zero for each kind: the worker that gave up must no
    // longer be counted as coming, or the obstacle would go on expecting it.
    EXPECT_EQ(oak.getComingCharacters(), (Game::CharacterList{}));
}

// The lock setting turns the rule round. Without it the nodes are held while the obstacle stands
// and freed by the clear; with it they are free while it stands and held once it is cleared. A
// restore brings back the first state in both cases.
TEST_F(ObstacleTest, LockNodesAreHeldWhileStandingAndOnlyOnceClearedWithLockOnClear)
{
    for (const bool lockOnClear : {false, true})
    {
        // Replaces the TREE ini for this round, before open() loads it.
        resources.addIni("TREE.ini", obstacleIni("TREE", lockOnClear ? "lock_on_clear = 1\n" : ""));
        Obstacle& oak = open("TREE", "lock_nodes=\"4\"");
        EXPECT_EQ(oak.areNodesLocked(), !lockOnClear) << lockOnClear;
        oak.executeCommand(SCRIPT_ACTION_CLEAR, {});
        EXPECT_EQ(oak.getState(), Obstacle::STATE_CLEARED);
        EXPECT_EQ(oak.areNodesLocked(), lockOnClear) << lockOnClear;
        oak.executeCommand(SCRIPT_ACTION_RESTORE, {});
        EXPECT_EQ(oak.areNodesLocked(), !lockOnClear) << lockOnClear;
        closeWorld();
    }
}

TEST_F(ObstacleTest, AnInflictorWithALevelHearsOnlyThatLevelAndABareOneEveryEvent)
{
    const std::string tower = "<custom ini=\"tower.ini\" name=\"Tower\" position=\"400,200\" build_nodes=\"5\" "
                              "current_level=\"0\" max_level=\"3\"/>";
    // The part after the colon is the level to wait for: AtTwo reacts to Tower reaching level 2,
    // while Any reacts to whatever Tower reports.
    openLevel(tower + element("TREE", "AtTwo", "inflictor=\"Tower:2\"") + element("TREE", "Any", "inflictor=\"Tower\""),
              "start_wood=\"50\"");
    Obstacle& atTwo = object<Obstacle>("AtTwo");
    Obstacle& any = object<Obstacle>("Any");
    EXPECT_EQ(atTwo.getInflictorLevel(), 2);
    // An obstacle with an inflictor can't be cleared by the player until that inflictor has acted,
    // so it shows no hint either.
    EXPECT_FALSE(atTwo.isClearable());
    EXPECT_EQ(atTwo.getHintData(), nullptr);
    // A repair reports no level; level 1, then level 2.
    bus->fire(EVENT_OBJECT_REPAIRED, "Tower", Game::ParamList::getEmpty());
    EXPECT_EQ(atTwo.getState(), Obstacle::STATE_STANDING);
    EXPECT_EQ(any.getState(), Obstacle::STATE_CLEARED);
    // The default action is to switch, so Any changes sides with each event: cleared by the
    // repair, standing again after level 1. AtTwo ignores both and moves for the first time at
    // level 2.
    bus->fire(EVENT_OBJECT_UPGRADED, "Tower", Game::ParamList().set("level", "1"));
    EXPECT_EQ(atTwo.getState(), Obstacle::STATE_STANDING);
    EXPECT_EQ(any.getState(), Obstacle::STATE_STANDING);
    bus->fire(EVENT_OBJECT_UPGRADED, "Tower", Game::ParamList().set("level", "2"));
    EXPECT_EQ(atTwo.getState(), Obstacle::STATE_CLEARED);
    EXPECT_TRUE(atTwo.isClearable());
}

TEST_F(ObstacleTest, AppearIgnoresTheInflictorWhileStandingAndDisappearOnceCleared)
{
    // One row per action and starting state. The last field is the state expected after the
    // inflictor has acted once.
    struct sCase
    {
        const char* action;
        bool existsAtStart;
        int after;
    };
    // Switch flips either start, appear ends standing from both and disappear ends cleared from
    // both. The vanish rows repeat the results of the switch rows, since an unknown name falls
    // back to switch.
    const sCase cases[] = {
        {"switch", true, Obstacle::STATE_CLEARED},    {"switch", false, Obstacle::STATE_STANDING},
        {"appear", true, Obstacle::STATE_STANDING},   {"appear", false, Obstacle::STATE_STANDING},
        {"disappear", true, Obstacle::STATE_CLEARED}, {"disappear", false, Obstacle::STATE_CLEARED},
        {"vanish", true, Obstacle::STATE_CLEARED},    {"vanish", false, Obstacle::STATE_STANDING},
    };
    for (const sCase& c : cases)
    {
        const std::string attributes = std::string("inflictor=\"Gate\" inflictor_action=\"") + c.action +
                                       "\" exists_at_start=\"" + (c.existsAtStart ? "1" : "0") + "\"";
        Obstacle& obstacle = open("TREE", attributes, element("TREE", "Gate", ""));
        EXPECT_EQ(obstacle.getWorkState(), Game::WORK_STATE_IDLE);
        // Gate is itself an obstacle; clearing it by command is the event that the tested obstacle
        // waits for.
        object<Obstacle>("Gate").executeCommand(SCRIPT_ACTION_CLEAR, {});
        EXPECT_EQ(obstacle.getState(), c.after) << c.action << " " << c.existsAtStart;
        // Clearable now: standing, it offers its order (and its hint says so).
        const bool standing = c.after == Obstacle::STATE_STANDING;
        EXPECT_EQ(obstacle.getWorkState(), standing ? Game::WORK_STATE_PREPARED : Game::WORK_STATE_IDLE)
            << c.action << " " << c.existsAtStart;
        EXPECT_EQ(obstacle.getHintData() != nullptr, standing) << c.action << " " << c.existsAtStart;
        closeWorld();
    }
    // An unknown action keeps "switch" with the warning that names it.
    EXPECT_TRUE(warned("has no value named 'vanish' for \"inflictor_action\""));
}

TEST_F(ObstacleTest, WarriorsEarnTheCrusherEvenOnAPileWhileAWorkerClearedPileEarnsNothing)
{
    // The trophies are the exact requests, in order, that one clearing by the given figure must
    // cause.
    struct sCase
    {
        const char* kind;
        const char* attributes;
        eCharacter figure;
        std::vector<std::string> trophies;
    };
    // A factory attribute turns the obstacle into a product pile. For the warrior this changes
    // nothing. For the worker, BRIAR's price of 2 wood earns the cleaner, but the same BRIAR as a
    // pile earns nothing.
    const std::vector<sCase> cases = {
        {"ROCK",
         "",
         CHARACTER_WARRIOR,
         {"award brave_crusher", "progress hardened_destroyer 1", "progress exterminator 1"}},
        {"ROCK",
         "factory=\"Mill\"",
         CHARACTER_WARRIOR,
         {"award brave_crusher", "progress hardened_destroyer 1", "progress exterminator 1"}},
        {"BRIAR", "", CHARACTER_WORKER, {"award brave_cleaner"}},
        {"BRIAR", "factory=\"Mill\"", CHARACTER_WORKER, {}},
        // Nothing paid: no cleaner.
        {"TREE", "", CHARACTER_WORKER, {}},
    };
    for (const sCase& c : cases)
    {
        Obstacle& obstacle = open(c.kind, c.attributes);
        // A pile starts cleared and stands only after its factory has produced, so the event has
        // to come before clearByWork(), whose order a cleared pile would ignore.
        if (obstacle.isProductPile())
        {
            EXPECT_EQ(obstacle.getState(), Obstacle::STATE_CLEARED);
            bus->fire(EVENT_OBJECT_PRODUCED, "Mill", Game::ParamList().set("product", "0,2,0,0"));
            // Wood is the second number of the product list, so "0,2,0,0" gives 2 wood and a score
            // of 2. This holds for BRIAR as well, although its rule gives 1 food.
            EXPECT_EQ(obstacle.getClearOrder().gives[RESOURCE_WOOD], 2u);
            EXPECT_EQ(obstacle.getScore(), 2u);
        }
        // Drops whatever was requested while loading and producing, so that only the clearing
        // itself is compared.
        trophies.requests.clear();
        clearByWork(obstacle, c.figure);
        EXPECT_EQ(obstacle.getState(), Obstacle::STATE_CLEARED) << c.kind << " " << c.attributes;
        EXPECT_EQ(trophies.requests, c.trophies) << c.kind << " " << c.attributes;
        closeWorld();
    }
}

TEST_F(ObstacleTest, TheScoreIsTheScoringElseTheYieldElseTheWholeSecondsOfWork)
{
    gameLevel.scorings["OBJECTS/BRIAR"] = 12;
    // BUSH gives nothing, so its 7.9 s count as 7, cut down and not rounded. TREE scores its 3
    // wood and not its 5 s. BRIAR would score 1 for its food, but the scoring entry of 12 comes
    // first.
    const std::pair<const char*, uint32_t> cases[] = {{"BUSH", 7}, {"TREE", 3}, {"BRIAR", 12}};
    for (const auto& [kind, score] : cases)
    {
        Obstacle& obstacle = open(kind, "");
        EXPECT_EQ(obstacle.getScore(), score) << kind;
        closeWorld();
    }
    Obstacle& bush = open("BUSH", "");
    // Empties the record so that it holds just the one score of the clearing below.
    gameLevel.scoredAt.clear();
    clearByWork(bush, CHARACTER_WORKER);
    // The score appears at the obstacle's x but at 160 instead of its y of 200, 40 units away from
    // its position.
    EXPECT_EQ(gameLevel.scoredAt, (std::vector<std::string>{"7 at 200,160"}));
}

TEST_F(ObstacleTest, AStolenObstacleRunsClearedAndStolenNeverTakenAndSendsWalkersHome)
{
    // All three scripts are given, so a wrongly run "taken" would show up in the recorded list and
    // not go unnoticed.
    const std::string scripts = "<script event=\"cleared\">on cleared</script><script event=\"taken\">on taken"
                                "</script><script event=\"stolen\">on stolen</script>";
    openLevel(element("TREE", "Obstacle", "", scripts), "start_wood=\"50\"");
    Obstacle& oak = object<Obstacle>("Obstacle");
    record(EVENT_OBJECT_CLEARED, "Obstacle", "bus");
    oak.orderWork();
    // A figure on its way to the obstacle gives up when the world lets go of it.
    struct WalkToWork : Game::TaskMove
    {
        WalkToWork(Game::Actor* actor, Game::Object* target) : Game::TaskMove(actor, "run", 5, false), workplace(target)
        {}
        // Only the release of its own target ends the walk, and it ends as failed; the release of
        // another object leaves it running.
        void onObjectReleased(Game::Object* object) override
        {
            if (object == workplace)
                finish(Game::TASK_RESULT_FAILED);
        }
        Game::Object* workplace;
    };
    auto* walker = new test::FakeActor();
    walker->init();
    walker->switchOn();
    world->addObject(walker);
    walker->placeOnNode(0);
    // The task is set last, when the actor is initialised, switched on, in the world and on a node
    // to start from.
    walker->setTask(new WalkToWork(walker, &oak));
    // Lets the walk get going, so that the theft interrupts a running task. The single frame after
    // steal() gives the actor time to end it.
    frames(2);
    oak.steal();
    frames(1);
    EXPECT_EQ(oak.getState(), Obstacle::STATE_CLEARED);
    EXPECT_EQ(oak.getWorkState(), Game::WORK_STATE_IDLE);
    // The order counts: the obstacle first runs its cleared script and then the stolen one.
    EXPECT_EQ(gameLevel.scripts, (std::vector<std::string>{"on cleared", "on stolen"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_cleared:Obstacle"}));
    ASSERT_FALSE(walker->endings.empty());
    EXPECT_EQ(walker->endings.front(), (test::FakeActor::Ending{Game::TASK_MOVE, Game::TASK_RESULT_FAILED}));
    // The stolen obstacle keeps its place in the world, cleared.
    EXPECT_EQ(world->findObject("Obstacle"), &oak);
}

TEST_F(ObstacleTest, ARestoreRunsItsScriptAfterTheBusHearsOfIt)
{
    const std::string scripts = "<script event=\"restored\">on restored</script>";
    openLevel(element("TREE", "Obstacle", "", scripts), "start_wood=\"50\"");
    Obstacle& oak = object<Obstacle>("Obstacle");
    bus->subscribe(EVENT_OBSTACLE_RESTORED, "Obstacle", new test::EventRecorder(journal, "bus", {}));
    // Writes into the same journal as the bus recorder, which makes the order of the two visible.
    // It adds "standing" only if the obstacle has already changed state when the script runs, so
    // the expected text also proves that the restore came first.
    gameLevel.onScript = [&](const RBS::String& script) {
        journal.push_back(script.toUtf8() + (oak.getState() == Obstacle::STATE_STANDING ? " standing" : ""));
    };
    // The clear leaves no trace in the journal, as neither a cleared script nor a recorder for
    // that event is set. The ruin() that follows brings the cleared obstacle back.
    oak.executeCommand(SCRIPT_ACTION_CLEAR, {});
    oak.ruin();
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:obstacle_restored:Obstacle", "on restored standing"}));
    EXPECT_EQ(oak.getWorkState(), Game::WORK_STATE_PREPARED);
}

// An obstacle that is missing at load is not made to wait a full period: it gets a head start of
// up to 0.3 of its growth. Several seeds are tried, since both the total and the head start are
// drawn at random.
TEST_F(ObstacleTest, APeriodicObstacleClearedAtLoadStartsWithAtMostAThirdGrown)
{
    for (const uint32_t seed : {1u, 2u, 3u, 4u})
    {
        Math::seedRandom(seed);
        Obstacle& bush = open("TREE", "periodic=\"1\" exists_at_start=\"0\" period=\"20,30\"");
        ASSERT_EQ(bush.getState(), Obstacle::STATE_CLEARED);
        EXPECT_GE(bush.getRegrowthTotal(), 10.0f);
        EXPECT_LE(bush.getRegrowthTotal(), 30.0f);
        // The share already grown: with a total of 20 s and 14 s left it is 1 - 14 / 20 = 0.3, the
        // upper limit. The small allowance in the check below covers float rounding.
        const float progress = 1.0f - bush.getRegrowthLeft() / bush.getRegrowthTotal();
        EXPECT_GE(progress, 0.0f) << seed;
        EXPECT_LE(progress, 0.3f + 1e-6f) << seed;
        EXPECT_TRUE(bush.isLiveWhenCleared());
        EXPECT_TRUE(bush.hitTest(Vector2(200, 200)));
        // Copied before the world closes, because the reference ends with it. The comparison
        // afterwards is exact, as the same seed must lead to the same draws.
        const float left = bush.getRegrowthLeft();
        closeWorld();
        // The same seed grows the same.
        Math::seedRandom(seed);
        EXPECT_EQ(open("TREE", "periodic=\"1\" exists_at_start=\"0\" period=\"20,30\"").getRegrowthLeft(), left);
        closeWorld();
    }
    // It grows back over the level's time, then stands with a fresh order.
    Obstacle& bush = open("TREE", "periodic=\"1\" exists_at_start=\"0\" period=\"20,30\"");
    // 31 frames of one second outlast the longest total of 30 s, so the obstacle is back whatever
    // was drawn.
    levelClock.step = 1.0f;
    frames(31);
    EXPECT_EQ(bush.getState(), Obstacle::STATE_STANDING);
    EXPECT_EQ(bush.getWorkState(), Game::WORK_STATE_PREPARED);
    // Cleared again, it draws a whole period.
    bush.executeCommand(SCRIPT_ACTION_CLEAR, {});
    // Left equals total, so there is no head start this time, and the total can't fall below the
    // 20 s of the period.
    EXPECT_EQ(bush.getRegrowthLeft(), bush.getRegrowthTotal());
    EXPECT_GE(bush.getRegrowthTotal(), 20.0f);
}

TEST_F(ObstacleTest, AWizardConjuresItAwayAndBackAResearchRevealsItAndACyclopsLocksIt)
{
    // Each tree is bound to another kind of building, so an event under one key has to move only
    // the tree that names it.
    openLevel(element("TREE", "Conjured", "wizard=\"Merlin\"") + element("TREE", "Hidden", "research=\"Library\"") +
                  element("TREE", "Guarded", "cycloclope=\"Camp\""),
              "start_wood=\"50\"");
    Obstacle& conjured = object<Obstacle>("Conjured");
    EXPECT_FALSE(conjured.isClearable());
    EXPECT_EQ(conjured.getWorkState(), Game::WORK_STATE_IDLE);
    bus->fire(EVENT_WIZARD_CONJURED, "Merlin", Game::ParamList::getEmpty());
    EXPECT_EQ(conjured.getState(), Obstacle::STATE_CLEARED);
    // The same event works both ways: the first conjuring clears the tree, the second puts it
    // back.
    bus->fire(EVENT_WIZARD_CONJURED, "Merlin", Game::ParamList::getEmpty());
    EXPECT_EQ(conjured.getState(), Obstacle::STATE_STANDING);

    Obstacle& hidden = object<Obstacle>("Hidden");
    // Until the research is done the tree doesn't react to a point in the middle of its click
    // area.
    EXPECT_FALSE(hidden.hitTest(Vector2(200, 200)));
    bus->fire(EVENT_OBJECT_RESEARCHED, "Library", Game::ParamList::getEmpty());
    EXPECT_TRUE(hidden.hitTest(Vector2(200, 200)));

    Obstacle& guarded = object<Obstacle>("Guarded");
    // Locked is a state of its own, neither standing nor cleared: no hit, no hint and no order.
    // Activating the cyclops brings all three back.
    bus->fire(EVENT_CYCLOPS_LOCKED, "Camp", Game::ParamList::getEmpty());
    EXPECT_EQ(guarded.getState(), Obstacle::STATE_LOCKED);
    EXPECT_FALSE(guarded.hitTest(Vector2(200, 200)));
    EXPECT_EQ(guarded.getHintData(), nullptr);
    EXPECT_EQ(guarded.getWorkState(), Game::WORK_STATE_IDLE);
    bus->fire(EVENT_CYCLOPS_ACTIVATED, "Camp", Game::ParamList::getEmpty());
    EXPECT_EQ(guarded.getState(), Obstacle::STATE_STANDING);
    EXPECT_EQ(guarded.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_NE(guarded.getHintData(), nullptr);
    // Gone with the world, they hear nothing more.
    closeWorld();
    // There is nothing to compare here: the bus outlives the world, and a subscription left behind
    // would call an obstacle that no longer exists. The first pair is spelled out because it gives
    // the list its type; the bare braces after it convert to that type.
    for (const auto& [event, key] : {std::pair{EVENT_WIZARD_CONJURED, "Merlin"},
                                     {EVENT_OBJECT_RESEARCHED, "Library"},
                                     {EVENT_CYCLOPS_LOCKED, "Camp"},
                                     {EVENT_CYCLOPS_ACTIVATED, "Camp"}})
        bus->fire(event, key, Game::ParamList::getEmpty());
}

TEST_F(ObstacleTest, ItsGoalsWaitForTheClearAndTheRuin)
{
    gameLevel.goalsActive = {{"Clear", true}, {"Ruin", true}};
    Obstacle& oak = open("TREE", "cleared_goal=\"Clear, Nobody\" ruined_goal=\"Ruin\"");
    // Both goals were set active, and loading the obstacle turned them off, as it now holds them
    // back. Nobody is no goal of the level and adds no entry to the map.
    EXPECT_EQ(gameLevel.goalsActive, (std::map<std::string, bool>{{"Clear", false}, {"Ruin", false}}));
    clearByWork(oak, CHARACTER_WORKER);
    EXPECT_EQ(gameLevel.goalsActive, (std::map<std::string, bool>{{"Clear", true}, {"Ruin", false}}));
    oak.ruin();
    EXPECT_EQ(gameLevel.goalsActive, (std::map<std::string, bool>{{"Clear", true}, {"Ruin", true}}));
    // Used once: a second round leaves the goals as they are.
    gameLevel.goalsActive = {{"Clear", false}, {"Ruin", false}};
    clearByWork(oak, CHARACTER_WORKER);
    oak.ruin();
    EXPECT_EQ(gameLevel.goalsActive, (std::map<std::string, bool>{{"Clear", false}, {"Ruin", false}}));
}

TEST_F(ObstacleTest, AClearedObstacleOffersNoOrderToPayFor)
{
    Obstacle& oak = open("TREE", "periodic=\"1\" period=\"20,30\"");
    oak.steal();
    ASSERT_TRUE(oak.isLiveWhenCleared());
    // The cleared tree still reacts to the pointer because it is growing back and has a yield.
    // That must not be taken for an order: orderWork() leaves its state and the wood as they were.
    EXPECT_TRUE(oak.hitTest(Vector2(200, 200)));
    EXPECT_EQ(oak.getWorkState(), Game::WORK_STATE_IDLE);
    oak.orderWork();
    EXPECT_EQ(oak.getState(), Obstacle::STATE_CLEARED);
    EXPECT_EQ(wood(), 50u);
    oak.executeCommand(SCRIPT_ACTION_RESTORE, {});
    EXPECT_EQ(oak.getWorkState(), Game::WORK_STATE_PREPARED);
}

TEST_F(ObstacleTest, TheProduceSkillSpeedsASkilledObstaclesRegrowthAndMakesItSparkle)
{
    resources.addIni("config/game/skills.ini", "[WORK]\n[FIGHT]\n[RUN]\n[PRODUCE]\ncharge_time = 1\n"
                                               "effect_time = 60\nboost = 4\n");
    for (const char* kind : {"worker", "clerk", "warrior"})
        resources.addIni(std::string("config/game/characters/") + kind + ".ini", "");
    resources.addIni("config/game/common.ini", "");
    resources.addIni("config/game/effects/factory.ini", "[SKILL]\nmax_particles = 8\ncurve_file = objects.curve\n");
    Game::Skills skills;
    const Game::BoostCalculator boosts;
    levelClock.step = 1.0f;
    // SKILLED.ini keeps the name TREE and so its rule; the only difference between the two
    // obstacles is apply_skill.
    resources.addIni("SKILLED.ini", obstacleIni("TREE", "apply_skill = 1\n"));
    // With both ends of the period at 40 the length is not left to chance, and there is plenty of
    // growth left for the frames below.
    const std::string periodic = "periodic=\"1\" exists_at_start=\"0\" period=\"40,40\"";
    openLevel(element("TREE", "Plain", periodic) + element("SKILLED", "Skilled", periodic), "start_wood=\"50\"");
    Obstacle& plain = object<Obstacle>("Plain");
    Obstacle& skilled = object<Obstacle>("Skilled");
    EXPECT_EQ(plain.getSkillSparkle(), nullptr);
    ASSERT_NE(skilled.getSkillSparkle(), nullptr);
    // The seconds of growth gained since the earlier reading, as the time left counts down.
    const auto grown = [&](const Obstacle& obstacle, float before) { return before - obstacle.getRegrowthLeft(); };
    float plainLeft = plain.getRegrowthLeft();
    float skilledLeft = skilled.getRegrowthLeft();
    frame();
    EXPECT_FLOAT_EQ(grown(plain, plainLeft), 1.0f);
    EXPECT_FLOAT_EQ(grown(skilled, skilledLeft), 1.0f) << "the skill rests";
    EXPECT_FALSE(skilled.getSkillSparkle()->isEmitting());
    // One second of charging meets the charge_time of 1, without which the skill could not be
    // activated.
    skills.update(1.0f);
    ASSERT_TRUE(skills.activate(SKILL_PRODUCE));
    plainLeft = plain.getRegrowthLeft();
    skilledLeft = skilled.getRegrowthLeft();
    frame();
    EXPECT_FLOAT_EQ(grown(plain, plainLeft), 1.0f);
    // The frame adds one second to the level clock, and the boost of 4 makes it count as 4 s for
    // the skilled tree. The plain one still gains 1 s.
    EXPECT_FLOAT_EQ(grown(skilled, skilledLeft), 4.0f);
    EXPECT_TRUE(skilled.getSkillSparkle()->isEmitting());
}

TEST_F(ObstacleTest, ACleanedPeriodicObstacleWithoutYieldIsNeitherHitNorHinted)
{
    // BUSH has no yield, and this alone makes it differ from the periodic TREE, which stays live
    // while it is cleared.
    Obstacle& bush = open("BUSH", "periodic=\"1\" exists_at_start=\"0\" period=\"20,30\"");
    EXPECT_FALSE(bush.isLiveWhenCleared());
    EXPECT_FALSE(bush.hitTest(Vector2(200, 200)));
    EXPECT_EQ(bush.getHintData(), nullptr);
    bush.executeCommand(SCRIPT_ACTION_RESTORE, {});
    EXPECT_TRUE(bush.hitTest(Vector2(200, 200)));
    EXPECT_FALSE(bush.hitTest(Vector2(250, 200)));
    EXPECT_NE(bush.getHintData(), nullptr);
}

TEST_F(ObstacleTest, TheTakeEffectStandsInForTheTreeUntilItReachesTheFigure)
{
    // The value names the [TAKE] section of kObstacleEffects, which has no delay before the
    // flight.
    resources.addIni("TREE.ini", obstacleIni("TREE", "take_effect = TAKE\n"));
    Obstacle& oak = open("TREE", "");
    clearByWork(oak, CHARACTER_WORKER);
    ASSERT_NE(oak.getRunningEffect(Obstacle::EFFECT_TAKE), nullptr);
    // The stand picture is hidden as soon as the effect runs, otherwise the tree would be seen
    // twice.
    EXPECT_FALSE(oak.getStandPictures()->getPictures().front()->isVisible());
    // Once the copy has reached the figure the effect is gone; the stand stays hidden.
    frames(20);
    EXPECT_EQ(oak.getRunningEffect(Obstacle::EFFECT_TAKE), nullptr);
    EXPECT_FALSE(oak.getStandPictures()->getPictures().front()->isVisible());
    EXPECT_TRUE(oak.getCleanPictures()->getPictures().front()->isVisible());
}

TEST_F(ObstacleTest, APileOfNoFactoryIsWarnedAtLinkTimeAndPlaysNoProduct)
{
    // The effect is configured so that the null at the end means it was not started, and not that
    // there was none to start.
    resources.addIni("PILE.ini", obstacleIni("PILE", "product_effect = PRODUCT\n"));
    Obstacle& pile = open("PILE", "factory=\"Tree\"", element("TREE", "Tree", ""));
    EXPECT_TRUE(warned("its factory \"Tree\" is no factory of the level"));
    bus->fire(EVENT_OBJECT_PRODUCED, "Tree", Game::ParamList().set("product", "1"));
    // Tree is a plain obstacle, so a production event in its name must not touch the pile, which
    // simply stays standing.
    EXPECT_EQ(pile.getState(), Obstacle::STATE_STANDING);
    EXPECT_EQ(pile.getRunningEffect(Obstacle::EFFECT_PRODUCT), nullptr);
}

TEST_F(ObstacleTest, AStandingPilePulsesEveryPeriodOfGameTime)
{
    // Adds the pulse section to the common ini before the level loads it; the tests above run
    // without one.
    resources.addIni("config/game/objects/common.ini",
                     std::string(test::kCommonObjectsIni) +
                         "[PRODUCT_PULSE]\nperiod = 0.5\ncurve = objects.curve\nfolder = shake\n");
    Obstacle& pile = open("PILE", "factory=\"Mill\"");
    ASSERT_NE(pile.getPulse(), nullptr);
    EXPECT_FALSE(pile.getPulse()->isActive());
    frames(12);
    EXPECT_FALSE(pile.getPulse()->isActive()) << "cleared, it waits for the factory";
    bus->fire(EVENT_OBJECT_PRODUCED, "Mill", Game::ParamList().set("product", "0,1"));
    // The countdown starts in full when the pile appears, so the frames spent cleared don't count
    // towards the first pulse.
    EXPECT_EQ(pile.getPulseCountdown(), 0.5f);
    // Five frames are too few for the half second, eleven in all are enough.
    frames(5);
    EXPECT_FALSE(pile.getPulse()->isActive());
    frames(6);
    EXPECT_TRUE(pile.getPulse()->isActive());
    EXPECT_GT(pile.getPulseCountdown(), 0.2f) << "counting down the next period";
}

TEST_F(ObstacleTest, LoadErrorsNameTheObstacle)
{
    // The second element is written out by hand because element() puts in a work node list each
    // time, and that list is what has to be missing.
    const std::pair<std::string, std::string> cases[] = {
        {element("TREE", "Obstacle", "inflictor=\"Nobody\""), "Can't find an inflictor 'Nobody'."},
        {"<obstacle ini=\"TREE.ini\" name=\"Obstacle\" position=\"0,0\"/>", "The work node list can't be empty."},
        {element("TREE", "Obstacle", "inflictor=\"Gate:x\""), "Bad inflictor level description: 'x'."},
    };
    for (const auto& [text, error] : cases)
    {
        // Whatever goes wrong in loading, the message begins with the name of the object, so that
        // a level's author can find the faulty element.
        EXPECT_EQ(test::messageOf([&] { openLevel(text); }), "The object \"Obstacle\" has thrown an error:\n" + error);
        // Ends the failed load before the next text is opened.
        closeWorld();
    }
}

} // namespace
