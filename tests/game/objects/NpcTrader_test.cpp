/*
 * Runs traders in small levels assembled from text and checks what a trade does to the store, the
 * score, the trophies, the animation and the sound queues. Each test registers its ini texts
 * first, then opens a level, because the objects are built from those texts. A trade moves from
 * prepared to ordered, where the price is paid, to working once a character arrives, and back to
 * prepared when its time is over. Level time moves by the step the test sets on the level clock.
 * Score, trophy requests and logs belong to the fixture, so tests that open several levels reset
 * what they count and close one world before opening the next.
 */
#include "game/objects/NpcTrader.h"

#include "game/interface/iHintData.h"
#include "game/objects/Hut.h"
#include "game/objects/Ship.h"
#include "game/world/SoundQueue.h"
#include "game/world/Storage.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::NpcTrader;

// A trade one worker makes in 2 s; a house that houses nobody; a ship that sails in over 2 s.
const char* const kTraderRules = "[TRADER]\nneed_time = 2\nneed_worker = 1\n"
                                 "[HOUSE]\nmax_level = 1\nneed_time = 5\nchar_number = 0\n"
                                 "[SHIP]\nwork_time = 2\ngives_product = 4\n";

// Only five trade directions get a section, from up through right to down. There is none for the
// three left-hand directions, although a trader can still face that way, as the direction test
// shows with index 7.
std::string traderIni()
{
    std::string ini = "[OBJECT]\ntype = npc_trader\nname = TRADER\nstring = trader_title\n"
                      "[COMMON]\nclick_area = -20,-40,20,-40,20,0,-20,0\nwork_animation = haggle\n"
                      "[PICTURE]\npicture = intact\nhl_alpha = 0.5\n"
                      "[ANIM_STAND]\npicture = intact\nanim_frame_size = 16,16\n";
    for (const char* suffix : {"_U", "_UR", "_R", "_DR", "_D"})
        ini += std::string("[ANIM_TRADE") + suffix + "]\npicture = intact\nanim_frame_size = 16,16\n";
    return ini;
}

// Food 10 for money 3 at node 3 (index 2), the trader at 250,150.
const char* const kFoodForMoney = "need_resource=\"food\" need_count=\"10\" give_resource=\"money\" give_count=\"3\"";

