/*
 * Checks how the world hands out orders: work and fights are queued, and update() sends free
 * figures of the needed kind over the road graph to the nearest node. Workplaces, figures and
 * enemies are fakes that log what they are told, so a test sets their fields, calls the location
 * and compares the logs. Lists of three hold one entry for workers, clerks and warriors, in that
 * order. Nodes are given by index from 0, not by id, and -1 stands for no node. The remaining
 * tests cover blinking, route previews, the end of the level and the state of the fight skill.
 */
#include "game/world/Location.h"

#include "game/world/EventManager.h"
#include "game/world/PathGraph.h"
#include "game/world/Skills.h"
#include "game/world/Storage.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/FakeEnemy.h"
#include "tests/common/FakeRoutePreview.h"
#include "tests/common/FakeStatistics.h"
#include "tests/common/FakeWorkplace.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using test::FakeCharacter;
using test::FakeEnemy;
using test::FakeWorkplace;

// Road nodes 0 to 4 (ids 1 to 5) at x = 0, 100, ..., 400 on one line, joined in a row.
const char* const kLine = "<roads><node id=\"1\" position=\"0,100\"/><node id=\"2\" position=\"100,100\"/>"
                          "<node id=\"3\" position=\"200,100\"/><node id=\"4\" position=\"300,100\"/>"
                          "<node id=\"5\" position=\"400,100\"/><edge node1=\"0\" node2=\"1\"/>"
                          "<edge node1=\"1\" node2=\"2\"/><edge node1=\"2\" node2=\"3\"/>"
                          "<edge node1=\"3\" node2=\"4\"/></roads>\n";

// The world on the line of nodes, with figures and workplaces of the test's making.
class Orders : public test::WorldFixture
{
protected:
    // The route preview is loaded from this file while the world is being opened, so the file has
    // to exist before open().
    Orders() { addIniFile("config/game/effects/path.ini", "[COMMON]\n"); }

    Game::Location& open()
    {
        openWorld(kLine);
        return *world;
    }
    // Makes an object, initialises it and only then adds it to the world. The order of the calls
    // matters to the tests, since ties between equals go to the one added earlier.
    template <class T, class... Arguments>
    T* add(Arguments&&... arguments)
    {
        T* object = new T(std::forward<Arguments>(arguments)...);
        object->init();
        world->addObject(object);
        return object;
    }
    // The node is given twice on purpose: the constructor takes it as the figure's home, and
    // placeOnNode() puts the figure there. A test can move the figure later and its home stays.
    FakeCharacter* character(const char* name, eCharacter kind, int32_t node)
    {
        FakeCharacter* figure = add<FakeCharacter>(name, kind, node);
        figure->placeOnNode(node);
        return figure;
    }
    // `needed` is the number of figures of each kind, and `nodes` are the places to work at;
    // figures sent to the same order get different nodes.
    FakeWorkplace* workplace(const char* name, Game::CharacterList needed, std::vector<int> nodes,
                             eObjectType type = OBJECT_TYPE_CUSTOM)
    {
        FakeWorkplace* place = add<FakeWorkplace>(name, type);
        place->needed = needed;
        place->workNodes = std::move(nodes);
        return place;
    }
    Game::PathGraph& roads() { return world->getRoadGraph(); }
    // Counts instead of searching, so an order that was put into a queue twice would show up as 2.
    static size_t count(const std::vector<Game::iWorkplace*>& list, const Game::iWorkplace* entry)
    {
        return size_t(std::count(list.begin(), list.end(), entry));
    }
};

