/*
 * Checks PathGraph on small hand-made levels whose routes, distances and blocks can be worked out
 * on paper. Most tests load a level, change locks and then look at both the answers and the cached
 * state of a pair, because a query can fill the cache and a lock change empties it; the order of
 * the calls within a check therefore matters. Further tests cover the grouping of edges into
 * blocks with their colours, the largest graph allowed, indexes out of range, and levels that must
 * be refused without touching the graph already loaded.
 */
#include "game/world/PathGraph.h"

#include "engine/base/Random.h"
#include "tests/common/MessageOf.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/RoadsLevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Game::PathGraph;
using test::messageOf;
using test::nodesAt;
using test::roadsLevel;
using Route = std::vector<int32_t>;

namespace {

// Fills the caller's graph and hands back the same one.
PathGraph& load(PathGraph& graph, const std::vector<std::pair<float, float>>& positions,
                const std::vector<test::RoadEdge>& edges)
{
    test::loadRoads(graph, roadsLevel(nodesAt(positions), edges));
    return graph;
}

// The reachability and distance a query gives, as one value: -1 for unreachable.
float distanceOf(PathGraph& graph, int32_t from, int32_t to, bool cacheOnly = false)
{
    // Differs from the -1 for unreachable, so a query that answers yes without writing a distance
    // gives -2 and fails the comparison.
    float distance = -2.0f;
    return graph.getDistance(from, to, &distance, cacheOnly) ? distance : -1.0f;
}

// One level and what must hold on it. The check gets a graph it may change, since even a distance
// query can write to the cache.
struct sGraphCase
{
    const char* what;
    std::vector<test::sRoadNode> nodes;
    std::vector<test::RoadEdge> edges;
    std::function<void(PathGraph&)> check;
};

// A chain 0-1-2 along the x axis, one unit per edge.
const std::vector<test::sRoadNode> kChain = nodesAt({{0, 0}, {1, 0}, {2, 0}});
const std::vector<test::RoadEdge> kChainEdges = {{0, 1}, {1, 2}};

} // namespace

