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
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

// The picture's frame as it is drawn: a picture sizes itself only once its frame is asked for, which a
// world not yet drawn has not done.
sBody bodyOf(const Game::Decor& decor)
{
    const Rect frame = decor.getPicture()->getTextureRect();
    return {decor.getPosition(), (frame.max - frame.min) * (kBodyShare / 2.0f)};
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

// An element of the level file that shows one picture: a decoration by its picture, an obstacle by
// its ini.
struct sProp
{
    std::string look;
    std::string where;
    Vector2 at;
};

std::vector<sProp> propsOf(const iXml& objects)
{
    std::vector<sProp> props;
    for (const auto& [tag, element] : objects.getChildMap())
    {
        if (!element->hasAttribute("position"))
            continue;
        std::string look;
        if (element->hasAttribute("picture"))
            look = element->getAttribute("picture").toUtf8();
        else if (tag.toUtf8() == "obstacle" && element->hasAttribute("ini"))
            look = element->getAttribute("ini").toUtf8();
        else
            continue;
        Vector2 at;
        if (std::sscanf(element->getAttribute("position").toUtf8().c_str(), "%f,%f", &at.x, &at.y) != 2)
            continue;
        const std::string where = element->hasAttribute("name")
                                      ? element->getAttribute("name").toUtf8()
                                      : "line " + std::to_string(element->getLine()) + " " + tag.toUtf8();
        props.push_back({look, where, at});
    }
    return props;
}

float distanceToSegment(const Vector2& point, const Vector2& from, const Vector2& to)
{
    const Vector2 along = to - from;
    const float length = along.x * along.x + along.y * along.y;
    const float t =
        length == 0.0f ? 0.0f
                       : std::clamp(((point.x - from.x) * along.x + (point.y - from.y) * along.y) / length, 0.0f, 1.0f);
    return std::hypot(point.x - from.x - along.x * t, point.y - from.y - along.y * t);
}

// Whether the three stand evenly spaced on one line, in any order.
bool inRow(const Vector2& a, const Vector2& b, const Vector2& c)
{
    for (const auto& [first, middle, last] : {std::array{a, b, c}, std::array{b, a, c}, std::array{a, c, b}})
    {
        const float gap1 = std::hypot(middle.x - first.x, middle.y - first.y);
        const float gap2 = std::hypot(last.x - middle.x, last.y - middle.y);
        const float spacing = (gap1 + gap2) / 2.0f;
        if (distanceToSegment(middle, first, last) < kRowOffLine * spacing &&
            std::abs(gap1 - gap2) < kRowUneven * spacing)
            return true;
    }
    return false;
}

// Three props of one look set out in a row (a column, a diagonal) read as copies.
void lintRows(const iXml& objects, const std::string& file, LintReport& report)
{
    const std::vector<sProp> props = propsOf(objects);
    for (size_t i = 0; i < props.size(); ++i)
        for (size_t j = i + 1; j < props.size(); ++j)
        {
            if (props[j].look != props[i].look)
                continue;
            for (size_t k = j + 1; k < props.size(); ++k)
                if (props[k].look == props[i].look && inRow(props[i].at, props[j].at, props[k].at))
                    report.add(file, props[i].where,
                               "stands in a row with " + props[j].where + " and " + props[k].where +
                                   ", all of one look (" + props[i].look + ")");
        }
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
    if (const iXml* objects = level.getChild("objects"))
        lintRows(*objects, file, report);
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
