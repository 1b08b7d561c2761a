/*
 * Tests a ship that waits out of sight until its pier is cleared, sails in, unloads its cargo
 * batch by batch and leaves for good. Clearing the pier starts the arrival delay, and curves then
 * move the ship in. Each batch takes work time and is announced by an event; the ship then waits
 * until the product is cleared, except after the last batch. The fixture ties level time to the
 * frame step, so tests can measure how long a state lasts by counting frames.
 */
#include "game/objects/Ship.h"

#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "game/interface/iHintData.h"
#include "tests/common/CurveFile.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Game::Ship;

// A ship unloading batches of at most 4 units, 2 s each.
const char* const kShipRules = "[SHIP]\nwork_time = 2\ngives_product = 4\n";

// The ship's look: it sails in over 2 s (100 to the right) and out over 1 s; "still" has no curves.
std::string shipIni(const std::string& showFolder = "sail_in")
{
    // The folder for the arrival is the only part that varies. With "still" the arrival has no
    // length, while the departure keeps its curve of 1 s.
    return "[OBJECT]\ntype = ship\nname = SHIP\nstring = ship\n"
           "[COMMON]\nclick_area = -30,-20,30,-20,30,20,-30,20\n"
           "[CURVES]\ncurve_file = ship.curve\nshow_folder = " +
           showFolder +
           "\nhide_folder = sail_out\n[PICTURE_STAND_1]\npicture = intact\n[PICTURE_STAND_2]\npicture = intact\n";
}

// Opens a level with one ship called "Cog" and records its events in the journal, so that a test
// can compare the batches and the departure in order.
class ShipTest : public test::BuildingFixture
{
protected:
    static constexpr float kStep = 0.05f;

    ShipTest()
    {
        addIniFile("config/game/objects/objects_test.ini", kShipRules);
        // Both curves move x from the ship's own position: the arrival from 0 to 100 over 2 s, the
        // departure from 0 to -80 over 1 s.
        resources.addCurveSet("ship.curve",
                              test::curveFile({{"sail_in", {{"pos_x", {{0.0f, 0.0f}, {2.0f, 100.0f}}}}},
                                               {"sail_out", {{"pos_x", {{0.0f, 0.0f}, {1.0f, -80.0f}}}}}}));
        resources.addIni("ship.ini", shipIni());
        resources.addIni("still.ini", shipIni("still"));
        // The level's time moves as the game clock does (frames of 50 ms).
        levelClock.step = kStep;
    }
    static std::string element(const std::string& attributes, const char* ini = "ship.ini")
    {
        return std::string("<ship ini=\"") + ini + "\" name=\"Cog\" position=\"500,300\" " + attributes + "/>";
    }
    Ship& open(const std::string& attributes, const char* ini = "ship.ini")
    {
        openLevel(element(attributes, ini));
        // The resource and count are recorded with the event, because they are what tells one
        // batch from another in the journal.
        record(EVENT_OBJECT_PRODUCED, "Cog", "produced", {"resource", "count"});
        record(EVENT_SHIP_DEPARTURED, "Cog", "departured");
        return object<Ship>("Cog");
    }
    // Pier and product are heard through the same event; the name decides which of them is meant.
    void clear(const char* name) { bus->fire(EVENT_OBJECT_CLEARED, name, Game::ParamList::getEmpty()); }
    // Frames until the ship is in the state (at most ten seconds of them): the seconds taken.
    float secondsUntil(const Ship& ship, int state)
    {
        float seconds = 0.0f;
        // The limit of 200 frames at 0.05 s makes ten seconds. If the state is never reached the
        // loop just ends, so the caller has to check the state or the time returned. A ship
        // already in the state gives 0.
        for (int i = 0; i < 200 && ship.getState() != state; ++i)
        {
            frame();
            seconds += kStep;
        }
        return seconds;
    }
    // The first picture stands for them all here, and the list must not be empty.
    bool picturesShown(const Ship& ship) const { return ship.getPictures()->getPictures().front()->isVisible(); }
};