// Every case runs on a graph of its own, so locks and cached pairs do not carry over. The log is
// shared and one check reads it, so it is cleared before each load.
TEST(PathGraph, RoutesDistancesAndTheCacheFollowTheLocks)
{
    test::RecordingLogManager logs;
    const std::vector<sGraphCase> cases = {
        {"an edge pair is reachable at its length whatever the locks",
         nodesAt({{0, 0}, {3, 4}}),
         {{0, 1}},
         [](PathGraph& g) {
             g.lockNode(0, 1.0f);
             g.lockNode(1, 1.0f);
             // The edge runs from (0, 0) to (3, 4), so its length is 5. Both ends are locked here,
             // and the distance still comes from the edge's own entry.
             EXPECT_EQ(distanceOf(g, 0, 1), 5.0f);
             EXPECT_EQ(distanceOf(g, 1, 0), 5.0f);
             EXPECT_TRUE(g.getRoute(0, 1, false).empty()) << "the locked target is not entered";
             EXPECT_EQ(g.getRouteState(0, 1), Game::ROUTE_EDGE) << "an edge pair keeps its entries";
             g.unlockNode(1, 1.0f);
             // Node 0 is still locked at this point; only the lock on the target had stopped the
             // route.
             EXPECT_EQ(g.getRoute(0, 1, false), Route({0, 1})) << "a locked start leaves over a direct edge";
         }},
        {"a locked middle node closes the chain until it is unlocked", kChain, kChainEdges,
         [](PathGraph& g) {
             g.lockNode(1, 1.0f);
             // Node 1 is the only way between 0 and 2, and this query is what records the pair
             // that the following lines read.
             EXPECT_EQ(distanceOf(g, 0, 2), -1.0f);
             EXPECT_EQ(g.getRouteState(0, 2), Game::ROUTE_UNREACHABLE);
             EXPECT_EQ(g.getRouteState(2, 0), Game::ROUTE_UNREACHABLE) << "both directions";
             EXPECT_EQ(distanceOf(g, 0, 2, true), -1.0f) << "the cache answers";
             EXPECT_EQ(g.getRoute(0, 2, true), Route({0, 1, 2})) << "ignoring locks passes through";
             EXPECT_EQ(g.getRouteState(0, 2), Game::ROUTE_UNREACHABLE) << "a search ignoring locks records nothing";
             EXPECT_TRUE(g.getRoute(0, 2, false).empty());
             g.unlockNode(1, 1.0f);
             EXPECT_EQ(g.getRouteState(0, 2), Game::ROUTE_UNKNOWN);
             EXPECT_EQ(distanceOf(g, 0, 2, true), 0.0f) << "unknown counts as reachable at 0 from the cache";
             // Asked from 2 to 0 and then read from 0 to 2: one search fills both directions, with
             // 1 + 1 = 2.
             EXPECT_EQ(distanceOf(g, 2, 0), 2.0f);
             EXPECT_EQ(g.getRouteState(0, 2), Game::ROUTE_FOUND);
             EXPECT_EQ(distanceOf(g, 0, 2, true), 2.0f);
         }},
        {"a locked target is unreachable, and searched again once unlocked", kChain, kChainEdges,
         [](PathGraph& g) {
             g.lockNode(2, 3.0f);
             EXPECT_EQ(distanceOf(g, 0, 2), -1.0f);
             EXPECT_EQ(g.getRouteState(0, 2), Game::ROUTE_UNREACHABLE);
             // Node 0 carries no lock. The answer comes from the entry that the query towards 2
             // has just written.
             EXPECT_EQ(distanceOf(g, 2, 0), -1.0f) << "the pair is cached in both directions";
             g.unlockNode(2, 3.0f);
             EXPECT_EQ(g.getRouteState(0, 2), Game::ROUTE_UNKNOWN);
             EXPECT_EQ(distanceOf(g, 0, 2), 2.0f);
             EXPECT_EQ(g.getRoute(0, 2, false), Route({0, 1, 2}));
         }},
        {"of two equal routes the one over the lower index wins",
         // 0 and 3 are opposite corners of a unit square; 3's edge to 2 is read before its edge to 1.
         nodesAt({{0, 0}, {1, 0}, {0, 1}, {1, 1}}),
         {{3, 2}, {3, 1}, {0, 2}, {0, 1}},
         [](PathGraph& g) {
             // Both ways measure 1 + 1 = 2, so only the tie rule decides. The edge to 2 stands
             // first in the file, which shows that file order has no say.
             EXPECT_EQ(g.getRoute(0, 3, false), Route({0, 1, 3}));
             EXPECT_EQ(g.getRoute(3, 0, false), Route({3, 1, 0}));
             EXPECT_EQ(distanceOf(g, 0, 3), 2.0f);
             g.lockNode(1, 1.0f);
             // With 1 locked the other way is the only one left, at the same length.
             EXPECT_EQ(g.getRoute(0, 3, false), Route({0, 2, 3}));
         }},
        {"a node reaches itself at 0 unless it is locked", kChain, kChainEdges,
         [](PathGraph& g) {
             EXPECT_EQ(g.getRoute(1, 1, false), Route({1}));
             EXPECT_EQ(distanceOf(g, 1, 1), 0.0f);
             EXPECT_EQ(g.getRouteState(1, 1), Game::ROUTE_UNKNOWN) << "nothing to record";
             g.lockNode(1, 1.0f);
             // The lock counts against a node as its own target too, and this time the result is
             // recorded, unlike the 0 above.
             EXPECT_EQ(distanceOf(g, 1, 1), -1.0f);
             EXPECT_EQ(g.getRouteState(1, 1), Game::ROUTE_UNREACHABLE);
             EXPECT_EQ(g.getRoute(1, 1, true), Route({1}));
         }},
        {"an edge past the last node is skipped",
         nodesAt({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}),
         {{0, 1}, {7, 1}, {1, 7}, {5, 6}},
         [&logs](PathGraph& g) {
             // Seven nodes have the indexes 0 to 6, so 7 is the first one outside. Two of the four
             // edges go, and neither leaves a neighbour behind at node 1.
             EXPECT_EQ(g.getEdgeCount(), 2u);
             EXPECT_EQ(g.getNodes()[1].neighbourCount, 1u);
             EXPECT_EQ(g.getNodes()[1].neighbours, std::vector<uint32_t>({0}));
             // The lines named in the warnings depend on the text roadsLevel builds, so another
             // number of nodes in this case would move them. The skipped end is reported whether
             // it comes first or second.
             EXPECT_EQ(logs.texts("game"),
                       std::vector<std::string>(
                           {"WARNING 'levels/01/level.xml', line 12: the road edge 7-1 names a node past the 7 "
                            "nodes; it is skipped.",
                            "WARNING 'levels/01/level.xml', line 13: the road edge 1-7 names a node past the 7 "
                            "nodes; it is skipped."}));
         }},
        {"a repeated id names the later node",
         {{1, 0, 0}, {5, 1, 0}, {5, 2, 0}},
         {},
         [](PathGraph& g) {
             EXPECT_EQ(g.findNodeIndex(5), 2);
             EXPECT_EQ(g.findNodeIndex(1), 0);
             // 2 is a valid index here but no node's id; the lookup goes by id alone.
             EXPECT_EQ(g.findNodeIndex(2), -1);
         }},
        {"unlocking a node without locks leaves it unlocked at weight 0", kChain, kChainEdges,
         [](PathGraph& g) {
             g.unlockNode(1, 2.0f);
             EXPECT_EQ(g.getNodes()[1].lockCount, 0u);
             EXPECT_EQ(g.getNodes()[1].lockWeight, 0.0f);
             g.lockNode(1, 1.5f);
             g.lockNode(1, 1.0f);
             // The weights add up to 2.5 and 4 is taken away, so the sum stops at 0, while the
             // count only drops from 2 to 1.
             g.unlockNode(1, 4.0f);
             EXPECT_EQ(g.getNodes()[1].lockCount, 1u);
             EXPECT_EQ(g.getNodes()[1].lockWeight, 0.0f) << "never below 0";
             EXPECT_TRUE(g.isLocked(1)) << "locked while the count is not 0";
             g.lockNode(2, -3.0f);
             EXPECT_EQ(g.getNodes()[2].lockWeight, 0.0f) << "a negative weight cannot take the sum below 0";
         }},
        {"a change of locks forgets every searched pair but not the edges", kChain, kChainEdges,
         [](PathGraph& g) {
             EXPECT_EQ(distanceOf(g, 0, 2), 2.0f);
             g.lockNode(0, 1.0f);
             EXPECT_EQ(g.getRouteState(0, 2), Game::ROUTE_UNKNOWN);
             EXPECT_EQ(g.getRouteState(1, 2), Game::ROUTE_EDGE);
             // Node 0 is now the locked target, so the pair that was found at 2 is recorded again
             // as unreachable.
             EXPECT_EQ(distanceOf(g, 2, 0), -1.0f);
             // Written by hand over the unreachable entry. The 7 matches no road, so reading it
             // back in the other direction proves it comes from the cache.
             g.setRouteState(0, 2, Game::ROUTE_FOUND, 7.0f);
             EXPECT_EQ(distanceOf(g, 2, 0, true), 7.0f);
             g.setRouteState(1, 2, Game::ROUTE_UNREACHABLE, 0.0f);
             EXPECT_EQ(distanceOf(g, 1, 2, true), 1.0f) << "an edge pair is written at load only";
             // Forgets a pair written by hand just like a searched one, with no lock changed.
             g.invalidateRoutes();
             EXPECT_EQ(g.getRouteState(2, 0), Game::ROUTE_UNKNOWN);
             EXPECT_EQ(distanceOf(g, 2, 0, true), 0.0f);
         }},
    };
    for (const sGraphCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this the warnings expected by one case would be mixed with messages from the
        // loads before it.
        logs.clear();
        PathGraph graph;
        test::loadRoads(graph, roadsLevel(c.nodes, c.edges));
        c.check(graph);
    }
}

