/*
 * Drives moves, waits, step-by-step tasks and chases with hand-picked time steps, then compares
 * the actor's and the task's state. A test that needs actors opens its road graph first, places
 * them with figure() and only then builds the task, because a move plans its route, and may even
 * end, in its constructor. Actors walk 100 units a second unless a test sets the speed, so
 * positions follow from the times: 1.25 s from x = 0 gives 125. Two equal edge ends mean standing
 * on that node, two different ones mean walking from the first towards the second, and -1 means
 * off the roads.
 */
#include "game/world/Task.h"

#include "game/world/PathGraph.h"
#include "game/world/TaskChase.h"
#include "game/world/TaskMove.h"
#include "game/world/TaskWait.h"
#include "tests/common/FakeActor.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::FakeActor;

// Road nodes 0 to 4 (ids 1 to 5) at x = 0, 100, ..., 400, joined in a row.
const char* const kLine = "<roads><node id=\"1\" position=\"0,100\"/><node id=\"2\" position=\"100,100\"/>"
                          "<node id=\"3\" position=\"200,100\"/><node id=\"4\" position=\"300,100\"/>"
                          "<node id=\"5\" position=\"400,100\"/><edge node1=\"0\" node2=\"1\"/>"
                          "<edge node1=\"1\" node2=\"2\"/><edge node1=\"2\" node2=\"3\"/>"
                          "<edge node1=\"3\" node2=\"4\"/></roads>\n";
// A square of nodes 0 (0,0), 1 (100,0), 2 (100,100), 3 (0,100), joined round.
const char* const kSquare = "<roads><node id=\"1\" position=\"0,0\"/><node id=\"2\" position=\"100,0\"/>"
                            "<node id=\"3\" position=\"100,100\"/><node id=\"4\" position=\"0,100\"/>"
                            "<edge node1=\"0\" node2=\"1\"/><edge node1=\"1\" node2=\"2\"/>"
                            "<edge node1=\"2\" node2=\"3\"/><edge node1=\"3\" node2=\"0\"/></roads>\n";

// A task that ends with a chosen result after a number of ticks, counting its ticks.
class Scripted : public Game::Task
{
public:
    Scripted(int ticksToEnd, int32_t result) : m_ticksToEnd(ticksToEnd), m_endResult(result) {}
    Game::eTaskType getType() const override { return Game::TASK_WORK; }
    void update(float) override
    {
        // Equality, not "at least", makes finish() run on one tick only. Counting before comparing
        // means that 1 ends on the first update, while 0 would not end there.
        if (++ticks == m_ticksToEnd)
            finish(m_endResult);
    }
    const RBS::String& getAnimation() const override { return m_animation; }

    int ticks = 0;

private:
    int m_ticksToEnd;
    int32_t m_endResult;
    RBS::String m_animation = "scripted";
};

// Two steps of scripted sub-tasks, with result 1 set while the second runs.
class TwoSteps : public Game::ComplexTask
{
public:
    TwoSteps(int32_t firstResult, int32_t secondResult)
        : Game::ComplexTask("idle"), m_firstResult(firstResult), m_secondResult(secondResult)
    {}
    Game::eTaskType getType() const override { return Game::TASK_RETURN_HOME; }
    void update(float dt) override { updateSteps(dt); }

    std::vector<int> stepsTaken;

protected:
    void nextStep() override
    {
        // Recorded before the switch, so the final call that only finishes is listed too: a full
        // run gives 0, 1, 2.
        stepsTaken.push_back(getStep());
        switch (getStep())
        {
        case 0:
            setSubTask(new Scripted(2, m_firstResult));
            // nextStep() chooses its case by this number alone; without advancing it, the next
            // call would start the same sub-task again.
            setStep(1);
            break;
        case 1:
            setSubTask(new Scripted(1, m_secondResult));
            // A value different from the one the task starts with, so a failure of the second
            // sub-task can be told from a failure of the first by the result left behind.
            setResult(Game::TASK_RESULT_UNDER_WAY);
            setStep(2);
            break;
        default:
            finish(Game::TASK_RESULT_DONE);
        }
    }

private:
    int32_t m_firstResult;
    int32_t m_secondResult;
};

