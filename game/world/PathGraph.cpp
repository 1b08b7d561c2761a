/*
 * Loads a level's road network and answers distance and route questions over nodes that can be
 * locked. load reads into a separate sLoaded, then adopt installs it and rebuilds what is derived
 * from it. A query looks first at direct edges and the pair cache, then runs search, which spreads
 * from the target and leaves in m_work a chain of predecessors for readRoute to follow. That table
 * is shared by the searches, so a route must be read before the next one starts. Locking or
 * unlocking a node drops the cached answers. The edges are also grouped into blocks, which
 * debugDraw shows by colour.
 */
#include "game/world/PathGraph.h"

#include "engine/base/Exception.h"
#include "engine/base/Random.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iXml.h"
#include "game/world/Terrain.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <string>

namespace Game {

namespace {

const uint32_t kFixedColours[PathGraph::kFixedBlockColours] = {0xFF000000, 0xFFFF0000, 0xFF008000, 0xFF0000FF,
                                                               0xFFFF00FF, 0xFFFFA500, 0xFFA9A9A9};

// Errors and warnings of the level file start with where they are: "'<file>', line <n>: ".
RBS::String where(const RBS::String& file, const iXml& element)
{
    return RBS::format("'%1%', line %2%: ", file, element.getLine());
}

// Decimal digits only (blanks around them allowed), within 32 bits: "-1", "x" and "3x" do not read.
bool readUnsigned(const RBS::String& text, uint32_t& value)
{
    const std::string digits = text.trim().toUtf8();
    // Ten digits are enough for 4294967295 and cannot wrap the 64-bit number; a longer text is
    // refused even when the excess is leading zeros.
    if (digits.empty() || digits.size() > 10)
        return false;
    uint64_t number = 0;
    for (const char digit : digits)
    {
        if (digit < '0' || digit > '9')
            return false;
        number = number * 10 + uint64_t(digit - '0');
    }
    if (number > std::numeric_limits<uint32_t>::max())
        return false;
    value = uint32_t(number);
    return true;
}

uint32_t readRequiredUnsigned(const iXml& element, const char* attribute, const RBS::String& file)
{
    const char* const what = element.getName() == "node" ? "road node" : "road edge";
    if (!element.hasAttribute(attribute))
        throw Debug::Exception(where(file, element) + RBS::format("the %1% has no \"%2%\".", what, attribute));
    uint32_t value = 0;
    if (!readUnsigned(element.getAttributeValue(attribute), value))
        throw Debug::Exception(where(file, element) + RBS::format("the %1%'s \"%2%\" is not an unsigned number: '%3%'.",
                                                                  what, attribute,
                                                                  element.getAttributeValue(attribute)));
    return value;
}

} // namespace

// What load reads, checked whole before the graph takes it.
struct PathGraph::sLoaded
{
    std::vector<sNode> nodes;
    std::map<uint32_t, uint32_t> idMap;
    std::vector<sEdge> edges;
};

void PathGraph::loadLevel(const iXml& level)
{
    const iXml* roads = level.getChild("roads");
    if (!roads)
        throw Debug::Exception(where(level.getName(), level) + "the level has no roads.");
    load(*roads, level.getName());
}

// Throws on too many nodes and on a missing or malformed number; until adopt is called the present
// graph stays untouched. An edge to a node that does not exist costs only that edge.
void PathGraph::load(const iXml& roads, const RBS::String& file)
{
    std::vector<iXml*> nodeElements;
    roads.getChildren("node", nodeElements);
    if (nodeElements.size() > kMaxNodes)
        throw Debug::Exception(where(file, roads) + RBS::format("the roads have %1% nodes; at most %2% are allowed.",
                                                                uint32_t(nodeElements.size()), kMaxNodes));
    sLoaded loaded;
    loaded.nodes.reserve(nodeElements.size());
    for (const iXml* element : nodeElements)
    {
        sNode node;
        node.id = readRequiredUnsigned(*element, "id", file);
        fromString(node.position, element->getAttributeValue("position"));
        // With a repeated id the later node wins the lookup; the earlier one stays in the graph
        // and is known by its index only.
        loaded.idMap.insert_or_assign(node.id, uint32_t(loaded.nodes.size()));
        loaded.nodes.push_back(std::move(node));
    }

    const uint32_t nodeCount = uint32_t(loaded.nodes.size());
    std::vector<iXml*> edgeElements;
    roads.getChildren("edge", edgeElements);
    for (const iXml* element : edgeElements)
    {
        const uint32_t node1 = readRequiredUnsigned(*element, "node1", file);
        const uint32_t node2 = readRequiredUnsigned(*element, "node2", file);
        // The ends of an edge are positions in the list of nodes, counted from 0, not ids: with 3
        // nodes, 0 to 2 are accepted whatever ids the nodes carry.
        if (node1 >= nodeCount || node2 >= nodeCount)
        {
            writeLogLine("game", eLogLevel::Warning,
                         where(file, *element) + RBS::format("the road edge %1%-%2% names a node past the %3% nodes; "
                                                             "it is skipped.",
                                                             node1, node2, nodeCount));
            continue;
        }
        loaded.edges.push_back({node1, node2, -1});
    }
    adopt(loaded);
}

void PathGraph::adopt(sLoaded& loaded)
{
    m_nodes = std::move(loaded.nodes);
    m_idMap = std::move(loaded.idMap);
    m_edges = std::move(loaded.edges);
    const size_t n = m_nodes.size();
    m_work.assign(n, sWork());
    m_touched.clear();
    m_resumableTarget = -1;
    m_inOpen.assign(n, 0);
    m_open.clear();
    m_locked.assign(n, 0);
    // Emptied before the resize, which would otherwise carry the old graph's pairs into the new
    // table.
    m_filledSlots.clear();
    resizePairSlots(1024);
    for (uint32_t index = 0; index < m_edges.size(); ++index)
    {
        const sEdge& edge = m_edges[index];
        sNode& first = m_nodes[edge.node1];
        ++first.neighbourCount;
        // edges[k] and neighbours[k] are pushed together and describe the same road; finishBlock
        // relies on that pairing.
        first.edges.push_back(index);
        first.neighbours.push_back(edge.node2);
        sNode& second = m_nodes[edge.node2];
        ++second.neighbourCount;
        second.edges.push_back(index);
        second.neighbours.push_back(edge.node1);
    }
    buildAdjacency();
    computeBlocks();
    makeBlockColours();
}

void PathGraph::buildAdjacency()
{
    // The neighbours of node i run from m_adjacentStart[i] up to, but not including,
    // m_adjacentStart[i + 1]. For nodes with 2, 1 and 1 neighbours the starts are 0, 2, 3, 4; the
    // extra entry lets the last node be read like the others.
    m_adjacentStart.assign(1, 0);
    m_adjacent.clear();
    m_adjacent.reserve(m_edges.size() * 2);
    for (const sNode& node : m_nodes)
    {
        for (const uint32_t next : node.neighbours)
            m_adjacent.push_back({next, (m_nodes[next].position - node.position).length()});
        m_adjacentStart.push_back(uint32_t(m_adjacent.size()));
    }
}

Vector2 PathGraph::getNodePosition(int32_t index) const
{
    return isNode(index) ? m_nodes[size_t(index)].position : Vector2();
}

int32_t PathGraph::findNodeIndex(uint32_t id) const
{
    const auto found = m_idMap.find(id);
    return found == m_idMap.end() ? -1 : int32_t(found->second);
}

bool PathGraph::isLocked(int32_t index) const { return isNode(index) && m_nodes[size_t(index)].lockCount != 0; }

// With cacheOnly nothing is searched and a pair without an answer counts as reachable, so false
// means a bad index or a pair already found unreachable. Direct neighbours count as reachable
// whatever their locks, since getPair finds the edge first.
bool PathGraph::getDistance(int32_t from, int32_t to, float* outDistance, bool cacheOnly)
{
    if (!isNode(from) || !isNode(to))
        return false;
    sPairEntry pair = getPair(from, to);
    if (!cacheOnly && pair.state == ROUTE_UNKNOWN)
    {
        findRoute(from, to, false);
        pair = getPair(from, to);
    }
    const bool reachable = pair.state != ROUTE_UNREACHABLE;
    if (reachable && outDistance)
        *outDistance = pair.distance;
    return reachable;
}

bool PathGraph::findRoute(int32_t from, int32_t to, bool ignoreLocks)
{
    if (!isNode(from) || !isNode(to))
        return false;
    if (!ignoreLocks && isLocked(to))
    {
        setRouteState(from, to, ROUTE_UNREACHABLE, 0.0f);
        return false;
    }
    bool found = false;
    if (settleTrivially(from, to, found))
        return found;
    found = search(from, to, !ignoreLocks, false);
    // The cache speaks of the present locks, so a search that ignores them must not write there.
    // As the search runs from the target, the length of the whole route stands at from.
    if (!ignoreLocks)
        setRouteState(from, to, found ? ROUTE_FOUND : ROUTE_UNREACHABLE, found ? m_work[size_t(from)].distance : 0.0f);
    return found;
}

// Settles a node to itself and a direct neighbour without a search, and returns whether it did.
// Its writes to m_work do not belong to the last search, so that one can no longer be resumed.
bool PathGraph::settleTrivially(int32_t from, int32_t to, bool& found)
{
    found = true;
    if (from == to)
    {
        m_resumableTarget = -1;
        setWork(uint32_t(from), {0.0f, -1});
        return true;
    }
    const sPairEntry pair = getPair(from, to);
    // Road lengths are straight-line distances, so no detour beats a direct road; by lock weight
    // it is also the least, as it passes no node in between.
    if (pair.state != ROUTE_EDGE)
        return false;
    m_resumableTarget = -1;
    setWork(uint32_t(from), {pair.distance, to});
    setWork(uint32_t(to), {0.0f, -1});
    return true;
}

// Dijkstra's algorithm from the target outwards, so each predecessor lies one step nearer to it.
// For roads T-A of length 3 and A-B of length 4, a search from B to T gives A 3 with predecessor
// T, then B 7 with predecessor A, and readRoute yields B, A, T. Costs must not be negative; for
// lock weights lockNode and unlockNode see to that by clamping.
bool PathGraph::search(int32_t from, int32_t to, bool skipLocked, bool costIsLockWeight)
{
    const auto costOfEntering = [&](const sAdjacent& next) {
        // By lock weight, road length does not count at all, so nodes of weight 0 cost nothing
        // however far apart. The target's own weight is left out and that of from is the same on
        // every route, so neither sways the choice.
        return costIsLockWeight ? m_nodes[next.node].lockWeight : next.length;
    };
    // The start is not exempt: a locked from has a route only to a direct neighbour, which is
    // settled before the search. This suits a cache that keeps one entry for both directions.
    const auto closed = [&](uint32_t node) { return skipLocked && m_locked[node] != 0; };

    // A search under locks towards the target of the last one goes on where that one stopped: the
    // nodes it took out of the open set keep their final distances and predecessors.
    const bool resumes = m_resumableTarget == to && skipLocked && !costIsLockWeight;
    // Reached and no longer open means the distance is final; a node still in the open set has
    // only a provisional one.
    if (resumes && m_work[size_t(from)].distance < kFarAway && !m_inOpen[size_t(from)])
        return true;
    if (!resumes)
    {
        clearWork();
        m_resumableTarget = skipLocked && !costIsLockWeight ? to : -1;
        setWork(uint32_t(to), {0.0f, -1});
        for (uint32_t k = m_adjacentStart[size_t(to)]; k < m_adjacentStart[size_t(to) + 1]; ++k)
        {
            const sAdjacent& next = m_adjacent[k];
            if (!closed(next.node))
                relax(next.node, costOfEntering(next), to);
        }
    }
    // The least distance first, then the least index: what a scan for a strictly smaller
    // distance from the lowest index picks.
    const std::greater<std::pair<float, uint32_t>> later;
    while (!m_open.empty())
    {
        std::pop_heap(m_open.begin(), m_open.end(), later);
        const auto [distance, pick] = m_open.back();
        m_open.pop_back();
        if (!m_inOpen[pick] || m_work[pick].distance != distance)
            continue; // superseded by a shorter entry, or already picked
        m_inOpen[pick] = 0;
        // Expanded before the search stops at it, so that a resumed search misses none of its
        // neighbours.
        for (uint32_t k = m_adjacentStart[pick]; k < m_adjacentStart[pick + 1]; ++k)
        {
            const sAdjacent& next = m_adjacent[k];
            if (closed(next.node))
                continue;
            const float cost = distance + costOfEntering(next);
            if (cost < m_work[next.node].distance)
                relax(next.node, cost, int32_t(pick));
        }
        if (int32_t(pick) == from)
            return true;
    }
    // The open set is exhausted, so all that can be reached is final, and resuming for another
    // unreached node fails at once.
    return false;
}

// Notes a node at its first write, recognised by the default record, so that clearWork resets only
// the nodes touched. A search that wrote to m_work directly would leave stale distances for the
// next one.
void PathGraph::setWork(uint32_t node, sWork work)
{
    const sWork& old = m_work[node];
    if (old.distance == kFarAway && old.predecessor < 0)
        m_touched.push_back(node);
    m_work[node] = work;
}

void PathGraph::clearWork()
{
    for (const uint32_t node : m_touched)
    {
        m_work[node] = sWork();
        m_inOpen[node] = 0;
    }
    m_touched.clear();
    m_open.clear();
}

void PathGraph::relax(uint32_t node, float distance, int32_t predecessor)
{
    setWork(node, {distance, predecessor});
    m_inOpen[node] = 1;
    m_open.emplace_back(distance, node);
    std::push_heap(m_open.begin(), m_open.end(), std::greater<std::pair<float, uint32_t>>());
}

// Meaningful only right after a successful search or trivial settlement of the same pair, since it
// follows what stands in m_work at that moment.
std::vector<int32_t> PathGraph::readRoute(int32_t from, int32_t to) const
{
    // A route visits each node once at most: a longer chain would be a broken work table, never
    // followed forever.
    std::vector<int32_t> route = {from};
    for (int32_t node = from; node != to;)
    {
        node = m_work[size_t(node)].predecessor;
        if (node < 0 || route.size() == m_nodes.size())
            return {};
        route.push_back(node);
    }
    return route;
}

std::vector<int32_t> PathGraph::getRoute(int32_t from, int32_t to, bool ignoreLocks)
{
    if (!isNode(from) || !isNode(to))
        return {};
    // A known failure saves the search. A cached success does not, because the cache holds a
    // distance but no nodes.
    if (!ignoreLocks && getPair(from, to).state == ROUTE_UNREACHABLE)
        return {};
    if (!findRoute(from, to, ignoreLocks))
        return {};
    return readRoute(from, to);
}

// Finds the route with the least sum of lock weights, not the shortest, and passes through locked
// nodes. Nothing is cached, as the cached distances are lengths under locks.
bool PathGraph::findLeastLockedRoute(int32_t from, int32_t to)
{
    if (!isNode(from) || !isNode(to))
        return false;
    bool found = false;
    if (settleTrivially(from, to, found))
        return found;
    return search(from, to, false, true);
}

std::vector<int32_t> PathGraph::getLeastLockedRoute(int32_t from, int32_t to, std::vector<bool>& flags)
{
    if (!findLeastLockedRoute(from, to))
        return {};
    std::vector<int32_t> route = readRoute(from, to);
    if (route.empty())
        return route;
    flags.assign(m_nodes.size(), false);
    for (const int32_t node : route)
        flags[size_t(node)] = true;
    return route;
}

void PathGraph::lockNode(int32_t index, float weight)
{
    if (!isNode(index))
        return;
    sNode& node = m_nodes[size_t(index)];
    // Locks are counted: a node locked twice opens after two unlocks. m_locked mirrors the count
    // as a flag for search, so the two must change together.
    ++node.lockCount;
    m_locked[size_t(index)] = 1;
    node.lockWeight += weight;
    // A negative (or not a number) weight must not leave the sum below 0.
    if (!(node.lockWeight > 0.0f))
        node.lockWeight = 0.0f;
    invalidateRoutes();
}

void PathGraph::unlockNode(int32_t index, float weight)
{
    if (!isNode(index))
        return;
    sNode& node = m_nodes[size_t(index)];
    if (node.lockCount > 0)
        --node.lockCount;
    m_locked[size_t(index)] = node.lockCount != 0;
    // The weight has to match the one given to lockNode: locking with 5 and unlocking with 3
    // leaves 2, which the least-locked search goes on charging even when the count is back to 0.
    node.lockWeight -= weight;
    if (!(node.lockWeight > 0.0f))
        node.lockWeight = 0.0f;
    invalidateRoutes();
}

void PathGraph::invalidateRoutes()
{
    m_resumableTarget = -1;
    // A pair written as an edge keeps its entry, as edge pairs do.
    std::vector<sPairEntry> kept;
    // Visits only filled slots, so the cost follows the number of cached pairs, not the table
    // size. Kept entries are copied out and stored again, because blanking the slots around them
    // breaks the probe chains that findSlot follows.
    for (const uint32_t slot : m_filledSlots)
    {
        sPairEntry& entry = m_pairSlots[slot];
        if (entry.state == ROUTE_EDGE)
            kept.push_back(entry);
        entry = sPairEntry();
    }
    m_filledSlots.clear();
    for (const sPairEntry& entry : kept)
        storePair(entry.key, entry.state, entry.distance);
}

void PathGraph::setRouteState(int32_t a, int32_t b, eRouteState state, float distance)
{
    if (!isNode(a) || !isNode(b) || getPair(a, b).state == ROUTE_EDGE)
        return;
    storePair(pairKey(a, b), state, distance);
}

eRouteState PathGraph::getRouteState(int32_t a, int32_t b) const
{
    return isNode(a) && isNode(b) ? getPair(a, b).state : ROUTE_UNKNOWN;
}

PathGraph::sPairEntry PathGraph::getPair(int32_t a, int32_t b) const
{
    sPairEntry entry;
    if (findEdge(uint32_t(a), uint32_t(b), entry.distance))
    {
        entry.state = ROUTE_EDGE;
        return entry;
    }
    const sPairEntry& cached = m_pairSlots[findSlot(pairKey(a, b))];
    return cached.key == sPairEntry::kEmpty ? sPairEntry() : cached;
}

bool PathGraph::findEdge(uint32_t a, uint32_t b, float& length) const
{
    for (uint32_t k = m_adjacentStart[a]; k < m_adjacentStart[a + 1]; ++k)
    {
        if (m_adjacent[k].node == b)
        {
            length = m_adjacent[k].length;
            return true;
        }
    }
    return false;
}

// Both directions share one key: with 10 nodes, (7, 3) and (3, 7) give 3 * 10 + 7 = 37. The
// largest key is the node count squared minus 1, which must fit 32 bits and differ from kEmpty.
uint32_t PathGraph::pairKey(int32_t a, int32_t b) const
{
    const uint32_t low = uint32_t(std::min(a, b));
    const uint32_t high = uint32_t(std::max(a, b));
    return low * uint32_t(m_nodes.size()) + high;
}

// Linear probing: returns the slot that holds the key, or the empty one where it belongs. The mask
// needs a power-of-two table, and the loop is sure to end because storePair keeps at least half of
// the slots empty.
size_t PathGraph::findSlot(uint32_t key) const
{
    const size_t mask = m_pairSlots.size() - 1;
    size_t slot = size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> m_slotShift);
    while (m_pairSlots[slot].key != key && m_pairSlots[slot].key != sPairEntry::kEmpty)
        slot = (slot + 1) & mask;
    return slot;
}

