// The road graph against a word-for-word model of its search: an ordered open set scanned for a
// strictly smaller distance, full n x n tables reset on every lock change. Random small graphs with
// integer positions make many routes of equal length, so the tie rules are exercised throughout.
#include "game/world/PathGraph.h"

#include "tests/common/RecordingLogManager.h"
#include "tests/common/RoadsLevel.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

using Game::PathGraph;

namespace {

// The four pair states. expectSameState compares them directly with what getRouteState returns, so
// their numbers must stay equal to those of PathGraph's route states.
constexpr uint8_t kUnknown = 0;
constexpr uint8_t kUnreachable = 1;
constexpr uint8_t kEdge = 2;
constexpr uint8_t kFound = 3;

// Keeps every pair in full n x n tables indexed a * n + b, and one distance and predecessor per
// node as scratch. A query lets trivial or dijkstra fill the scratch, then reads distance[from] or
// has list walk the predecessors, so the scratch only means something right after a successful
// search for the same two nodes.
class ModelGraph
{
public:
    // The sizes in the initialisers come from n, which works because n is the first member
    // declared. Edge ends are indexes into nodes, not ids.
    ModelGraph(const std::vector<test::sRoadNode>& nodes, const std::vector<test::RoadEdge>& edges)
        : n(uint32_t(nodes.size())),
          lockCount(n, 0),
          lockWeight(n, 0.0f),
          neighbours(n),
          pairDistance(n * n, 0.0f),
          pairState(n * n, kUnknown),
          distance(n, 0.0f),
          predecessor(n, -1)
    {
        for (const test::sRoadNode& node : nodes)
            position.emplace_back(node.x, node.y);
        for (const auto& [node1, node2] : edges)
        {
            if (node1 >= n || node2 >= n)
                continue;
            const float length = (position[node2] - position[node1]).length();
            pairDistance[node1 * n + node2] = pairDistance[node2 * n + node1] = length;
            pairState[node1 * n + node2] = pairState[node2 * n + node1] = kEdge;
            // A repeated edge enters the lists twice, which changes no result: the second try
            // gives the same cost, and dijkstra wants a strictly smaller one.
            neighbours[node1].push_back(node2);
            neighbours[node2].push_back(node1);
        }
    }

    // Leaves its result in distance[from] and the predecessors, for getRoute to list afterwards.
    bool findRoute(uint32_t from, uint32_t to, bool ignoreLocks)
    {
        const bool locks = !ignoreLocks;
        if (n == 0)
            return false;
        // The target's lock is tested before trivial, so a locked target refuses even a direct
        // neighbour or the node itself. setPair then leaves an edge pair's entry alone, but does
        // mark a node's pair with itself unreachable.
        if (locks && lockCount[to] != 0)
        {
            setPair(from, to, kUnreachable, 0.0f);
            return false;
        }
        bool found = false;
        // Returns without recording: an edge pair already has its entry, and the pair of an
        // unlocked node with itself stays unknown.
        if (trivial(from, to, found))
            return found;
        found = dijkstra(from, to, locks, false);
        // The cache describes the graph with its locks in force, so a search that ignores them
        // must not write to it.
        if (locks)
            setPair(from, to, found ? kFound : kUnreachable, found ? distance[from] : 0.0f);
        return found;
    }

    // An edge pair is answered from its entry without a search, so it stays reachable when its
    // ends are locked. An unknown pair read with cacheOnly counts as reachable at 0, and out is
    // not written for an unreachable one.
    bool getDistance(uint32_t from, uint32_t to, float* out, bool cacheOnly)
    {
        if (n == 0)
            return false;
        if (!cacheOnly && pairState[from * n + to] == kUnknown)
            findRoute(from, to, false);
        const bool reachable = pairState[from * n + to] != kUnreachable;
        if (reachable && out)
            *out = pairDistance[from * n + to];
        return reachable;
    }

    std::vector<int32_t> getRoute(uint32_t from, uint32_t to, bool ignoreLocks)
    {
        if (n == 0)
            return {};
        // Only a cached failure saves a search. A found pair is searched again, because the cache
        // holds its distance but not its nodes.
        if (!ignoreLocks && pairState[from * n + to] == kUnreachable)
            return {};
        if (!findRoute(from, to, ignoreLocks))
            return {};
        return list(from, to);
    }

