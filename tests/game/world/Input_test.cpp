/*
 * Checks how a click in the level turns into an order, a refusal with its reason, or nothing, and
 * how orders are taken back and idle work blinks. A test opens a world, puts workplaces, enemies
 * and characters in it, moves the mouse to a level point and calls the input. It then reads the
 * outcome from the recorded bus events, the blinks of the fakes, the hint texts, the wood store
 * and the world's queues. Opening comes first, because the helpers add to the world it builds. The
 * journal runs on through a test and is cleared before a later step is checked alone.
 */
#include "game/world/Input.h"

#include "engine/ui/Picture.h"
#include "game/effects/FxWrongClick.h"
#include "game/interface/HintHolder.h"
#include "game/interface/HintPopup.h"
#include "game/interface/iHintData.h"
#include "game/objects/Decor.h"
#include "game/objects/Workplace.h"
#include "game/world/PathGraph.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/FakeEnemy.h"
#include "tests/common/FakeLevelLoop.h"
#include "tests/common/FakeWorkplace.h"
#include "tests/common/InputDriver.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A workplace clicked in the tests: its click area the square of 40 around its position; the
// object named as its highlight target blinks when it refuses a click.
class Spot : public Game::Workplace
{
public:
    eObjectType getType() const override { return OBJECT_TYPE_CUSTOM; }
    // Both comparisons are strict, so the edge is outside: for a spot at 300,300 the point 300,312
    // hits, while 300,320 has an offset of exactly 20 and misses.
    bool hitTest(const Vector2& point) const override
    {
        const Vector2 offset = point - getPosition();
        return std::abs(offset.x) < 20.0f && std::abs(offset.y) < 20.0f;
    }
    RBS::String getHighlightTarget() const override { return highlightTarget; }

    // Set by a test before the click; the blink is then looked for on the object of that name.
    RBS::String highlightTarget;
};

// Every section and key gives a different sound name, so a lookup that takes the wrong kind of
// character or the wrong answer shows up in the compared string.
const char* const kTaskSounds = "[WORKER]\ntask_declined = worker_no\ntask_accepted = worker_yes\n"
                                "[CLERK]\ntask_declined = clerk_no\ntask_accepted = clerk_yes\n"
                                "[WARRIOR]\ntask_declined = warrior_no\ntask_accepted = warrior_yes\n";

// The level world of the building tests (road nodes 0 .. 5 in a row, 20 wood in the store) with
// the click input under the root, a real mouse input, the level loop's face, the event bus
// recorded and the hint texts in the string table.
class InputTest : public test::BuildingFixture
{
protected:
    InputTest()
    {
        resources.addIni("config/game/characters/task_sounds.ini", kTaskSounds);
        resources.addIni("config/game/effects/wrong_click.ini",
                         "[COMMON]\npicture = checkpoint_wrong\ncurve = objects.curve\nfolder = shake\n");
        // The two spot files differ only in the refusal message: a SPOT loaded from the second has
        // none of its own, which brings out the general text under hint_no_work.
        resources.addIni("spot.ini", "[OBJECT]\nname = SPOT\n[MESSAGES]\nno_work = spot_refusal\n");
        resources.addIni("quiet_spot.ini", "[OBJECT]\nname = SPOT\n");
        strings.strings["spot_refusal"] = "Too few hands";
        strings.strings["hint_no_way"] = "No way there";
        strings.strings["hint_too_far"] = "Too far";
        strings.strings["hint_not_enough"] = "Not enough";
        strings.strings["hint_no_work"] = "Nothing to do";
    }
    ~InputTest() override { close(); }

    // The input, the world and the bus go, as at the end of a level; the next open starts afresh.
    void close()
    {
        // Tests that loop over cases close by themselves and the destructor closes once more; the
        // pointer is null by then, so the input is not deleted twice.
        if (input)
            UI::deleteControl(input);
        input = nullptr;
        closeWorld();
        journal.clear();
        // The old bus is destroyed before the new one is constructed. Assigning the new one
        // directly would have both alive for a moment.
        bus.reset();
        bus = std::make_unique<Game::EventManager>();
    }