// Weights decide here, not lengths. The way over 1 measures about 3.65 and costs 2; the way over 2
// and 3 measures about 3.83 and costs 0.5 + 0.5 = 1, so the longer one must win.
TEST(PathGraph, LeastLockedRoutePassesTheLightestLocksAndFlagsItsNodes)
{
    // From 0 to 5: over 1 (one lock of 2) or over 2 and 3 (two locks of 0.5); 4 hangs off 5.
    PathGraph graph;
    load(graph, {{0, 0}, {1, 1}, {1, -1}, {2, -1}, {4, 0}, {3, 0}}, {{0, 1}, {1, 5}, {0, 2}, {2, 3}, {3, 5}, {5, 4}});
    graph.lockNode(1, 2.0f);
    graph.lockNode(2, 0.5f);
    graph.lockNode(3, 0.5f);
    // Both ways are blocked when locks count. This also records the pair as unreachable, which the
    // state check further down needs.
    EXPECT_TRUE(graph.getRoute(0, 5, false).empty());

    // The wrong size and all true, so the result shows that the flags are rebuilt with one entry
    // per node.
    std::vector<bool> flags = {true, true};
    EXPECT_EQ(graph.getLeastLockedRoute(0, 5, flags), Route({0, 2, 3, 5}));
    EXPECT_EQ(flags, std::vector<bool>({true, false, true, true, false, true}));
    EXPECT_EQ(graph.getRouteState(0, 5), Game::ROUTE_UNREACHABLE) << "nothing is recorded";

    graph.lockNode(5, 100.0f);
    EXPECT_EQ(graph.getLeastLockedRoute(0, 5, flags), Route({0, 2, 3, 5})) << "the target's own weight does not count";
    // Node 2 now weighs 0.5 + 1.5 = 2, which makes its way 2.5 against 2 over node 1, and the
    // route changes sides.
    graph.lockNode(2, 1.5f);
    EXPECT_EQ(graph.getLeastLockedRoute(0, 5, flags), Route({0, 1, 5}));
    EXPECT_EQ(flags, std::vector<bool>({true, true, false, false, false, true}));
}