void PathGraph::storePair(uint32_t key, eRouteState state, float distance)
{
    // With 512 of 1024 slots filled, the next store doubles the table, even one that only updates
    // a pair. This must come before findSlot, since a resize moves the entries.
    if ((m_filledSlots.size() + 1) * 2 > m_pairSlots.size())
        resizePairSlots(m_pairSlots.size() * 2);
    const size_t slot = findSlot(key);
    sPairEntry& entry = m_pairSlots[slot];
    if (entry.key == sPairEntry::kEmpty)
        m_filledSlots.push_back(uint32_t(slot));
    entry = {key, state, distance};
}

void PathGraph::resizePairSlots(size_t slotCount)
{
    // Copied out first, because assign wipes the slots. After a doubling they fill at most a
    // quarter of the table, so storing them again does not resize it once more.
    std::vector<sPairEntry> entries;
    entries.reserve(m_filledSlots.size());
    for (const uint32_t slot : m_filledSlots)
        entries.push_back(m_pairSlots[slot]);
    m_pairSlots.assign(slotCount, sPairEntry());
    // Leaves as many top bits of findSlot's product as the table needs: 1024 slots give a shift of
    // 54 and so 10 bits.
    m_slotShift = 64 - uint32_t(std::countr_zero(slotCount));
    m_filledSlots.clear();
    for (const sPairEntry& entry : entries)
        storePair(entry.key, entry.state, entry.distance);
}