// The well needs two workers and a clerk. A walks from node 0 to node 1 and B from node 4 to node
// 3, each to the nearest free one. The clerk is busy, so the order stays in the clerk queue alone.
TEST_F(Orders, AnOrderOfTwoWorkersAndABusyClerkSendsBothWorkersInOneUpdate)
{
    Game::Location& location = open();
    FakeCharacter* a = character("A", CHARACTER_WORKER, 0);
    FakeCharacter* b = character("B", CHARACTER_WORKER, 4);
    FakeCharacter* clerk = character("C", CHARACTER_CLERK, 0);
    clerk->available = false;
    FakeWorkplace* well = workplace("Well", {2, 1, 0}, {1, 2, 3});
    location.queueWork(well);
    EXPECT_EQ(well->steps, Strings{"order"});
    EXPECT_EQ(location.getWaitingOrders().size(), 1u);
    location.update();
    EXPECT_EQ(a->orders, Strings{"work Well 1"});
    EXPECT_EQ(b->orders, Strings{"work Well 3"});
    EXPECT_TRUE(location.getWaitingOrders().empty());
    EXPECT_TRUE(location.getWorkQueue(CHARACTER_WORKER).empty());
    EXPECT_EQ(count(location.getWorkQueue(CHARACTER_CLERK), well), 1u);
    // The order has left the waiting list once a figure is on its way, even though the clerk is
    // still to come, so there is nothing to cancel and the well gets no "cancel".
    EXPECT_FALSE(location.cancelLastWorkOrder()) << "a figure is on its way: the order stays";
    EXPECT_EQ(well->steps, Strings{"order"});
    clerk->available = true;
    location.update();
    // Node 1 is nearer to the clerk at node 0, but worker A has taken it, and node 2 is what
    // remains.
    EXPECT_EQ(clerk->orders, Strings{"work Well 2"});
    EXPECT_TRUE(location.getWorkQueue(CHARACTER_CLERK).empty());
}

// Orders of one kind are served in the order they were given. Near could be reached at node 1, but
// it has to wait for Far, whose only node 4 lies behind the locked node 3.
TEST_F(Orders, AnOrderBehindALockHoldsBackALaterOneOfTheSameKind)
{
    Game::Location& location = open();
    FakeCharacter* worker = character("A", CHARACTER_WORKER, 0);
    FakeWorkplace* far = workplace("Far", {1, 0, 0}, {4});
    FakeWorkplace* near = workplace("Near", {1, 0, 0}, {1});
    roads().lockNode(3, 1.0f);
    location.queueWork(far);
    location.queueWork(near);
    location.update();
    // A second update makes sure that the wait lasts and that Near does not slip past one frame
    // later.
    location.update();
    EXPECT_TRUE(worker->orders.empty());
    EXPECT_EQ(location.getWaitingOrders().size(), 2u);
    // Takes back the lock with the same value it was set with; the road to node 4 is open from
    // here on.
    roads().unlockNode(3, 1.0f);
    location.update();
    EXPECT_EQ(worker->orders, Strings{"work Far 4"});
    EXPECT_EQ(location.getWorkQueue(CHARACTER_WORKER).size(), 1u);
    // Near is the last order still waiting, as the only worker has gone to Far. Far is under way,
    // so the next call finds nothing to cancel.
    EXPECT_TRUE(location.cancelLastWorkOrder());
    EXPECT_EQ(near->steps, (Strings{"order", "cancel"}));
    EXPECT_TRUE(location.getWorkQueue(CHARACTER_WORKER).empty());
    EXPECT_FALSE(location.cancelLastWorkOrder());
    EXPECT_EQ(far->steps, Strings{"order"});
}