    // The world of the objects, then the input (as the level loop makes it, after the world); the
    // bus events the tests look at are recorded.
    void open(const std::string& terrain = "<terrain texture=\"ground\"/>\n")
    {
        // The 20 wood is the base of all sums in the tests: an order of 5 leaves 15, and an order
        // of 25 is 5 short.
        const std::string body = std::string("<params start_wood=\"20\"/>\n") + kRoads + "<objects/>\n";
        makeWorld(body, terrain);
        // The second campaign's copy of the level.
        resources.addXml(std::string("ce/") + kLevelFile, levelText(body, terrain));
        storage.reset();
        storage = std::make_unique<Game::Storage>();
        world->init();
        input = UI::createControl<Game::Input>(root);
        // A recorded event becomes one journal line: the prefix "bus", the event, the clicked
        // object's name or the listed parameter, as in "bus:not_enough_characters:
        // characters=1,0,0" or "bus:object_clicked:Field". Tests compare whole lists, so the order
        // of events counts too.
        record(EVENT_NOT_ENOUGH_CHARACTERS, "", "bus", {"characters"});
        record(EVENT_NOT_ENOUGH_RESOURCE, "", "bus", {"resources"});
        record(EVENT_OBJECT_CLICKED, "*", "bus");
    }
    // The spot is loaded, shown, enabled and activated before it joins the world, and the world is
    // sorted again afterwards so that its depth order includes the newcomer. It stays idle until
    // prepare() gives it an order.
    Spot& spot(const char* name, const Vector2& position, const char* ini = "spot.ini")
    {
        auto* made = new Spot();
        made->init();
        // The coordinates are cut to whole numbers, so 300.0 is written as "300". A fraction in
        // the position would be lost, and clicks aimed at the exact point would be off by it.
        const auto placement =
            element(std::string("<spot name=\"") + name + "\" position=\"" + std::to_string(int(position.x)) + "," +
                    std::to_string(int(position.y)) + "\"/>");
        made->load("SPOT", nullptr, *resources.getIni(ini), *placement);
        made->show();
        made->enable();
        made->activate();
        world->addObject(made);
        world->sortObjects();
        return *made;
    }
    // A prepared order of the characters and cost, worked at node 3.
    static void prepare(Spot& place, const Game::CharacterList& characters, const Game::ResourceList& cost = {})
    {
        // The character counts run worker, clerk, warrior, and the second cost is wood: {1, 0, 0}
        // with {0, 5, 0, 0} asks for one worker and 5 wood. Afterwards the place is in
        // WORK_STATE_PREPARED, the state from which a click can order it.
        Game::WorkParams order;
        order.characters = characters;
        order.cost = cost;
        order.time = 10.0f;
        order.workNodes = {3, 3};
        place.prepareWork(order);
    }
    // Tests fill in what the fake houses or gives and then read its recorded blinks. It gets no
    // position here, as it is not meant to be clicked.
    test::FakeWorkplace& fakeWorkplace(const char* name)
    {
        auto* made = new test::FakeWorkplace(name);
        made->init();
        world->addObject(made);
        world->sortObjects();
        return *made;
    }
    // The home defaults to node 0, the opposite end of the road from the enemies at node 5, so a
    // locked node between them cuts the way.
    test::FakeCharacter& figure(eCharacter kind, int32_t home = 0)
    {
        auto* made = new test::FakeCharacter("figure", kind, home);
        made->init();
        world->addObject(made);
        return *made;
    }
    // An enemy standing on node 5 at the position.
    test::FakeEnemy& enemy(const char* name, const Vector2& position)
    {
        auto* made = new test::FakeEnemy(name);
        made->init();
        // Position and edge ends are set apart: the cursor finds the enemy by its position, while
        // the way to it goes by the nodes. A test can therefore take it off the roads and still
        // click it at the same point.
        made->setPosition(position);
        made->setEdgeEnds(5, 4);
        world->addObject(made);
        world->sortObjects();
        return *made;
    }
    // The cursor over the level point, then the click.
    void clickAt(const Vector2& point)
    {
        pointAt(point);
        // The helper calls no update() between moving and clicking, yet the hover is already the
        // new one after it, as the filter test checks. A test that only points has to call
        // update() itself.
        input->onClick();
    }
    void pointAt(const Vector2& point)
    {
        mouse.moveMouse(terrain().worldToScreen(point));
        mouse.frame();
    }
    // The text of the message cloud while it shows.
    static std::string messageOf(const Game::Workplace& place)
    {
        // The popup is dereferenced unchecked, so the place must already have its hint holder and
        // message popup.
        const Game::HintPopup& popup = *place.getHintHolder()->getMessagePopup();
        // Visibility is asked first, so a text left in a hidden cloud does not count. An empty
        // result means that the player sees no message.
        return popup.isVisible() && popup.getData() ? popup.getData()->getText().toUtf8() : "";
    }

    test::InputDriver mouse;
    test::FakeLevelLoop levelLoop;
    Game::Input* input = nullptr;
};

// With the click area of a Spot this covers 280 to 320 in both directions, edges excluded; the
// other points used beside it, such as 400,300, lie well outside.
const Vector2 kSpotAt(300.0f, 300.0f);

