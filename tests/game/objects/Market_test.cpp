/*
 * Tests a market and its goods as a pair joined by events: the market counts down a cycle, fires
 * EVENT_OBJECT_PRODUCED with a resource and a count, then stays stopped until the goods are
 * cleared. The goods become ready on that event and return to empty by being ordered and taken, or
 * by being stolen. The fixture builds both from ini text and level XML and records the two events
 * in a journal. Level time moves 0.5 s a frame, so durations are whole numbers of frames. A goal
 * added after loading counts from the next choice, hence the calls of restartProduction.
 */
#include "game/objects/Market.h"

#include "engine/base/Random.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "engine/ui/ProgressBar.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalKinds.h"
#include "game/interface/HintHolder.h"
#include "game/interface/iHintData.h"
#include "game/objects/MarketProduct.h"
#include "game/objects/Obstacle.h"
#include "game/world/PathGraph.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/FakeWorkplace.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Game::Market;
using Game::MarketProduct;

// A market of two levels: 20 s for 4 units, then 10 s for 6; its upgrade costs 3 wood. A stall a
// worker empties in 2 s, and a crate that needs nobody and no time.
const char* const kRules = "[MARKET]\nmax_level = 2\nneed_time = 4,4\nneed_worker = 1,1\nneed_wood = 0,3\n"
                           "work_time = 20,10\ngives_product = 4,6\n"
                           "[STALL]\nneed_time = 2\nneed_worker = 1\n"
                           "[CRATE]\n";
// The name MARKET selects the section of that name in kRules. Level 2 has only its two pictures
// here, and the tests upgrade to it without a click area of its own.
const char* const kMarketIni = "[OBJECT]\ntype = market\nname = MARKET\nstring = market\n"
                               "[LEVEL_1]\nclick_area = -20,-20,20,-20,20,20,-20,20\n[LEVEL_1_PIC]\npicture = intact\n"
                               "[LEVEL_1_RUINED]\npicture = ruined\n[LEVEL_1_WORK]\npicture = intact\n"
                               "[LEVEL_2_PIC]\npicture = intact\n[LEVEL_2_WORK]\npicture = intact\n";
const char* const kEffects =
    "[TAKE]\neffect_type = take\nfly_delay = 0\nfly_speed = 1000\n"
    "[PRODUCT]\neffect_type = product\ncurve_file = objects.curve\ncurve_move = fade_new.alpha\n";

// The kind becomes the object's name and so picks its rules, [STALL] or [CRATE]. The four picture
// names must match the textures the fixture registers, and the string names are what the hint test
// looks for.
std::string productIni(const std::string& kind)
{
    return "[OBJECT]\ntype = market_product\nname = " + kind +
           "\n[COMMON]\nclick_area = -10,-10,10,-10,10,10,-10,10\nwork_animation = pick\n"
           "string_food = goods_food\nstring_wood = goods_wood\nstring_stone = goods_stone\n"
           "string_money = goods_money\n"
           "[PICTURE]\npicture = intact\npicture_food = food\npicture_wood = wood\npicture_stone = stone\n"
           "picture_money = money\n";
}

// A goal of any resource and count, as a goal kind of the level could answer.
class AskedGoal : public Game::Goal
{
public:
    AskedGoal(const iXml& node, eResource resource, unsigned count)
        : Game::Goal(node), m_resource(resource), m_count(count)
    {}
    // Does nothing, so the goal's answers stay as constructed however many frames run.
    void update() override {}
    RBS::String getText(bool) const override { return {}; }
    eResource getResource() const override { return m_resource; }
    unsigned getCount() const override { return m_count; }

private:
    eResource m_resource;
    unsigned m_count;
};