// One hostile enemy is enough to hold back workers and clerks, while a peaceful one does not
// count. The orders are kept and not dropped: once the thief turns peaceful, the next update sends
// both figures.
TEST_F(Orders, AHostileEnemyHoldsWorkerAndClerkOrdersButNotWarriors)
{
    Game::Location& location = open();
    add<FakeEnemy>("Peaceful")->hostile = false;
    FakeEnemy* thief = add<FakeEnemy>("Thief");
    thief->hostile = true;
    FakeCharacter* worker = character("W", CHARACTER_WORKER, 0);
    FakeCharacter* clerk = character("C", CHARACTER_CLERK, 0);
    FakeCharacter* warrior = character("K", CHARACTER_WARRIOR, 0);
    location.queueWork(workplace("Field", {1, 0, 0}, {2}));
    location.queueWork(workplace("Bank", {0, 1, 0}, {3}));
    location.queueWork(workplace("Post", {0, 0, 1}, {4}));
    EXPECT_EQ(location.countActiveEnemies(), 1u);
    EXPECT_TRUE(location.hasActiveEnemies());
    location.update();
    EXPECT_TRUE(worker->orders.empty());
    EXPECT_TRUE(clerk->orders.empty());
    EXPECT_EQ(warrior->orders, Strings{"work Post 4"});
    thief->hostile = false;
    EXPECT_EQ(location.countActiveEnemies(), 0u);
    EXPECT_FALSE(location.hasActiveEnemies());
    location.update();
    EXPECT_EQ(worker->orders, Strings{"work Field 2"});
    EXPECT_EQ(clerk->orders, Strings{"work Bank 3"});
}

// Both stand 200 away from node 2, at nodes 4 and 0. The one added first is sent, so a tie does
// not depend on the position.
TEST_F(Orders, OfTwoWorkersAtTheSameDistanceTheEarlierGoes)
{
    Game::Location& location = open();
    FakeCharacter* first = character("A", CHARACTER_WORKER, 4);
    FakeCharacter* second = character("B", CHARACTER_WORKER, 0);
    location.queueWork(workplace("Mid", {1, 0, 0}, {2}));
    location.update();
    EXPECT_EQ(first->orders, Strings{"work Mid 2"});
    EXPECT_TRUE(second->orders.empty());
}

// The workplace ignores the figures sent to it, so it goes on needing one worker, and both workers
// stay free. What ends the sending is the rule of one order per figure and update: each gets one
// order in the first update and A a second one in the next.
TEST_F(Orders, ACharacterIsSentOnceAnUpdateWhenTheNeededCountDoesNotDrop)
{
    Game::Location& location = open();
    FakeCharacter* a = character("A", CHARACTER_WORKER, 0);
    FakeCharacter* b = character("B", CHARACTER_WORKER, 4);
    a->staysAvailable = true;
    b->staysAvailable = true;
    FakeWorkplace* stuck = workplace("Stuck", {1, 0, 0}, {2});
    stuck->ignoresSends = true;
    location.queueWork(stuck);
    location.update();
    EXPECT_EQ(a->orders.size(), 1u);
    EXPECT_EQ(b->orders.size(), 1u);
    location.update();
    EXPECT_EQ(a->orders.size(), 2u);
}

// Ordering the same fight twice leaves one entry and one "ordered" call. Cancelling gives the
// payment back once, and a second cancel finds the queue empty.
TEST_F(Orders, AFightIsQueuedAndPaidOnceAndAWarriorIsSentToTheEnemysEdge)
{
    Game::Location& location = open();
    FakeEnemy* thief = add<FakeEnemy>("Thief");
    // The enemy stands on the edge between nodes 3 and 2. The warrior at node 4 has 100 to walk to
    // node 3, the one at node 0 has 200 to node 2, so the nearer one goes.
    thief->setEdgeEnds(3, 2);
    location.orderAttack(thief);
    location.orderAttack(thief);
    EXPECT_EQ(location.getAttackQueue().size(), 1u);
    EXPECT_EQ(thief->calls, Strings{"ordered"});
    EXPECT_TRUE(location.cancelLastAttackOrder());
    EXPECT_FALSE(location.cancelLastAttackOrder());
    EXPECT_EQ(thief->calls, (Strings{"ordered", "refunded"}));
    location.orderAttack(thief);
    location.update();
    // An order without a warrior to take it is kept for a later update.
    EXPECT_EQ(location.getAttackQueue().size(), 1u) << "no warrior yet";
    FakeCharacter* near = character("Near", CHARACTER_WARRIOR, 4);
    FakeCharacter* far = character("Far", CHARACTER_WARRIOR, 0);
    location.update();
    EXPECT_EQ(near->orders, Strings{"attack Thief"}) << "node 3 is the enemy's first end";
    EXPECT_TRUE(far->orders.empty());
    EXPECT_TRUE(location.getAttackQueue().empty());
}

