// Writes a level file whose roads are N nodes on a jittered grid: every node joined to its right
// and lower neighbours, and about one node in five to its lower right one; with a decoration count,
// that many trees and rocks of the first sample level at random places over the grid. The options
// add the working parts of a busy level on nodes spread evenly over the grid, their kinds mixed:
// huts of four workers, workplaces that grow again (berry bushes, every fourth a pile of firewood)
// and thieves' camps that send their thieves at every pile. The same seed gives the same file on
// every machine.
//
//   level_maker <nodes> <seed> <output file> [decorations] [--huts N] [--workplaces N] [--spawners N]

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kSpacing = 40.0f;
constexpr float kJitter = 12.0f;
// A site's object stands this far above its node.
constexpr float kSiteRise = 20.0f;

// A small generator of our own: the standard distributions differ between libraries.
class Draws
{
public:
    explicit Draws(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    // 0 to 1, both included.
    float unit()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return float(m_state >> 8) / float(0xFFFFFF);
    }

private:
    uint32_t m_state;
};

enum eSiteKind
{
    SITE_HUT,
    SITE_WORKPLACE,
    SITE_SPAWNER,
    SITE_KIND_COUNT,
};

struct sLevelOptions
{
    uint32_t nodeCount = 0;
    uint32_t seed = 0;
    uint32_t decorationCount = 0;
    std::array<uint32_t, SITE_KIND_COUNT> siteCounts{};
};

struct sNode
{
    float x = 0.0f;
    float y = 0.0f;
};

bool readCount(const char* text, uint32_t& value)
{
    char* end = nullptr;
    const unsigned long number = std::strtoul(text, &end, 10);
    if (end == text || *end != '\0' || text[0] == '-' || number > 0xFFFFFFFFul)
        return false;
    value = uint32_t(number);
    return true;
}

std::string edge(uint32_t node1, uint32_t node2)
{
    return "    <edge node1=\"" + std::to_string(node1) + "\" node2=\"" + std::to_string(node2) + "\"/>\n";
}

// Trees and rocks over the area the grid covers, every fourth on the ground band.
std::string decorations(uint32_t count, float width, float height, Draws& draws)
{
    std::string text;
    char attributes[128];
    for (uint32_t index = 0; index < count; ++index)
    {
        // Drawn one after the other, y first: the arguments of one call are evaluated in an order
        // each compiler chooses.
        const float y = height * draws.unit();
        const float x = width * draws.unit();
        std::snprintf(attributes, sizeof attributes,
                      "picture=\"game/objects/dressing/%s.png\" position=\"%.1f,%.1f\" layer=\"%d\"",
                      index % 3 ? "tree" : "rock", double(x), double(y), index % 4 ? 0 : -60);
        text += "    <decor " + std::string(attributes) + "/>\n";
    }
    return text;
}

// The kind of each site in turn: always the kind furthest behind its share, so that every kind
// spreads over the whole grid.
class SiteOrder
{
public:
    explicit SiteOrder(const std::array<uint32_t, SITE_KIND_COUNT>& counts) : m_counts(counts) {}

    eSiteKind next()
    {
        size_t chosen = SITE_KIND_COUNT;
        double lowest = 2.0;
        for (size_t kind = 0; kind < SITE_KIND_COUNT; ++kind)
        {
            if (m_placed[kind] == m_counts[kind])
                continue;
            const double share = double(m_placed[kind] + 1) / double(m_counts[kind]);
            if (share < lowest)
            {
                lowest = share;
                chosen = kind;
            }
        }
        ++m_placed[chosen];
        return eSiteKind(chosen);
    }
    uint32_t placed(eSiteKind kind) const { return m_placed[kind]; }

private:
    std::array<uint32_t, SITE_KIND_COUNT> m_counts;
    std::array<uint32_t, SITE_KIND_COUNT> m_placed{};
};

bool isPile(uint32_t workplaceNumber) { return workplaceNumber % 4 == 0; }

// "Pile4,Pile8,...": every pile among the workplaces.
std::string pileNames(uint32_t workplaceCount)
{
    std::string names;
    for (uint32_t number = 1; number <= workplaceCount; ++number)
        if (isPile(number))
            names += (names.empty() ? "Pile" : ",Pile") + std::to_string(number);
    return names;
}

// The node of the id and the next one (the one before at the end): where two characters work on a
// hut or tear down a camp.
std::string nodePair(uint32_t nodeId, size_t nodeCount)
{
    return std::to_string(nodeId) + "," + std::to_string(nodeId < nodeCount ? nodeId + 1 : nodeId - 1);
}