    // Locked nodes may be passed, and each one entered adds its lock weight, so the route with the
    // smallest sum wins whatever its length. Nothing goes into the cache, and flags is written
    // only on success.
    std::vector<int32_t> getLeastLockedRoute(uint32_t from, uint32_t to, std::vector<bool>& flags)
    {
        if (n == 0)
            return {};
        bool found = false;
        if (!trivial(from, to, found))
            found = dijkstra(from, to, false, true);
        if (!found)
            return {};
        flags.assign(n, false);
        std::vector<int32_t> route = list(from, to);
        for (const int32_t node : route)
            flags[size_t(node)] = true;
        return route;
    }

    void lockNode(uint32_t node, float weight)
    {
        lockCount[node] += 1;
        lockWeight[node] += weight;
        invalidate();
    }

    // Count and weight are limited separately. With two locks of 0.5, unlocking by 2 leaves a
    // count of 1 and a weight of 0, and the node is still locked.
    void unlockNode(uint32_t node, float weight)
    {
        if (lockCount[node] > 0)
            lockCount[node] -= 1;
        lockWeight[node] -= weight;
        if (!(lockWeight[node] > 0.0f))
            lockWeight[node] = 0.0f;
        invalidate();
    }

    uint32_t n;
    std::vector<Vector2> position;
    std::vector<uint32_t> lockCount;
    std::vector<float> lockWeight;
    std::vector<std::vector<uint32_t>> neighbours;
    std::vector<float> pairDistance;
    std::vector<uint8_t> pairState;

private:
    // Settles the pairs that need no search and fills the scratch for just the nodes that list
    // will visit. Equal nodes come first, so a loop edge on a node never turns its route into two
    // entries.
    bool trivial(uint32_t from, uint32_t to, bool& found)
    {
        found = true;
        if (from == to)
        {
            distance[from] = 0.0f;
            predecessor[from] = -1;
            return true;
        }
        if (pairState[from * n + to] == kEdge)
        {
            distance[from] = pairDistance[from * n + to];
            predecessor[from] = int32_t(to);
            distance[to] = 0.0f;
            predecessor[to] = -1;
            return true;
        }
        return false;
    }

    // Searches outwards from the target, so that each predecessor is the next step towards it and
    // the route can be read forwards from the start. With locks set, locked nodes are never
    // entered, which also makes a locked start unreachable unless trivial has already answered.
    bool dijkstra(uint32_t from, uint32_t to, bool locks, bool lockCosts)
    {
        for (uint32_t k = 0; k < n; ++k)
        {
            // Serves as infinity: a node not reached yet loses to any smaller cost.
            distance[k] = 1000000.0f;
            predecessor[k] = -1;
        }
        std::set<uint32_t> open;
        distance[to] = 0.0f;
        // The target's neighbours are entered without comparing costs. The target's own weight is
        // left out of the sum. A loop edge enters the target itself, which does no harm because
        // list stops on reaching it and never follows its predecessor.
        for (const uint32_t next : neighbours[to])
        {
            if (locks && lockCount[next] != 0)
                continue;
            open.insert(next);
            distance[next] = lockCosts ? lockWeight[next] : pairDistance[to * n + next];
            predecessor[next] = int32_t(to);
        }
        while (!open.empty())
        {
            // The set runs in rising index order and only a strictly smaller distance replaces the
            // pick, so the lowest index wins a tie: with nodes 1 and 2 both at 1.0, node 1 is
            // taken.
            uint32_t pick = *open.begin();
            for (const uint32_t entry : open)
                if (distance[entry] < distance[pick])
                    pick = entry;
            open.erase(pick);
            // The search ends when the start is picked, not when it is first reached, since until
            // then a cheaper way could still replace its predecessor.
            if (pick == from)
                return true;
            for (const uint32_t next : neighbours[pick])
            {
                if (locks && lockCount[next] != 0)
                    continue;
                const float cost = distance[pick] + (lockCosts ? lockWeight[next] : pairDistance[pick * n + next]);
                // On an equal cost the predecessor found first stays. This and the choice of pick
                // together decide which of several equally long routes is returned.
                if (cost < distance[next])
                {
                    open.insert(next);
                    distance[next] = cost;
                    predecessor[next] = int32_t(pick);
                }
            }
        }
        return false;
    }

    // Needs a successful search for the same pair; after a failed one a predecessor of -1 would be
    // used as an index. Equal ends give a single entry.
    std::vector<int32_t> list(uint32_t from, uint32_t to) const
    {
        std::vector<int32_t> route = {int32_t(from)};
        for (uint32_t node = from; node != to;)
        {
            node = uint32_t(predecessor[node]);
            route.push_back(int32_t(node));
        }
        return route;
    }

