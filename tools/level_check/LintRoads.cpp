/*
 * Checks a level's roads and goals and adds a fault to the shared LintReport for each rule broken,
 * changing neither the level file nor the report's earlier entries. The road checks work on two
 * views of the same level: the file's own elements, for repeated ids and bad edge indices, and the
 * road graph of the loaded world, for routes and joined nodes. The world must therefore be loaded
 * from that same level before either entry point is called. The goal checks load the goals into a
 * level of their own and compare them with the world's objects.
 */
#include "tools/level_check/LintRoads.h"

#include "engine/base/Format.h"
#include "engine/base/iXml.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/objects/Hut.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "tools/level_check/GoalsLevel.h"
#include "tools/level_check/Lint.h"
#include "tools/level_check/NodeIds.h"
#include "tools/level_check/ObjectsOf.h"
#include "tools/level_check/Quoted.h"

#include <map>
#include <vector>

namespace {

std::string line(const iXml& element) { return "line " + std::to_string(element.getLine()); }

std::vector<iXml*> childrenOf(const iXml& element, const char* tag)
{
    std::vector<iXml*> children;
    element.getChildren(tag, children);
    return children;
}

void lintNodeIds(const std::vector<iXml*>& nodes, const std::string& file, LintReport& report)
{
    std::map<RBS::String, const iXml*> first;
    for (const iXml* node : nodes)
    {
        const RBS::String id = node->getAttributeValue("id").trim();
        const auto [found, added] = first.emplace(id, node);
        if (!added)
            report.add(file, "node " + text(id),
                       "the id is used twice (" + line(*found->second) + " and " + line(*node) +
                           "); objects find only the last");
    }
}

// Edges name nodes by their index in the file's order of nodes.
void lintEdges(const iXml& roads, size_t nodeCount, const std::string& file, LintReport& report)
{
    for (const iXml* edge : childrenOf(roads, "edge"))
        for (const char* end : {"node1", "node2"})
        {
            // The fallback is the largest unsigned value, so an end that yields it fails the range
            // test below instead of passing as node 0.
            const uint32_t index = toUnsigned(edge->getAttributeValue(end), ~0u);
            // With three nodes, indices 0 to 2 pass and 3 is reported. Each end is tested by
            // itself, so one edge can give two faults.
            if (index >= nodeCount)
                report.add(file, line(*edge),
                           RBS::format("the edge's %1% names node index %2%, but the level has %3% nodes "
                                       "(0 to %4%); the edge is left out",
                                       RBS::String(end), edge->getAttributeValue(end), unsigned(nodeCount),
                                       unsigned(nodeCount) - 1)
                               .toUtf8());
        }
}

// Tries a route from every hut's door to every node of the loaded graph, so a node cut off from
// two huts is reported once for each.
void lintReachable(Game::Location& world, const std::string& file, LintReport& report)
{
    Game::PathGraph& graph = world.getRoadGraph();
    for (const Game::Hut* hut : objectsOf<Game::Hut>(world))
    {
        const int32_t door = hut->getDoorNode();
        for (uint32_t node = 0; node < graph.getNodeCount(); ++node)
            if (!graph.findRoute(door, int32_t(node), true))
                report.add(file, "node " + nodeId(graph, int32_t(node)),
                           "no road leads there from the door of " + text(hut->getName()) + " (node " +
                               nodeId(graph, door) + ")");
    }
}

// The underscore is part of the test: "work_node" and "spawn_nodes" match, a plain "node" does
// not.
bool namesNodes(const RBS::String& attribute) { return attribute.endsWith("_node") || attribute.endsWith("_nodes"); }

// The object of the world that the element made: by its name, else by its place.
std::string elementName(const iXml& element)
{
    const RBS::String& name = element.getAttributeValue("name");
    if (!name.isEmpty())
        return text(name);
    return text(element.getName()) + " at " + text(element.getAttributeValue("position"));
}

void lintObjectNodes(const iXml& level, const Game::PathGraph& graph, const std::string& file, LintReport& report)
{
    const iXml* objects = level.getChild("objects");
    if (!objects)
        return;
    for (const auto& [tag, element] : objects->getChildMap())
        for (const auto& [attribute, value] : element->getAttributeMap())
        {
            if (!namesNodes(attribute))
                continue;
            std::vector<RBS::String> ids;
            split(value, ",", ids, true, true);
            for (const RBS::String& id : ids)
            {
                // Objects name nodes by id, unlike edges, which use the index, so the id is first
                // turned into an index. The sign test must precede the array access, since a
                // negative index cast to size_t would run far past the end.
                const int32_t index = graph.findNodeIndex(toUnsigned(id, ~0u));
                if (index >= 0 && graph.getNodes()[size_t(index)].neighbourCount == 0)
                    report.add(file, elementName(*element),
                               text(attribute) + " names node " + text(id) + ", which no road joins");
            }
        }
}

} // namespace

std::string lintObjectName(const Game::Object& object)
{
    if (!object.getName().isEmpty())
        return text(object.getName());
    return text(object.getTag()) + " at " +
           text(RBS::String::printf("%g,%g", double(object.getPosition().x), double(object.getPosition().y)));
}

void lintRoads(const iXml& level, const std::string& file, Game::Location& world, LintReport& report)
{
    if (const iXml* roads = level.getChild("roads"))
    {
        // Repeated ids stay in this list, because edge indices count every node element in file
        // order.
        const std::vector<iXml*> nodes = childrenOf(*roads, "node");
        lintNodeIds(nodes, file, report);
        lintEdges(*roads, nodes.size(), file, report);
    }
    // Runs even when the file has no "roads" element, as it needs only the world's graph.
    lintReachable(world, file, report);
    lintObjectNodes(level, world.getRoadGraph(), file, report);
}

void lintGoals(const iXml& level, const std::string& file, const Game::Location& world, LintReport& report)
{
    GoalsLevel goals;
    goals.getGoals().load(level.getChild("goals"));
    // An object missing from the world is reported once for each list that names it.
    for (const Game::Goal* goal : goals.getGoals().getGoals())
        for (const std::vector<RBS::String>* names : {&goal->getObjects(), &goal->getBlinkObjects()})
            for (const RBS::String& name : *names)
                if (!world.findObject(name))
                    report.add(file, "goal " + text(goal->getName()),
                               name.isEmpty() ? "its list of objects holds an empty name"
                                              : "names the object " + text(name) + ", which the level lacks");
    // The goals' first check, as the level's first frame makes it.
    for (Game::Goal* goal : goals.getGoals().getGoals())
    {
        // The update comes before the completion test so that the goal is judged on a fresh check.
        goal->update();
        if (goal->isCompleted())
            report.add(file, "goal " + text(goal->getName()), "is met at the level's start");
    }
}