// No figures exist here, so the orders stay where they are queued. The well needs a worker and a
// clerk and is therefore in two queues, and its removal has to clear both as well as the waiting
// list.
TEST_F(Orders, ReleasedObjectsLeaveTheQueuesAndTheStatisticsSeeTheLongestChain)
{
    test::FakeStatistics statistics;
    Game::Location& location = open();
    FakeWorkplace* well = workplace("Well", {1, 1, 0}, {2, 3});
    FakeWorkplace* field = workplace("Field", {1, 0, 0}, {1});
    FakeEnemy* thief = add<FakeEnemy>("Thief");
    location.queueWork(well);
    location.queueWork(field);
    location.orderAttack(thief);
    location.update();
    // Two work orders and one fight make a chain of 3. The waiting count below leaves the fight
    // out and is 2.
    EXPECT_EQ(statistics.maxChain, 3u);
    EXPECT_EQ(location.getWaitingOrderCount(), 2u) << "the speed factors count these";
    location.removeObject(well);
    location.removeObject(thief);
    EXPECT_EQ(location.getWaitingOrders(), std::vector<Game::iWorkplace*>{field});
    EXPECT_EQ(location.getWorkQueue(CHARACTER_WORKER), std::vector<Game::iWorkplace*>{field});
    EXPECT_TRUE(location.getWorkQueue(CHARACTER_CLERK).empty());
    EXPECT_TRUE(location.getAttackQueue().empty());
    EXPECT_EQ(location.getWorkplaces(), std::vector<Game::iWorkplace*>{field});
    EXPECT_TRUE(location.getEnemies().empty());
    location.update();
    // The chain is down to one order after the removals, but the longest one seen stays recorded.
    EXPECT_EQ(statistics.maxChain, 3u);
}

// The front-most object is the one with the greater y: 500 comes before 50, though Back was added
// first. The positions are set after adding, so an update is needed before the lists are compared.
TEST_F(Orders, FiguresAreListedByKindAndWorkplacesAndEnemiesFrontMostFirst)
{
    Game::Location& location = open();
    FakeCharacter* worker = character("W", CHARACTER_WORKER, 0);
    FakeCharacter* clerk = character("C", CHARACTER_CLERK, 1);
    // This kind is one past the last valid one. Such a figure belongs to no list, and both adding
    // and removing it must leave the lists of the others alone.
    FakeCharacter* nobody = character("X", eCharacter(CHARACTER_COUNT), 1);
    FakeWorkplace* back = workplace("Back", {}, {});
    FakeWorkplace* front = workplace("Front", {}, {});
    back->setPosition(Vector2(0.0f, 50.0f));
    front->setPosition(Vector2(0.0f, 500.0f));
    location.update();
    EXPECT_EQ(location.getCharacters(CHARACTER_WORKER), std::vector<Game::iCharacter*>{worker});
    EXPECT_EQ(location.getCharacters(CHARACTER_CLERK), std::vector<Game::iCharacter*>{clerk});
    EXPECT_TRUE(location.getCharacters(CHARACTER_WARRIOR).empty());
    EXPECT_EQ(location.getWorkplaces(), (std::vector<Game::iWorkplace*>{front, back}));
    EXPECT_TRUE(location.hasCharacters({1, 1, 0}));
    EXPECT_FALSE(location.hasCharacters({2, 0, 0}));
    EXPECT_FALSE(location.hasCharacters({0, 0, 1}));
    location.removeObject(nobody);
    location.removeObject(clerk);
    EXPECT_TRUE(location.getCharacters(CHARACTER_CLERK).empty());
    const Game::iLocation& face = location;
    EXPECT_EQ(face.getCharacterCount(CHARACTER_WORKER), 1u);
    EXPECT_EQ(face.getCharacterCount(CHARACTER_CLERK), 0u);
}