// Two workers are needed and one exists, so one is missing. The huts are told apart by what they
// house: only the one with workers can help and blinks. The cloud carries the place's own refusal
// first and the missing count below it.
TEST_F(InputTest, TwoWorkersNeededAndOnePresentBlinksTheWorkerHutsAndShowsTheMissingWorkerInRed)
{
    open();
    Spot& place = spot("Field", kSpotAt);
    prepare(place, {2, 0, 0});
    figure(CHARACTER_WORKER);
    test::FakeWorkplace& workerHut = fakeWorkplace("WorkerHut");
    workerHut.houses = {2, 0, 0};
    test::FakeWorkplace& clerkHut = fakeWorkplace("ClerkHut");
    clerkHut.houses = {0, 1, 0};

    clickAt(kSpotAt);
    EXPECT_EQ(workerHut.blinks, (std::vector<std::string>{"once resource"}));
    EXPECT_TRUE(clerkHut.blinks.empty());
    EXPECT_EQ(messageOf(place), "<color 0,0,0>Too few hands\n<color 0,0,0><color 127,0,0>Not enough\n"
                                "<color 0,0,0>  <img src=iw valign=center><color 176,0,0>1</color>");
    EXPECT_TRUE(place.getCheckpointWrong()->isVisible());
    // The reason for the refusal is sent before the click itself is reported.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"bus:not_enough_characters: characters=1,0,0", "bus:object_clicked:Field"}));
    // A refused order stays prepared and enters no queue, so the same click can succeed once the
    // worker is there.
    EXPECT_EQ(place.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_TRUE(world->getWaitingOrders().empty());
    EXPECT_EQ(input->getDeclinedSound(place.getNeededCharacters()), RBS::String("worker_no"));
}

TEST_F(InputTest, FiveWoodShortBlinksTheWoodGiversAndTheWoodSlot)
{
    open();
    Spot& place = spot("Field", kSpotAt);
    // Wood is the only thing missing: the one needed worker exists, and 25 wood against 20 in the
    // store leaves 5. That 5 has to appear alike in the blinking slot, the message and the event.
    prepare(place, {1, 0, 0}, {0, 25, 0, 0});
    figure(CHARACTER_WORKER);
    test::FakeWorkplace& forest = fakeWorkplace("Forest");
    // Both fakes can be worked at node 4 and differ only in what they give, so the quarry staying
    // still shows that the choice goes by the missing resource.
    forest.givesNow = {0, 3, 0, 0};
    forest.workNodes = {4};
    test::FakeWorkplace& quarry = fakeWorkplace("Quarry");
    quarry.givesNow = {0, 0, 3, 0};
    quarry.workNodes = {4};

    clickAt(kSpotAt);
    EXPECT_EQ(forest.blinks, (std::vector<std::string>{"once resource"}));
    EXPECT_TRUE(quarry.blinks.empty());
    EXPECT_EQ(levelLoop.blinkedSlots, (std::vector<std::string>{"0,5,0,0"}));
    EXPECT_EQ(messageOf(place), "<color 0,0,0>Too few hands\n<color 0,0,0><color 127,0,0>Not enough\n"
                                "<color 0,0,0>  <img src=iwood valign=center><color 176,0,0>5</color>");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"bus:not_enough_resource: resources=0,5,0,0", "bus:object_clicked:Field"}));
    // Nothing is paid in part: the 20 wood are all still there after the refusal.
    EXPECT_EQ(wood(), 20u);
    EXPECT_EQ(place.getWorkState(), Game::WORK_STATE_PREPARED);
}

TEST_F(InputTest, AnAffordableOrderIsQueuedAndPaidAndAClickOnItThenOnlyReportsTheClick)
{
    open();
    Spot& place = spot("Field", kSpotAt);
    prepare(place, {1, 0, 0}, {0, 5, 0, 0});
    figure(CHARACTER_WORKER);
    test::FakeWorkplace& hut = fakeWorkplace("Hut");
    hut.houses = {1, 0, 0};

    clickAt(kSpotAt);
    EXPECT_EQ(place.getWorkState(), Game::WORK_STATE_ORDERED);
    // Payment happens at the click, when the order is queued: 20 - 5 = 15, before any worker has
    // set out.
    EXPECT_EQ(wood(), 15u);
    EXPECT_EQ(world->getWaitingOrders(), (std::vector<Game::iWorkplace*>{&place}));
    EXPECT_EQ(input->getAcceptedSound(place.getNeededCharacters()), RBS::String("worker_yes"));

    journal.clear();
    // The second click must not pay or queue again, which would leave 10 wood and two waiting
    // orders. It is not a refusal either, so nothing blinks and no message shows.
    clickAt(kSpotAt);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_clicked:Field"}));
    EXPECT_EQ(wood(), 15u);
    EXPECT_EQ(world->getWaitingOrders().size(), 1u);
    EXPECT_TRUE(hut.blinks.empty());
    EXPECT_TRUE(levelLoop.blinkedSlots.empty());
    EXPECT_EQ(messageOf(place), "");
}

