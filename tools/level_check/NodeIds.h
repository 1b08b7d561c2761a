#pragma once

#include "game/world/PathGraph.h"

#include <string>
#include <vector>

// A road node's id by its index, "-" for no node.
inline std::string nodeId(const Game::PathGraph& graph, int32_t index)
{
    if (index < 0 || size_t(index) >= graph.getNodes().size())
        return "-";
    return std::to_string(graph.getNodes()[size_t(index)].id);
}

// The ids joined by ",", "none" for an empty list.
inline std::string nodeIds(const Game::PathGraph& graph, const std::vector<int>& indices)
{
    if (indices.empty())
        return "none";
    std::string ids;
    for (const int index : indices)
    {
        if (!ids.empty())
            ids += ',';
        ids += nodeId(graph, index);
    }
    return ids;
}