// Holds the level parts the trader tests share: the trader's own element, a house and a ship it
// can be tied to, and the steps that carry an ordered trade to its end.
class TraderTest : public test::BuildingFixture
{
protected:
    TraderTest()
    {
        // The section names in the rules match the `name` values of the object texts below:
        // TRADER, HOUSE and SHIP. Renaming one side alone would part an object from its times and
        // counts.
        addIniFile("config/game/objects/objects_test.ini", kTraderRules);
        resources.addIni("trader.ini", traderIni());
        resources.addIni("house.ini", "[OBJECT]\ntype = hut\nname = HOUSE\n[COMMON]\ncharacter_ini = figure.ini\n"
                                      "[LEVEL_1]\n[LEVEL_1_PIC]\npicture = intact\n");
        resources.addIni("figure.ini", "[COMMON]\nlogic = worker\n[PICTURE_BODY]\n[PICTURE_ICON]\n");
        // Sailing in moves the ship 100 to the right over 2 s, the same time as its `work_time`;
        // sailing out moves it 80 to the left in 1 s.
        resources.addCurveSet("ship.curve",
                              test::curveFile({{"sail_in", {{"pos_x", {{0.0f, 0.0f}, {2.0f, 100.0f}}}}},
                                               {"sail_out", {{"pos_x", {{0.0f, 0.0f}, {1.0f, -80.0f}}}}}}));
        resources.addIni("ship.ini", "[OBJECT]\ntype = ship\nname = SHIP\nstring = ship\n"
                                     "[COMMON]\nclick_area = -30,-20,30,-20,30,20,-30,20\n"
                                     "[CURVES]\ncurve_file = ship.curve\nshow_folder = sail_in\n"
                                     "hide_folder = sail_out\n[PICTURE_STAND_1]\npicture = intact\n");
    }
    // Node numbers in level text start at 1, while the code's indices start at 0, so the default
    // `work_nodes` of 3 is index 2. Passing an empty `more` leaves the node list out altogether,
    // which the error test relies on.
    static std::string element(const std::string& trade, const std::string& more = "work_nodes=\"3\"")
    {
        return "<npc_trader ini=\"trader.ini\" name=\"Trader\" position=\"250,150\" " + trade + " " + more + "/>";
    }
    // The names Home and Cog are what the `inflictor` attribute and the fired events refer to;
    // changing them here means changing them in the tests too.
    static std::string neighbours()
    {
        return "<hut ini=\"house.ini\" name=\"Home\" position=\"100,150\" build_nodes=\"1\" door_node=\"1\" "
               "current_level=\"1\"/><ship ini=\"ship.ini\" name=\"Cog\" position=\"500,300\" "
               "resources=\"1,0,0,0\" product=\"Goods\" pier=\"Pier\"/>";
    }
    // The store starts with 20 food, exactly enough for two trades at 10 each. The returned
    // reference is good until closeWorld(), so a loop has to fetch a new one for each level.
    NpcTrader& open(const std::string& trade = kFoodForMoney, const std::string& more = "work_nodes=\"3\"")
    {
        openLevel(neighbours() + element(trade, more), "start_food=\"20\"");
        return object<NpcTrader>("Trader");
    }
    // Each call puts one more worker into the world, so repeated trades get a fresh buyer and do
    // not depend on what became of the last one. init() runs before the world receives the figure.
    test::FakeCharacter& figure()
    {
        auto* figure = new test::FakeCharacter("Buyer", CHARACTER_WORKER, 0);
        figure->init();
        world->addObject(figure);
        return *figure;
    }
    // The ordered trade's worker arrives at the node; the trade starts.
    void arrive(NpcTrader& trader, int node = 2)
    {
        // Sending comes before arriving, with the same character and node index in both calls, as
        // in a real walk. The trade must have been ordered beforehand.
        test::FakeCharacter& buyer = figure();
        trader.characterSent(node, buyer);
        trader.characterArrived(node, buyer);
    }
    // Three seconds of level time: past the trade's two.
    void passTradeTime()
    {
        // Three frames of 1 s each go past the 2 s of `need_time` with a second to spare. The step
        // then returns to 0, so later frames cannot push the next trade forward unnoticed.
        levelClock.step = 1.0f;
        frames(3);
        levelClock.step = 0.0f;
    }
    uint32_t amount(eResource resource) const { return storage->getAmount(resource); }
    // Vertical coordinates grow downwards, so the tested point lies 10 above the trader's
    // position. That is well inside the click area, which spans 20 to either side and 40 upwards.
    bool clickable(const NpcTrader& trader) const
    {
        return trader.hitTest(trader.getPosition() + Vector2(0.0f, -10.0f));
    }
};

// Two trades in a row show that finishing one leaves nothing behind that would block or alter the
// next. The loop counter doubles as the multiplier for the expected food and score.
TEST_F(TraderTest, EachTradeTakesThePriceYieldsTheGoodsScoresAndStepsBothTradeTrophies)
{
    struct sCase
    {
        const char* trade;
        eResource give;
        // Both rows expect 20 - 2 * 10 = 0. If the trader itself stored its goods, the
        // food-for-food row would end with more food than that.
        uint32_t foodAfterTwoTrades;
    };
    // The same resource as price and goods is a trade like any other (the goods are the product,
    // carried home by the characters, not put in the store by the trader).
    const sCase cases[] = {
        {kFoodForMoney, RESOURCE_MONEY, 0},
        {"need_resource=\"food\" need_count=\"10\" give_resource=\"food\" give_count=\"3\"", RESOURCE_FOOD, 0},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.trade);
        // The trophies and the score live in the fixture, not in the level. Without this reset the
        // second case would still count the first case's requests and points.
        trophies.requests.clear();
        gameLevel.score = 0;
        NpcTrader& trader = open(test.trade);
        ASSERT_EQ(trader.getWorkState(), Game::WORK_STATE_PREPARED);
        // The mask has one slot per resource, and a 1 marks a resource being looked for. The
        // trader answers before any order is placed, so what it offers is known from the start.
        Game::ResourceList mask{};
        mask[test.give] = 1;
        EXPECT_TRUE(trader.givesResources(mask, false));
        EXPECT_EQ(trader.getAnimationPlayer().getAnimationName(), "stand");

        for (uint32_t trade = 1; trade <= 2; ++trade)
        {
            trader.orderWork();
            ASSERT_EQ(trader.getWorkState(), Game::WORK_STATE_ORDERED);
            // The price leaves the store when the work is ordered, before any worker arrives: 20 -
            // 10 = 10 after the first order and 0 after the second.
            EXPECT_EQ(amount(RESOURCE_FOOD), 20 - 10 * trade);
            arrive(trader);
            ASSERT_EQ(trader.getWorkState(), Game::WORK_STATE_WORKING);
            EXPECT_EQ(trader.getAnimationPlayer().getAnimationName(), "trade");
            passTradeTime();

            Game::ResourceList goods{};
            goods[test.give] = 3;
            // The whole list is compared, so the product must hold 3 of the given resource and
            // nothing of the other kinds.
            EXPECT_EQ(trader.takeProduct(), goods);
            EXPECT_EQ(trader.getWorkState(), Game::WORK_STATE_PREPARED) << "the next trade is offered at once";
            EXPECT_EQ(trader.getOrder().cost[RESOURCE_FOOD], 10u);
            EXPECT_EQ(trader.getAnimationPlayer().getAnimationName(), "stand");
            // With no scoring entry for this kind, a finished trade is worth 5 points: 5 after the
            // first and 10 after the second.
            EXPECT_EQ(gameLevel.score, 5 * trade);
        }
        EXPECT_EQ(amount(RESOURCE_FOOD), test.foodAfterTwoTrades);
        EXPECT_EQ(trophies.requests,
                  (std::vector<std::string>{"award good_deal", "progress expert_trader 1", "progress major_dealer 1",
                                            "award good_deal", "progress expert_trader 1", "progress major_dealer 1"}));
        closeWorld();
    }
}