class Tasks : public test::WorldFixture
{
protected:
    // The edge ends are not worked out from the position: the caller must pass a pair that fits x
    // and y, unless the mismatch is wanted.
    FakeActor* figure(float x, float y, int32_t a, int32_t b)
    {
        auto* actor = new FakeActor();
        actor->init();
        actor->setPosition(Vector2(x, y));
        actor->setEdgeEnds(a, b);
        return actor;
    }
    static std::vector<int32_t> ends(const FakeActor& actor) { return {actor.getEdgeEndA(), actor.getEdgeEndB()}; }
};

TEST_F(Tasks, AMoveTurnsRoundOnItsEdgeAndCarriesLeftOverTimePastANode)
{
    openWorld(kLine);
    // Half-way from node 1 to node 2 but bound for node 0, so the constructor has to swap the ends
    // to {2, 1} before the first update. The move target is then the way left to node 1: 100 - 150
    // = -50.
    FakeActor* actor = figure(150.0f, 100.0f, 1, 2);
    Game::TaskMove move(actor, "run", 0, false);
    EXPECT_EQ(ends(*actor), (std::vector<int32_t>{2, 1}));
    EXPECT_TRUE(actor->isMoving());
    EXPECT_EQ(actor->getMoveTarget(), Vector2(-50.0f, 0.0f));
    // 100 units in one second: 50 to reach node 1 and the remaining 50 along the next edge, ending
    // at x = 50 between nodes 1 and 0.
    move.update(1.0f);
    EXPECT_FLOAT_EQ(actor->getPosition().x, 50.0f);
    EXPECT_EQ(ends(*actor), (std::vector<int32_t>{1, 0}));
    EXPECT_FALSE(move.isDone());
    // Enough time for 150 units with only 50 to go; the surplus must be dropped at the goal, not
    // carried beyond it.
    move.update(1.5f);
    EXPECT_FLOAT_EQ(actor->getPosition().x, 0.0f);
    EXPECT_EQ(ends(*actor), (std::vector<int32_t>{0, 0}));
    EXPECT_TRUE(move.isDone());
    EXPECT_EQ(move.getResult(), Game::TASK_RESULT_DONE);
}

TEST_F(Tasks, AMoveFromANodeWalksOnWithoutStoppingAtNodesBetween)
{
    openWorld(kLine);
    FakeActor* actor = figure(0.0f, 100.0f, 0, 0);
    {
        // The inner block ends the move's life before the last check, which looks at the actor
        // once the task is destroyed.
        Game::TaskMove move(actor, "run", 3, false);
        EXPECT_EQ(move.getRoute(), (std::vector<int32_t>{0, 1, 2, 3}));
        move.update(1.25f);
        EXPECT_FLOAT_EQ(actor->getPosition().x, 125.0f);
        EXPECT_EQ(ends(*actor), (std::vector<int32_t>{1, 2}));
        // After passing node 1 the move target is a direction of length one, not the 75 units
        // still missing to node 2.
        EXPECT_EQ(actor->getMoveTarget(), Vector2(1.0f, 0.0f));
        move.update(1.75f);
        EXPECT_TRUE(move.isDone());
        EXPECT_FLOAT_EQ(actor->getPosition().x, 300.0f);
    }
    EXPECT_FALSE(actor->isMoving()) << "the move is gone";
}

TEST_F(Tasks, AMoveEndsAtOnceAtItsOwnNodeOrWithoutARoute)
{
    openWorld(kLine);
    // Node 2 lies in the middle of the row, so locking it cuts nodes 0 and 1 off from nodes 3 and
    // 4.
    world->getRoadGraph().lockNode(2, 1.0f);
    struct sCase
    {
        const char* what;
        int32_t a;
        int32_t b;
        int32_t target;
        int32_t result;
    };
    const sCase cases[] = {
        {"own node", 1, 1, 1, Game::TASK_RESULT_DONE},
        {"behind a lock", 0, 0, 4, Game::TASK_RESULT_FAILED},
        {"off the roads", -1, -1, 1, Game::TASK_RESULT_FAILED},
        {"no such node", 0, 0, 9, Game::TASK_RESULT_FAILED},
    };
    for (const sCase& c : cases)
    {
        // Every case stands at x = 100, even those whose ends name node 0. Planning goes by the
        // ends, and a move that is already over must not shift the actor to a node, nor may a
        // later update.
        FakeActor* actor = figure(100.0f, 100.0f, c.a, c.b);
        Game::TaskMove move(actor, "run", c.target, false);
        EXPECT_TRUE(move.isDone()) << c.what;
        EXPECT_EQ(move.getResult(), c.result) << c.what;
        EXPECT_FALSE(actor->isMoving()) << c.what;
        move.update(1.0f);
        EXPECT_FLOAT_EQ(actor->getPosition().x, 100.0f) << c.what;
    }
}

