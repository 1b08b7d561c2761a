#pragma once

#include "engine/base/Color.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class iXml;

namespace Game {

// What the route cache knows of a pair of nodes.
enum eRouteState : uint8_t
{
    ROUTE_UNKNOWN = 0,     // not searched since the last change of locks; distance 0
    ROUTE_UNREACHABLE = 1, // the last search found no route; distance 0
    ROUTE_EDGE = 2,        // an edge joins the two nodes; set at load, never reset
    ROUTE_FOUND = 3,       // the last search found a route of the cached distance
};

// A road is never shorter than the straight line between its ends: false when a place that far in a
// straight line cannot be nearer by road than the bound (with room for the rounding of a long sum of
// edges). Nearest-place searches skip such candidates.
inline bool mayBeWithinByRoad(float straightLength, float roadBound)
{
    return straightLength <= roadBound * 1.001f + 0.001f;
}

// The road network of a level: nodes at positions in level coordinates joined by two-way edges,
// with per-node locks that close nodes to route searches. Nodes are named by their index (the
// order of the `node` elements); ids are the numbers the level file writes.
//
// Searches run from the target back to the start, so a route reads forwards by following
// predecessors. The open set picks the least distance, then the least index, and a predecessor
// changes only on a strictly shorter distance: routes of equal length are settled that way.
// Distances and reachability of searched pairs are cached until the next lock change.
//
// Every operation checks its node indexes: outside 0..n-1 a query answers false, none or a
// default, and a change does nothing. Main thread only.
class PathGraph
{
public:
    struct sNode
    {
        uint32_t id = 0;
        Vector2 position;
        uint32_t lockCount = 0;
        float lockWeight = 0.0f; // never below 0
        uint32_t neighbourCount = 0;
        std::vector<uint32_t> edges;      // in the order the edges were read
        std::vector<uint32_t> neighbours; // the other end of each edge, same order
    };

    struct sEdge
    {
        uint32_t node1 = 0;
        uint32_t node2 = 0;
        int32_t block = -1; // biconnected block, -1 until computed (and for a loop)
    };

    // Files with more nodes are refused.
    static constexpr uint32_t kMaxNodes = 4096;
    // The distance a search starts every node at; nothing farther is ever reached.
    static constexpr float kFarAway = 1000000.0f;
    // Block colours 0 to 6 are fixed; later blocks get random dark colours.
    static constexpr uint32_t kFixedBlockColours = 7;

    PathGraph() = default;
    virtual ~PathGraph() = default;
    PathGraph(const PathGraph&) = delete;
    PathGraph& operator=(const PathGraph&) = delete;

    // Builds the graph from the level's `roads` element; `file` names the level file in errors.
    // A node without a readable unsigned "id", an edge without an unsigned "node1" or "node2", or
    // more than kMaxNodes nodes throws Debug::Exception naming the file and line, and leaves the
    // graph as it was. An edge naming a node index past the end is skipped with a warning.
    void load(const iXml& roads, const RBS::String& file);
    // The same from the level file's root element: a level without `roads` throws.
    void loadLevel(const iXml& level);

    uint32_t getNodeCount() const { return uint32_t(m_nodes.size()); }
    uint32_t getEdgeCount() const { return uint32_t(m_edges.size()); }
    uint32_t getBlockCount() const { return m_blockCount; }
    // (0, 0) outside the nodes.
    Vector2 getNodePosition(int32_t index) const;
    const std::vector<sNode>& getNodes() const { return m_nodes; }
    const std::vector<sEdge>& getEdges() const { return m_edges; }
    // At least kFixedBlockColours entries; entry k colours block k.
    const std::vector<Color>& getBlockColours() const { return m_blockColours; }
    // The index of the last node with the id, or -1.
    int32_t findNodeIndex(uint32_t id) const;
    // Whether any lock is on the node (false outside the nodes).
    bool isLocked(int32_t index) const;
    // Each edge as a debug line in its block's colour (black before blocks are computed), then each
    // node as a debug point: red when locked, black otherwise.
    void debugDraw() const;

    // Whether `to` can be reached from `from`, and the road distance then. Unless cacheOnly, an
    // unknown pair is searched first (under locks); with cacheOnly an unknown pair counts as
    // reachable at distance 0. An edge pair is reachable at its length whatever the locks.
    bool getDistance(int32_t from, int32_t to, float* outDistance, bool cacheOnly);
    // The route search; on success the predecessors lead from `from` to `to`. Under locks (not
    // ignoreLocks) the result is cached, except for from == to and edge pairs.
    bool findRoute(int32_t from, int32_t to, bool ignoreLocks);
    // The nodes from `from` to `to`, both included; empty when there is no route.
    std::vector<int32_t> getRoute(int32_t from, int32_t to, bool ignoreLocks);

