/*
 * Drives a fake actor through the frames of a small road world, to check how it swaps, reports and
 * drops its tasks and how it measures ways along the roads. Figure supplies the actor's next task,
 * and Stepping is a task that runs test code from inside its own update. The tests get their actor
 * from figure(), which opens the world first and stands the actor on node 0. Afterwards the
 * endings list of the fake actor and the tick counters show what was reported and what ran.
 */
#include "game/objects/Actor.h"

#include "engine/ui/ControlTree.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/TaskWait.h"
#include "tests/common/FakeActor.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ending = test::FakeActor::Ending;
using Endings = std::vector<Ending>;

// Road nodes 0 to 4 (ids 1 to 5) at x = 0, 100, ..., 400, joined in a row.
const char* const kLine = "<roads><node id=\"1\" position=\"0,100\"/><node id=\"2\" position=\"100,100\"/>"
                          "<node id=\"3\" position=\"200,100\"/><node id=\"4\" position=\"300,100\"/>"
                          "<node id=\"5\" position=\"400,100\"/><edge node1=\"0\" node2=\"1\"/>"
                          "<edge node1=\"1\" node2=\"2\"/><edge node1=\"2\" node2=\"3\"/>"
                          "<edge node1=\"3\" node2=\"4\"/></roads>\n";

// A task that runs a step of the test's choosing at its first tick, then ends with a result; it
// counts its ticks in a counter that outlives it.
class Stepping : public Game::Task
{
public:
    Stepping(int& ticks, std::function<void()> step, int32_t result = Game::TASK_RESULT_DONE)
        : m_ticks(ticks), m_step(std::move(step)), m_endResult(result)
    {}
    Game::eTaskType getType() const override { return Game::TASK_DELIVERY_SKILL; }
    void update(float) override
    {
        ++m_ticks;
        // The step is moved out of m_step before it runs, so it runs once however often update is
        // called. finish below still uses this object, so a step that replaces the task or deletes
        // its actor relies on the task living until update returns.
        if (m_step)
            std::exchange(m_step, nullptr)();
        finish(m_endResult);
    }
    const RBS::String& getAnimation() const override { return m_animation; }

private:
    int& m_ticks;
    std::function<void()> m_step;
    int32_t m_endResult;
    RBS::String m_animation = "step";
};

// A figure whose next task is a stepping one that counts into nextTicks.
class Figure : public test::FakeActor
{
public:
    Game::Task* createNextTask() override
    {
        ++tasksMade;
        return new Stepping(nextTicks, nullptr);
    }

    int nextTicks = 0;
};

class Actors : public test::WorldFixture
{
protected:
    Figure* figure()
    {
        openWorld(kLine);
        auto* actor = new Figure();
        actor->init();
        actor->switchOn();
        world->addObject(actor);
        actor->placeOnNode(0);
        return actor;
    }
};

TEST_F(Actors, ADoneTaskIsReplacedInItsFrameAndTheNewOneTicksInTheNext)
{
    Figure* actor = figure();
    int ticks = 0;
    // finish ends the task whatever result it is given: even UNDER_WAY is reported as it stands,
    // and the next task is made in the same frame.
    actor->setTask(new Stepping(ticks, nullptr, Game::TASK_RESULT_UNDER_WAY));
    frame();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(actor->endings, (Endings{{Game::TASK_DELIVERY_SKILL, Game::TASK_RESULT_UNDER_WAY}}));
    EXPECT_EQ(actor->tasksMade, 1);
    EXPECT_EQ(actor->nextTicks, 0);
    frame();
    EXPECT_EQ(actor->nextTicks, 1);
}

TEST_F(Actors, ReplacingATaskReportsTheOldOneFirst)
{
    Figure* actor = figure();
    actor->setTask(new Game::TaskWait(actor, "stand"));
    int ticks = 0;
    // The reaction to the old task sets a task of its own, which the new one replaces.
    actor->reaction = [&] {
        actor->reaction = nullptr;
        actor->setTask(new Game::TaskWait(actor, "dance"));
    };
    actor->setTask(new Stepping(ticks, nullptr));
    // Only the first task's end is listed: the dance task went without a report, and the stepping
    // one has not ended yet. The two endTask calls below add a single entry, since the second
    // finds no task to end.
    EXPECT_EQ(actor->endings, (Endings{{Game::TASK_WAIT, Game::TASK_RESULT_FAILED}}));
    EXPECT_EQ(actor->getTask()->getAnimation(), "step");
    actor->endTask();
    actor->endTask();
    EXPECT_EQ(actor->endings.size(), 2u);
    EXPECT_EQ(actor->getTask(), nullptr);
}

