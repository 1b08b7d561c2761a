// Every shipped level's ground picture shows its roads: a path along each edge of the level's road
// graph that stands out from the ground beside it, and nothing of the path's colour far from all
// edges.
#include "engine/files/Xml.h"
#include "game/world/PathGraph.h"
#include "tests/common/Colours.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using test::difference;

namespace fs = std::filesystem;

// Wider than any road: a point this far from an edge's middle lies beside the road.
constexpr float kBeside = 24.0f;
// No road reaches this far from its edge's middle line.
constexpr float kFar = 40.0f;
// Sum of the channels' differences: clearly different colours, and one colour.
constexpr int kDifferent = 48;
constexpr int kSame = 30;
// Samples along an edge, and how far from its ends the first and the last lie (junctions are
// left out: other roads meet there).
constexpr float kStep = 8.0f;
constexpr float kEndGap = 14.0f;

struct sPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

struct sEdge
{
    sPoint a;
    sPoint b;
};

float distanceTo(const sEdge& edge, sPoint p)
{
    const float dx = edge.b.x - edge.a.x;
    const float dy = edge.b.y - edge.a.y;
    const float lengthSquared = std::max(dx * dx + dy * dy, 0.0001f);
    const float t = std::clamp(((p.x - edge.a.x) * dx + (p.y - edge.a.y) * dy) / lengthSquared, 0.0f, 1.0f);
    return std::hypot(p.x - edge.a.x - dx * t, p.y - edge.a.y - dy * t);
}

float distanceToRoads(const std::vector<sEdge>& edges, sPoint p)
{
    float nearest = 1e9f;
    for (const sEdge& edge : edges)
        nearest = std::min(nearest, distanceTo(edge, p));
    return nearest;
}

// The mean of the 3 x 3 pixels around the point; clear when any of them is not opaque.
sRgba meanAround(const test::sPngPicture& picture, sPoint p)
{
    int r = 0, g = 0, b = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const sRgba pixel = picture.at(int(p.x) + dx, int(p.y) + dy);
            if (pixel.a != 255)
                return kClear;
            r += pixel.r;
            g += pixel.g;
            b += pixel.b;
        }
    return {uint8_t(r / 9), uint8_t(g / 9), uint8_t(b / 9), 255};
}

// The level's road edges and the ground picture its terrain names.
struct sGround
{
    std::vector<sEdge> edges;
    test::sPngPicture picture;
    std::string pictureName;
};

sGround readGround(const test::sLevel& level)
{
    const fs::path file = fs::path(test::kDataFolder) / level.path() / "level.xml";
    const std::string text = test::readFile(file.string());
    cXml document(RBS::String(file.string()), false);
    document.parse(text.data(), uint32_t(text.size()));
    // The roads as the game reads them.
    Game::PathGraph graph;
    graph.loadLevel(document);
    sGround ground;
    for (const Game::PathGraph::sEdge& edge : graph.getEdges())
    {
        const Vector2 a = graph.getNodePosition(int32_t(edge.node1));
        const Vector2 b = graph.getNodePosition(int32_t(edge.node2));
        ground.edges.push_back({{a.x, a.y}, {b.x, b.y}});
    }
    ground.pictureName = document.getChild("terrain")->getAttributeValue("texture").toStdString();
    ground.picture = test::readPng((fs::path(test::kDataFolder) / ground.pictureName).string());
    return ground;
}

bool inside(const test::sPngPicture& picture, sPoint p)
{
    return p.x >= 2.0f && p.y >= 2.0f && p.x < float(picture.width) - 2.0f && p.y < float(picture.height) - 2.0f;
}

// How an edge's middle compares with the ground beside it.
struct sEdgeSamples
{
    unsigned compared = 0;
    unsigned standingOut = 0;
    std::vector<sRgba> middles;
};