// Money is the last of the four slots. The mask 1,1,1,0 asks for everything except money and finds
// nothing here, while 1,0,0,1 matches through money alone: one shared resource is enough.
TEST_F(TraderTest, NoGoodsOfTheMaskMeansNoSource)
{
    NpcTrader& trader = open();
    EXPECT_FALSE(trader.givesResources({1, 1, 1, 0}, true));
    EXPECT_TRUE(trader.givesResources({1, 0, 0, 1}, false));
}

TEST_F(TraderTest, TheKindsScoringEntryReplacesTheDefaultScore)
{
    // The key joins the group OBJECTS and the kind's name from the ini, TRADER. The entry takes
    // the place of the default 5 and is not added to it, so one trade gives 7 and not 12.
    gameLevel.scorings["OBJECTS/TRADER"] = 7;
    NpcTrader& trader = open();
    trader.orderWork();
    arrive(trader);
    passTradeTime();
    EXPECT_EQ(gameLevel.score, 7u);
}

// Both rounds use the same trader, so the second also proves that the first cancel left it fit for
// a new order. Each refund brings the store from 10 back to the full 20.
TEST_F(TraderTest, ACancelRefundsThePriceAndOffersTheTradeAgain)
{
    NpcTrader& trader = open();
    // Cancelled once while the worker walks, once while trading.
    for (const bool arrived : {false, true})
    {
        SCOPED_TRACE(arrived ? "trading" : "ordered");
        trader.orderWork();
        ASSERT_EQ(amount(RESOURCE_FOOD), 10u);
        if (arrived)
            arrive(trader);
        trader.cancelWork();
        EXPECT_EQ(amount(RESOURCE_FOOD), 20u);
        EXPECT_EQ(trader.getWorkState(), Game::WORK_STATE_PREPARED);
        EXPECT_EQ(trader.getAnimationPlayer().getAnimationName(), "stand");
        EXPECT_EQ(trader.getOrder().workNodes, std::vector<int>{2}) << "the cancelled trade's node is free again";
    }
    // Time runs on past the trade's length after the cancels. A timer left running would finish
    // the trade here and show up as score or trophy requests.
    passTradeTime();
    EXPECT_EQ(gameLevel.score, 0u);
    EXPECT_TRUE(trophies.requests.empty());
}

