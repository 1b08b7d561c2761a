// The market's choice of its goods on a level_maker road map of 2,000 nodes: 300 prepared orders
// spread over the map, each for one or two workers and each lacking one unit less than the one
// before (so every order is the best so far and has its workers' routes checked), and 60 workers at
// homes spread over the map. Warm: the world's route cache already knows the pairs, as it does
// after the first frames of play. Cold: the cache is emptied before each choice (every route
// searched). Budget: warm under 1 ms.
#include "game/objects/Market.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/FakeWorkplace.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kOrders = 300;
constexpr int kWorkers = 60;
constexpr int kNodes = 2000;

const char* const kRules = "[BENCH_MARKET]\nmax_level = 1\nwork_time = 20\ngives_product = 4\n"
                           "[BENCH_STALL]\nneed_time = 2\nneed_worker = 1\n";

std::string levelText()
{
    std::string text = test::readFile(ROADS_2000);
    const std::string objects =
        "<market ini=\"market.ini\" name=\"Market\" position=\"100,100\" build_nodes=\"1\" product=\"Stall\"/>"
        "<stall ini=\"stall.ini\" name=\"Stall\" position=\"140,100\" market=\"Market\" work_nodes=\"2\"/>";
    text.replace(text.find("<objects>"), 9, "<objects>" + objects);
    return text;
}

class MarketHost
{
public:
    MarketHost()
    {
        host.addWorkplaceLook();
        host.files.setFile("config/game/objects/objects_bench.ini", kRules);
        host.resources.addIni("config/game/objects/objects_bench.ini", kRules);
        host.resources.addIni("market.ini", "[OBJECT]\ntype = market\nname = BENCH_MARKET\n"
                                            "[LEVEL_1]\nclick_area = -20,-20,20,-20,20,20,-20,20\n"
                                            "[LEVEL_1_PIC]\npicture = market\n[LEVEL_1_WORK]\npicture = market\n");
        host.resources.addIni("stall.ini", "[OBJECT]\ntype = market_product\nname = BENCH_STALL\n"
                                           "[PICTURE]\npicture = market\npicture_wood = market\n");
        host.resources.addTexture("market", 64, 64);
        host.resources.addXml(test::kSampleLevel, levelText());
        Game::Location& world = host.openWorld();
        for (int i = 0; i < kOrders; ++i)
        {
            auto* order = new test::FakeWorkplace(RBS::String::fromUtf8("Order" + std::to_string(i)));
            order->init();
            order->state = Game::WORK_STATE_PREPARED;
            order->cost = {uint32_t(kOrders - i), 0, 0, 0};
            order->needed = {uint32_t(1 + i % 2), 0, 0};
            order->workNodes = {(i * 37 + 11) % kNodes};
            world.addObject(order);
        }
        for (int i = 0; i < kWorkers; ++i)
        {
            auto* worker = new test::FakeCharacter(RBS::String::fromUtf8("Worker" + std::to_string(i)),
                                                   CHARACTER_WORKER, (i * 331 + 5) % kNodes);
            worker->init();
            world.addObject(worker);
        }
        market = dynamic_cast<Game::Market*>(world.findObject("Market"));
    }
    ~MarketHost() { host.closeWorld(); }

    test::LevelHost host{SOURCE_ROOT "/assets"};
    Game::Market* market = nullptr;
};

void BM_MarketChoiceWarm(benchmark::State& state)
{
    MarketHost host;
    eResource choice = host.market->chooseProductResource();
    for (auto _ : state)
        benchmark::DoNotOptimize(choice = host.market->chooseProductResource());
    state.counters["orders"] = kOrders;
    state.counters["choice"] = double(choice);
}
BENCHMARK(BM_MarketChoiceWarm)->Unit(benchmark::kMicrosecond);

void BM_MarketChoiceCold(benchmark::State& state)
{
    MarketHost host;
    Game::PathGraph& roads = Game::Location::getInstance()->getRoadGraph();
    for (auto _ : state)
    {
        state.PauseTiming();
        roads.invalidateRoutes();
        state.ResumeTiming();
        benchmark::DoNotOptimize(host.market->chooseProductResource());
    }
    state.counters["orders"] = kOrders;
}
BENCHMARK(BM_MarketChoiceCold)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
