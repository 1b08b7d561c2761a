// One frame of a level's world on the generated level of 2,000 road nodes and 1,000 decorations
// (written by level_maker into the build folder): 500 workers walking random routes and 100 work
// orders queued, through the control tree's update pass as the game runs it (the figures' moves,
// the draw order's sort, the dispatch of the orders, the chain count). Budget: 2 ms a frame.
//
// BM_WalkingWithOrdersWaiting: every worker is busy; the front order scans them all every frame.
// BM_WalkingAndDispatching: a worker rests half a second after each walk and may be sent then; a
// served order is queued again at once, so 100 orders always wait. Both first run ten seconds of
// game time, so that the road graph's route cache is warm as in play.
#include "engine/base/ManualTime.h"
#include "engine/base/Random.h"
#include "game/objects/Actor.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/TaskMove.h"
#include "game/world/TaskWait.h"
#include "game/world/iCharacter.h"
#include "game/world/iWorkplace.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kWorkers = 500;
constexpr int kOrders = 100;
constexpr uint32_t kFrameMs = 16;
constexpr int kWarmUpFrames = 625;

int32_t randomNode(const Game::PathGraph& graph) { return Math::randomInt(int(graph.getNodeCount()) - 1); }

// A work order that needs one worker at one node; sending a worker serves it.
class Order : public Game::Object, public Game::iWorkplace
{
public:
    explicit Order(int node) : m_nodes{node} {}

    eObjectType getType() const override { return OBJECT_TYPE_CUSTOM; }
    Game::Object& getObject() override { return *this; }
    Game::eWorkState getWorkState() const override { return m_state; }
    Game::CharacterList getNeededCharacters() const override { return m_needed; }
    Game::ResourceList getNeededResources() const override { return {}; }
    const std::vector<int>& getWorkNodes() const override { return m_nodes; }
    void orderWork() override { m_state = Game::WORK_STATE_ORDERED; }
    void cancelWork() override { m_state = Game::WORK_STATE_IDLE; }
    bool housesCharacters(const Game::CharacterList&) const override { return false; }
    bool givesResources(const Game::ResourceList&, bool) const override { return false; }
    int32_t getDeliveryNode(eCharacter) const override { return -1; }
    bool isStanding() const override { return false; }
    int32_t getWarehouseBonus() const override { return 0; }
    void blinkOnce(eBlinkReason) override {}
    void startBlinking(eBlinkReason) override {}
    void stopBlinking() override {}
    void blinkIfOnPath(const std::vector<bool>&) override {}

    bool isServed() const { return m_needed[CHARACTER_WORKER] == 0; }
    void serve() { m_needed[CHARACTER_WORKER] = 0; }
    // Prepared again, needing one worker.
    void renew()
    {
        m_needed[CHARACTER_WORKER] = 1;
        m_state = Game::WORK_STATE_PREPARED;
    }

private:
    std::vector<int> m_nodes;
    Game::CharacterList m_needed{1, 0, 0};
    Game::eWorkState m_state = Game::WORK_STATE_PREPARED;
};

// A worker walking from one random node to the next; with rests, it stands half a second after
// each walk and may be sent to work then.
class Walker : public Game::Actor, public Game::iCharacter
{
public:
    Walker(const Game::PathGraph& graph, bool rests) : m_graph(graph), m_rests(rests) {}

    eObjectType getType() const override { return OBJECT_TYPE_CHARACTER; }
    void update() override
    {
        Game::Actor::update();
        updateTask();
    }
    float getActionRate(const RBS::String&) override { return 1.0f; }
    float getMovingSpeed(const RBS::String&) override { return 80.0f; }
    Game::Task* createNextTask() override
    {
        if (m_rests && !m_resting)
        {
            m_resting = true;
            return new Game::TaskWait(this, "stand", 0.5f);
        }
        m_resting = false;
        return new Game::TaskMove(this, "run", randomNode(m_graph), false);
    }
    Game::Object& getObject() override { return *this; }
    eCharacter getKind() const override { return CHARACTER_WORKER; }
    bool isAvailable() const override { return m_resting; }
    int32_t getHomeNode() const override { return getEdgeEndA(); }
    bool getPathDistance(int32_t node, float& distance) override
    {
        return Game::Actor::getPathDistance(node, distance);
    }
    void goToWork(Game::iWorkplace* workplace, int32_t node) override
    {
        m_resting = false;
        setTask(new Game::TaskMove(this, "run", node, false));
        static_cast<Order*>(workplace)->serve();
        ++sent;
    }
    void attackEnemy(Game::iEnemy*) override {}
    void dance() override {}
    void enterHome() override {}
    void interrupt() override {}
    void setFigureShown(bool) override {}

    static inline int64_t sent = 0;

private:
    const Game::PathGraph& m_graph;
    bool m_rests;
    bool m_resting = false;
};

// The generated level's world with its walkers and orders, warmed up.
class WalkingWorld
{
public:
    explicit WalkingWorld(bool rests) : m_host(SOURCE_ROOT "/assets")
    {
        m_host.resources.addXml(test::kSampleLevel, test::readFile(LEVEL_2000_DECORATED));
        Math::seedRandom(1);
        m_world = &m_host.openWorld();
        const Game::PathGraph& graph = m_world->getRoadGraph();
        for (int index = 0; index < kWorkers; ++index)
        {
            auto* walker = new Walker(graph, rests);
            walker->init();
            walker->show();
            walker->enable();
            walker->activate();
            m_world->addObject(walker);
            walker->placeOnNode(randomNode(graph));
        }
        for (int index = 0; index < kOrders; ++index)
        {
            auto* order = new Order(randomNode(graph));
            order->init();
            m_world->addObject(order);
            m_world->queueWork(order);
            m_orders.push_back(order);
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            step();
    }

    // One frame, and the orders served in it queued again.
    void step()
    {
        m_clock.step(kFrameMs);
        UI::updateAll([](UI::cControl* control) { control->update(); });
        for (Order* order : m_orders)
            if (order->isServed())
            {
                order->renew();
                m_world->queueWork(order);
            }
    }
    const Game::Location& world() const { return *m_world; }

private:
    cManualTime m_clock;
    test::LevelHost m_host;
    Game::Location* m_world = nullptr;
    std::vector<Order*> m_orders;
};

void runFrames(benchmark::State& state, bool rests)
{
    WalkingWorld level(rests);
    const int64_t sentBefore = Walker::sent;
    for (auto _ : state)
        level.step();
    state.counters["objects"] = double(level.world().getObjects().size());
    state.counters["waiting"] = double(level.world().getWaitingOrders().size());
    state.counters["sent/frame"] =
        benchmark::Counter(double(Walker::sent - sentBefore), benchmark::Counter::kAvgIterations);
}

void BM_WalkingWithOrdersWaiting(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_WalkingWithOrdersWaiting)->Unit(benchmark::kMillisecond);

void BM_WalkingAndDispatching(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_WalkingAndDispatching)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