// Directions are steps of 45 degrees clockwise from up: index 7 is 315 degrees, up-left, and index
// 1 is 45 degrees, up-right.
TEST_F(TraderTest, TheTraderTurnsToEachArrivingCharactersNode)
{
    // Node 3 lies up-left of the trader, node 5 up-right (eight directions: 0 up, clockwise).
    const std::pair<int, size_t> cases[] = {{2, 7}, {4, 1}};
    for (const auto& [node, direction] : cases)
    {
        // The table holds indices, the level text wants numbers, hence the + 1: index 4 is written
        // as node 5.
        NpcTrader& trader = open(kFoodForMoney, "work_nodes=\"" + std::to_string(node + 1) + "\"");
        trader.orderWork();
        arrive(trader, node);
        // The direction is read after a frame has run, so the player has had an update since the
        // character arrived.
        frame();
        EXPECT_EQ(trader.getAnimationPlayer().getDirectionIndex(), direction) << node;
        closeWorld();
    }
}

// The texts are compared in full, so the object's name in front of the reason is part of what is
// checked. A price or goods count of 0 is refused just like one that was left out.
TEST_F(TraderTest, AMissingOrUnknownPartOfTheTradeOrOfItsLinksStopsTheLevel)
{
    // The large counts sit on the limits: 2147483648 is one more than the largest int, and
    // 4294967306 is 2^32 + 10, which would pass as a valid 10 if it were cut to 32 bits.
    const std::pair<std::string, std::string> cases[] = {
        {element("need_count=\"10\" give_resource=\"money\" give_count=\"3\""), "Need resource type is not specified."},
        {element("need_resource=\"gold\" need_count=\"10\" give_resource=\"money\" give_count=\"3\""),
         "Need resource type is not specified."},
        {element("need_resource=\"food\" need_count=\"0\" give_resource=\"money\" give_count=\"3\""),
         "Need resource count is not specified."},
        {element("need_resource=\"food\" give_resource=\"money\" give_count=\"3\""),
         "Need resource count is not specified."},
        {element("need_resource=\"food\" need_count=\"10\" give_count=\"3\""), "Give resource type is not specified."},
        {element("need_resource=\"food\" need_count=\"10\" give_resource=\"money\" give_count=\"0\""),
         "Give resource count is not specified."},
        // Counts beyond the largest int (which the hint shows as negative), beyond 32 bits (no
        // wrap to a small count) or below 0 read as missing.
        {element("need_resource=\"food\" need_count=\"10\" give_resource=\"money\" give_count=\"3000000000\""),
         "Give resource count is not specified."},
        {element("need_resource=\"food\" need_count=\"2147483648\" give_resource=\"money\" give_count=\"3\""),
         "Need resource count is not specified."},
        {element("need_resource=\"food\" need_count=\"4294967306\" give_resource=\"money\" give_count=\"3\""),
         "Need resource count is not specified."},
        {element("need_resource=\"food\" need_count=\"10\" give_resource=\"money\" give_count=\"-3\""),
         "Give resource count is not specified."},
        {element(kFoodForMoney, ""), "The trade node list can't be empty."},
        {element(kFoodForMoney, "work_nodes=\"3\" inflictor=\"Nobody\""), "Can't find an inflictor 'Nobody'."},
        {element(kFoodForMoney, "work_nodes=\"3\" inflictor=\"Home:high\""),
         "Bad inflictor level description: 'high'."},
    };
    for (const auto& [text, error] : cases)
    {
        EXPECT_EQ(test::messageOf([&] { openLevel(neighbours() + text, "start_food=\"20\""); }),
                  "The object \"Trader\" has thrown an error:\n" + error)
            << text;
        // The load stopped halfway, so the partly built world is cleared away before the next text
        // is tried.
        closeWorld();
    }
}

// The load error says just that the type is not specified, the same as for a missing attribute.
// The warning is what tells a level author which word was wrong and in which attribute.
TEST_F(TraderTest, AnUnknownResourceNameIsLoggedWithItsText)
{
    // Lines logged earlier would spoil the exact count of one warning below.
    logs.lines("game").clear();
    const std::string text =
        element("need_resource=\"gold\" need_count=\"10\" give_resource=\"money\" give_count=\"3\"");
    EXPECT_FALSE(test::messageOf([&] { openLevel(text); }).empty());
    const std::vector<std::string> warnings = logs.warnings("game");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("'gold'"), std::string::npos) << warnings.front();
    EXPECT_NE(warnings.front().find("need_resource"), std::string::npos) << warnings.front();
}

