#include "tools/picture_maker/GroundFiles.h"

#include "engine/files/Ini.h"
#include "engine/files/Xml.h"
#include "tools/picture_maker/IniValues.h"
#include "tools/picture_maker/Noise.h"

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pictures {

namespace {

// The game draws objects on a layer below this one under the ground's overlay.
constexpr int kGroundBandLayer = -50;

// The section's dark, base and light.
sShades shadesOf(const cIniValues& values, const char* section)
{
    return {values.colour(section, "dark"), values.colour(section, "base"), values.colour(section, "light")};
}

sGroundStyle readStyle(const std::filesystem::path& file)
{
    const cIniValues values(file);
    sGroundStyle style;
    style.kind = values.choice<eGroundKind>("GROUND", "kind",
                                            {{"grass", eGroundKind::Grass},
                                             {"sand", eGroundKind::Sand},
                                             {"snow", eGroundKind::Snow},
                                             {"rock", eGroundKind::Rock}});
    style.ground = shadesOf(values, "GROUND");
    style.detail = values.colour("GROUND", "detail");
    style.roadWidth = values.number("ROAD", "width");
    style.road = shadesOf(values, "ROAD");
    style.roadBorder = values.colour("ROAD", "border");
    style.water = values.choice<eWaterShape>(
        "WATER", "shape", {{"none", eWaterShape::None}, {"river", eWaterShape::River}, {"sea", eWaterShape::Sea}});
    if (style.water != eWaterShape::None)
        style.waterFrom = values.number("WATER", "from");
    if (style.water == eWaterShape::River)
        style.waterTo = values.number("WATER", "to");
    style.waterShades = shadesOf(values, "WATER");
    style.bank = values.colour("WATER", "bank");
    style.bankWidth = values.number("WATER", "bank_width");
    style.crossing =
        values.choice<eCrossing>("WATER", "crossing", {{"bridge", eCrossing::Bridge}, {"ford", eCrossing::Ford}});
    style.edge = values.choice<eEdgeKind>("EDGE", "kind", {{"wood", eEdgeKind::Wood}, {"rocks", eEdgeKind::Rocks}});
    style.edgeDepth = values.number("EDGE", "depth");
    style.edgeShades = shadesOf(values, "EDGE");
    return style;
}

struct sPair
{
    float x = 0.0f;
    float y = 0.0f;
};

// "x,y".
sPair readPair(const RBS::String& text, const std::filesystem::path& file)
{
    sPair pair;
    char rest = 0;
    if (std::sscanf(text.toStdString().c_str(), "%f , %f %c", &pair.x, &pair.y, &rest) != 2)
        throw std::runtime_error(file.string() + ": \"" + text.toStdString() + "\" is not x,y");
    return pair;
}

std::vector<iXml*> childrenOf(const iXml* parent, const char* tag)
{
    std::vector<iXml*> children;
    if (parent)
        parent->getChildren(tag, children);
    return children;
}

void readRoads(const iXml& level, const std::filesystem::path& file, sGroundLayout& layout)
{
    const iXml* roads = level.getChild("roads");
    std::vector<sPair> nodes;
    for (const iXml* node : childrenOf(roads, "node"))
        nodes.push_back(readPair(node->getAttributeValue("position"), file));
    for (const iXml* edge : childrenOf(roads, "edge"))
    {
        const unsigned first = unsigned(std::stoul(edge->getAttributeValue("node1").toStdString()));
        const unsigned second = unsigned(std::stoul(edge->getAttributeValue("node2").toStdString()));
        if (first >= nodes.size() || second >= nodes.size())
            throw std::runtime_error(file.string() + ": an edge joins a node that is not there");
        layout.roads.push_back({nodes[first].x, nodes[first].y, nodes[second].x, nodes[second].y});
    }
}

// Where the objects stand, and the rectangles of those below the ground band with a size (centred
// on the position).
void readObjects(const iXml& level, const std::filesystem::path& file, sGroundLayout& layout)
{
    const iXml* objects = level.getChild("objects");
    if (!objects)
        return;
    for (const auto& [tag, object] : objects->getChildMap())
    {
        if (object->hasAttribute("position"))
        {
            const sPair at = readPair(object->getAttributeValue("position"), file);
            layout.places.push_back({at.x, at.y});
        }
        if (!object->hasAttribute("layer") || !object->hasAttribute("size") ||
            std::stoi(object->getAttributeValue("layer").toStdString()) >= kGroundBandLayer)
            continue;
        const sPair centre = readPair(object->getAttributeValue("position"), file);
        const sPair size = readPair(object->getAttributeValue("size"), file);
        layout.clearAreas.push_back(
            {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2});
    }
}

} // namespace

std::filesystem::path regionFileOf(const std::filesystem::path& regions, const std::string& level)
{
    const std::filesystem::path levels = regions / "levels.ini";
    const std::unique_ptr<cIni> ini = readIni(levels);
    if (!ini->hasValue("LEVELS", level.c_str()))
        throw std::runtime_error(levels.string() + ": no region for " + level);
    return regions / (ini->getValue("LEVELS", level.c_str()).toStdString() + ".ini");
}

sGroundStyle readRegionStyle(const std::filesystem::path& regions, const std::string& level)
{
    return readStyle(regionFileOf(regions, level));
}

sGroundLayout readGroundLayout(const std::filesystem::path& levelFile, const std::string& level)
{
    cXml document(RBS::String(levelFile.string()), false);
    parseInto(document, readText(levelFile), levelFile);
    sGroundLayout layout;
    readRoads(document, levelFile, layout);
    readObjects(document, levelFile, layout);
    layout.seed = seedOf(level);
    return layout;
}

} // namespace pictures