// The positions make the way over 2 far shorter, 2 against about 12.9 over 1. Taking 1 all the
// same shows that length plays no part, not even to settle a tie between equal weights.
TEST(PathGraph, LeastLockedRouteWithoutLocksFollowsTheTiesAndFailsWithoutARoad)
{
    PathGraph graph;
    // Every cost is 0: of 1 and 2, both next to the target 3, the lower index leads.
    load(graph, {{0, 0}, {5, 5}, {1, 0}, {2, 0}, {9, 9}}, {{3, 2}, {3, 1}, {0, 2}, {0, 1}});
    std::vector<bool> flags;
    EXPECT_EQ(graph.getLeastLockedRoute(0, 3, flags), Route({0, 1, 3}));
    // A route from a node to itself is a success, so the flags are rewritten with that one node
    // set. The failed query after it must leave exactly these flags.
    EXPECT_EQ(graph.getLeastLockedRoute(2, 2, flags), Route({2}));
    EXPECT_EQ(flags, std::vector<bool>({false, false, true, false, false}));
    EXPECT_TRUE(graph.getLeastLockedRoute(0, 4, flags).empty()) << "4 has no road";
    EXPECT_EQ(flags, std::vector<bool>({false, false, true, false, false})) << "left as it was";
}

// Nodes 0, 1, 2 form one ring and 3, 4, 5 another, with the edge 2-3 as the only link. Edges share
// a block when they lie on a common ring, so the link is a block by itself. Node 6 has only a
// loop.
TEST(PathGraph, TwoRingsJoinedByABridgeMakeThreeBlocks)
{
    PathGraph graph;
    load(graph, {{0, 0}, {1, 0}, {1, 1}, {3, 1}, {4, 1}, {4, 2}, {6, 6}},
         {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}, {2, 3}, {6, 6}});
    EXPECT_EQ(graph.getBlockCount(), 3u);
    std::vector<int32_t> blocks;
    for (const PathGraph::sEdge& edge : graph.getEdges())
        blocks.push_back(edge.block);
    // One entry per edge in file order. The far ring has number 0, the bridge 1 and the ring with
    // node 0 has 2, so blocks are numbered from the far end back towards node 0.
    EXPECT_EQ(blocks, std::vector<int32_t>({2, 2, 2, 0, 0, 0, 1, -1})) << "a loop belongs to no block";

    // Written as alpha, red, green, blue. Three blocks still give seven colours, so the list can
    // be longer than the number of blocks.
    const std::vector<uint32_t> fixed = {0xFF000000, 0xFFFF0000, 0xFF008000, 0xFF0000FF,
                                         0xFFFF00FF, 0xFFFFA500, 0xFFA9A9A9};
    std::vector<uint32_t> colours;
    for (const Color& colour : graph.getBlockColours())
        colours.push_back(colour.toARGB());
    EXPECT_EQ(colours, fixed) << "at least seven, the first seven fixed";
}