TEST_F(TraderTest, TheVoiceQueueIsTheNamedOneAndAnUnknownNameKeepsTheMaleTrader)
{
    struct sCase
    {
        const char* channel;
        eSoundQueue queue;
        bool warned;
    };
    const sCase cases[] = {
        {"", SOUND_QUEUE_TRADER_MALE, false},
        {"trader_female", SOUND_QUEUE_TRADER_FEMALE, false},
        {"trader_old", SOUND_QUEUE_TRADER_MALE, true},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.channel);
        // Registers the trader's text again under the same name, so the level opened next picks up
        // this row's channel.
        resources.addIni("trader.ini", traderIni() + "[SOUND]\nqueue_channel = " + test.channel + "\n");
        logs.lines("game").clear();
        EXPECT_EQ(open().getQueueChannel(), test.queue);
        const std::vector<std::string> warnings = logs.warnings("game");
        // An unknown channel name does not stop the level. It gives one warning that names the ini
        // file, and the trader speaks through the male queue.
        EXPECT_EQ(warnings.size(), test.warned ? 1u : 0u);
        for (const std::string& warning : warnings)
            EXPECT_NE(warning.find("'trader.ini'"), std::string::npos) << warning;
        closeWorld();
    }
}

TEST_F(TraderTest, TheTradesActionFramePlaysItsSoundThroughTheTradersVoiceQueue)
{
    // The picture is 64 wide, room for four frames of 16. Four frames in 0.4 s make 0.1 s per
    // frame, so action frame 1 is reached early in the trade.
    resources.addTexture("figure", 64, 16);
    // The plain ANIM_TRADE section carries the action frame and its sound for the five direction
    // sections, which add their own pictures and timing.
    std::string ini = "[OBJECT]\ntype = npc_trader\nname = TRADER\n[COMMON]\nclick_area = -20,-40,20,-40,20,0,-20,0\n"
                      "[PICTURE]\npicture = intact\n[SOUND]\nqueue_channel = trader_female\n"
                      "[ANIM_STAND]\npicture = intact\nanim_frame_size = 16,16\n"
                      "[ANIM_TRADE]\naction_frame = 1\naction_sound = coins\n";
    for (const char* suffix : {"_U", "_UR", "_R", "_DR", "_D"})
        ini += std::string("[ANIM_TRADE") + suffix +
               "]\npicture = figure\nanim_frame_size = 16,16\nanim_frame_count = 4\nanim_length = 0.4\n";
    resources.addIni("trader.ini", ini);
    // A pause of 30 is far longer than the few frames run here, so a queue that has played
    // something still shows a remaining pause when it is read. The text is registered before the
    // queue is created.
    resources.addIni("config/audio/queued_sounds.ini", "[TRADER_MALE]\npauses = 30\n[TRADER_FEMALE]\npauses = 30\n");
    Game::SoundQueue queue;
    NpcTrader& trader = open();
    trader.orderWork();
    // First half of the comparison: the trade is ordered but nobody has come, so the trader still
    // stands and its queue must be untouched.
    frames(10);
    EXPECT_EQ(queue.getRemainingPause(SOUND_QUEUE_TRADER_FEMALE), 0.0f) << "standing makes no sound";
    arrive(trader);
    frames(10);
    EXPECT_GT(queue.getRemainingPause(SOUND_QUEUE_TRADER_FEMALE), 0.0f);
    EXPECT_EQ(queue.getRemainingPause(SOUND_QUEUE_TRADER_MALE), 0.0f);
}

// The inflictor is given as a name or as name:level. Levels 0 and 3 are outside what this
// one-level house can reach after its repair, yet the trader leaves and returns just as with the
// bare name.
TEST_F(TraderTest, ABuildingsTraderIsGoneWhileItIsRuinedWhateverLevelItNames)
{
    for (const char* inflictor : {"Home", "Home:0", "Home:3"})
    {
        SCOPED_TRACE(inflictor);
        NpcTrader& trader = open(kFoodForMoney, std::string("work_nodes=\"3\" inflictor=\"") + inflictor + "\"");
        EXPECT_EQ(trader.getInflictor(), &object<Game::Hut>("Home"));
        EXPECT_TRUE(clickable(trader));
        // The event is fired directly on the bus and the house itself is not ruined, so the
        // trader's reaction depends on the event alone.
        bus->fire(EVENT_OBJECT_RUINED, "Home", Game::ParamList::getEmpty());
        EXPECT_FALSE(trader.isVisibleInTree());
        EXPECT_FALSE(clickable(trader)) << "hidden, it is neither hovered nor clicked";
        bus->fire(EVENT_OBJECT_REPAIRED, "Home", Game::ParamList().set("level", "1"));
        EXPECT_TRUE(trader.isVisibleInTree());
        EXPECT_TRUE(clickable(trader));
        closeWorld();
    }
}

