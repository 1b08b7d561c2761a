// Writes a level file whose roads are N nodes on a jittered grid: every node joined to its right
// and lower neighbours, and about one node in five to its lower right one; with a decoration count,
// that many trees and rocks of the first sample level at random places over the grid. The same seed
// gives the same file on every machine.
//
//   level_maker <nodes> <seed> <output file> [decorations]

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr float kSpacing = 40.0f;
constexpr float kJitter = 12.0f;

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
        std::snprintf(attributes, sizeof attributes, "picture=\"levels/01/%s.png\" position=\"%.1f,%.1f\" layer=\"%d\"",
                      index % 3 ? "tree" : "rock", double(x), double(y), index % 4 ? 0 : -60);
        text += "    <decor " + std::string(attributes) + "/>\n";
    }
    return text;
}

std::string levelText(uint32_t nodeCount, uint32_t seed, uint32_t decorationCount)
{
    Draws draws(seed);
    const auto columns = uint32_t(std::ceil(std::sqrt(double(nodeCount))));
    std::string nodes;
    std::string edges;
    char position[64];
    for (uint32_t index = 0; index < nodeCount; ++index)
    {
        const uint32_t column = index % columns;
        const uint32_t row = index / columns;
        const float x = kSpacing * float(column + 1) + kJitter * (2.0f * draws.unit() - 1.0f);
        const float y = kSpacing * float(row + 1) + kJitter * (2.0f * draws.unit() - 1.0f);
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
           nodes + edges + "  </roads>\n  <objects>\n" + decorations(decorationCount, side, side, draws) +
           "  </objects>\n</level>\n";
}

} // namespace

int main(int argc, char** argv)
{
    uint32_t nodeCount = 0;
    uint32_t seed = 0;
    uint32_t decorationCount = 0;
    if (argc < 4 || argc > 5 || !readCount(argv[1], nodeCount) || !readCount(argv[2], seed) ||
        (argc == 5 && !readCount(argv[4], decorationCount)))
    {
        std::fprintf(stderr, "usage: level_maker <nodes> <seed> <output file> [decorations]\n");
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << levelText(nodeCount, seed, decorationCount);
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "level_maker: cannot write '%s'\n", argv[3]);
        return 1;
    }
    return 0;
}
