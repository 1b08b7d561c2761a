/*
 * Tests a place that workers research, by driving it through small generated levels and comparing
 * its state, the stock, the events and what is visible. Rules and looks come from ini files held
 * in memory and the level from markup built by helpers, so a test names just the attributes it is
 * about. The usual path is to open a level, order the work, send and land two workers, then run
 * frames until the research ends. Research time follows the level clock, which moves by the step a
 * test sets, not by the number of frames alone. Tests with several cases close the world between
 * them.
 */
#include "game/objects/ResearchPlace.h"

#include "engine/base/Format.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "game/interface/ActionIcon.h"
#include "game/objects/Obstacle.h"
#include "game/world/PathGraph.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using Game::ResearchPlace;

// A library two workers research; a tower that may be the inflictor; a tree that may be one.
const char* const kRules = "[LIBRARY]\nneed_worker = 2\n"
                           "[TOWER]\nmax_level = 3\nneed_time = 1,1,1\n"
                           "[TREE]\nneed_time = 5\nneed_worker = 1\n"
                           "[HUGE]\nmax_level = 1\nneed_time = 1e30\n";
// The click area reaches 20 units each way from the position and the upgrade mark lies 60 lower in
// y. For a library at 200,200 the body spans 180 to 220 on both axes and the mark is at 200,140,
// clear of the body. The points used by the hit tests depend on these numbers.
const char* const kLibraryIni = "[OBJECT]\ntype = research_place\nname = LIBRARY\nstring = LIBRARY\n"
                                "[COMMON]\nclick_area = -20,-20,20,-20,20,20,-20,20\nupgrade_mark_pos = 0,-60\n"
                                "work_animation = work\n"
                                "[PICTURE_1]\npicture = intact\n[PICTURE_ROOF]\npicture = ruined\n";

// Holds the ini files the tests share and the helpers that open a level around one place called
// "Library". That name matters: `open` looks the place up by it, and the waiting objects and
// expected journal lines refer to it.
class ResearchPlaceTest : public test::BuildingFixture
{
protected:
    ResearchPlaceTest()
    {
        // The `name` in an object's ini picks its section here, so LIBRARY below gets its two
        // workers from these rules.
        addIniFile("config/game/objects/objects_test.ini", kRules);
        resources.addIni("library.ini", kLibraryIni);
        resources.addIni("tower.ini", "[OBJECT]\ntype = custom\nname = TOWER\n[LEVEL_1]\n[LEVEL_1_PIC]\n"
                                      "picture = intact\n");
        resources.addIni(Game::Obstacle::kEffectsIni, "");
        resources.addIni("tree.ini", "[OBJECT]\ntype = obstacle\nname = TREE\n[COMMON]\n"
                                     "click_area = -20,-20,20,-20,20,20,-20,20\n");
    }
    // A library at 200,200 researched by two at the nodes (ids), with the further attributes.
    static std::string library(const std::string& name, const std::string& attributes, const std::string& nodes = "2,3")
    {
        // Node ids in the markup count from 1 while the code under test counts from 0: the default
        // "2,3" becomes the nodes 1 and 2 that `arrive` uses, and a lock node "4" is found at
        // index 3 of the road graph. A second place in the same level needs its own name and
        // nodes.
        return "<research_place ini=\"library.ini\" name=\"" + name + "\" position=\"200,200\" work_nodes=\"" + nodes +
               "\" " + attributes + "/>";
    }
    ResearchPlace& open(const std::string& attributes, const std::string& more = "")
    {
        // The stock is chosen so that the cost "0,10,0,5" used below can be paid and leaves
        // distinct rests: 10 of 20 wood and 3 of 8 money. Amounts are listed as food, wood, stone,
        // money.
        openLevel(library("Library", attributes) + more, "start_wood=\"20\" start_money=\"8\"");
        return object<ResearchPlace>("Library");
    }
    // Both workers the library needs are sent and arrive.
    void arrive(ResearchPlace& place)
    {
        // These are the zero-based forms of the default work nodes "2,3"; a place opened with
        // other nodes could not use this helper as it stands.
        for (const int node : {1, 2})
        {
            auto* figure = new test::FakeCharacter("Figure" + std::to_string(node), CHARACTER_WORKER, 0);
            figure->init();
            world->addObject(figure);
            // Each worker is announced as sent before it arrives, the order in which the place
            // meets its workers. The work starts with the second arrival, since the rules ask for
            // two.
            place.characterSent(node, *figure);
            place.characterArrived(node, *figure);
        }
    }
    uint32_t money() const { return storage->getAmount(RESOURCE_MONEY); }
};