// With node 2 locked the line falls into two halves, homes 0 and 4 on either side. The first
// worker is moved to node 4, yet still counts from node 0 and so reaches node 1. Counted from
// where they stand, neither would.
TEST_F(Orders, ReachableCharactersAreCountedFromTheirHomes)
{
    Game::Location& location = open();
    FakeCharacter* away = character("A", CHARACTER_WORKER, 0);
    character("B", CHARACTER_WORKER, 4);
    away->placeOnNode(4);
    roads().lockNode(2, 1.0f);
    EXPECT_TRUE(location.hasReachableCharacters({1, 0, 0}, {1}));
    EXPECT_FALSE(location.hasReachableCharacters({2, 0, 0}, {1}));
    // The -1 is skipped. One worker reaches node 1 and the other node 3, and together they make
    // the two asked for: they need not reach the same node.
    EXPECT_TRUE(location.hasReachableCharacters({2, 0, 0}, {-1, 1, 3}));
    EXPECT_FALSE(location.hasReachableCharacters({1, 0, 0}, {-1}));
    // Both nodes are homes and can be reached, but there are just two workers for the three
    // wanted.
    EXPECT_FALSE(location.hasReachableCharacters({3, 0, 0}, {0, 4}));
}

// Each workplace has one delivery node for each kind of figure. A worker at node 2 is 100 away
// from both East at node 3 and West at node 1, and East wins because its y of 300 puts it ahead of
// West in the list.
TEST_F(Orders, ADeliveryGoesToTheNearestPointAndTiesKeepTheEarlierWorkplace)
{
    Game::Location& location = open();
    FakeWorkplace* east = workplace("East", {}, {});
    FakeWorkplace* west = workplace("West", {}, {});
    FakeWorkplace* none = workplace("None", {}, {});
    east->setPosition(Vector2(0.0f, 300.0f));
    west->setPosition(Vector2(0.0f, 200.0f));
    none->setPosition(Vector2(0.0f, 400.0f));
    east->deliveryNodes = {3, -1, -1};
    west->deliveryNodes = {1, 1, -1};
    location.update();
    EXPECT_EQ(location.findNearestDeliveryPoint(CHARACTER_WORKER, 2), east) << "the front-most of equal ones";
    EXPECT_EQ(location.findNearestDeliveryPoint(CHARACTER_WORKER, 0), west);
    // East has no node for clerks, so West is chosen although node 3 would be nearer to node 4.
    EXPECT_EQ(location.findNearestDeliveryPoint(CHARACTER_CLERK, 4), west);
    EXPECT_EQ(location.findNearestDeliveryPoint(CHARACTER_WARRIOR, 2), nullptr);
    roads().lockNode(2, 1.0f);
    // The way from node 4 to node 1 leads through the locked node 2, and a point that cannot be
    // reached is no candidate.
    EXPECT_EQ(location.findNearestDeliveryPoint(CHARACTER_CLERK, 4), nullptr);
}