TEST_F(Tasks, AtASpeedOfZeroOrLessNothingMoves)
{
    openWorld(kLine);
    // NaN is in the list because every ordered comparison with it is false: a guard written as
    // "speed <= 0" would let it through and spoil the position. The move stays unfinished in all
    // three cases, as the goal was not reached.
    for (const float speed : {0.0f, -20.0f, std::nanf("")})
    {
        FakeActor* actor = figure(0.0f, 100.0f, 0, 0);
        actor->speed = speed;
        Game::TaskMove move(actor, "run", 2, false);
        move.update(1.0f);
        EXPECT_FLOAT_EQ(actor->getPosition().x, 0.0f) << speed;
        EXPECT_FALSE(move.isDone()) << speed;
    }
}

TEST_F(Tasks, WaitsEndAfterTheirActionTimeOrNever)
{
    openWorld(kLine);
    FakeActor* actor = figure(0.0f, 0.0f, 0, 0);
    Game::TaskWait instant(actor, "stand", 0.0f);
    // Even a wait of no length is checked only after an update; a step of 0 s is enough to end it.
    instant.update(0.0f);
    EXPECT_TRUE(instant.isDone());
    EXPECT_EQ(instant.getResult(), Game::TASK_RESULT_DONE);
    actor->actionRate = 2.0f;
    Game::TaskWait timed(actor, "chop", 1.0f);
    // At rate 2 each 0.25 s counts as 0.5 s of action, so the second update reaches 1.0 exactly.
    // Quarters are exact in binary, which keeps rounding out of the comparison.
    timed.update(0.25f);
    EXPECT_FALSE(timed.isDone());
    timed.update(0.25f);
    EXPECT_TRUE(timed.isDone()) << "twice the action rate halves the time";
    Game::TaskWait endless(actor, "stand");
    for (int i = 0; i < 100; ++i)
        endless.update(1.0f);
    EXPECT_FALSE(endless.isDone());
    EXPECT_EQ(endless.getAnimation(), "stand");
}

TEST_F(Tasks, AComplexTaskEndsWhenASubTaskFailsAndKeepsItsOwnResult)
{
    struct sCase
    {
        int32_t first;
        int32_t second;
        bool done;
        int32_t result;
        std::vector<int> steps;
    };
    // A sub-task result other than DONE stops the steps, and the outer result is whatever the task
    // itself last held, not the sub-task's. In the second row the sub-task ends with UNDER_WAY but
    // the task reports FAILED, its value before any setResult(); in the third the sub-task fails
    // but UNDER_WAY, set in step 1, remains.
    const sCase cases[] = {
        {Game::TASK_RESULT_DONE, Game::TASK_RESULT_DONE, true, Game::TASK_RESULT_DONE, {0, 1, 2}},
        {Game::TASK_RESULT_UNDER_WAY, Game::TASK_RESULT_DONE, true, Game::TASK_RESULT_FAILED, {0}},
        {Game::TASK_RESULT_DONE, Game::TASK_RESULT_FAILED, true, Game::TASK_RESULT_UNDER_WAY, {0, 1}},
    };
    for (const sCase& c : cases)
    {
        TwoSteps task(c.first, c.second);
        EXPECT_EQ(task.getAnimation(), "idle");
        // The limit of six frames keeps a task that fails to end from hanging the test; the check
        // after the loop then reports it.
        for (int frame = 0; frame < 6 && !task.isDone(); ++frame)
        {
            task.update(0.1f);
            if (frame == 0)
            {
                EXPECT_EQ(task.getAnimation(), "scripted") << "the sub-task's";
            }
        }
        EXPECT_EQ(task.isDone(), c.done);
        EXPECT_EQ(task.getResult(), c.result);
        EXPECT_EQ(task.stepsTaken, c.steps);
    }
}