// Follows one research from the offer to the end. The costs and the time are both 15 in sum, which
// gives a score of 15 + 15 = 30 and, with the two workers added, a lock weight of 32.
TEST_F(ResearchPlaceTest, AResearchIsPaidWorkedAndThenFadesFreesItsNodesAndRevealsWhatWaitsForIt)
{
    // Two objects wait for the library in different ways: the Annex through its `research`
    // attribute, which keeps it hidden from the start, and the Archive through `inflictor`, which
    // does not hide it.
    const std::string waiting =
        "<custom ini=\"tower.ini\" name=\"Annex\" position=\"400,200\" build_nodes=\"5\" research=\"Library\"/>" +
        library("Archive", "inflictor=\"Library\"", "5,6");
    ResearchPlace& place = open("time=\"15\" resources=\"0,10,0,5\" lock_nodes=\"4\"", waiting);
    ResearchPlace& archive = object<ResearchPlace>("Archive");
    // An inflicted place stays visible until something hides it, so the script command has to do
    // that first; otherwise its appearance at the end would prove nothing.
    archive.executeCommand(SCRIPT_ACTION_HIDE, {});
    record(EVENT_OBJECT_RESEARCHED, "Library", "bus");
    EXPECT_FALSE(object<Game::Workplace>("Annex").isVisible());

    EXPECT_EQ(place.getScore(), 30u) << "15 s and 15 resources";
    EXPECT_TRUE(place.areNodesLocked());
    EXPECT_EQ(world->getRoadGraph().getNodes()[3].lockWeight, 32.0f) << "2 workers, 15 resources, 15 s";
    EXPECT_EQ(place.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_NE(place.getHintData(), nullptr);
    // The icon's visibility is brought up to date by a frame, so it is read after one here and
    // again after the order.
    frame();
    EXPECT_TRUE(place.getActionIcon()->isVisible());
    EXPECT_EQ(place.getActionIcon()->getAction(), WORK_ACTION_RESEARCH);

    // Ordering takes the whole cost at once, before a worker is on the way: 20 - 10 wood and 8 - 5
    // money.
    place.orderWork();
    EXPECT_EQ(place.getState(), ResearchPlace::STATE_ORDERED);
    EXPECT_EQ(wood(), 10u);
    EXPECT_EQ(money(), 3u);
    frame();
    EXPECT_FALSE(place.getActionIcon()->isVisible());
    arrive(place);
    EXPECT_EQ(place.getState(), ResearchPlace::STATE_RESEARCHING);
    // From here a frame counts as one second of level time. After 14 frames the 15 seconds are not
    // over and no event has been fired; two more frames pass the end with one to spare.
    levelClock.step = 1.0f;
    frames(14);
    EXPECT_EQ(place.getState(), ResearchPlace::STATE_RESEARCHING);
    EXPECT_TRUE(journal.empty());
    frames(2);
    // Stops the level time again. The pictures still fade out in the frames below, so the fade
    // does not hang on the level clock.
    levelClock.step = 0.0f;

    EXPECT_EQ(place.getState(), ResearchPlace::STATE_RESEARCHED);
    // The end undoes what the place held: the lock weight drops from 32 to 0, and the hint and the
    // hit area go at once, without waiting for the fade.
    EXPECT_FALSE(place.areNodesLocked());
    EXPECT_EQ(world->getRoadGraph().getNodes()[3].lockWeight, 0.0f);
    EXPECT_EQ(place.getHintData(), nullptr);
    EXPECT_FALSE(place.hitTest(Vector2(200, 200)));
    EXPECT_EQ(place.getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_researched:Library"}));
    EXPECT_EQ(gameLevel.scoredAt, (std::vector<std::string>{"30 at 200,160"}));
    EXPECT_TRUE(object<Game::Workplace>("Annex").isVisible());
    EXPECT_TRUE(archive.isVisible());
    // Faded out: the pictures are on their way out or gone.
    frames(120);
    for (const cPictureFX* picture : place.getPictures()->getPictures())
        EXPECT_FALSE(picture->isVisible());
    // Nothing more to order.
    place.orderWork();
    // A second order must change nothing: the state stays and the journal keeps its single event.
    EXPECT_EQ(place.getState(), ResearchPlace::STATE_RESEARCHED);
    EXPECT_EQ(journal.size(), 1u);
}

// An inflictor without a level waits for the event that fits its class, repaired for the tower and
// cleared for the tree. With a level, as in "Store:2", only an upgrade that reports level 2
// counts; a repair or an upgrade to level 1 leaves the place hidden.
TEST_F(ResearchPlaceTest, AnInflictorShowsItOnlyByTheEventsOfItsClassAndLevel)
{
    const std::string tower = "<custom ini=\"tower.ini\" name=\"Store\" position=\"400,200\" build_nodes=\"5\" "
                              "current_level=\"0\" max_level=\"3\"/>";
    const std::string gate = "<obstacle ini=\"tree.ini\" name=\"Gate\" position=\"300,300\" work_nodes=\"6\"/>";
    struct sCase
    {
        const char* inflictor;
        eEvent event;
        const char* key;
        const char* level;
        bool shown;
    };
    // Each row gives the attribute, then the event fired with its key and level, then whether the
    // place must appear. An empty level means the event carries no such parameter.
    const sCase cases[] = {
        {"Store:2", EVENT_OBJECT_REPAIRED, "Store", "", false}, {"Store:2", EVENT_OBJECT_UPGRADED, "Store", "1", false},
        {"Store:2", EVENT_OBJECT_UPGRADED, "Store", "2", true}, {"Store", EVENT_OBJECT_REPAIRED, "Store", "", true},
        {"Store", EVENT_OBJECT_CLEARED, "Store", "", false},    {"Gate", EVENT_OBJECT_CLEARED, "Gate", "", true},
        {"Gate", EVENT_OBJECT_UPGRADED, "Gate", "", false},
    };
    for (const sCase& c : cases)
    {
        // Each case needs a new level, because a place shown by one event would stay shown for the
        // next.
        ResearchPlace& place = open(std::string("inflictor=\"") + c.inflictor + "\"", tower + gate);
        EXPECT_TRUE(place.isVisible()) << "it does not hide itself";
        place.executeCommand(SCRIPT_ACTION_HIDE, {});
        Game::ParamList params;
        if (*c.level != '\0')
            params.set("level", c.level);
        bus->fire(c.event, c.key, params);
        EXPECT_EQ(place.isVisible(), c.shown) << c.inflictor << " " << toString(c.event).toUtf8() << " " << c.level;
        // Being hit goes together with being visible: while hidden, the place does not answer at
        // its own position.
        EXPECT_EQ(place.hitTest(Vector2(200, 200)), c.shown) << c.inflictor;
        closeWorld();
        // Gone with the world, it hears nothing more.
        bus->fire(c.event, c.key, params);
    }
}

// The icon point 200,145 is near the mark at 200,140 but outside the body, which starts at y 180,
// so it can only be hit through the icon. The body point 200,210 lies well inside.
TEST_F(ResearchPlaceTest, TheIconAloneIsHitWhileReadyAndTheBodyUntilResearched)
{
    ResearchPlace& place = open("time=\"1\"");
    const Vector2 icon(200, 145);
    const Vector2 body(200, 210);
    EXPECT_TRUE(place.hitTest(icon));
    EXPECT_TRUE(place.hitTest(body));
    EXPECT_FALSE(place.hitTest(Vector2(260, 200)));
    place.orderWork();
    // The icon stops taking hits with the order itself; no frame runs in between.
    EXPECT_FALSE(place.hitTest(icon));
    EXPECT_TRUE(place.hitTest(body));
    place.disable();
    EXPECT_FALSE(place.hitTest(body));
}

// Runs the same cancel twice, once with the workers still to come and once with both at work.
// Either way the stock returns to 20 wood and 8 money and the nodes stay locked.
TEST_F(ResearchPlaceTest, ACancelWhileOrderedOrResearchingRefundsTheCostAndOffersTheResearchAgain)
{
    for (const bool started : {false, true})
    {
        ResearchPlace& place = open("time=\"15\" resources=\"0,10,0,5\" lock_nodes=\"4\"");
        place.orderWork();
        if (started)
            arrive(place);
        EXPECT_EQ(place.getState(), started ? ResearchPlace::STATE_RESEARCHING : ResearchPlace::STATE_ORDERED);
        place.cancelWork();
        EXPECT_EQ(place.getState(), ResearchPlace::STATE_READY) << started;
        EXPECT_EQ(place.getWorkState(), Game::WORK_STATE_PREPARED) << started;
        // The new offer must again ask for both workers, even after two had already arrived for
        // the cancelled one.
        EXPECT_EQ(place.getOrder().characters[CHARACTER_WORKER], 2u) << started;
        EXPECT_EQ(wood(), 20u) << started;
        EXPECT_EQ(money(), 8u) << started;
        EXPECT_TRUE(place.areNodesLocked());
        closeWorld();
    }
    // Researched, a late cancel leaves it researched.
    ResearchPlace& place = open("");
    place.orderWork();
    arrive(place);
    // Without a `time` attribute one frame is enough to finish, so the cancel below comes too
    // late.
    frame();
    ASSERT_EQ(place.getState(), ResearchPlace::STATE_RESEARCHED);
    place.cancelWork();
    EXPECT_EQ(place.getState(), ResearchPlace::STATE_RESEARCHED);
    EXPECT_EQ(place.getWorkState(), Game::WORK_STATE_IDLE);
}

// With no time given, arrivals alone decide. One of two workers leaves the place ordered however
// many frames run; the second starts the research at once, and the next frame ends it.
TEST_F(ResearchPlaceTest, WithoutTimeItEndsAtTheLastArrival)
{
    ResearchPlace& place = open("");
    place.orderWork();
    auto* first = new test::FakeCharacter("First", CHARACTER_WORKER, 0);
    first->init();
    world->addObject(first);
    place.characterSent(1, *first);
    place.characterArrived(1, *first);
    frame();
    EXPECT_EQ(place.getState(), ResearchPlace::STATE_ORDERED) << "one of two has arrived";
    auto* second = new test::FakeCharacter("Second", CHARACTER_WORKER, 0);
    second->init();
    world->addObject(second);
    place.characterSent(2, *second);
    place.characterArrived(2, *second);
    EXPECT_EQ(place.getState(), ResearchPlace::STATE_RESEARCHING);
    // No level time passes (the level clock stands still) and it is done.
    frame();
    EXPECT_EQ(place.getState(), ResearchPlace::STATE_RESEARCHED);
}

// The fraction of the time is dropped before the cost is added: 7.9 s gives 7, and with 1 + 2 + 3
// + 4 resources 17. A time of 1e30 would not fit an integer, so the score stops at 2147483647.
TEST_F(ResearchPlaceTest, TheScoreIsTheScoringElseTheWholeSecondsAndTheCostAndAHugeOneIsHeldWithinTheIntRange)
{
    struct sCase
    {
        const char* attributes;
        uint32_t score;
    };
    const sCase cases[] = {
        {"time=\"7.9\"", 7u},
        {"time=\"7.9\" resources=\"1,2,3,4\"", 17u},
        {"time=\"1e30\"", uint32_t(std::numeric_limits<int32_t>::max())},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(open(c.attributes).getScore(), c.score) << c.attributes;
        closeWorld();
    }
    // A scoring under the object's rule name replaces the computed score, giving 12 where the time
    // alone would give 7.
    gameLevel.scorings["OBJECTS/LIBRARY"] = 12;
    EXPECT_EQ(open("time=\"7.9\"").getScore(), 12u);
    closeWorld();
    // A building's default score from a huge construction time is held alike.
    resources.addIni("huge.ini", "[OBJECT]\ntype = custom\nname = HUGE\n[LEVEL_1]\n[LEVEL_1_PIC]\npicture = intact\n");
    openLevel("<custom ini=\"huge.ini\" name=\"Huge\" position=\"400,200\" build_nodes=\"5\" current_level=\"0\"/>");
    EXPECT_EQ(object<Game::Building>("Huge").getScores(),
              (std::vector<uint32_t>{uint32_t(std::numeric_limits<int32_t>::max())}));
}

// Loading the place switches off the goal it names and leaves the others as they were. A name the
// level does not know is kept and reported by `getGoalName`, with no error.
TEST_F(ResearchPlaceTest, ItsGoalStartsInactiveAndAGoalTheLevelLacksIsNoError)
{
    gameLevel.goalsActive = {{"Study", true}, {"Other", true}};
    open("goal=\"Study\"");
    EXPECT_EQ(gameLevel.goalsActive, (std::map<std::string, bool>{{"Study", false}, {"Other", true}}));
    closeWorld();
    EXPECT_EQ(open("goal=\"Nobody\"").getGoalName(), "Nobody");
}

// Each case spoils one attribute and compares the whole message, including the prefix with the
// object's name.
TEST_F(ResearchPlaceTest, LoadErrorsNameThePlace)
{
    const std::string tower = "<custom ini=\"tower.ini\" name=\"Store\" position=\"400,200\" build_nodes=\"5\"/>";
    // The tower is added to the "Store:abc" case so that the inflictor is found and its level is
    // what fails. The nodes "2,2" count once, leaving 1 place for 2 workers. The time 1e39 is
    // beyond the range of a float, unlike the 1e30 accepted in the score test.
    const std::pair<std::string, std::string> cases[] = {
        {library("Library", "inflictor=\"Nobody\""), "Can't find an inflictor 'Nobody'."},
        {library("Library", "inflictor=\"Store:abc\"") + tower, "Bad inflictor level description: 'abc'."},
        {"<research_place ini=\"library.ini\" name=\"Library\" position=\"0,0\"/>",
         "The work node list can't be empty."},
        {"<research_place ini=\"library.ini\" name=\"Library\" position=\"0,0\" work_nodes=\"2,2\"/>",
         "The object has 1 of research nodes, but 2 characters are required for this task."},
        {library("Library", "time=\"-1\""), "The research time '-1' is not a time."},
        {library("Library", "time=\"nan\""), "The research time 'nan' is not a time."},
        {library("Library", "time=\"1e39\""), "The research time '1e39' is not a time."},
        {library("Library", "time=\"soon\""), "The research time 'soon' is not a time."},
    };
    for (const auto& [text, error] : cases)
    {
        EXPECT_EQ(test::messageOf([&] { openLevel(text); }), "The object \"Library\" has thrown an error:\n" + error);
        closeWorld();
    }
}

} // namespace