TEST_F(Actors, ATaskThatReplacesItselfInItsStepIsFreedAfterItsUpdate)
{
    Figure* actor = figure();
    int ticks = 0;
    int laterTicks = 0;
    actor->setTask(new Stepping(ticks, [&] { actor->setTask(new Stepping(laterTicks, nullptr)); }));
    frame();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(laterTicks, 0) << "the new task waits for the next frame";
    // The replacement ended the old task as FAILED; its own finish with DONE, which comes later,
    // adds no second entry.
    EXPECT_EQ(actor->endings, (Endings{{Game::TASK_DELIVERY_SKILL, Game::TASK_RESULT_FAILED}}))
        << "ended before its step finished it";
    frame();
    EXPECT_EQ(laterTicks, 1);
}

TEST_F(Actors, ATaskThatRemovesItsActorLeavesItWithoutAnotherTask)
{
    Figure* actor = figure();
    int ticks = 0;
    actor->setTask(new Stepping(ticks, [&] {
        world->removeObject(actor);
        UI::deleteControl(actor);
    }));
    // Counted while the actor still exists, so one control less after the frame is the actor
    // itself, although the request to delete it came from its own task in mid-update.
    const size_t before = tree.getLiveControlCount();
    frame();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(tree.getLiveControlCount(), before - 1) << "deleted after the pass";
    EXPECT_EQ(world->getObjects().size(), 0u);
    // The actor is gone; nothing of it was touched after its deletion (the sanitizer watches).
}

TEST_F(Actors, ADeinitialisedActorTakesNoTask)
{
    Figure* actor = figure();
    int ticks = 0;
    world->removeObject(actor);
    UI::deleteControl(actor);
    // The actor's memory stays valid until flushDeletedControls below, so it can still be called
    // here. It refuses the task, and updateTask does not ask createNextTask for another.
    actor->setTask(new Stepping(ticks, nullptr));
    actor->updateTask();
    EXPECT_EQ(actor->getTask(), nullptr);
    EXPECT_EQ(actor->tasksMade, 0);
    EXPECT_EQ(ticks, 0);
    UI::flushDeletedControls();
}

TEST_F(Actors, RoadDistancesRunFromTheNearerEdgeEnd)
{
    Figure* actor = figure();
    struct sCase
    {
        const char* what;
        float x;
        float y;
        int32_t a;
        int32_t b;
        int32_t node;
        bool found;
        float distance;
    };
    // From x = 150, half-way between nodes 1 and 2, node 4 is 50 to node 2 plus 200 along the
    // road. In the tie the first end, node 2, is also the target, which gives 50; starting from
    // node 1 would give 150. Off the spot of node 0 the straight line counts: the root of 10² +
    // 30².
    const sCase cases[] = {
        {"on its own node, off its spot", 10.0f, 130.0f, 0, 0, 0, true, 31.622776f},
        {"on an edge, to a node ahead", 150.0f, 100.0f, 1, 2, 4, true, 250.0f},
        {"on an edge, to a node behind", 150.0f, 100.0f, 1, 2, 0, true, 150.0f},
        {"on an edge, half-way (end A wins)", 150.0f, 100.0f, 2, 1, 2, true, 50.0f},
        {"off the roads", 0.0f, 100.0f, -1, -1, 1, false, 0.0f},
        {"one end off the roads", 0.0f, 100.0f, 0, -1, 1, false, 0.0f},
        {"to no node", 0.0f, 100.0f, 0, 0, 7, false, 0.0f},
    };
    for (const sCase& c : cases)
    {
        actor->setPosition(Vector2(c.x, c.y));
        actor->setEdgeEnds(c.a, c.b);
        float distance = 0.0f;
        EXPECT_EQ(actor->getPathDistance(c.node, distance), c.found) << c.what;
        EXPECT_FLOAT_EQ(distance, c.distance) << c.what;
    }
}

TEST_F(Actors, TheNearestNodeOfAListKeepsTheEarlierOnATie)
{
    Figure* actor = figure();
    actor->placeOnNode(2);
    float distance = -1.0f;
    int32_t node = -1;
    // From node 2, nodes 4 and 0 are 200 away and nodes 3 and 1 are 100 away; 3 wins because it
    // stands before 1 in the list.
    EXPECT_TRUE(actor->findNearestNode({4, 0, 3, 1}, distance, node));
    EXPECT_EQ(node, 3);
    EXPECT_FLOAT_EQ(distance, 100.0f);
    // Locking both neighbours of node 2 closes the row on either side, so neither 4 nor 0 can be
    // reached and the two outputs must keep their -1.
    world->getRoadGraph().lockNode(1, 1.0f);
    world->getRoadGraph().lockNode(3, 1.0f);
    distance = -1.0f;
    node = -1;
    EXPECT_FALSE(actor->findNearestNode({4, 0}, distance, node));
    EXPECT_EQ(node, -1);
    EXPECT_FLOAT_EQ(distance, -1.0f);
}

} // namespace