// Ten nodes in a chain have nine edges and no ring, so there are nine blocks: seven with fixed
// colours and two with random ones.
TEST(PathGraph, BlocksPastTheSeventhGetDarkRandomColours)
{
    // A chain of ten nodes: every edge a block of its own.
    std::vector<std::pair<float, float>> positions;
    std::vector<test::RoadEdge> edges;
    for (uint32_t k = 0; k < 10; ++k)
    {
        positions.emplace_back(float(k), 0.0f);
        if (k > 0)
            edges.emplace_back(k - 1, k);
    }
    PathGraph graph;
    load(graph, positions, edges);
    ASSERT_EQ(graph.getBlockCount(), 9u);
    const std::vector<Color>& colours = graph.getBlockColours();
    ASSERT_EQ(colours.size(), 9u);
    // Index 6 is the last fixed colour; the random ones start right after it.
    EXPECT_EQ(colours[6].toARGB(), 0xFFA9A9A9u);
    // The random values differ, so only their range can be checked: each channel stays at or below
    // 0.75, which keeps the colours dark, and alpha is full.
    for (size_t block = 7; block < 9; ++block)
    {
        for (const float channel : {colours[block].r, colours[block].g, colours[block].b})
        {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 0.75f);
        }
        EXPECT_EQ(colours[block].a, 1.0f);
    }
}

// A single chain is the deepest graph its number of nodes can form, so the division into blocks
// and the search both have to get through 4096 nodes in a row.
TEST(PathGraph, TheLongestChainTheCapAllowsLoadsAndIsSearched)
{
    std::vector<std::pair<float, float>> positions;
    std::vector<test::RoadEdge> edges;
    for (uint32_t k = 0; k < PathGraph::kMaxNodes; ++k)
    {
        // Zigzags between two columns, so the steps are 1 and the square root of 2 in turn and the
        // whole chain measures about 4943.
        positions.emplace_back(float(k % 2), float(k / 2));
        if (k > 0)
            edges.emplace_back(k - 1, k);
    }
    PathGraph graph;
    load(graph, positions, edges);
    EXPECT_EQ(graph.getBlockCount(), PathGraph::kMaxNodes - 1);
    const int32_t last = int32_t(PathGraph::kMaxNodes - 1);
    // There is only one way, so the route must list every node.
    EXPECT_EQ(graph.getRoute(0, last, false).size(), PathGraph::kMaxNodes);
    float distance = 0.0f;
    EXPECT_TRUE(graph.getDistance(last, 0, &distance, false));
    // A loose lower bound of 2048, well under the real length, so that rounding over 4095
    // additions cannot matter.
    EXPECT_GT(distance, float(PathGraph::kMaxNodes / 2));
}