// Hopcroft and Tarjan's biconnected blocks, walked with a stack of frames instead of recursion so
// that a chain of any length fits. A visited neighbour lowers the low link even when it is the
// parent, so a bridge belongs to the block of the subtree below it.
void PathGraph::computeBlocks()
{
    const size_t n = m_nodes.size();
    m_discovery.assign(n, -1);
    m_low.assign(n, -1);
    m_parent.assign(n, -1);
    m_blockStack.clear();
    m_blockCount = 0;
    int32_t counter = 0;
    struct sFrame
    {
        uint32_t node;
        uint32_t next; // the neighbour to look at next
    };
    std::vector<sFrame> frames;
    const auto enter = [&](uint32_t node) {
        m_discovery[node] = m_low[node] = counter++;
        frames.push_back({node, 0});
    };
    for (uint32_t root = 0; root < n; ++root)
    {
        if (m_discovery[root] != -1)
            continue;
        m_blockStack.push_back(root);
        enter(root);
        while (!frames.empty())
        {
            // Copied rather than referenced: enter pushes a frame and may move the whole stack in
            // memory.
            const uint32_t node = frames.back().node;
            const std::vector<uint32_t>& neighbours = m_nodes[node].neighbours;
            if (frames.back().next < neighbours.size())
            {
                const uint32_t next = neighbours[frames.back().next++];
                if (m_discovery[next] == -1)
                {
                    m_parent[next] = int32_t(node);
                    m_blockStack.push_back(next);
                    enter(next);
                }
                else
                    m_low[node] = std::min(m_low[node], m_discovery[next]);
                continue;
            }
            finishBlock(node);
            frames.pop_back();
            if (!frames.empty())
            {
                const uint32_t parent = frames.back().node;
                m_low[parent] = std::min(m_low[parent], m_low[node]);
            }
        }
        // finishBlock has popped every other node of this connected part, so what remains is the
        // root.
        m_blockStack.pop_back();
    }
}