class MarketTest : public test::BuildingFixture
{
protected:
    // Everything here is registered before a level opens, because loading the market and the goods
    // reads it. A test that needs other rules adds its ini again before it calls openLevel.
    MarketTest()
    {
        addIniFile("config/game/objects/objects_test.ini", kRules);
        resources.addIni("market.ini", kMarketIni);
        resources.addIni("stall.ini", productIni("STALL"));
        resources.addIni("crate.ini", productIni("CRATE"));
        resources.addIni("config/game/effects/factory.ini", "[SKILL]\nmax_particles = 8\ncurve_file = objects.curve\n");
        resources.addIni(Game::Obstacle::kEffectsIni, kEffects);
        for (const char* picture : {"food", "wood", "stone", "money"})
            resources.addTexture(picture, 16, 16);
        resources.addIni("config/game/common.ini", "[SOUND]\n");
        // Half a second has an exact float value, so sums of steps carry no rounding error. The 20
        // s cycle of level 1 is 40 frames.
        levelClock.step = 0.5f;
    }
    // Node numbers in level text count from 1 while the calls in the tests take indices from 0:
    // build_nodes="1" is the node passed as 0 to characterSent.
    static std::string market(const std::string& attributes = "product=\"Stall\"")
    {
        return "<market ini=\"market.ini\" name=\"Market\" position=\"200,200\" build_nodes=\"1\" "
               "current_level=\"1\" max_level=\"2\" " +
               attributes + "><script event=\"produced\">produced</script></market>";
    }
    // The kind changes only the ini, and with it the rules. The object is named Stall even when it
    // is a crate, so goods() and the market's product attribute find it either way.
    static std::string stall(const std::string& attributes = "", const std::string& kind = "stall")
    {
        return "<stall ini=\"" + kind + ".ini\" name=\"Stall\" position=\"260,200\" market=\"Market\" " +
               "work_nodes=\"3\" " + attributes +
               "><script event=\"cleared\">cleared</script><script event=\"taken\">taken</script>"
               "<script event=\"stolen\">stolen</script></stall>";
    }
    Market& open(const std::string& stock = "start_wood=\"50\"", const std::string& stallAttributes = "",
                 const std::string& kind = "stall")
    {
        openLevel(market() + stall(stallAttributes, kind), stock);
        // Recording starts after the level is open, so the journal holds nothing from loading. The
        // produced event is written with its resource and count, the cleared one with its name
        // alone.
        record(EVENT_OBJECT_PRODUCED, "Market", "bus", {"resource", "count"});
        record(EVENT_OBJECT_CLEARED, "Stall", "bus");
        return object<Market>("Market");
    }
    MarketProduct& goods() { return object<MarketProduct>("Stall"); }
    // Frames until the market produces (or the limit passes): the seconds taken.
    float secondsToProduce(float limit = 60.0f)
    {
        const size_t before = journal.size();
        float seconds = 0.0f;
        // Any recorded event ends the wait, not just a produced one, so call this when no clearing
        // is due. If nothing is recorded, the limit itself comes back: 60 s is 120 frames.
        while (journal.size() == before && seconds < limit)
        {
            frame();
            seconds += levelClock.step;
        }
        return seconds;
    }
    // A worker at node index 0 in the world.
    test::FakeCharacter& addWorker()
    {
        auto* worker = new test::FakeCharacter("Worker", CHARACTER_WORKER, 0);
        worker->init();
        world->addObject(worker);
        return *worker;
    }
    // A prepared order at node index 5 for a worker, of the cost.
    test::FakeWorkplace& addOrder(const char* name, const Game::ResourceList& cost)
    {
        auto* order = new test::FakeWorkplace(name);
        order->init();
        // Set by hand after init(), so the order counts as prepared whatever the stock holds; what
        // it lacks is left for the market to work out.
        order->state = Game::WORK_STATE_PREPARED;
        // A resource list runs food, wood, stone, money, so {0, 5, 4, 0} asks for 5 wood and 4
        // stone.
        order->cost = cost;
        order->needed = {1, 0, 0};
        order->workNodes = {5};
        world->addObject(order);
        return *order;
    }
    void addGoal(eResource resource, unsigned count)
    {
        gameLevel.goals.add(new AskedGoal(*element("<goal name=\"g\"/>"), resource, count));
    }
    // The stall's order taken by a worker that arrives at once.
    void take(MarketProduct& stall)
    {
        // The order must exist before a worker is sent to it. Index 2 is the node written as
        // work_nodes="3". No frame runs here, so the whole work time is still ahead when this
        // returns.
        stall.orderWork();
        test::FakeCharacter& worker = addWorker();
        stall.characterSent(2, worker);
        stall.characterArrived(2, worker);
    }
    bool warned(const std::string& piece)
    {
        // Looks for a piece of a line, since a warning also carries the level file and other text
        // around it.
        for (const std::string& line : logs.warnings("game"))
            if (line.find(piece) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(MarketTest, ChoosesTheSmallestShortfallOfReachablePreparedOrdersThenOfGoals)
{
    // The market's own upgrade lacks only 1 wood; it never counts.
    Market& market = open("start_wood=\"2\" start_food=\"15\"");
    ASSERT_EQ(market.getWorkState(), Game::WORK_STATE_PREPARED);
    addWorker();
    // The stock of 2 wood leaves 5 - 2 = 3 wood missing against 4 stone, so wood has the smallest
    // shortfall.
    addOrder("Order", {0, 5, 4, 0});
    EXPECT_EQ(market.chooseProductResource(), RESOURCE_WOOD);

    // The order's node cannot be reached: the goals decide. A goal of no stock is passed over.
    world->getRoadGraph().lockNode(2, 1.0f);
    addGoal(eResource(7), 1);
    addGoal(RESOURCE_STONE, 0);
    gameLevel.goals.add(new Game::GoalResource(*element("<goal name=\"f\" resource=\"food\" count=\"20\"/>")));
    addGoal(RESOURCE_MONEY, 30);
    // Food lacks 20 - 15 = 5 and money 30, so food wins. The market's own upgrade would have given
    // wood with a shortfall of 1, had it counted.
    EXPECT_EQ(market.chooseProductResource(), RESOURCE_FOOD);
}

TEST_F(MarketTest, EqualShortfallsGoToTheFirstOrderOfTheWorld)
{
    Market& market = open("start_food=\"1\" start_stone=\"1\"");
    addWorker();
    // Both orders lack 4 - 1 = 3 units. Stone comes after food in the resource order, so the
    // expected stone shows that the order added first decides, not the resource.
    addOrder("First", {0, 0, 4, 0});
    addOrder("Second", {4, 0, 0, 0});
    EXPECT_EQ(market.chooseProductResource(), RESOURCE_STONE);
}

TEST_F(MarketTest, WithNothingLackingEveryResourceIsDrawn)
{
    Market& market = open();
    // The stock of 50 wood already covers this goal, so it lacks nothing and must not steer the
    // choice.
    addGoal(RESOURCE_WOOD, 10);
    // A fixed seed makes the draws the same on each run. The set is compared whole, so a value
    // outside the four resources would fail the test as surely as a missing one.
    Math::seedRandom(1);
    std::set<int> drawn;
    for (int i = 0; i < 1000; ++i)
        drawn.insert(market.chooseProductResource());
    EXPECT_EQ(drawn, (std::set<int>{RESOURCE_FOOD, RESOURCE_WOOD, RESOURCE_STONE, RESOURCE_MONEY}));
}

TEST_F(MarketTest, GoodsAreTakenScoredAndFreeTheMarketForItsNextChoice)
{
    Market& market = open("start_wood=\"2\"");
    addGoal(RESOURCE_WOOD, 6);
    // The market made a choice when the level opened, before the goal existed. Restarting makes it
    // choose again: 6 - 2 = 4 wood are lacking.
    market.restartProduction();
    EXPECT_EQ(market.getProductResource(), RESOURCE_WOOD);
    EXPECT_FLOAT_EQ(secondsToProduce(), 20.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_produced:Market resource=wood count=4"}));
    EXPECT_TRUE(market.isWaiting());
    EXPECT_TRUE(market.isStopped());
    MarketProduct& stall = goods();
    EXPECT_EQ(stall.getState(), MarketProduct::STATE_READY);
    EXPECT_EQ(stall.getPictures()->getPictures().front()->getPictureName(), "wood");
    EXPECT_EQ(stall.getTakeOrder().gives, (Game::ResourceList{0, 4, 0, 0}));
    EXPECT_EQ(stall.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_NE(stall.getProductEffect(), nullptr);
    // No new cycle while the goods wait.
    EXPECT_FLOAT_EQ(secondsToProduce(60.0f), 60.0f);

    // Added while the goods wait, to give the next choice something to find. It has no effect on
    // the 4 wood already produced.
    addGoal(RESOURCE_FOOD, 1);
    take(stall);
    EXPECT_EQ(stall.getState(), MarketProduct::STATE_TAKING);
    // The work takes 2 s, which is 4 frames, so 5 frames are enough to finish it.
    frames(5);
    EXPECT_EQ(stall.getState(), MarketProduct::STATE_EMPTY);
    // The score is placed 40 units from the stall's own position of 260,200, on the y axis.
    EXPECT_EQ(gameLevel.scoredAt, (std::vector<std::string>{"4 at 260,160"}));
    EXPECT_NE(stall.getTakeEffect(), nullptr);
    EXPECT_EQ(journal.back(), "bus:object_cleared:Stall");
    // The cleared script runs before the taken one, so a level script can rely on that order.
    EXPECT_EQ(gameLevel.scripts, (std::vector<std::string>{"produced", "cleared", "taken"}));
    EXPECT_FALSE(market.isWaiting());
    EXPECT_FALSE(market.isStopped());
    // Wood is no longer lacking: the food goal decides.
    EXPECT_EQ(market.getProductResource(), RESOURCE_FOOD);
}

TEST_F(MarketTest, TheHintGivesTheChosenCountWhileACycleRunsAndTheGoodsTheirTitle)
{
    Market& market = open("start_wood=\"2\"");
    addGoal(RESOURCE_WOOD, 6);
    market.restartProduction();
    const auto hintOf = [](Game::Workplace& workplace) { return workplace.getHintData()->getText().toUtf8(); };
    std::string hint = hintOf(market);
    EXPECT_NE(hint.find("hint_gives"), std::string::npos) << hint;
    EXPECT_NE(hint.find("hint_upgrade"), std::string::npos) << hint;
    EXPECT_EQ(hint.find("hint_will_give"), std::string::npos) << "the next level's goods are chosen only then";
    secondsToProduce();
    // The text is fetched again because it depends on the state: with the cycle over, the line for
    // what the market gives must be gone.
    hint = hintOf(market);
    EXPECT_EQ(hint.find("hint_gives"), std::string::npos) << "stopped, it gives nothing: " << hint;
    const std::string goodsHint = hintOf(goods());
    // The title follows the resource that was produced. The goal made it wood, so string_wood of
    // the stall's ini is used.
    EXPECT_NE(goodsHint.find("goods_wood"), std::string::npos) << goodsHint;
    EXPECT_NE(goodsHint.find("hint_gives"), std::string::npos) << goodsHint;
}

TEST_F(MarketTest, StolenGoodsAreEmptyWithNoOrderLeftAndFreeTheMarket)
{
    Market& market = open("start_wood=\"5\"", "need_resources=\"0,2,0,0\"");
    // The first pass steals goods nobody ordered, the second goods whose take is already paid.
    // Both must end in the same state with the same 5 wood.
    for (const bool paid : {false, true})
    {
        market.restartProduction();
        secondsToProduce();
        MarketProduct& stall = goods();
        ASSERT_EQ(stall.getState(), MarketProduct::STATE_READY);
        if (paid)
        {
            stall.orderWork();
            EXPECT_EQ(wood(), 3u);
        }
        ASSERT_TRUE(stall.isStealable());
        // Drops the produced event, so that the clearing caused by the theft is the only entry
        // compared below.
        journal.clear();
        world->addObject(&stall);
        stall.steal();
        EXPECT_EQ(stall.getState(), MarketProduct::STATE_EMPTY) << paid;
        EXPECT_EQ(stall.getWorkState(), Game::WORK_STATE_IDLE) << paid;
        // In the paid pass the order took 5 - 2 = 3, and the theft gives the 2 wood back. The
        // stolen goods themselves add nothing to the stock.
        EXPECT_EQ(wood(), 5u) << paid;
        EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_cleared:Stall"})) << paid;
        EXPECT_EQ(gameLevel.scripts, (std::vector<std::string>{"produced", "cleared", "stolen"})) << paid;
        // The scripts pile up over both passes, so the list is emptied for the exact comparison of
        // the next one.
        gameLevel.scripts.clear();
        EXPECT_FALSE(market.isWaiting()) << paid;
    }
}

TEST_F(MarketTest, GoodsBeingTakenCannotBeStolen)
{
    Market& market = open();
    market.restartProduction();
    secondsToProduce();
    // The worker has arrived but no frame has run, which leaves the goods in the middle of being
    // taken.
    take(goods());
    EXPECT_EQ(goods().getState(), MarketProduct::STATE_TAKING);
    EXPECT_FALSE(goods().isStealable());
}

TEST_F(MarketTest, ScriptCommandsShowAndEmptyTheGoodsWithoutEventsOrFlights)
{
    open();
    MarketProduct& stall = goods();
    ASSERT_EQ(stall.getState(), MarketProduct::STATE_EMPTY);
    EXPECT_EQ(stall.getWorkState(), Game::WORK_STATE_IDLE);
    // The command makes the goods ready without the market's event, so nothing flies in and the
    // product effect stays null.
    stall.executeCommand(SCRIPT_ACTION_RESTORE, {});
    EXPECT_EQ(stall.getState(), MarketProduct::STATE_READY);
    EXPECT_EQ(stall.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_EQ(stall.getProductEffect(), nullptr);
    EXPECT_TRUE(stall.hitTest(Vector2(260.0f, 200.0f)));
    stall.executeCommand(SCRIPT_ACTION_CLEAR, {});
    EXPECT_EQ(stall.getState(), MarketProduct::STATE_EMPTY);
    EXPECT_EQ(stall.getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_FALSE(stall.hitTest(Vector2(260.0f, 200.0f)));
    EXPECT_EQ(stall.getHintData(), nullptr);
    // Clearing by command fires no cleared event, unlike a take or a theft.
    EXPECT_TRUE(journal.empty());
}

TEST_F(MarketTest, ReadyGoodsPulseEveryPeriodAndEmptyOnesWait)
{
    // Registered before open(), so that the goods load with this period. The text starts with the
    // common ini of the tests, to keep the sections the other objects need.
    resources.addIni("config/game/objects/common.ini",
                     std::string(test::kCommonObjectsIni) +
                         "[PRODUCT_PULSE]\nperiod = 0.5\ncurve = objects.curve\nfolder = shake\n");
    open();
    MarketProduct& stall = goods();
    const cCurveController& pulse = *stall.getPulse()->getController();
    // These frames are more than the 11 that start a pulse further down, so staying inactive shows
    // that the wait does not count while the stall is empty.
    frames(12);
    EXPECT_FALSE(pulse.isActive()) << "empty, it waits for the market";
    stall.executeCommand(SCRIPT_ACTION_RESTORE, {});
    frames(5);
    EXPECT_FALSE(pulse.isActive());
    frames(6);
    EXPECT_TRUE(pulse.isActive());
}

TEST_F(MarketTest, GoodsOfNoResourceOrCountAreIgnoredWithAWarning)
{
    open();
    MarketProduct& stall = goods();
    // The event is fired by hand in the market's name: an unknown resource, an empty one and a
    // negative count. Each must leave the stall empty and put the refused values in the warning.
    for (const auto& [resource, count] : {std::pair{"gold", "3"}, std::pair{"", "3"}, std::pair{"wood", "-1"}})
    {
        bus->fire(EVENT_OBJECT_PRODUCED, "Market", Game::ParamList().set("resource", resource).set("count", count));
        EXPECT_EQ(stall.getState(), MarketProduct::STATE_EMPTY) << resource << " " << count;
        EXPECT_TRUE(warned(std::string("with the resource '") + resource + "' and count '" + count + "'"));
    }
    // A valid event after the refused ones is still accepted, and its 2 money land in the fourth
    // place of the list.
    bus->fire(EVENT_OBJECT_PRODUCED, "Market", Game::ParamList().set("resource", "money").set("count", "2"));
    EXPECT_EQ(stall.getState(), MarketProduct::STATE_READY);
    EXPECT_EQ(stall.getTakeOrder().gives, (Game::ResourceList{0, 0, 0, 2}));
}

TEST_F(MarketTest, APaidTakeIsRefundedWhenCancelledOrWhenGoodsArriveOverIt)
{
    open("start_wood=\"5\"", "need_resources=\"0,2,0,0\"");
    MarketProduct& stall = goods();
    stall.executeCommand(SCRIPT_ACTION_RESTORE, {});
    stall.orderWork();
    EXPECT_EQ(stall.getState(), MarketProduct::STATE_ORDERED);
    // The take costs 2 wood and is paid when ordered: 5 - 2 = 3.
    EXPECT_EQ(wood(), 3u);
    stall.cancelWork();
    EXPECT_EQ(wood(), 5u);
    EXPECT_EQ(stall.getState(), MarketProduct::STATE_READY);
    EXPECT_EQ(stall.getWorkState(), Game::WORK_STATE_PREPARED);

    stall.orderWork();
    EXPECT_EQ(wood(), 3u);
    // New goods arrive over a paid order. The old order is dropped with its refund, and a fresh
    // one stands prepared.
    stall.executeCommand(SCRIPT_ACTION_RESTORE, {});
    EXPECT_EQ(wood(), 5u);
    EXPECT_EQ(stall.getWorkState(), Game::WORK_STATE_PREPARED);
}

TEST_F(MarketTest, ATakeWithNobodyArrivingHasNoFlight)
{
    Market& market = open("start_wood=\"5\"", "", "crate");
    market.restartProduction();
    secondsToProduce();
    MarketProduct& crate = goods();
    // The crate needs no worker and no time, so the order alone completes it on the next frame.
    crate.orderWork();
    frame();
    EXPECT_EQ(crate.getState(), MarketProduct::STATE_EMPTY);
    EXPECT_EQ(crate.getTakeEffect(), nullptr);
    for (const cPictureFX* picture : crate.getPictures()->getPictures())
        EXPECT_FALSE(picture->isVisible());
}

// Goods taken at once or stolen while they still fly in from the market are not shown when their
// flight lands.
TEST_F(MarketTest, GoodsTakenOrStolenWhileFlyingInStayHiddenWhenTheFlightEnds)
{
    for (const bool stolen : {false, true})
    {
        Market& market = open("start_wood=\"5\"", "", "crate");
        market.restartProduction();
        secondsToProduce();
        MarketProduct& crate = goods();
        ASSERT_NE(crate.getProductEffect(), nullptr);
        if (stolen)
            crate.steal();
        else
        {
            crate.orderWork();
            frame();
        }
        ASSERT_EQ(crate.getState(), MarketProduct::STATE_EMPTY) << stolen;
        ASSERT_NE(crate.getProductEffect(), nullptr) << "still flying in";
        // The limit of 200 frames keeps a flight that never lands from hanging the test; the
        // assertion after the loop reports it. The counter hides the fixture's method of the same
        // name, hence this->frame().
        for (int frame = 0; frame < 200 && crate.getProductEffect(); ++frame)
            this->frame();
        ASSERT_EQ(crate.getProductEffect(), nullptr) << stolen;
        for (const cPictureFX* picture : crate.getPictures()->getPictures())
            EXPECT_FALSE(picture->isVisible()) << stolen;
        // The second pass opens a level of its own. The references to the market and the crate
        // must not be used after this.
        closeWorld();
    }
}

TEST_F(MarketTest, ACycleOfNoTimeIsFullAtOnceAndProducesOnTheNextUpdate)
{
    // Keeps the usual rules and adds the new section, because the stall in this level still needs
    // its own.
    addIniFile("config/game/objects/objects_test.ini",
               std::string(kRules) + "[FAIR]\nmax_level = 1\nwork_time = 0\ngives_product = 2\n");
    resources.addIni("fair.ini", "[OBJECT]\ntype = market\nname = FAIR\n[LEVEL_1_PIC]\npicture = intact\n");
    openLevel("<market ini=\"fair.ini\" name=\"Market\" position=\"200,200\" build_nodes=\"1\" product=\"Stall\"/>" +
              stall());
    record(EVENT_OBJECT_PRODUCED, "Market", "bus", {"count"});
    Market& market = object<Market>("Market");
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_produced:Market count=2"}));
    // With a cycle of 0 s, elapsed over total would be 0 / 0; the bar has to read full instead.
    EXPECT_FLOAT_EQ(market.getHintHolder()->getProgressBar()->getProgress(), 1.0f);
}

TEST_F(MarketTest, AHiddenMarketKeepsItsCountdown)
{
    Market& market = open();
    market.hide();
    frames(10);
    // Ten frames are 5 s, yet the full 20 s remain while the market is hidden. The same ten frames
    // after show() bring it to 15 s.
    EXPECT_FLOAT_EQ(market.getCountdown(), 20.0f);
    market.show();
    frames(10);
    EXPECT_FLOAT_EQ(market.getCountdown(), 15.0f);
}

TEST_F(MarketTest, BuildingWorkStopsTheCycleAndTheNextLevelRestartsIt)
{
    Market& market = open();
    frames(4);
    market.orderWork();
    addWorker();
    test::FakeCharacter& worker = addWorker();
    market.characterSent(0, worker);
    market.characterArrived(0, worker);
    EXPECT_TRUE(market.isStopped());
    // The upgrade needs 4 s with one worker, which is exactly 8 frames.
    frames(8);
    EXPECT_EQ(market.getLevel(), 2u);
    EXPECT_FALSE(market.isStopped());
    // The new cycle of 10 s counts from the frame the level was built.
    EXPECT_FLOAT_EQ(market.getCountdown(), 9.5f);
    // The levels are indexed by their number, so [1] is the level just left and [2] the one just
    // built.
    EXPECT_FALSE(market.getLevels()[1].workPictures->getPictures().front()->isVisible());
    EXPECT_TRUE(market.getLevels()[2].workPictures->getPictures().front()->isVisible());
}

TEST_F(MarketTest, AnUpgradeCancelledHalfWayLetsTheCycleRunAgain)
{
    Market& market = open();
    market.orderWork();
    test::FakeCharacter& worker = addWorker();
    market.characterSent(0, worker);
    market.characterArrived(0, worker);
    // Checked first, so that the test proves the cycle was really halted by the arrival before the
    // cancel lets it go on.
    ASSERT_TRUE(market.isStopped());
    market.cancelWork();
    EXPECT_FALSE(market.isStopped());
    EXPECT_EQ(market.getLevel(), 1u);
}

TEST_F(MarketTest, ProductNamingNoObjectWarnsAndTheMarketWorks)
{
    openLevel(market("product=\"Nowhere\""));
    EXPECT_TRUE(warned("the market \"Market\" names the product \"Nowhere\""));
    EXPECT_TRUE(warned("levels/01/level.xml"));
    record(EVENT_OBJECT_PRODUCED, "Market", "bus");
    // With no goods to receive the event, the first cycle still takes its 20 s and fires it.
    EXPECT_FLOAT_EQ(secondsToProduce(), 20.0f);
}

TEST_F(MarketTest, LoadErrorsNameTheObjectAndTheFault)
{
    const struct
    {
        std::string rules;
        std::string objects;
        std::string message;
    } cases[] = {
        {"", market("") + stall(), "Product is not specified."},
        {"", market() + "<stall ini=\"stall.ini\" name=\"Stall\" work_nodes=\"3\"/>", "Market name is not defined."},
        {"", market() + "<stall ini=\"stall.ini\" name=\"Stall\" market=\"Market\"/>",
         "The take node list can't be empty."},
        {"[MARKET]\nmax_level = 1\ngives_product = -1\n", market() + stall(),
         "The value '-1' of \"gives_product\" in the section [MARKET] is not a count."},
        {"[MARKET]\nmax_level = 1\nwork_time = x\n", market() + stall(),
         "The value 'x' of \"work_time\" in the section [MARKET] is not a time."},
    };
    for (const auto& row : cases)
    {
        // The added text takes the place of the usual rules, so the stall's section has to come
        // along with it.
        if (!row.rules.empty())
            addIniFile("config/game/objects/objects_test.ini", row.rules + "[STALL]\nneed_worker = 1\n");
        const std::string message = test::messageOf([&] { openLevel(row.objects); });
        EXPECT_NE(message.find(row.message), std::string::npos) << message;
        closeWorld();
    }
}

TEST_F(MarketTest, TheProgressBarFollowsTheCycleAndHidesTheFrameTheGoodsComeOut)
{
    Market& market = open();
    const UI::cProgressBar& bar = *market.getHintHolder()->getProgressBar();
    frames(39);
    EXPECT_TRUE(bar.isVisible());
    // 39 frames are 19.5 s, and 19.5 / 20 = 0.975. The fortieth frame completes the cycle.
    EXPECT_FLOAT_EQ(bar.getProgress(), 0.975f);
    EXPECT_TRUE(journal.empty());
    frame();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_FALSE(bar.isVisible()) << "no bar while the goods wait";
    take(goods());
    frames(4);
    ASSERT_EQ(goods().getState(), MarketProduct::STATE_EMPTY);
    // The goods are empty after the 4 frames of work, but the bar is checked a frame later, once
    // the market has updated in its new cycle.
    frame();
    EXPECT_TRUE(bar.isVisible()) << "the next cycle shows it again";
}

} // namespace
