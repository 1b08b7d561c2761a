#pragma once

#include "engine/files/Xml.h"
#include "game/world/PathGraph.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test {

struct sRoadNode
{
    uint32_t id;
    float x;
    float y;
};

using RoadEdge = std::pair<uint32_t, uint32_t>;

// A level file with the nodes and edges as its roads, one element a line: the root starts on line
// 2, `roads` on line 3, node k on line 4 + k and edge k on the line after the last node's plus k.
inline std::string roadsLevel(const std::vector<sRoadNode>& nodes, const std::vector<RoadEdge>& edges)
{
    std::string text = "<?xml version=\"1.0\"?>\n<level>\n<roads>\n";
    for (const sRoadNode& node : nodes)
        text += "<node id=\"" + std::to_string(node.id) + "\" position=\"" + std::to_string(node.x) + "," +
                std::to_string(node.y) + "\"/>\n";
    for (const auto& [node1, node2] : edges)
        text += "<edge node1=\"" + std::to_string(node1) + "\" node2=\"" + std::to_string(node2) + "\"/>\n";
    return text + "</roads>\n</level>\n";
}

// Nodes with ids 1, 2, ... at the positions, in order.
inline std::vector<sRoadNode> nodesAt(const std::vector<std::pair<float, float>>& positions)
{
    std::vector<sRoadNode> nodes;
    for (const auto& [x, y] : positions)
        nodes.push_back({uint32_t(nodes.size() + 1), x, y});
    return nodes;
}

// Parses the text as the level file "levels/01/level.xml" and loads the graph from it.
inline void loadRoads(Game::PathGraph& graph, const std::string& text)
{
    cXml level("levels/01/level.xml", false);
    level.parse(text.data(), uint32_t(text.size()));
    graph.loadLevel(level);
}

} // namespace test