TEST(PathGraph, IndexesOutsideTheNodesAnswerNothingAndChangeNothing)
{
    PathGraph graph;
    load(graph, {{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 2}});
    // Puts a found pair into the cache. Any lock change would forget it, so finding it there at
    // the end proves that the bad calls changed nothing.
    ASSERT_EQ(distanceOf(graph, 0, 2), 2.0f);
    // Just below the range, just past the three nodes, and the two extremes of the type.
    for (const int32_t bad : {-1, 3, INT32_MIN, INT32_MAX})
    {
        SCOPED_TRACE(bad);
        // The bad index is tried as start, as target and as both; the last one could otherwise
        // pass as a node reaching itself.
        for (const auto& [from, to] : {std::pair(bad, 0), std::pair(0, bad), std::pair(bad, bad)})
        {
            float distance = -7.0f;
            EXPECT_FALSE(graph.getDistance(from, to, &distance, false));
            EXPECT_FALSE(graph.getDistance(from, to, &distance, true));
            EXPECT_EQ(distance, -7.0f);
            EXPECT_FALSE(graph.findRoute(from, to, false));
            EXPECT_FALSE(graph.findRoute(from, to, true));
            EXPECT_TRUE(graph.getRoute(from, to, false).empty());
            EXPECT_TRUE(graph.getRoute(from, to, true).empty());
            EXPECT_FALSE(graph.findLeastLockedRoute(from, to));
            std::vector<bool> flags = {true};
            EXPECT_TRUE(graph.getLeastLockedRoute(from, to, flags).empty());
            EXPECT_EQ(flags, std::vector<bool>({true}));
            graph.setRouteState(from, to, Game::ROUTE_FOUND, 3.0f);
            // Unknown is the answer for a pair outside the nodes, and it stays so after the write
            // above.
            EXPECT_EQ(graph.getRouteState(from, to), Game::ROUTE_UNKNOWN);
        }
        graph.lockNode(bad, 1.0f);
        graph.unlockNode(bad, 1.0f);
        EXPECT_FALSE(graph.isLocked(bad));
        // A position outside the nodes reads as (0, 0), so it cannot be told apart from a node
        // that lies there.
        EXPECT_EQ(graph.getNodePosition(bad), Vector2());
    }
    EXPECT_EQ(graph.getRouteState(0, 2), Game::ROUTE_FOUND) << "no lock change happened";
    for (const PathGraph::sNode& node : graph.getNodes())
        EXPECT_EQ(node.lockCount, 0u);
}

// Index 0 is the one most easily taken for granted, and here it is already out of range.
TEST(PathGraph, AGraphWithoutNodesAnswersEveryQueryWithNothing)
{
    PathGraph graph;
    // With no nodes even the edge 0-0 names one past the end, so it is skipped and the edge count
    // stays 0.
    load(graph, {}, {{0, 0}});
    EXPECT_EQ(graph.getNodeCount(), 0u);
    EXPECT_EQ(graph.getEdgeCount(), 0u);
    EXPECT_EQ(graph.getBlockColours().size(), 7u);
    float distance = 0.0f;
    EXPECT_FALSE(graph.getDistance(0, 0, &distance, true));
    EXPECT_FALSE(graph.findRoute(0, 0, true));
    EXPECT_TRUE(graph.getRoute(0, 0, true).empty());
    std::vector<bool> flags;
    EXPECT_TRUE(graph.getLeastLockedRoute(0, 0, flags).empty());
    EXPECT_EQ(graph.findNodeIndex(0), -1);
    // Nothing is left to compare after these two; the calls only have to return.
    graph.lockNode(0, 1.0f);
    graph.invalidateRoutes();
}

// The first edge stands before both nodes, so its ends can only be checked once all nodes have
// been read. They are positions in the file, not ids: 0 means the node with id 40.
TEST(PathGraph, NodesKeepTheirIdsPositionsAndEdgesInFileOrder)
{
    PathGraph graph;
    test::loadRoads(graph, "<level><roads>\n"
                           "<edge node1=\"1\" node2=\"0\"/>\n"
                           "<node id=\"40\" position=\"1.5;-2\"/>\n"
                           "<node id=\"7\"/>\n"
                           "<edge node1=\" 0 \" node2=\"1\"/>\n"
                           "</roads></level>");
    ASSERT_EQ(graph.getNodeCount(), 2u);
    EXPECT_EQ(graph.getNodes()[0].id, 40u);
    EXPECT_EQ(graph.getNodePosition(0), Vector2(1.5f, -2.0f));
    EXPECT_EQ(graph.getNodePosition(1), Vector2()) << "no position: (0, 0)";
    EXPECT_EQ(graph.findNodeIndex(7), 1);
    EXPECT_EQ(graph.getEdgeCount(), 2u) << "two edges between the same nodes both count";
    // Edges are numbered in file order, and a neighbour is listed once per edge, so the double
    // road shows up as 1 twice.
    EXPECT_EQ(graph.getNodes()[0].edges, std::vector<uint32_t>({0, 1}));
    EXPECT_EQ(graph.getNodes()[0].neighbours, std::vector<uint32_t>({1, 1}));
    EXPECT_EQ(graph.getNodes()[1].neighbourCount, 2u);
    // The length is taken between (0, 0) and (1.5, -2), which is 2.5; the second edge between the
    // two nodes adds nothing to it.
    EXPECT_EQ(distanceOf(graph, 1, 0), Vector2(1.5f, -2.0f).length());
}