// Neither spot is prepared here, so each click is refused. The first in a row shows only the mark
// and the blink of the highlight target; the second on the same object adds the text. Both are
// reported on the bus.
TEST_F(InputTest, ASecondClickInARowOnAnIdleWorkplaceExplainsWhatTheFirstOnlyFlashed)
{
    open();
    Spot& place = spot("Field", kSpotAt);
    place.highlightTarget = "Forest";
    Spot& quiet = spot("Meadow", Vector2(400.0f, 300.0f), "quiet_spot.ini");
    test::FakeWorkplace& forest = fakeWorkplace("Forest");

    clickAt(kSpotAt);
    EXPECT_TRUE(place.getCheckpointWrong()->isVisible()) << "flashed";
    EXPECT_EQ(messageOf(place), "");
    EXPECT_EQ(forest.blinks, (std::vector<std::string>{"once resource"}));
    EXPECT_EQ(input->getPressedWorkplace(), &place);

    clickAt(kSpotAt);
    EXPECT_EQ(messageOf(place), "<color 0,0,0>Too few hands");
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_clicked:Field", "bus:object_clicked:Field"}));

    // The cursor leaving the object in between makes the next click a first one.
    place.getHintHolder()->hideAll();
    pointAt(Vector2(600.0f, 600.0f));
    // Lets the input see the cursor over empty ground; otherwise the next call would bring it
    // straight back to the spot.
    input->update();
    clickAt(kSpotAt);
    EXPECT_EQ(messageOf(place), "");
    // So does a click elsewhere; without a message of its own the workplace says the general one.
    clickAt(Vector2(400.0f, 300.0f));
    clickAt(Vector2(400.0f, 300.0f));
    EXPECT_EQ(messageOf(quiet), "<color 0,0,0>Nothing to do");
    // The two clicks on the meadow ended the row on the field, so this one counts as a first click
    // again and stays without text.
    clickAt(kSpotAt);
    EXPECT_EQ(messageOf(place), "");
}

// Unlike an ordered workplace, which still reports the click, such an enemy leaves even the
// journal empty. A warrior is present, so the silence cannot come from a lack of fighters.
TEST_F(InputTest, AClickOnAnEnemyWhoseFightIsAlreadyOrderedDoesNothingAtAll)
{
    open();
    figure(CHARACTER_WARRIOR);
    test::FakeEnemy& thief = enemy("Thief", kSpotAt);
    thief.attackOrdered = true;

    clickAt(kSpotAt);
    EXPECT_TRUE(thief.calls.empty());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(world->getAttackQueue().empty());
}

TEST_F(InputTest, OfTwoEnemiesUnderTheCursorTheOneInFrontIsHoveredAndClickedAndNoWorkplaceIs)
{
    open();
    figure(CHARACTER_WARRIOR);
    Spot& place = spot("Field", kSpotAt);
    // Prepared and needing nobody, the workplace would take the order at once if the click got
    // through to it; its unchanged state at the end proves that it did not.
    prepare(place, {0, 0, 0});
    // Lower on the screen is in front, whatever the order they came in.
    test::FakeEnemy& front = enemy("Front", kSpotAt + Vector2(0.0f, 4.0f));
    test::FakeEnemy& back = enemy("Back", kSpotAt);
    ASSERT_GT(front.getDepth(), back.getDepth());

    // The point is 2 below one enemy and 2 above the other, so nearness cannot decide, and the
    // front one was added first, so neither can coming last.
    pointAt(kSpotAt + Vector2(0.0f, 2.0f));
    input->update();
    EXPECT_EQ(input->getHoveredEnemy(), &front);
    EXPECT_TRUE(front.hovered);
    EXPECT_FALSE(back.hovered);
    EXPECT_EQ(input->getHoveredWorkplace(), nullptr);
    EXPECT_FALSE(place.isHovered());
    EXPECT_TRUE(mouse.input().isCursorActive());

    input->onClick();
    EXPECT_EQ(front.calls, (std::vector<std::string>{"ordered"}));
    EXPECT_TRUE(back.calls.empty());
    EXPECT_EQ(world->getAttackQueue(), (std::vector<Game::iEnemy*>{&front}));
    EXPECT_EQ(place.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_clicked:Front"}));
}

// Scenery takes part in no play: a decoration drawn in front of a workplace leaves it hovered and
// clicked, and over a decoration alone nothing is hovered and the cursor stays idle.
TEST_F(InputTest, SceneryInFrontOfAWorkplaceTakesNoHoverNorClick)
{
    open();
    Spot& place = spot("Field", kSpotAt);
    prepare(place, {0, 0, 0});
    // At 300,322 the picture covers 305 to 339 downwards and the spot ends at 320. The point at
    // 312 is thus on both and the one at 332 on the haystack only.
    resources.addTexture("haystack", 36.0f, 34.0f);
    auto* hay = new Game::Decor();
    hay->init();
    hay->loadFromNode(*element("<haystack scenery=\"1\" picture=\"haystack\" position=\"300,322\"/>"));
    world->addObject(hay);
    world->sortObjects();
    // Without this the test would prove nothing, since a haystack behind the workplace could not
    // cover it.
    ASSERT_GT(hay->getDepth(), place.getDepth());

    // The haystack (36 x 34 about 300,322) lies over the spot's lower edge (its click area ends at
    // 320): first a point on both, then one on the haystack alone.
    pointAt(kSpotAt + Vector2(0.0f, 12.0f));
    input->update();
    EXPECT_EQ(input->getHoveredWorkplace(), &place);
    EXPECT_TRUE(place.isHovered());
    input->onClick();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "bus:object_clicked:Field"), journal.end());

    // The cursor's flag is cleared each frame before the input sets it again.
    pointAt(kSpotAt + Vector2(0.0f, 32.0f));
    mouse.input().setCursorActive(false);
    input->update();
    EXPECT_EQ(input->getHoveredWorkplace(), nullptr);
    EXPECT_EQ(input->getHoveredEnemy(), nullptr);
    EXPECT_FALSE(mouse.input().isCursorActive());
}