    // The road whose nodes, `to` apart, carry the least lock weight, every lock ignored.
    bool findLeastLockedRoute(int32_t from, int32_t to);
    // That road as a list, and `flags` set to n entries marking the listed nodes; on failure
    // the list is empty and `flags` is left as it was.
    std::vector<int32_t> getLeastLockedRoute(int32_t from, int32_t to, std::vector<bool>& flags);

    // One more lock of the weight on the node; every cached route is forgotten.
    void lockNode(int32_t index, float weight);
    // One lock fewer (never below none) and the weight taken off (never below 0); every cached
    // route is forgotten.
    void unlockNode(int32_t index, float weight);

    // Every pair but the edge pairs becomes unknown at distance 0.
    void invalidateRoutes();
    // Sets both (a, b) and (b, a); edge pairs keep their entries.
    void setRouteState(int32_t a, int32_t b, eRouteState state, float distance);
    // ROUTE_UNKNOWN outside the nodes.
    eRouteState getRouteState(int32_t a, int32_t b) const;

    // The biconnected blocks of the edges (load runs it).
    void computeBlocks();

private:
    struct sWork
    {
        float distance = kFarAway;
        int32_t predecessor = -1;
    };
    // One end of an edge as seen from the other: the search's adjacency list.
    struct sAdjacent
    {
        uint32_t node = 0;
        float length = 0.0f;
    };
    // What is known of a pair of nodes, in either order.
    struct sPairEntry
    {
        static constexpr uint32_t kEmpty = ~0u;
        uint32_t key = kEmpty;
        eRouteState state = ROUTE_UNKNOWN;
        float distance = 0.0f;
    };
    struct sLoaded;

    bool isNode(int32_t index) const { return index >= 0 && uint32_t(index) < m_nodes.size(); }
    void adopt(sLoaded& loaded);
    void buildAdjacency();
    // The entry of the pair: an edge's, a cached one, or unknown at distance 0.
    sPairEntry getPair(int32_t a, int32_t b) const;
    // The length of an edge joining the two nodes; false when none does.
    bool findEdge(uint32_t a, uint32_t b, float& length) const;
    uint32_t pairKey(int32_t a, int32_t b) const;
    // The slot holding the key, or the empty slot where it goes.
    size_t findSlot(uint32_t key) const;
    void storePair(uint32_t key, eRouteState state, float distance);
    void resizePairSlots(size_t slotCount);
    // The first steps every search shares; true when they decide it, with the answer in `found`.
    bool settleTrivially(int32_t from, int32_t to, bool& found);
    // Dijkstra's search from `to`; entering a node costs the edge length, or its lock weight. Under
    // locks, by edge lengths, it resumes the last such search towards the same target.
    bool search(int32_t from, int32_t to, bool skipLocked, bool costIsLockWeight);
    void relax(uint32_t node, float distance, int32_t predecessor);
    // Writes a node's work entry, noting the node the first time so that clearWork resets only the
    // nodes a search touched.
    void setWork(uint32_t node, sWork work);
    void clearWork();
    std::vector<int32_t> readRoute(int32_t from, int32_t to) const;
    void finishBlock(uint32_t node);
    void makeBlockColours();

    std::vector<sNode> m_nodes;
    std::vector<sEdge> m_edges;
    // The neighbours of node k are m_adjacent[m_adjacentStart[k] .. m_adjacentStart[k + 1]), in the
    // order of the node's edges.
    std::vector<uint32_t> m_adjacentStart;
    std::vector<sAdjacent> m_adjacent;
    std::vector<uint8_t> m_locked; // by node: any lock on it
    uint32_t m_blockCount = 0;
    std::map<uint32_t, uint32_t> m_idMap;

    std::vector<sWork> m_work;
    // The open set: a min-heap of (distance, node), stale entries skipped on the way out.
    std::vector<std::pair<float, uint32_t>> m_open;
    std::vector<uint8_t> m_inOpen;
    // The nodes whose work entry differs from the default since the last clearWork.
    std::vector<uint32_t> m_touched;
    // The target of the search under locks whose work and open set are left as it stopped; -1 none.
    int32_t m_resumableTarget = -1;

    // The pairs written since the last invalidation (edge pairs are not stored), open addressing
    // over a power-of-two table at most half full; m_filledSlots lists the slots in use.
    std::vector<sPairEntry> m_pairSlots;
    std::vector<uint32_t> m_filledSlots;
    uint32_t m_slotShift = 0; // 64 minus the bits of a slot index

    std::vector<int32_t> m_discovery;
    std::vector<int32_t> m_low;
    std::vector<int32_t> m_parent;
    std::vector<uint32_t> m_blockStack;
    std::vector<Color> m_blockColours;
};

} // namespace Game