// Both best ways cost 50 + 100 + 50 = 200, and the crosswise pairs 0-2 and 1-3 are longer. The tie
// must go to the pair with the chaser's first end, so the walk leads to node 3 although the chaser
// was facing node 1.
TEST_F(Tasks, AChaseTakesTheFirstOfEqualEstimates)
{
    openWorld(kSquare);
    // Half-way along 0-1 and half-way along 3-2: e(0, 3) and e(1, 2) are both 200.
    FakeActor* chaser = figure(50.0f, 0.0f, 0, 1);
    FakeActor* target = figure(50.0f, 100.0f, 3, 2);
    Game::TaskChase chase(chaser, target, 40.0f, "run");
    chase.update(0.01f);
    ASSERT_NE(chase.getWalk(), nullptr);
    EXPECT_EQ(chase.getWalk()->getRoute().back(), 3);
}

TEST_F(Tasks, AChasePlansAgainEveryTenthOfASecond)
{
    openWorld(kLine);
    FakeActor* chaser = figure(0.0f, 100.0f, 0, 0);
    FakeActor* target = figure(400.0f, 100.0f, 4, 4);
    Game::TaskChase chase(chaser, target, 40.0f, "run");
    // The first update plans but does not walk, yet its 0.05 s counts towards the next plan: 0.05
    // + 0.04 = 0.09 is too early, and another 0.02 makes 0.11. The chaser therefore covers only
    // the later two steps, 4 + 2 = 6 units instead of 11.
    chase.update(0.05f);
    ASSERT_NE(chase.getWalk(), nullptr);
    EXPECT_EQ(chase.getWalk()->getRoute().back(), 4);
    target->placeOnNode(2);
    chase.update(0.04f);
    EXPECT_EQ(chase.getWalk()->getRoute().back(), 4) << "0.09 s: no new plan yet";
    chase.update(0.02f);
    EXPECT_EQ(chase.getWalk()->getRoute().back(), 2);
    EXPECT_NEAR(chaser->getPosition().x, 6.0f, 0.001f);
}

TEST_F(Tasks, AChaseCatchesWithinItsDistanceAndGivesUpOutOfReach)
{
    openWorld(kLine);
    world->getRoadGraph().lockNode(3, 1.0f);
    struct sCase
    {
        const char* what;
        float chaserX;
        std::vector<int32_t> chaserEnds;
        float targetX;
        std::vector<int32_t> targetEnds;
        bool done;
        int32_t result;
        // The node the walk must end at, or -1 where the walk is not looked at.
        int32_t walkTo;
    };
    // The catch distance of 40 is inclusive: 40 catches, 41 does not. On a shared edge the target
    // may also be behind, 150 - 120 = 30. A chase that finds no way is done as well, but with
    // UNDER_WAY, which lets its owner tell giving up from a catch.
    const sCase cases[] = {
        {"40 away on one edge", 100.0f, {1, 1}, 140.0f, {1, 2}, true, Game::TASK_RESULT_DONE, -1},
        {"41 away on one edge", 100.0f, {1, 1}, 141.0f, {1, 2}, false, 0, 2},
        {"behind on one edge", 150.0f, {1, 2}, 120.0f, {1, 2}, true, Game::TASK_RESULT_DONE, -1},
        {"ahead on one edge", 110.0f, {1, 2}, 190.0f, {1, 2}, false, 0, 2},
        {"by road, 39 away", 0.0f, {0, 0}, 39.0f, {1, 0}, true, Game::TASK_RESULT_DONE, -1},
        {"by road", 0.0f, {0, 0}, 200.0f, {2, 2}, false, 0, 2},
        {"behind a lock", 0.0f, {0, 0}, 400.0f, {4, 4}, true, Game::TASK_RESULT_UNDER_WAY, -1},
        {"off the roads", 0.0f, {-1, -1}, 100.0f, {1, 1}, true, Game::TASK_RESULT_UNDER_WAY, -1},
    };
    for (const sCase& c : cases)
    {
        FakeActor* chaser = figure(c.chaserX, 100.0f, c.chaserEnds[0], c.chaserEnds[1]);
        FakeActor* target = figure(c.targetX, 100.0f, c.targetEnds[0], c.targetEnds[1]);
        Game::TaskChase chase(chaser, target, 40.0f, "run");
        // A step of 0 s is enough for the first decision and leaves both actors exactly where the
        // table puts them.
        chase.update(0.0f);
        EXPECT_EQ(chase.isDone(), c.done) << c.what;
        EXPECT_EQ(chase.getResult(), c.result) << c.what;
        if (c.walkTo >= 0)
        {
            ASSERT_NE(chase.getWalk(), nullptr) << c.what;
            EXPECT_EQ(chase.getWalk()->getRoute().back(), c.walkTo) << c.what;
        }
    }
}

} // namespace
