#include "tools/level_check/LintScenery.h"

#include "engine/base/iXml.h"
#include "engine/ui/Picture.h"
#include "game/objects/AnimatedObject.h"
#include "game/objects/Decor.h"
#include "game/objects/Workplace.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "tools/level_check/Lint.h"
#include "tools/level_check/LintRoads.h"
#include "tools/level_check/ObjectsOf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The part of a decoration's picture that counts as the thing itself (the rest is its clear margin
// and its shadow): this share of its size about its centre.
constexpr float kBodyShare = 0.6f;
// Half the width of a road as the ground paints it.
constexpr float kRoadHalfWidth = 12.0f;
// Game units between the points tried over a decoration's body.
constexpr float kBodyStep = 3.0f;

struct sBody
{
    Vector2 centre;
    Vector2 half;

    bool contains(const Vector2& point, float grow) const
    {
        return std::abs(point.x - centre.x) <= half.x + grow && std::abs(point.y - centre.y) <= half.y + grow;
    }
};

sBody bodyOf(const Game::Decor& decor)
{
    const Vector2 size = decor.getPicture()->getHalfSize() * 2.0f;
    return {decor.getPosition(), size * (kBodyShare / 2.0f)};
}

// Whether a road passes through the body: the points along each edge a unit apart.
bool onRoad(const sBody& body, const Game::PathGraph& roads)
{
    const auto& nodes = roads.getNodes();
    for (const Game::PathGraph::sEdge& edge : roads.getEdges())
    {
        const Vector2 from = nodes[edge.node1].position;
        const Vector2 to = nodes[edge.node2].position;
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        const int steps = std::max(1, int(length));
        for (int step = 0; step <= steps; ++step)
        {
            const float t = float(step) / float(steps);
            if (body.contains(from + (to - from) * t, kRoadHalfWidth))
                return true;
        }
    }
    return false;
}

// The first workplace whose click area the body covers, else none.
const Game::Workplace* coveredWorkplace(const sBody& body, const std::vector<const Game::Workplace*>& workplaces)
{
    for (float y = body.centre.y - body.half.y; y <= body.centre.y + body.half.y; y += kBodyStep)
        for (float x = body.centre.x - body.half.x; x <= body.centre.x + body.half.x; x += kBodyStep)
            for (const Game::Workplace* workplace : workplaces)
                if (workplace->hitTest(Vector2(x, y)))
                    return workplace;
    return nullptr;
}

// Whether the element's "scale" is given with both parts other than 0.
bool hasScale(const iXml& element)
{
    float x = 0.0f;
    float y = 0.0f;
    return std::sscanf(element.getAttribute("scale").toUtf8().c_str(), "%f,%f", &x, &y) == 2 && x != 0.0f &&
           y != 0.0f;
}

} // namespace

void lintScenery(const iXml& level, const Game::Location& world, const std::string& file, LintReport& report)
{
    if (const iXml* objects = level.getChild("objects"))
        for (const auto& [tag, element] : objects->getChildMap())
        {
            if (!element->hasAttribute("scenery"))
                continue;
            const std::string where = "line " + std::to_string(element->getLine()) + " " + tag.toUtf8();
            if (element->hasAttribute("randomize"))
                report.add(file, where, "asks for randomize: scenery draws nothing from the game's random numbers");
            if (element->hasAttribute("ini") && !hasScale(*element))
                report.add(file, where, "has no scale: an animated object or scroller without one is drawn at none");
        }
    const std::vector<const Game::Decor*> decorations = objectsOf<Game::Decor>(world);
    const size_t animated = objectsOf<Game::AnimatedObject>(world).size();
    if (decorations.size() < kLeastDecorations)
        report.add(file, "scenery",
                   std::to_string(decorations.size()) + " decorations; a level needs " +
                       std::to_string(kLeastDecorations) + " (tools/dress_levels.py places them)");
    if (animated < kLeastAnimated)
        report.add(file, "scenery",
                   std::to_string(animated) + " animated objects; a level needs " + std::to_string(kLeastAnimated) +
                       " (tools/dress_levels.py places them)");
    const std::vector<const Game::Workplace*> workplaces = objectsOf<Game::Workplace>(world);
    for (const Game::Decor* decor : decorations)
    {
        const sBody body = bodyOf(*decor);
        if (onRoad(body, world.getRoadGraph()))
            report.add(file, lintObjectName(*decor), "stands on a road");
        if (const Game::Workplace* covered = coveredWorkplace(body, workplaces))
            report.add(file, lintObjectName(*decor), "covers the click area of " + covered->getName().toUtf8());
    }
}