// Each batch takes at most 4 units of whichever resource has most left. From 7 food and 5 wood
// come 4 food (3 and 5 left), 4 wood (3 and 1), 3 food (0 and 1) and 1 wood.
TEST_F(ShipTest, TheCargoComesInBatchesOfTheLargestAmountAndTheShipLeavesASecondAfterTheLast)
{
    Ship& ship = open("arrival_delay=\"0.5\" resources=\"7,5,0,0\" product=\"Goods\" pier=\"Pier\"");
    EXPECT_FALSE(picturesShown(ship));
    EXPECT_FALSE(ship.hitTest(ship.getPosition()));
    const float startX = ship.getPosition().x;
    // Ten frames are as long as the arrival delay of 0.5 s, which shows that the delay does not
    // run before the pier is cleared.
    frames(10);
    EXPECT_EQ(ship.getState(), Ship::STATE_HIDDEN) << "the pier stands";
    clear("Pier");
    EXPECT_EQ(ship.getState(), Ship::STATE_DELAY);
    secondsUntil(ship, Ship::STATE_ARRIVING);
    EXPECT_TRUE(picturesShown(ship));
    secondsUntil(ship, Ship::STATE_UNLOADING);
    EXPECT_NEAR(ship.getPosition().x - startX, 100.0f, 0.01f) << "the arrival curves moved it in";
    EXPECT_FALSE(ship.hitTest(ship.getPosition()));

    // Three of the four batches end in waiting and are handled here. The last one leads to the
    // empty state instead, so it is checked after the loop.
    for (int batch = 0; batch < 3; ++batch)
    {
        // The hint gives the batch under way: food, wood, food.
        const std::string hint = ship.getHintData()->getText().toUtf8();
        EXPECT_EQ(hint.find("iwood") != std::string::npos, batch == 1) << batch << hint;
        EXPECT_NE(hint.find("hint_gives"), std::string::npos) << hint;
        // The work time is met to within one and a half frames, as a state change can only be seen
        // at a frame's end.
        EXPECT_NEAR(secondsUntil(ship, Ship::STATE_WAITING), 2.0f, kStep * 1.5f) << batch;
        EXPECT_TRUE(ship.givesResources({1, 0, 0, 0}, true) || ship.givesResources({0, 1, 0, 0}, true)) << batch;
        frames(10);
        EXPECT_EQ(ship.getState(), Ship::STATE_WAITING) << "the batch waits to be taken";
        // Clearing the product takes the batch away and starts the next.
        clear("Goods");
    }
    const float lastBatch = secondsUntil(ship, Ship::STATE_EMPTY);
    EXPECT_NEAR(lastBatch, 2.0f, kStep * 1.5f);
    const std::vector<std::string> produced{
        "produced:object_produced:Cog resource=food count=4", "produced:object_produced:Cog resource=wood count=4",
        "produced:object_produced:Cog resource=food count=3", "produced:object_produced:Cog resource=wood count=1"};
    EXPECT_EQ(journal, produced);
    EXPECT_FALSE(ship.givesResources({1, 1, 1, 1}, true)) << "nothing is left";
    // The last batch still lies on the product: the ship does not wait for it.
    EXPECT_NEAR(secondsUntil(ship, Ship::STATE_DEPARTING), 1.0f, kStep * 1.5f);
    // The departure event comes as the ship sets off, not when it is out of sight.
    ASSERT_EQ(journal.size(), 5u);
    EXPECT_EQ(journal.back(), "departured:ship_departured:Cog");
    secondsUntil(ship, Ship::STATE_GONE);
    EXPECT_EQ(ship.getState(), Ship::STATE_GONE);
    EXPECT_FALSE(picturesShown(ship));
    // Once gone, the ship ignores both names: no state change and no sixth event in 40 frames.
    clear("Pier");
    clear("Goods");
    frames(40);
    EXPECT_EQ(ship.getState(), Ship::STATE_GONE);
    EXPECT_EQ(journal.size(), 5u);
}

// A second clearing of the pier must neither restart the delay nor disturb the unloading. The
// countdown is compared exactly, since no frame passes between the two readings.
TEST_F(ShipTest, OnlyTheHiddenShipHearsItsPier)
{
    Ship& ship = open("arrival_delay=\"1\" resources=\"0,0,3,0\" product=\"Goods\" pier=\"Pier\"");
    clear("Pier");
    frames(10);
    const float left = ship.getArrivalCountdown();
    clear("Pier");
    EXPECT_EQ(ship.getArrivalCountdown(), left);
    secondsUntil(ship, Ship::STATE_UNLOADING);
    clear("Pier");
    EXPECT_EQ(ship.getState(), Ship::STATE_UNLOADING);
    clear("Goods");
    EXPECT_EQ(ship.getState(), Ship::STATE_UNLOADING) << "the product is heard only while a batch waits";
    EXPECT_EQ(ship.getBatchResource(), RESOURCE_STONE);
    EXPECT_EQ(ship.getBatchCount(), 3u);
}

// A missing delay counts as zero, but the ship still passes through the delay state and leaves it
// only when level time moves. While the clock stands still, frames change nothing.
TEST_F(ShipTest, NoArrivalDelayArrivesAtTheFirstUpdateThatMovesTheLevelTime)
{
    Ship& ship = open("resources=\"1,0,0,0\" product=\"Goods\" pier=\"Pier\"");
    clear("Pier");
    levelClock.step = 0.0f;
    frames(3);
    EXPECT_EQ(ship.getState(), Ship::STATE_DELAY);
    levelClock.step = kStep;
    frame();
    EXPECT_EQ(ship.getState(), Ship::STATE_ARRIVING);
}