// The route is drawn through the lock, so the player sees where the way is shut, and the workplace
// that holds the lock on it blinks. Other locks node 4, which is not on the route to node 3, and
// stays quiet.
TEST_F(Orders, ABlockedRouteIsShownAndItsBlockerBlinks)
{
    // Has to exist before open(), because the world makes and loads its preview while it is being
    // opened.
    test::RoutePreviewMaker maker;
    Game::Location& location = open();
    EXPECT_EQ(maker.preview.loadedFrom, "config/game/effects/path.ini [COMMON]");
    EXPECT_FLOAT_EQ(maker.preview.depth, Game::Location::kPreviewDepthWithoutWorkers);
    character("A", CHARACTER_WORKER, 0);
    FakeWorkplace* gate = workplace("Gate", {}, {});
    gate->lockNodes = {2};
    FakeWorkplace* other = workplace("Other", {}, {});
    other->lockNodes = {4};
    roads().lockNode(2, 1.0f);
    location.update();
    // With a worker in the world the preview takes over the worker's depth at the update, in place
    // of the constant used before.
    EXPECT_FLOAT_EQ(maker.preview.depth, location.findObject("A")->getDepth());
    // Three calls that show nothing: no figure asked for, no target node, and a clerk asked for
    // where there is none.
    location.showBlockedRoute({0, 0, 0}, {3});
    location.showBlockedRoute({1, 0, 0}, {});
    location.showBlockedRoute({0, 1, 0}, {3});
    EXPECT_TRUE(maker.preview.routes.empty());
    location.showBlockedRoute({1, 0, 0}, {3});
    ASSERT_EQ(maker.preview.routes.size(), 1u);
    EXPECT_EQ(maker.preview.routes[0], (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(gate->blinks, Strings{"once blocking"});
    EXPECT_TRUE(other->blinks.empty());
    // One target that can be reached is enough for the way not to count as blocked, so the number
    // of routes stays at 1.
    location.showBlockedRoute({1, 0, 0}, {1, 3});
    EXPECT_EQ(maker.preview.routes.size(), 1u) << "node 1 can be reached";
}

// A source that can be worked at once is preferred. While node 3 is locked the forest's node 4 is
// out of reach, so whatever gives the resource at all blinks: the forest and the sawmill. The
// quarry gives another resource and stays out.
TEST_F(Orders, ResourceSourcesFallBackToEveryGiver)
{
    Game::Location& location = open();
    character("A", CHARACTER_WORKER, 0);
    FakeWorkplace* forest = workplace("Forest", {1, 0, 0}, {4});
    forest->givesNow = {0, 3, 0, 0};
    forest->givesAtAll = forest->givesNow;
    FakeWorkplace* sawmill = workplace("Sawmill", {}, {});
    sawmill->givesAtAll = {0, 1, 0, 0};
    FakeWorkplace* quarry = workplace("Quarry", {}, {});
    quarry->givesAtAll = {0, 0, 1, 0};
    roads().lockNode(3, 1.0f);
    location.blinkResourceSources({0, 5, 0, 0});
    EXPECT_EQ(forest->blinks, Strings{"once resource"});
    EXPECT_EQ(sawmill->blinks, Strings{"once resource"});
    EXPECT_TRUE(quarry->blinks.empty());
    roads().unlockNode(3, 1.0f);
    // The forest can be worked again, so it blinks alone and the sawmill keeps its single blink.
    location.blinkResourceSources({0, 5, 0, 0});
    EXPECT_EQ(forest->blinks.size(), 2u);
    EXPECT_EQ(sawmill->blinks.size(), 1u) << "a source that can be worked now was found";
}

// Available work has to be affordable and not yet ordered. With 10 in stock Farm at 5 blinks, Dear
// at 50 does not, and the second Farm is left out because it is already ordered.
TEST_F(Orders, BlinksOfHomesNamesAndAvailableWork)
{
    Game::Location& location = open();
    Game::Storage storage;
    storage.stock = {10, 0, 0, 0};
    character("A", CHARACTER_WORKER, 0);
    FakeWorkplace* hut = workplace("Hut", {}, {}, OBJECT_TYPE_HUT);
    hut->houses = {1, 0, 0};
    FakeWorkplace* farm = workplace("Farm", {1, 0, 0}, {2});
    farm->cost = {5, 0, 0, 0};
    FakeWorkplace* dear = workplace("Dear", {1, 0, 0}, {2});
    dear->cost = {50, 0, 0, 0};
    FakeWorkplace* busy = workplace("Farm", {1, 0, 0}, {2});
    busy->state = Game::WORK_STATE_ORDERED;
    location.blinkHomesOfKind({0, 1, 0});
    EXPECT_TRUE(hut->blinks.empty());
    // One matching kind is enough: the hut houses a worker, and that no clerk lives there does not
    // matter.
    location.blinkHomesOfKind({1, 1, 0});
    EXPECT_EQ(hut->blinks, Strings{"once resource"});
    // A call with no name blinks nothing, as the single blink of each Farm shows. The call by name
    // reaches both workplaces that share it, whatever their state.
    location.blinkWorkplace("");
    location.blinkWorkplace("Farm");
    EXPECT_EQ(farm->blinks, Strings{"once resource"});
    EXPECT_EQ(busy->blinks, Strings{"once resource"});
    location.blinkAvailableWork();
    EXPECT_EQ(farm->blinks, (Strings{"once resource", "once available"}));
    EXPECT_TRUE(dear->blinks.empty());
    EXPECT_EQ(busy->blinks.size(), 1u);
}

// Starting picks the standing huts, while stopping reaches every hut, so one that is in ruins by
// then is stopped too. The warehouse is not touched by either.
TEST_F(Orders, StandingHutsBlinkUntilPlayStartsAndTheEndMakesFiguresDanceAndEnemiesLeave)
{
    Game::Location& location = open();
    FakeWorkplace* hut = workplace("Hut", {}, {}, OBJECT_TYPE_HUT);
    FakeWorkplace* ruin = workplace("Ruin", {}, {}, OBJECT_TYPE_HUT);
    ruin->standing = false;
    FakeWorkplace* store = workplace("Store", {}, {}, OBJECT_TYPE_WAREHOUSE);
    location.startHutsBlinking();
    location.stopHutsBlinking();
    EXPECT_EQ(hut->blinks, (Strings{"start start", "stop"}));
    EXPECT_EQ(ruin->blinks, Strings{"stop"});
    EXPECT_TRUE(store->blinks.empty());
    FakeCharacter* worker = character("W", CHARACTER_WORKER, 0);
    FakeEnemy* first = add<FakeEnemy>("First");
    FakeEnemy* second = add<FakeEnemy>("Second");
    FakeEnemy* third = add<FakeEnemy>("Third");
    // The first one takes itself and the second out as it leaves.
    first->onLeave = [&] {
        location.removeObject(first);
        location.removeObject(second);
    };
    location.celebrate();
    EXPECT_EQ(worker->orders, Strings{"dance"});
    EXPECT_EQ(first->calls, Strings{"leaves"});
    EXPECT_TRUE(second->calls.empty());
    EXPECT_EQ(third->calls, Strings{"leaves"});
}

// The same location is also what the interface's getInstance() returns, so other code finds these
// sums without knowing the class.
TEST_F(Orders, TheWarehouseBonusesAreSummedThroughTheWorkplaces)
{
    Game::Location& location = open();
    workplace("Store", {}, {})->warehouseBonus = 3;
    workplace("Shed", {}, {})->warehouseBonus = 2;
    EXPECT_EQ(location.sumWarehouseBonuses(), 5);
    EXPECT_EQ(Game::iLocation::getInstance(), &location);
}

// The loader makes fake workplaces for huts; a hut's ini says whom it houses.
class FightSkill : public Orders
{
protected:
    // The skill's charge time and the hut's ini are needed before the world is built, since the
    // world's objects are loaded from them.
    FightSkill()
    {
        resources.addIni("config/game/skills.ini", "[FIGHT]\ncharge_time = 20\n");
        addIniFile("config/game/objects/hut.ini", "[OBJECT]\ntype = hut\nname = HUT\n");
    }
    // Builds a world whose one hut houses the given figures and returns the state the fight skill
    // ends up in.
    int32_t fightStateWith(const Game::CharacterList& houses)
    {
        // The bus and the skills are made before the world, so that they are there when it is
        // initialised, and they outlive it because of the closeWorld() below.
        Game::EventManager bus;
        Game::Skills skills;
        makeWorld(std::string(kLine) + "<objects><hut ini=\"config/game/objects/hut.ini\" name=\"Home\"/></objects>\n");
        // Has to come between makeWorld() and init(): the loader exists only after the first, and
        // the second makes the objects. The list is captured by value, so the creator does not
        // depend on the caller's argument.
        loader->setCreator(OBJECT_TYPE_HUT, [houses]() -> Game::Object* {
            auto* hut = new FakeWorkplace("", OBJECT_TYPE_HUT);
            hut->houses = houses;
            hut->init();
            return hut;
        });
        world->init();
        // Read while the world is still open, before closeWorld() takes it and its hut away.
        const int32_t state = skills.getState(SKILL_FIGHT);
        closeWorld();
        return state;
    }
};

// Workers and clerks in the hut do not help: without a home for warriors the skill is disabled.
// With one warrior housed it starts to charge.
TEST_F(FightSkill, IsDisabledWhenNoWorkplaceHousesWarriors)
{
    EXPECT_EQ(fightStateWith({1, 1, 0}), Game::Skills::STATE_DISABLED);
    EXPECT_EQ(fightStateWith({0, 0, 1}), Game::Skills::STATE_CHARGING);
}

// Node 0 at the origin; node 1 near it in a straight line but 650 away by the only road (a detour
// through nodes 3 and 4); node 2 three times as far in a straight line, 150 away by road.
const char* const kDetour = "<roads><node id=\"1\" position=\"0,0\"/><node id=\"2\" position=\"50,0\"/>"
                            "<node id=\"3\" position=\"0,150\"/><node id=\"4\" position=\"0,-300\"/>"
                            "<node id=\"5\" position=\"50,-300\"/><edge node1=\"0\" node2=\"2\"/>"
                            "<edge node1=\"0\" node2=\"3\"/><edge node1=\"3\" node2=\"4\"/>"
                            "<edge node1=\"4\" node2=\"1\"/></roads>\n";

// The nearest by road wins where the nearest in a straight line lies behind a detour, also with the
// straight-nearest shut off; a figure's nearest node of a list likewise.
TEST_F(Orders, TheNearestByRoadWinsOverTheNearestInAStraightLine)
{
    openWorld(kDetour);
    FakeWorkplace* behindDetour = workplace("BehindDetour", {}, {});
    FakeWorkplace* byRoad = workplace("ByRoad", {}, {});
    // Node 1 is 50 away in a straight line but 300 + 50 + 300 = 650 by road, while node 2 is 150
    // away either way. A choice by straight distance would take the wrong workplace.
    behindDetour->deliveryNodes = {1, -1, -1};
    byRoad->deliveryNodes = {2, -1, -1};
    FakeCharacter* figure = character("A", CHARACTER_WORKER, 0);
    world->update();
    EXPECT_EQ(world->findNearestDeliveryPoint(CHARACTER_WORKER, 0), byRoad);
    float distance = 0.0f;
    int32_t node = -1;
    ASSERT_TRUE(figure->findNearestNode({1, 2}, distance, node));
    EXPECT_EQ(node, 2);
    EXPECT_FLOAT_EQ(distance, 150.0f);
    // The same nodes in reverse order, so the result cannot come from the place in the list.
    ASSERT_TRUE(figure->findNearestNode({2, 1}, distance, node));
    EXPECT_EQ(node, 2);

    // Node 4 is part of the only road to node 1, which can now not be reached at all. Being
    // nearest in a straight line must not make the search end there with no result.
    roads().lockNode(4, 1.0f);
    EXPECT_EQ(world->findNearestDeliveryPoint(CHARACTER_WORKER, 0), byRoad);
    ASSERT_TRUE(figure->findNearestNode({1, 2}, distance, node));
    EXPECT_EQ(node, 2);
}

} // namespace
