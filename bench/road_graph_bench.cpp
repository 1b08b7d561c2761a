// The road graph beside Boost Graph's Dijkstra on the same nodes and edge lengths, both stopping
// once the start is settled: cold queries (nothing cached) between the first and last nodes of
// the generated 2,000-node map and of a 225-node grid; a cached query; a lock change with the
// query after it; and loading the 2,000-node file.
#include "engine/files/Xml.h"
#include "game/world/PathGraph.h"
#include "tests/common/RecordingLogManager.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

struct sReached
{
};

// Ends the search once the start is taken from the queue, as the road graph's search does.
struct StopAt : boost::default_dijkstra_visitor
{
    explicit StopAt(Vertex vertex) : target(vertex) {}
    void examine_vertex(Vertex vertex, const BoostGraph&) const
    {
        if (vertex == target)
            throw sReached();
    }
    Vertex target;
};

std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct sRoadMap
{
    explicit sRoadMap(const char* path) : text(readFile(path))
    {
        cXml level("bench.xml", false);
        level.parse(text.data(), uint32_t(text.size()));
        graph.loadLevel(level);
        const auto& nodes = graph.getNodes();
        for (const Game::PathGraph::sEdge& edge : graph.getEdges())
        {
            const float length = (nodes[edge.node2].position - nodes[edge.node1].position).length();
            boost::add_edge(edge.node1, edge.node2, length, reference);
        }
        last = int32_t(graph.getNodeCount()) - 1;
        distances.resize(graph.getNodeCount());
        predecessors.resize(graph.getNodeCount());
    }

    std::string text;
    Game::PathGraph graph;
    BoostGraph reference;
    int32_t last = 0;
    std::vector<float> distances;
    std::vector<Vertex> predecessors;
};

test::SilentLogManager& logs()
{
    static test::SilentLogManager manager;
    return manager;
}

sRoadMap& bigMap()
{
    logs();
    static sRoadMap map(ROADS_2000);
    return map;
}

sRoadMap& smallGrid()
{
    logs();
    static sRoadMap map(ROADS_225);
    return map;
}

void coldQuery(benchmark::State& state, sRoadMap& map)
{
    float distance = 0.0f;
    for (auto _ : state)
    {
        map.graph.invalidateRoutes();
        benchmark::DoNotOptimize(map.graph.getDistance(0, map.last, &distance, false));
    }
    state.counters["distance"] = double(distance);
}

void boostQuery(benchmark::State& state, sRoadMap& map)
{
    for (auto _ : state)
    {
        // From the last node to the first, as the road graph searches from its target.
        try
        {
            boost::dijkstra_shortest_paths(
                map.reference, Vertex(map.last),
                boost::predecessor_map(map.predecessors.data()).distance_map(map.distances.data()).visitor(StopAt(0)));
        }
        catch (const sReached&)
        {}
        benchmark::DoNotOptimize(map.distances[0]);
    }
    state.counters["distance"] = double(map.distances[0]);
}

void BM_ColdQuery_Map2000(benchmark::State& state) { coldQuery(state, bigMap()); }
void BM_ColdQuery_Map2000_Boost(benchmark::State& state) { boostQuery(state, bigMap()); }
void BM_ColdQuery_Grid225(benchmark::State& state) { coldQuery(state, smallGrid()); }
void BM_ColdQuery_Grid225_Boost(benchmark::State& state) { boostQuery(state, smallGrid()); }

void BM_CachedQuery_Map2000(benchmark::State& state)
{
    sRoadMap& map = bigMap();
    float distance = 0.0f;
    map.graph.getDistance(0, map.last, &distance, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.graph.getDistance(0, map.last, &distance, false));
}

// A node in the middle locked and unlocked in turn, each change followed by the query.
void BM_LockChangeAndQuery_Map2000(benchmark::State& state)
{
    sRoadMap& map = bigMap();
    const int32_t middle = map.last / 2;
    bool locked = false;
    float distance = 0.0f;
    for (auto _ : state)
    {
        if (locked)
            map.graph.unlockNode(middle, 1.0f);
        else
            map.graph.lockNode(middle, 1.0f);
        locked = !locked;
        benchmark::DoNotOptimize(map.graph.getDistance(0, map.last, &distance, false));
    }
    if (locked)
        map.graph.unlockNode(middle, 1.0f);
}

void BM_Load_Map2000(benchmark::State& state)
{
    const std::string& text = bigMap().text;
    cXml level("bench.xml", false);
    level.parse(text.data(), uint32_t(text.size()));
    for (auto _ : state)
    {
        Game::PathGraph graph;
        graph.loadLevel(level);
        benchmark::DoNotOptimize(graph.getNodeCount());
    }
}

void BM_ParseAndLoad_Map2000(benchmark::State& state)
{
    const std::string& text = bigMap().text;
    for (auto _ : state)
    {
        cXml level("bench.xml", false);
        level.parse(text.data(), uint32_t(text.size()));
        Game::PathGraph graph;
        graph.loadLevel(level);
        benchmark::DoNotOptimize(graph.getNodeCount());
    }
}

} // namespace

BENCHMARK(BM_ColdQuery_Map2000);
BENCHMARK(BM_ColdQuery_Map2000_Boost);
BENCHMARK(BM_ColdQuery_Grid225);
BENCHMARK(BM_ColdQuery_Grid225_Boost);
BENCHMARK(BM_CachedQuery_Map2000);
BENCHMARK(BM_LockChangeAndQuery_Map2000);
BENCHMARK(BM_Load_Map2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndLoad_Map2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