namespace {

// A level that must be refused and the complete message expected for it.
struct sLoadErrorCase
{
    const char* what;
    std::string level;
    std::string message;
};

std::string repeated(const std::string& element, uint32_t count)
{
    std::string text;
    for (uint32_t k = 0; k < count; ++k)
        text += element;
    return text;
}

} // namespace

// Each bad level is loaded into a graph that already holds a good one, so a load that stored
// anything before failing would show.
TEST(PathGraph, LoadErrorsNameTheFileAndLineAndLeaveTheGraphAsItWas)
{
    const std::string file = "'levels/01/level.xml', line ";
    // Ends with a line break, so every copy pushes the next element down one line, and the lines
    // in the expected messages are counted from that.
    const std::string node = "<node id=\"1\"/>\n";
    const std::vector<sLoadErrorCase> cases = {
        {"no roads", "<level>\n<objects/>\n</level>", file + "1: the level has no roads."},
        {"a node without an id", "<level>\n<roads>\n" + node + "<node position=\"1,2\"/>\n</roads>\n</level>",
         file + "4: the road node has no \"id\"."},
        {"a negative id", "<level><roads>\n<node id=\"-1\"/></roads></level>",
         file + "2: the road node's \"id\" is not an unsigned number: '-1'."},
        {"an empty id", "<level><roads>\n<node id=\"\"/></roads></level>",
         file + "2: the road node's \"id\" is not an unsigned number: ''."},
        {"an id past 32 bits", "<level><roads>\n<node id=\"4294967296\"/></roads></level>",
         file + "2: the road node's \"id\" is not an unsigned number: '4294967296'."},
        {"an edge without node1", "<level><roads>\n" + node + node + "<edge node2=\"1\"/></roads></level>",
         file + "4: the road edge has no \"node1\"."},
        {"an edge without node2", "<level><roads>\n" + node + node + "<edge\nnode1=\"1\"/></roads></level>",
         file + "4: the road edge has no \"node2\"."},
        {"an end of -1", "<level><roads>\n" + node + "<edge node1=\"-1\" node2=\"0\"/></roads></level>",
         file + "3: the road edge's \"node1\" is not an unsigned number: '-1'."},
        {"an end that is no number", "<level><roads>\n" + node + "<edge node1=\"0\" node2=\"x\"/></roads></level>",
         file + "3: the road edge's \"node2\" is not an unsigned number: 'x'."},
        {"an end with a tail", "<level><roads>\n" + node + "<edge node1=\"0\" node2=\"0x1\"/></roads></level>",
         file + "3: the road edge's \"node2\" is not an unsigned number: '0x1'."},
        {"one node more than the cap",
         "<level>\n<roads>" + repeated(node, PathGraph::kMaxNodes + 1) + "</roads></level>",
         file + "2: the roads have 4097 nodes; at most 4096 are allowed."},
        {"a hundred thousand nodes", "<level>\n\n<roads>" + repeated(node, 100000) + "</roads></level>",
         file + "3: the roads have 100000 nodes; at most 4096 are allowed."},
    };
    for (const sLoadErrorCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        PathGraph graph;
        // Two nodes one unit apart with one edge: the counts and the edge entry checked after the
        // failed load belong to this level.
        test::loadRoads(graph, test::roadsLevel(test::nodesAt({{0, 0}, {1, 0}}), {{0, 1}}));
        ASSERT_EQ(distanceOf(graph, 0, 1), 1.0f);
        EXPECT_EQ(messageOf([&] { test::loadRoads(graph, c.level); }), c.message);
        EXPECT_EQ(graph.getNodeCount(), 2u);
        EXPECT_EQ(graph.getEdgeCount(), 1u);
        // The cache has to survive as well as the nodes and edges, or the next distance query
        // would answer from an emptied table.
        EXPECT_EQ(graph.getRouteState(0, 1), Game::ROUTE_EDGE);
    }
}