// Closes a block when the subtree of node reaches no higher than its parent. The parent itself
// lowers the low link, so the test is equality. Take roads 0-1, 1-2, 2-0 and 2-3 walked from 0:
// node 3 ends with low 2, the discovery number of node 2, and road 2-3 becomes block 0. Node 2
// ends with low 0 and closes nothing. Node 1 ends with low 0, the discovery number of node 0, pops
// 2 and 1, and the triangle becomes block 1.
void PathGraph::finishBlock(uint32_t node)
{
    const int32_t parent = m_parent[node];
    if (parent == -1 || m_low[node] != m_discovery[size_t(parent)])
        return;
    uint32_t popped = 0;
    do
    {
        popped = m_blockStack.back();
        m_blockStack.pop_back();
        const sNode& member = m_nodes[popped];
        for (size_t k = 0; k < member.edges.size(); ++k)
        {
            // Both ends list a road, but only the one discovered later assigns it, so each road
            // gets its block once. A road from a node to itself never passes this test and keeps
            // -1.
            if (m_discovery[member.neighbours[k]] < m_discovery[popped])
                m_edges[member.edges[k]].block = int32_t(m_blockCount);
        }
    } while (popped != node);
    ++m_blockCount;
}

void PathGraph::makeBlockColours()
{
    m_blockColours.clear();
    for (uint32_t block = 0; block < m_blockCount; ++block)
    {
        const float r = Math::random(0.0f, 0.75f);
        const float g = Math::random(0.0f, 0.75f);
        const float b = Math::random(0.0f, 0.75f);
        m_blockColours.emplace_back(r, g, b, 1.0f);
    }
    // Guarantees room for the fixed colours even with fewer blocks; they then replace the random
    // ones of the first blocks.
    if (m_blockColours.size() < kFixedBlockColours)
        m_blockColours.resize(kFixedBlockColours);
    for (uint32_t index = 0; index < kFixedBlockColours; ++index)
        m_blockColours[index] = Color(kFixedColours[index]);
}

void PathGraph::debugDraw() const
{
    const Color black(0xFF000000u);
    for (const sEdge& edge : m_edges)
    {
        // Edges without a block keep -1, which must not be used as an index.
        const bool coloured = edge.block >= 0 && size_t(edge.block) < m_blockColours.size();
        debugDrawLine(m_nodes[edge.node1].position, m_nodes[edge.node2].position,
                      coloured ? m_blockColours[size_t(edge.block)] : black);
    }
    for (size_t index = 0; index < m_nodes.size(); ++index)
        debugDrawPoint(m_nodes[index].position, m_nodes[index].lockCount ? Color(0xFFFF0000u) : black);
}

} // namespace Game