// What a click on an enemy does with and without the warriors a fight needs.
TEST_F(InputTest, AnEnemyClickOrdersTheFightOrSaysWhyNot)
{
    // One row is one situation and its full outcome: the events in order, the hint text (empty for
    // no hint) and whether the fight was ordered. The click event is expected in every row,
    // refused or not.
    struct sCase
    {
        const char* name;
        bool warrior;
        bool blocked; // the warrior's home cannot reach the enemy
        bool attackable;
        bool chaseZoneFromLevel;
        bool offTheRoads;
        std::vector<std::string> events;
        std::string hint;
        bool ordered;
    };
    // The last two rows share an enemy that cannot be attacked and differ in the level's chase
    // zone: only with a zone given by the level does the refusal explain itself as too far.
    const std::vector<sCase> cases = {
        {"no warrior",
         false,
         false,
         true,
         false,
         false,
         {"bus:not_enough_characters: characters=0,0,1", "bus:object_clicked:Thief"},
         "<color 127,0,0>Not enough\n<color 0,0,0>  <img src=iwr valign=center><color 176,0,0>1</color>",
         false},
        {"no way", true, true, true, false, false, {"bus:object_clicked:Thief"}, "<color 0,0,0>No way there", false},
        {"off the roads",
         true,
         false,
         true,
         false,
         true,
         {"bus:object_clicked:Thief"},
         "<color 0,0,0>No way there",
         false},
        {"attackable", true, false, true, false, false, {"bus:object_clicked:Thief"}, "", true},
        {"not attackable", true, false, false, false, false, {"bus:object_clicked:Thief"}, "", false},
        {"out of the level's chase zone",
         true,
         false,
         false,
         true,
         false,
         {"bus:object_clicked:Thief"},
         "<color 0,0,0>Too far",
         false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The zone's numbers stay between 0 and 10, far from the enemy at 300,300.
        open(c.chaseZoneFromLevel ? "<terrain texture=\"ground\" enemy_chase_zone=\"0,0,10,0,10,10\"/>\n"
                                  : "<terrain texture=\"ground\"/>\n");
        test::FakeWorkplace& barracks = fakeWorkplace("Barracks");
        barracks.houses = {0, 0, 1};
        if (c.warrior)
            figure(CHARACTER_WARRIOR);
        // The roads form a single row, so locking node 3 parts the warrior at node 0 from the
        // enemy between nodes 4 and 5.
        if (c.blocked)
            world->getRoadGraph().lockNode(3, 1.0f);
        test::FakeEnemy& thief = enemy("Thief", kSpotAt);
        thief.attackable = c.attackable;
        if (c.offTheRoads)
            thief.setEdgeEnds(-1, -1);

        clickAt(kSpotAt);
        EXPECT_EQ(journal, c.events);
        EXPECT_EQ(thief.hint ? thief.hint->getText().toUtf8() : "", c.hint);
        EXPECT_EQ(thief.calls, c.ordered ? std::vector<std::string>{"ordered"} : std::vector<std::string>{});
        // The barracks house warriors and blink just in the row where the warrior is missing; a
        // blocked way or a distant enemy is no reason to point at them.
        EXPECT_EQ(barracks.blinks, c.warrior ? std::vector<std::string>{} : std::vector<std::string>{"once resource"});
        // Drops the input, world and journal, so the next row starts with 20 wood and compares
        // only its own events.
        close();
    }
}

// The second campaign only marks the clicked enemy, in the enemy's own coordinates.
TEST_F(InputTest, InTheSecondCampaignAnEnemyClickLeavesAWrongClickMarkOnTheEnemyAndOrdersNothing)
{
    // Has to be set before open(), since the campaign decides which copy of the files is read; the
    // ones for this campaign lie under "ce/".
    user.campaign = 1;
    resources.addIni("ce/config/game/characters/task_sounds.ini", kTaskSounds);
    open();
    figure(CHARACTER_WARRIOR);
    test::FakeEnemy& thief = enemy("Thief", kSpotAt);
    // With a scale other than 1, the enemy's own coordinates differ from those of the level, which
    // makes a mark placed in the wrong ones visible.
    thief.setScale(Vector2(2.0f, 2.0f));

    clickAt(kSpotAt);
    Game::FxWrongClick* mark = nullptr;
    for (UI::cControl* child : thief.getChildren())
        if (auto* found = dynamic_cast<Game::FxWrongClick*>(child))
            mark = found;
    ASSERT_NE(mark, nullptr);
    // The click is on the enemy's own position, so this is purely the mark's offset. Doubled by
    // the scale it shows 6 to the left and 30 above that point.
    EXPECT_EQ(mark->getPosition(), Vector2(-3.0f, -15.0f));
    EXPECT_TRUE(thief.calls.empty());
    EXPECT_EQ(thief.hint, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_clicked:Thief"}));
}

// The filter keeps the listed objects (only listed) or all others clickable.
TEST_F(InputTest, TheObjectFilterLetsOnlyTheListedOrOnlyTheUnlistedObjectsBeHoveredAndClicked)
{
    open();
    figure(CHARACTER_WORKER);
    const Vector2 listedAt(300.0f, 300.0f);
    const Vector2 otherAt(400.0f, 300.0f);
    Spot& listed = spot("Listed", listedAt);
    Spot& other = spot("Other", otherAt);
    prepare(listed, {1, 0, 0});
    prepare(other, {1, 0, 0});

    // Names are split at commas, trimmed, and dropped when blank, so this odd list yields just
    // two. No object called Gate exists here, and that does no harm.
    input->setObjectFilter(true, " Listed , ,Gate,");
    EXPECT_EQ(input->getFilterNames(), (std::set<RBS::String>{"Listed", "Gate"}));
    clickAt(otherAt);
    EXPECT_EQ(input->getHoveredWorkplace(), nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(other.getWorkState(), Game::WORK_STATE_PREPARED);
    clickAt(listedAt);
    EXPECT_EQ(listed.getWorkState(), Game::WORK_STATE_ORDERED);

    // Listed is already ordered, and a click on an ordered workplace would still be reported. The
    // empty journal below therefore comes from the filter and not from the state.
    input->setObjectFilter(false, "Listed");
    journal.clear();
    clickAt(listedAt);
    EXPECT_EQ(input->getHoveredWorkplace(), nullptr);
    EXPECT_TRUE(journal.empty());
    clickAt(otherAt);
    // Both orders need one worker and only one exists, so an order already waiting does not keep a
    // second from being accepted.
    EXPECT_EQ(other.getWorkState(), Game::WORK_STATE_ORDERED);

    input->clearObjectFilter();
    journal.clear();
    clickAt(listedAt);
    EXPECT_EQ(input->getHoveredWorkplace(), &listed);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_clicked:Listed"}));

    // A workplace disabled in the tree is never hovered.
    listed.disable();
    journal.clear();
    clickAt(listedAt);
    EXPECT_EQ(input->getHoveredWorkplace(), nullptr);
    EXPECT_TRUE(journal.empty());
}

// The fight is ordered between the two works, yet the first undo takes it back, so fights go
// before works whatever the click order. The works then follow from the latest: the wood goes from
// 15 to 18 to 20, and a fourth undo finds nothing and changes nothing.
TEST_F(InputTest, RightClicksTakeBackTheFightFirstThenTheLaterThenTheEarlierOrder)
{
    open();
    figure(CHARACTER_WORKER);
    figure(CHARACTER_WARRIOR);
    const Vector2 firstAt(200.0f, 300.0f);
    const Vector2 secondAt(300.0f, 300.0f);
    Spot& first = spot("First", firstAt);
    Spot& second = spot("Second", secondAt);
    prepare(first, {1, 0, 0}, {0, 2, 0, 0});
    prepare(second, {1, 0, 0}, {0, 3, 0, 0});
    test::FakeEnemy& thief = enemy("Thief", Vector2(500.0f, 300.0f));

    clickAt(firstAt);
    clickAt(Vector2(500.0f, 300.0f));
    clickAt(secondAt);
    ASSERT_EQ(wood(), 15u);
    ASSERT_EQ(thief.calls, (std::vector<std::string>{"ordered"}));

    input->undoLastOrder();
    EXPECT_EQ(thief.calls, (std::vector<std::string>{"ordered", "refunded"}));
    EXPECT_EQ(wood(), 15u);
    input->undoLastOrder();
    EXPECT_EQ(second.getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_EQ(first.getWorkState(), Game::WORK_STATE_ORDERED);
    EXPECT_EQ(wood(), 18u);
    input->undoLastOrder();
    EXPECT_EQ(first.getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_EQ(wood(), 20u);
    input->undoLastOrder();
    EXPECT_EQ(wood(), 20u);

    // Disabled, the input neither orders nor takes back.
    prepare(first, {1, 0, 0}, {0, 2, 0, 0});
    // An undone order leaves its workplace idle, so both have to be prepared again before a click
    // can order them.
    prepare(second, {1, 0, 0}, {0, 3, 0, 0});
    clickAt(firstAt);
    input->disable();
    input->undoLastOrder();
    clickAt(secondAt);
    EXPECT_EQ(first.getWorkState(), Game::WORK_STATE_ORDERED);
    EXPECT_EQ(second.getWorkState(), Game::WORK_STATE_PREPARED);
    // Only the first order was paid, 20 - 2 = 18: the undo on the disabled input gave nothing back
    // and the later click took nothing.
    EXPECT_EQ(wood(), 18u);
}

TEST_F(InputTest, AnObjectTheWorldRemovesIsNeitherHoveredNorPressedAnyMore)
{
    open();
    Spot& place = spot("Field", kSpotAt);
    test::FakeEnemy& thief = enemy("Thief", Vector2(500.0f, 300.0f));
    clickAt(kSpotAt);
    ASSERT_EQ(input->getHoveredWorkplace(), &place);
    ASSERT_EQ(input->getPressedWorkplace(), &place);
    // Removing is not deleting: the object still exists here, so the input must let go of it on
    // the removal itself.
    world->removeObject(&place);
    EXPECT_EQ(input->getHoveredWorkplace(), nullptr);
    EXPECT_EQ(input->getPressedWorkplace(), nullptr);

    pointAt(Vector2(500.0f, 300.0f));
    input->update();
    ASSERT_EQ(input->getHoveredEnemy(), &thief);
    // While clicks are not taken the hover is kept, and a removal still drops it.
    levelLoop.takesClicks = false;
    input->update();
    EXPECT_EQ(input->getHoveredEnemy(), &thief);
    world->removeObject(&thief);
    EXPECT_EQ(input->getHoveredEnemy(), nullptr);
    // Out of the world, the two are deleted by the test. A pointer still held by the input would
    // dangle from here on.
    UI::deleteControl(&place);
    UI::deleteControl(&thief);
    frame();
    journal.clear();
    input->onClick();
    EXPECT_TRUE(journal.empty());
}

// The level's controls may outlive the world by a frame at the end of a level.
TEST_F(InputTest, WithoutItsWorldTheInputHoversAndPressesNothing)
{
    open();
    spot("Field", kSpotAt);
    clickAt(kSpotAt);
    ASSERT_NE(input->getPressedWorkplace(), nullptr);
    // While clicks are not taken, update() keeps the hover as it was. Switching them off makes
    // sure that the pointers are dropped because the world is gone.
    levelLoop.takesClicks = false;
    closeWorld();
    input->update();
    EXPECT_EQ(input->getHoveredWorkplace(), nullptr);
    EXPECT_EQ(input->getPressedWorkplace(), nullptr);
    EXPECT_EQ(input->getHoveredEnemy(), nullptr);
    journal.clear();
    // Taken again, so that the click and the undo are not turned away for that reason and really
    // meet the missing world.
    levelLoop.takesClicks = true;
    input->onClick();
    input->undoLastOrder();
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputTest, TheCursorIsActiveOnlyOverAPreparedWorkplaceWhileClicksAreTaken)
{
    open();
    const Vector2 idleAt(400.0f, 300.0f);
    Spot& prepared = spot("Field", kSpotAt);
    // The cost of 50 is more than the 20 in the store, so the active cursor says that the work is
    // prepared, not that it can be paid.
    prepare(prepared, {0, 0, 0}, {0, 50, 0, 0});
    Spot& idle = spot("Meadow", idleAt);
    // The flag is cleared after the move and before the update, so the result is what this one
    // update set and nothing left from the call before.
    const auto cursorOver = [&](const Vector2& point, bool takesClicks) {
        levelLoop.takesClicks = takesClicks;
        pointAt(point);
        mouse.input().setCursorActive(false);
        input->update();
        return mouse.input().isCursorActive();
    };
    EXPECT_TRUE(cursorOver(kSpotAt, true));
    EXPECT_TRUE(prepared.isHovered());
    EXPECT_FALSE(cursorOver(idleAt, true));
    EXPECT_TRUE(idle.isHovered());
    EXPECT_FALSE(prepared.isHovered());
    // While clicks are not taken nothing is hovered anew.
    EXPECT_FALSE(cursorOver(kSpotAt, false));
    EXPECT_FALSE(prepared.isHovered());
    EXPECT_FALSE(idle.isHovered());
    // The input still remembers the last hovered workplace, although that one no longer shows
    // itself as hovered; the two answers differ as long as clicks are not taken.
    EXPECT_EQ(input->getHoveredWorkplace(), &idle);
}

// Measures how long available work waits before it blinks. withPeriod() comes first in a test, as
// it opens the world and creates the workplace that secondsToBlink() watches.
class IdleBlink : public InputTest
{
protected:
    void withPeriod(const std::string& period)
    {
        std::string common = test::kCommonObjectsIni;
        // The 11 is the length of "[BLINKING]" with its line break, so the header is written again
        // with the period right below it. The shared text must contain that section, or replace()
        // throws.
        common.replace(common.find("[BLINKING]\n"), 11, "[BLINKING]\nidle_blink_period = " + period + "\n");
        resources.addIni("config/game/objects/common.ini", common);
        // Comes after the changed settings are in place, so that the new input reads the period
        // from them.
        open();
        figure(CHARACTER_WORKER);
        work = &fakeWorkplace("Well");
        // One worker needed and one present makes this work available, which is the condition for
        // the idle blink.
        work->needed = {1, 0, 0};
        work->workNodes = {2};
        // One frame is one second of level time, so counting frames gives seconds.
        levelClock.step = 1.0f;
    }
    // Seconds of level time until the available work blinks.
    int secondsToBlink()
    {
        work->blinks.clear();
        // Twenty seconds is double the fallback period of 10, enough for either period to run out;
        // -1 reports that no blink came.
        for (int second = 1; second <= 20; ++second)
        {
            frame();
            if (!work->blinks.empty())
                return second;
        }
        return -1;
    }

    test::FakeWorkplace* work = nullptr;
};

TEST_F(IdleBlink, TheAvailableWorkBlinksAfterThePeriodWithoutAClickAndEveryClickRestartsIt)
{
    withPeriod("4");
    EXPECT_EQ(secondsToBlink(), 4);
    EXPECT_EQ(work->blinks, (std::vector<std::string>{"once available"}));
    // The blink starts the period afresh as well, so the next one is again a full 4 seconds away.
    EXPECT_EQ(secondsToBlink(), 4);
    // Three of the 4 seconds have passed when the click comes. Without a restart the blink would
    // follow after 1 more second, not 4.
    frames(3);
    input->onClick();
    EXPECT_EQ(secondsToBlink(), 4);
}

TEST_F(IdleBlink, APeriodThatIsNoPositiveNumberIsTenSecondsWithAWarning)
{
    for (const char* period : {"0", "-2", "-0.5"})
    {
        SCOPED_TRACE(period);
        withPeriod(period);
        EXPECT_EQ(input->getIdleBlinkPeriod(), 10.0f);
        EXPECT_EQ(secondsToBlink(), 10);
        // Guards the calls of back() below, which must not be made on an empty list.
        ASSERT_FALSE(logs.lines("game").empty());
        EXPECT_NE(logs.texts("game").back().find("idle_blink_period"), std::string::npos);
        EXPECT_NE(logs.texts("game").back().find("config/game/objects/common.ini"), std::string::npos);
        close();
    }
}

// With {0, 2, 1} the clerk speaks, being the first kind with a count above zero, though warriors
// are needed too. With nobody needed, accepting has no sound while declining falls back to the
// worker's.
TEST_F(InputTest, TheTaskSoundsGoByTheFirstNeededKindAndARefusalOfNobodyIsTheWorkers)
{
    open();
    EXPECT_EQ(input->getAcceptedSound({0, 2, 1}), RBS::String("clerk_yes"));
    EXPECT_EQ(input->getDeclinedSound({0, 0, 1}), RBS::String("warrior_no"));
    EXPECT_EQ(input->getAcceptedSound({0, 0, 0}), RBS::String());
    EXPECT_EQ(input->getDeclinedSound({0, 0, 0}), RBS::String("worker_no"));
}

} // namespace