    // Writes both directions, so an answer for a to b also serves b to a.
    void setPair(uint32_t a, uint32_t b, uint8_t state, float value)
    {
        if (pairState[a * n + b] == kEdge)
            return;
        pairState[a * n + b] = pairState[b * n + a] = state;
        pairDistance[a * n + b] = pairDistance[b * n + a] = value;
    }

    // Any change of locks can open or close any searched route, so all of them go; edge entries do
    // not depend on locks and stay.
    void invalidate()
    {
        for (size_t pair = 0; pair < pairState.size(); ++pair)
        {
            if (pairState[pair] != kEdge)
            {
                pairState[pair] = kUnknown;
                pairDistance[pair] = 0.0f;
            }
        }
    }

    std::vector<float> distance;
    std::vector<int32_t> predecessor;
};

// The whole cache and every lock, compared entry by entry.
void expectSameState(PathGraph& graph, const ModelGraph& model)
{
    const auto n = int32_t(model.n);
    for (int32_t a = 0; a < n; ++a)
    {
        EXPECT_EQ(graph.getNodes()[size_t(a)].lockCount, model.lockCount[size_t(a)]);
        EXPECT_EQ(graph.getNodes()[size_t(a)].lockWeight, model.lockWeight[size_t(a)]);
        for (int32_t b = 0; b < n; ++b)
        {
            const size_t pair = size_t(a) * model.n + size_t(b);
            ASSERT_EQ(graph.getRouteState(a, b), model.pairState[pair]) << a << " " << b;
            // A value no road can have, so a distance reported as reachable but never written
            // shows up. The query is cache-only because a search here would change the very state
            // being compared.
            float distance = -5.0f;
            const bool reachable = graph.getDistance(a, b, &distance, true);
            ASSERT_EQ(reachable, model.pairState[pair] != kUnreachable);
            if (reachable)
            {
                ASSERT_EQ(distance, model.pairDistance[pair]) << a << " " << b;
            }
        }
    }
}

} // namespace

TEST(PathGraphOracle, RoutesDistancesCacheAndLeastLockedRoutesMatchTheModel)
{
    test::SilentLogManager logs;
    // A fixed seed makes a failing round come up again on the next run.
    std::mt19937 random(20240611u);
    const auto below = [&random](uint32_t count) {
        // count must be at least 1, or count - 1 wraps round to the largest number.
        return uint32_t(std::uniform_int_distribution<uint32_t>(0, count - 1)(random));
    };
    // Quarters and their multiples add up without rounding in a float, and 0 gives nodes that are
    // locked yet cost nothing.
    const float weights[] = {0.0f, 0.25f, 0.5f, 1.0f, 2.0f};
    uint32_t routesCompared = 0;
    for (uint32_t round = 0; round < 300; ++round)
    {
        const uint32_t n = 1 + below(24);
        std::vector<test::sRoadNode> nodes;
        for (uint32_t k = 0; k < n; ++k)
            nodes.push_back({k, float(below(5)), float(below(5))});
        // Up to 24 nodes share 25 grid points, so some coincide and their edges have length 0.
        // Loops and repeated edges come up as well.
        std::vector<test::RoadEdge> edges;
        const uint32_t edgeCount = below(3 * n + 1);
        // Ends up to n: a few edges past the last node are skipped by both.
        for (uint32_t k = 0; k < edgeCount; ++k)
            edges.emplace_back(below(n + 1), below(n + 1));

        PathGraph graph;
        test::loadRoads(graph, test::roadsLevel(nodes, edges));
        ModelGraph model(nodes, edges);
        SCOPED_TRACE("round " + std::to_string(round));

        for (uint32_t step = 0; step < 80; ++step)
        {
            const auto a = below(n);
            const auto b = below(n);
            const int32_t from = int32_t(a);
            const int32_t to = int32_t(b);
            switch (below(8))
            {
            case 0:
            {
                const float weight = weights[below(5)];
                graph.lockNode(from, weight);
                model.lockNode(a, weight);
                break;
            }
            // The node may hold no lock, or less weight than is taken away, which exercises both
            // lower limits.
            case 1:
            {
                const float weight = weights[below(5)];
                graph.unlockNode(from, weight);
                model.unlockNode(a, weight);
                break;
            }
            case 2:
            case 3:
            {
                // One query in four only reads the cache, so unknown pairs are compared too.
                const bool cacheOnly = below(4) == 0;
                float got = -1.0f;
                float expected = -1.0f;
                ASSERT_EQ(graph.getDistance(from, to, &got, cacheOnly), model.getDistance(a, b, &expected, cacheOnly));
                ASSERT_EQ(got, expected);
                break;
            }
            case 4:
            case 5:
            {
                const bool ignoreLocks = below(2) == 0;
                ASSERT_EQ(graph.getRoute(from, to, ignoreLocks), model.getRoute(a, b, ignoreLocks))
                    << from << " to " << to << (ignoreLocks ? " ignoring locks" : "");
                ++routesCompared;
                break;
            }
            case 7:
                // Every node towards one target in turn, as the nearest character is looked for: the
                // searches towards a target go on where the last one stopped.
                for (int32_t node = 0; node < int32_t(n); ++node)
                {
                    float got = -1.0f;
                    float expected = -1.0f;
                    ASSERT_EQ(graph.getDistance(node, to, &got, false),
                              model.getDistance(uint32_t(node), b, &expected, false))
                        << node << " to " << to;
                    ASSERT_EQ(got, expected) << node << " to " << to;
                }
                break;
            case 6:
            {
                // Starts with one entry, so a query that finds no route must be seen to leave it
                // alone.
                std::vector<bool> flags = {true};
                std::vector<bool> expectedFlags = {true};
                ASSERT_EQ(graph.getLeastLockedRoute(from, to, flags), model.getLeastLockedRoute(a, b, expectedFlags))
                    << from << " to " << to;
                ASSERT_EQ(flags, expectedFlags);
                ++routesCompared;
                break;
            }
            }
            // Comparing everything after each step ties a wrong entry to the step that wrote it,
            // not to a later query that happens to read it.
            expectSameState(graph, model);
            // A failed ASSERT inside expectSameState leaves only that function, so the test has to
            // stop itself.
            if (HasFatalFailure())
                return;
        }
    }
    // Three of the eight choices compare a route, about 9000 over 300 rounds of 80 steps. The
    // bound catches a change that would leave the routes almost untested.
    EXPECT_GT(routesCompared, 1000u);
}