// The object of the kind numbered `number` on the node of the id, standing above it.
std::string siteObject(eSiteKind kind, uint32_t number, uint32_t nodeId, const std::vector<sNode>& nodes,
                       const std::string& piles)
{
    const sNode& node = nodes[nodeId - 1];
    char place[96];
    std::snprintf(place, sizeof place, "position=\"%.1f,%.1f\"", double(node.x), double(node.y - kSiteRise));
    const std::string id = std::to_string(nodeId);
    const std::string count = std::to_string(number);
    switch (kind)
    {
    case SITE_HUT:
        return "    <hut ini=\"config/game/objects/buildings/hut.ini\" name=\"Hut" + count + "\" " + place +
               " current_level=\"2\" max_level=\"2\" build_nodes=\"" + nodePair(nodeId, nodes.size()) +
               "\" door_node=\"" + id + "\"/>\n";
    case SITE_WORKPLACE:
        if (isPile(number))
            return "    <obstacle ini=\"config/game/objects/enemies/wood_pile.ini\" name=\"Pile" + count + "\" " +
                   place + " work_nodes=\"" + id + "\" periodic=\"1\" period=\"4,8\"/>\n";
        return "    <obstacle ini=\"config/game/objects/obstacles/bush.ini\" name=\"Bush" + count + "\" " + place +
               " work_nodes=\"" + id + "\" periodic=\"1\" period=\"4,8\"/>\n";
    default:
        return "    <enemy_spawner ini=\"config/game/objects/enemies/thief_camp.ini\" name=\"Camp" + count + "\" " +
               place + " enemy=\"THIEF\" target_objects=\"" + piles + "\" period=\"1,2\" spawn_node=\"" + id +
               "\" destroy_nodes=\"" + id + "," + std::to_string(nodeId < nodes.size() ? nodeId + 1 : nodeId - 1) +
               "\"/>\n";
    }
}

// Each site on its own node, the sites spread evenly over the nodes.
std::string sites(const sLevelOptions& options, const std::vector<sNode>& nodes)
{
    uint32_t total = 0;
    for (const uint32_t count : options.siteCounts)
        total += count;
    const std::string piles = pileNames(options.siteCounts[SITE_WORKPLACE]);
    SiteOrder order(options.siteCounts);
    std::string text;
    for (uint32_t site = 0; site < total; ++site)
    {
        const auto index = size_t((uint64_t(site) * 2 + 1) * nodes.size() / (uint64_t(total) * 2));
        const eSiteKind kind = order.next();
        text += siteObject(kind, order.placed(kind), uint32_t(index + 1), nodes, piles);
    }
    return text;
}

std::string levelText(const sLevelOptions& options)
{
    Draws draws(options.seed);
    const uint32_t nodeCount = options.nodeCount;
    const auto columns = uint32_t(std::ceil(std::sqrt(double(nodeCount))));
    std::vector<sNode> places(nodeCount);
    std::string nodes;
    std::string edges;
    char position[64];
    for (uint32_t index = 0; index < nodeCount; ++index)
    {
        const uint32_t column = index % columns;
        const uint32_t row = index / columns;
        const float x = kSpacing * float(column + 1) + kJitter * (2.0f * draws.unit() - 1.0f);
        const float y = kSpacing * float(row + 1) + kJitter * (2.0f * draws.unit() - 1.0f);
        places[index] = {x, y};
        std::snprintf(position, sizeof position, "%.1f,%.1f", double(x), double(y));
        nodes += "    <node id=\"" + std::to_string(index + 1) + "\" position=\"" + position + "\"/>\n";
        if (column + 1 < columns && index + 1 < nodeCount)
            edges += edge(index, index + 1);
        if (index + columns < nodeCount)
            edges += edge(index, index + columns);
        if (column + 1 < columns && index + columns + 1 < nodeCount && draws.unit() < 0.2f)
            edges += edge(index, index + columns + 1);
    }
    const float side = kSpacing * float(columns + 1);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<level>\n  <terrain texture=\"levels/01/ground.png\"/>\n"
           "  <roads>\n" +
           nodes + edges + "  </roads>\n  <objects>\n" + decorations(options.decorationCount, side, side, draws) +
           sites(options, places) + "  </objects>\n</level>\n";
}

// The value after an option's name; false on an unknown name or a bad count.
bool readOption(const char* name, const char* value, sLevelOptions& options)
{
    static constexpr std::array<const char*, SITE_KIND_COUNT> kNames{"--huts", "--workplaces", "--spawners"};
    for (size_t kind = 0; kind < SITE_KIND_COUNT; ++kind)
        if (std::strcmp(name, kNames[kind]) == 0)
            return readCount(value, options.siteCounts[kind]);
    return false;
}

bool readArguments(int argc, char** argv, sLevelOptions& options)
{
    if (argc < 4 || !readCount(argv[1], options.nodeCount) || !readCount(argv[2], options.seed))
        return false;
    int next = 4;
    if (next < argc && argv[next][0] != '-' && !readCount(argv[next++], options.decorationCount))
        return false;
    for (; next < argc; next += 2)
        if (next + 1 == argc || !readOption(argv[next], argv[next + 1], options))
            return false;
    uint32_t sites = 0;
    for (const uint32_t count : options.siteCounts)
        sites += count;
    if (sites > options.nodeCount)
    {
        std::fprintf(stderr, "level_maker: %u sites need as many nodes, the grid has %u\n", sites, options.nodeCount);
        return false;
    }
    if (options.siteCounts[SITE_SPAWNER] != 0 && options.siteCounts[SITE_WORKPLACE] < 4)
    {
        std::fprintf(stderr, "level_maker: camps need a pile to steal, every fourth workplace is one\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    sLevelOptions options;
    if (!readArguments(argc, argv, options))
    {
        std::fprintf(stderr, "usage: level_maker <nodes> <seed> <output file> [decorations] [--huts N] "
                             "[--workplaces N] [--spawners N]\n");
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << levelText(options);
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "level_maker: cannot write '%s'\n", argv[3]);
        return 1;
    }
    return 0;
}
