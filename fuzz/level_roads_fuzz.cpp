// Reads arbitrary bytes as a level file's roads, then asks for a route, a distance and a
// least-locked route between the first and last nodes. A file either loads or is refused with an
// error and loads nothing; a route runs over edges from its start to its end, and its length is
// the distance.
#include "FuzzCheck.h"

#include "engine/base/Exception.h"
#include "engine/files/Xml.h"
#include "game/world/PathGraph.h"
#include "tests/common/RecordingLogManager.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

bool joined(const Game::PathGraph& graph, int32_t a, int32_t b)
{
    const std::vector<uint32_t>& neighbours = graph.getNodes()[size_t(a)].neighbours;
    return std::find(neighbours.begin(), neighbours.end(), uint32_t(b)) != neighbours.end();
}

// Starts and ends where asked and steps over edges only.
void checkRoute(const Game::PathGraph& graph, const std::vector<int32_t>& route, int32_t from, int32_t to)
{
    fuzz::check(route.front() == from && route.back() == to);
    for (size_t k = 1; k < route.size(); ++k)
        fuzz::check(joined(graph, route[k - 1], route[k]));
}

// The edge lengths added up from the target back to the start, as the search adds them.
float lengthOf(const Game::PathGraph& graph, const std::vector<int32_t>& route)
{
    float length = 0.0f;
    for (size_t k = route.size() - 1; k > 0; --k)
        length += (graph.getNodePosition(route[k]) - graph.getNodePosition(route[k - 1])).length();
    return length;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    cXml level("levels/01/level.xml", false);
    Game::PathGraph graph;
    try
    {
        level.parse(reinterpret_cast<const char*>(data), uint32_t(size));
        graph.loadLevel(level);
    }
    catch (const Debug::Exception&)
    {
        fuzz::check(graph.getNodeCount() == 0 && graph.getEdgeCount() == 0);
        return 0;
    }
    fuzz::check(graph.getNodeCount() <= Game::PathGraph::kMaxNodes);
    fuzz::check(graph.getBlockColours().size() >= std::max<size_t>(7, graph.getBlockCount()));
    if (graph.getNodeCount() == 0)
        return 0;
    const int32_t last = int32_t(graph.getNodeCount()) - 1;

    const std::vector<int32_t> route = graph.getRoute(0, last, false);
    float distance = -1.0f;
    const bool reachable = graph.getDistance(0, last, &distance, false);
    fuzz::check(route.empty() || reachable);
    if (!route.empty())
    {
        checkRoute(graph, route, 0, last);
        fuzz::check(distance == lengthOf(graph, route));
    }

    // Locks on every node of the route: the least-locked route still finds a way.
    for (const int32_t node : route)
        graph.lockNode(node, 1.0f);
    std::vector<bool> flags;
    const std::vector<int32_t> leastLocked = graph.getLeastLockedRoute(0, last, flags);
    fuzz::check(route.empty() || !leastLocked.empty());
    if (!leastLocked.empty())
    {
        checkRoute(graph, leastLocked, 0, last);
        fuzz::check(flags.size() == graph.getNodeCount());
        fuzz::check(size_t(std::count(flags.begin(), flags.end(), true)) <= leastLocked.size());
    }
    return 0;
}