// Delay, arrival and the start of unloading all fall into a single frame here. The end of the
// arrival is reached while it is being started, and the unloading state it sets must survive.
TEST_F(ShipTest, ArrivalCurvesOfNoLengthStartTheUnloadingAtOnce)
{
    Ship& ship = open("resources=\"0,2,0,0\" product=\"Goods\" pier=\"Pier\"", "still.ini");
    clear("Pier");
    frame();
    EXPECT_EQ(ship.getState(), Ship::STATE_UNLOADING) << "the arrival's end is not overwritten by its start";
    EXPECT_TRUE(picturesShown(ship));
    EXPECT_EQ(ship.getBatchCount(), 2u);
    EXPECT_NE(ship.getHintData(), nullptr);
    secondsUntil(ship, Ship::STATE_EMPTY);
    EXPECT_EQ(journal, std::vector<std::string>{"produced:object_produced:Cog resource=wood count=2"});
}

// With nothing aboard, food is taken as the resource with a count of 0. That batch is also the
// last, so the ship leaves without waiting for the product.
TEST_F(ShipTest, AnEmptyCargoStillUnloadsOneBatchOfNoFood)
{
    Ship& ship = open("resources=\"0,0,0,0\" product=\"Goods\" pier=\"Pier\"", "still.ini");
    clear("Pier");
    secondsUntil(ship, Ship::STATE_GONE);
    EXPECT_EQ(ship.getState(), Ship::STATE_GONE);
    EXPECT_EQ(journal, (std::vector<std::string>{"produced:object_produced:Cog resource=food count=0",
                                                 "departured:ship_departured:Cog"}));
}

TEST_F(ShipTest, WithoutWorkTimeABatchIsDoneAtTheNextUpdateAndItsProgressReadsWhole)
{
    // Replaces the fixture's rules with a section that lacks `work_time`; this has to happen
    // before the level is opened.
    addIniFile("config/game/objects/objects_test.ini", "[SHIP]\ngives_product = 4\n");
    Ship& ship = open("resources=\"5,0,0,0\" product=\"Goods\" pier=\"Pier\"", "still.ini");
    clear("Pier");
    frame();
    ASSERT_EQ(ship.getState(), Ship::STATE_UNLOADING);
    frame();
    EXPECT_EQ(ship.getState(), Ship::STATE_WAITING);
    // A batch of no duration must read as complete, not as the result of dividing zero by zero.
    EXPECT_EQ(ship.getBatchProgress(), 1.0f);
    EXPECT_TRUE(std::isfinite(ship.getBatchProgress()));
    EXPECT_EQ(journal.size(), 1u);
}

// The two arrays go together by index, so a new case needs its error at the same place. The first
// two lack an attribute of the ship; the others spoil the rules, where a missing `gives_product`
// is refused like a 0 and quoted as an empty value.
TEST_F(ShipTest, LoadErrorsNameTheShip)
{
    const std::pair<std::string, std::string> cases[] = {
        {"[SHIP]\nwork_time = 2\ngives_product = 4\n", "pier=\"Pier\""},
        {"[SHIP]\nwork_time = 2\ngives_product = 4\n", "product=\"Goods\""},
        {"[SHIP]\nwork_time = 2\ngives_product = 0\n", "product=\"Goods\" pier=\"Pier\""},
        {"[SHIP]\nwork_time = 2\n", "product=\"Goods\" pier=\"Pier\""},
        {"[SHIP]\nwork_time = -2\ngives_product = 4\n", "product=\"Goods\" pier=\"Pier\""},
    };
    const std::string errors[] = {
        "\"Cog\" has thrown an error:\nProduct is not specified.",
        "\"Cog\" has thrown an error:\nPier is not specified.",
        "\"Cog\" has thrown an error:\nThe value '0' of \"gives_product\" in the section [SHIP] is not a count "
        "above 0.",
        "\"Cog\" has thrown an error:\nThe value '' of \"gives_product\" in the section [SHIP] is not a count above 0.",
        "\"Cog\" has thrown an error:\nThe value '-2' of \"work_time\" in the section [SHIP] is not a time.",
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // The rules are set anew for each case before loading, so one case's bad values do not
        // reach the next.
        addIniFile("config/game/objects/objects_test.ini", cases[i].first);
        EXPECT_EQ(test::messageOf([&] { openLevel(element(cases[i].second)); }), "The object " + errors[i]);
        closeWorld();
    }
}

} // namespace