// No ruin event is fired here, so the trader must take its first visibility from the house's state
// at load.
TEST_F(TraderTest, ABuildingThatStartsRuinedKeepsItsTraderAwayUntilRepaired)
{
    openLevel("<hut ini=\"house.ini\" name=\"Home\" position=\"100,150\" build_nodes=\"1\" door_node=\"1\" "
              "current_level=\"1\" ruined=\"1\"/>" +
                  element(kFoodForMoney, "work_nodes=\"3\" inflictor=\"Home\""),
              "start_food=\"20\"");
    NpcTrader& trader = object<NpcTrader>("Trader");
    // Guards the setup: if the house were not ruined, the checks below would say nothing about it.
    ASSERT_TRUE(object<Game::Hut>("Home").isRuined());
    EXPECT_FALSE(trader.isVisibleInTree());
    EXPECT_FALSE(clickable(trader));
    bus->fire(EVENT_OBJECT_REPAIRED, "Home", Game::ParamList().set("level", "1"));
    EXPECT_TRUE(clickable(trader));
}

TEST_F(TraderTest, AClosedLevelsTraderNoLongerListensToItsInflictor)
{
    open(kFoodForMoney, "work_nodes=\"3\" inflictor=\"Home\"");
    // This second listener proves that the event fired after closing was really delivered. Without
    // its journal entry the test would also pass if the bus had gone silent.
    record(EVENT_OBJECT_RUINED, "Home", "ruined");
    closeWorld();
    // The bus outlives the level: a listener left behind would reach the deleted trader.
    bus->fire(EVENT_OBJECT_RUINED, "Home", Game::ParamList::getEmpty());
    EXPECT_EQ(journal, std::vector<std::string>{"ruined:object_ruined:Home"});
}

// Hiding affects display and clicks, not the work: the 3 money and the 5 points come as if the
// house still stood.
TEST_F(TraderTest, ATradeUnderWayGoesOnWhileTheTraderIsHidden)
{
    NpcTrader& trader = open(kFoodForMoney, "work_nodes=\"3\" inflictor=\"Home\"");
    trader.orderWork();
    arrive(trader);
    bus->fire(EVENT_OBJECT_RUINED, "Home", Game::ParamList::getEmpty());
    passTradeTime();
    EXPECT_EQ(trader.takeProduct(), (Game::ResourceList{0, 0, 0, 3}));
    EXPECT_EQ(gameLevel.score, 5u);
}

// A ship's trader is hidden from load, unlike a building's, and it takes both the right event and
// the right ship name to show it. The two events fired first each get one of these wrong.
TEST_F(TraderTest, AShipsTraderAppearsOnlyWhenTheShipHasCome)
{
    NpcTrader& trader = open(kFoodForMoney, "work_nodes=\"3\" inflictor=\"Cog\"");
    EXPECT_FALSE(trader.isVisibleInTree());
    EXPECT_FALSE(clickable(trader));
    // Another ship's arrival and the ship's other events leave it hidden.
    bus->fire(EVENT_SHIP_DEPARTURED, "Other", Game::ParamList::getEmpty());
    bus->fire(EVENT_OBJECT_REPAIRED, "Cog", Game::ParamList::getEmpty());
    EXPECT_FALSE(trader.isVisibleInTree());
    bus->fire(EVENT_SHIP_DEPARTURED, "Cog", Game::ParamList::getEmpty());
    EXPECT_TRUE(trader.isVisibleInTree());
    EXPECT_TRUE(clickable(trader));
}

// Home is present in the level but the trader does not name it, so being near a ruined house has
// no effect. The hint still has content without an inflictor.
TEST_F(TraderTest, WithoutAnInflictorTheTraderStaysWhateverHappensAround)
{
    NpcTrader& trader = open();
    bus->fire(EVENT_OBJECT_RUINED, "Home", Game::ParamList::getEmpty());
    EXPECT_TRUE(clickable(trader));
    EXPECT_EQ(trader.getInflictor(), nullptr);
    ASSERT_NE(trader.getHintData(), nullptr);
    EXPECT_FALSE(trader.getHintData()->isEmpty());
}

} // namespace