// More pairs than the cache's first table holds: every pair of a 7 x 7 grid asked around a locked
// middle, then forgotten when the lock goes, then asked again.
TEST(PathGraphOracle, ACacheOfManyPairsMatchesTheModelThroughLockChanges)
{
    test::SilentLogManager logs;
    constexpr uint32_t kSide = 7;
    std::vector<test::sRoadNode> nodes;
    std::vector<test::RoadEdge> edges;
    for (uint32_t y = 0; y < kSide; ++y)
    {
        for (uint32_t x = 0; x < kSide; ++x)
        {
            const uint32_t node = y * kSide + x;
            nodes.push_back({node, float(x), float(y)});
            // Each node adds the edges to its left and upper neighbours only, so every edge of the
            // grid occurs once: 84 for 49 nodes.
            if (x > 0)
                edges.emplace_back(node - 1, node);
            if (y > 0)
                edges.emplace_back(node - kSide, node);
        }
    }
    PathGraph graph;
    test::loadRoads(graph, test::roadsLevel(nodes, edges));
    ModelGraph model(nodes, edges);
    // A failed ASSERT leaves only the lambda; the test itself goes on.
    const auto askEveryPair = [&] {
        for (uint32_t a = 0; a < model.n; ++a)
        {
            for (uint32_t b = 0; b < model.n; ++b)
            {
                float got = -1.0f;
                float expected = -1.0f;
                ASSERT_EQ(graph.getDistance(int32_t(a), int32_t(b), &got, false),
                          model.getDistance(a, b, &expected, false))
                    << a << " to " << b;
                ASSERT_EQ(got, expected) << a << " to " << b;
            }
        }
    };
    // 49 / 2 is 24, which is 3 * 7 + 3, the centre of the grid. While it is locked, only its four
    // neighbours still have a distance to it, through their edge entries.
    const uint32_t middle = model.n / 2;
    graph.lockNode(int32_t(middle), 1.0f);
    model.lockNode(middle, 1.0f);
    askEveryPair();
    expectSameState(graph, model);
    graph.unlockNode(int32_t(middle), 1.0f);
    model.unlockNode(middle, 1.0f);
    // Compared before anything is asked again, so the emptied cache itself is checked: every pair
    // without an edge must be unknown at 0.
    expectSameState(graph, model);
    askEveryPair();
    expectSameState(graph, model);
}