// Points every kStep along the edge's middle, each against the points kBeside away on either side
// that lie beside no other road.
sEdgeSamples sampleEdge(const sGround& ground, const sEdge& edge)
{
    sEdgeSamples samples;
    const float dx = edge.b.x - edge.a.x;
    const float dy = edge.b.y - edge.a.y;
    const float length = std::hypot(dx, dy);
    if (length < 2.0f * kEndGap)
        return samples;
    const sPoint across = {-dy / length * kBeside, dx / length * kBeside};
    for (float along = kEndGap; along <= length - kEndGap; along += kStep)
    {
        const sPoint middle = {edge.a.x + dx * along / length, edge.a.y + dy * along / length};
        if (!inside(ground.picture, middle))
            continue;
        const sRgba road = meanAround(ground.picture, middle);
        bool compared = false;
        bool standsOut = true;
        for (const float side : {1.0f, -1.0f})
        {
            const sPoint beside = {middle.x + across.x * side, middle.y + across.y * side};
            if (!inside(ground.picture, beside) || distanceToRoads(ground.edges, beside) < kBeside - 1.0f)
                continue;
            const sRgba land = meanAround(ground.picture, beside);
            if (land.a != 255)
                continue;
            compared = true;
            standsOut = standsOut && difference(road, land) > kDifferent;
        }
        if (!compared || road.a != 255)
            continue;
        ++samples.compared;
        samples.standingOut += standsOut ? 1 : 0;
        samples.middles.push_back(road);
    }
    return samples;
}

// The channels' medians.
sRgba medianOf(std::vector<sRgba> colours)
{
    const size_t middle = colours.size() / 2;
    sRgba median;
    for (uint8_t sRgba::*channel : {&sRgba::r, &sRgba::g, &sRgba::b})
    {
        std::nth_element(colours.begin(), colours.begin() + long(middle), colours.end(),
                         [channel](const sRgba& a, const sRgba& b) { return a.*channel < b.*channel; });
        median.*channel = colours[middle].*channel;
    }
    return median;
}

TEST(GroundRoads, EachShippedLevelsGroundShowsARoadAlongEveryEdgeAndNoneElsewhere)
{
    const std::vector<test::sLevel> levels = test::shippedLevels(test::kDataFolder);
    EXPECT_GE(levels.size(), 6u);
    for (const test::sLevel& level : levels)
    {
        SCOPED_TRACE(level.path());
        const sGround ground = readGround(level);
        ASSERT_GT(ground.picture.width, 0u) << ground.pictureName << " cannot be read";
        ASSERT_FALSE(ground.edges.empty());
        std::vector<sRgba> middles;
        for (size_t index = 0; index < ground.edges.size(); ++index)
        {
            const sEdgeSamples samples = sampleEdge(ground, ground.edges[index]);
            // Three in four: a plank's gap or a stone may match the ground beside it.
            EXPECT_GE(samples.standingOut * 4, samples.compared * 3)
                << "edge " << index << ": " << samples.standingOut << " of " << samples.compared
                << " points of its middle stand out from the ground beside it";
            middles.insert(middles.end(), samples.middles.begin(), samples.middles.end());
        }
        ASSERT_GE(middles.size(), ground.edges.size()) << "too few points of the roads to compare";
        // The road's colour, and the opaque pixels of its colour far from every edge (every other
        // pixel of every other row).
        const sRgba road = medianOf(middles);
        unsigned far = 0;
        unsigned roadColoured = 0;
        for (unsigned y = 0; y < ground.picture.height; y += 2)
            for (unsigned x = 0; x < ground.picture.width; x += 2)
            {
                const sRgba pixel = ground.picture.at(int(x), int(y));
                if (pixel.a != 255 || distanceToRoads(ground.edges, {float(x) + 0.5f, float(y) + 0.5f}) < kFar)
                    continue;
                ++far;
                roadColoured += difference(pixel, road) < kSame ? 1 : 0;
            }
        EXPECT_GT(far, 0u);
        EXPECT_LE(roadColoured * 200, far)
            << roadColoured << " of " << far << " pixels far from every road have the road's colour";
    }
}

} // namespace
