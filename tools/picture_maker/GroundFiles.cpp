/*
 * Gathers what the ground of a level is painted from: its style, its water and its layout.
 * levels.ini names the level's region, and the region's ini gives the style and the default water.
 * water.ini can then replace the crossing or the whole water for a single level, while the level's
 * XML supplies the roads, the objects' places and the areas to keep clear. The public readers
 * share no state and open their files anew on each call, so they can be called in any order. A
 * malformed point throws std::runtime_error naming the file it came from.
 */
#include "tools/picture_maker/GroundFiles.h"

#include "engine/files/Ini.h"
#include "engine/files/Xml.h"
#include "tools/picture_maker/IniValues.h"
#include "tools/picture_maker/Noise.h"

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pictures {

namespace {

// The game draws objects on a layer below this one under the ground's overlay.
constexpr int kGroundBandLayer = -50;

// What a road crossing the section's water is: its `crossing` key, bridge, stone_bridge or ford.
eCrossing crossingOf(const cIniValues& values, const char* section)
{
    return values.choice<eCrossing>(
        section, "crossing",
        {{"bridge", eCrossing::Bridge}, {"stone_bridge", eCrossing::StoneBridge}, {"ford", eCrossing::Ford}});
}

// The section's dark, base and light.
sShades shadesOf(const cIniValues& values, const char* section)
{
    // The braces fill sShades by position, so the three keys must stay in this order.
    return {values.colour(section, "dark"), values.colour(section, "base"), values.colour(section, "light")};
}

// Takes the style from the region's file alone; readRegionStyle may put a level's own crossing
// over it afterwards.
sGroundStyle readStyle(const std::filesystem::path& file)
{
    const cIniValues values(file);
    sGroundStyle style;
    style.kind = values.choice<eGroundKind>("GROUND", "kind",
                                            {{"grass", eGroundKind::Grass},
                                             {"sand", eGroundKind::Sand},
                                             {"snow", eGroundKind::Snow},
                                             {"rock", eGroundKind::Rock},
                                             {"marsh", eGroundKind::Marsh},
                                             {"heath", eGroundKind::Heath},
                                             {"forest", eGroundKind::Forest}});
    style.ground = shadesOf(values, "GROUND");
    style.detail = values.colour("GROUND", "detail");
    style.roadWidth = values.number("ROAD", "width");
    style.road = shadesOf(values, "ROAD");
    style.roadBorder = values.colour("ROAD", "border");
    style.waterShades = shadesOf(values, "WATER");
    style.bank = values.colour("WATER", "bank");
    style.bankWidth = values.number("WATER", "bank_width");
    style.crossing = crossingOf(values, "WATER");
    style.edge = values.choice<eEdgeKind>(
        "EDGE", "kind", {{"wood", eEdgeKind::Wood}, {"rocks", eEdgeKind::Rocks}, {"reeds", eEdgeKind::Reeds}});
    style.edgeDepth = values.number("EDGE", "depth");
    style.edgeShades = shadesOf(values, "EDGE");
    // The one key asked for with has() first: a file without it keeps the value style.woods starts
    // with.
    if (values.has("EDGE", "woods"))
        style.woods = values.number("EDGE", "woods");
    return style;
}

// What the `shape` key of a region's [WATER] section can say. It names one kind at most, whereas a
// level's own section has a key for each kind and can combine them.
enum class eRegionWater
{
    None,
    River,
    Sea,
};

// The region's own water, for a level without water of its own: a river band from x `from` to x
// `to` down the whole ground, or the sea east of x `from`.
sGroundWater readRegionWater(const cIniValues& values)
{
    sGroundWater water;
    const auto shape = values.choice<eRegionWater>(
        "WATER", "shape", {{"none", eRegionWater::None}, {"river", eRegionWater::River}, {"sea", eRegionWater::Sea}});
    if (shape == eRegionWater::River)
    {
        const float from = values.number("WATER", "from");
        const float to = values.number("WATER", "to");
        const float middle = (from + to) / 2.0f;
        // A river is a middle line and a width: from 300 to 400 gives a line down x 350, 100 wide.
        water.rivers.push_back({{{middle, 0.0f}, {middle, float(kGroundHeight)}}, to - from});
    }
    else if (shape == eRegionWater::Sea)
        water.seas.push_back({eSeaSide::East, values.number("WATER", "from")});
    return water;
}

// "x,y"; `where` names the file (and section) for the message.
sPlace readPlace(const std::string& text, const std::string& where)
{
    sPlace place{};
    char rest = 0;
    // The %c catches anything left after the second number: "12,34" reads two values, "12,34x"
    // three and "12" one, and only exactly two pass.
    if (std::sscanf(text.c_str(), "%f , %f %c", &place.x, &place.y, &rest) != 2)
        throw std::runtime_error(where + ": \"" + text + "\" is not x,y");
    return place;
}

// "x,y x,y ..." (at least the count of points).
std::vector<sPlace> readPoints(const std::string& text, size_t count, const std::string& where)
{
    std::vector<sPlace> points;
    std::istringstream words(text);
    // Blanks part the points, so a point in a list cannot have one beside its comma: "12 ,34"
    // breaks into two words, and the first of them throws.
    for (std::string word; words >> word;)
        points.push_back(readPlace(word, where));
    if (points.size() < count)
        throw std::runtime_error(where + ": fewer than " + std::to_string(count) + " points");
    return points;
}

// The level's own water from its section of water.ini: a river, a lake, the sea, or any of them.
sGroundWater readLevelWater(const cIniValues& values, const std::filesystem::path& file, const std::string& level)
{
    const char* section = level.c_str();
    const std::string where = file.string() + ": [" + level + "]";
    sGroundWater water;
    // The three kinds are tested one by one, so a section can hold several; with none of their
    // keys the water comes back empty.
    if (values.has(section, "river"))
        water.rivers.push_back(
            {readPoints(values.text(section, "river"), 2, where + " river"), values.number(section, "river_width")});
    if (values.has(section, "lake"))
    {
        // The count of 1 guarantees that front() has a point; further points in the text are
        // ignored.
        const sPlace centre = readPoints(values.text(section, "lake"), 1, where + " lake").front();
        const sPlace size = readPoints(values.text(section, "lake_size"), 1, where + " lake_size").front();
        water.lakes.push_back({centre.x, centre.y, size.x, size.y});
    }
    if (values.has(section, "sea"))
        water.seas.push_back({values.choice<eSeaSide>(section, "sea",
                                                      {{"east", eSeaSide::East},
                                                       {"west", eSeaSide::West},
                                                       {"north", eSeaSide::North},
                                                       {"south", eSeaSide::South}}),
                              values.number(section, "sea_shore")});
    return water;
}

// Looks up the region's name under [LEVELS] in levels.ini. A level that is not listed throws, so a
// new level needs its entry there before its style can be read.
std::string regionOf(const std::filesystem::path& regions, const std::string& level)
{
    const std::filesystem::path levels = regions / "levels.ini";
    const std::unique_ptr<cIni> ini = readIni(levels);
    if (!ini->hasValue("LEVELS", level.c_str()))
        throw std::runtime_error(levels.string() + ": no region for " + level);
    return ini->getValue("LEVELS", level.c_str()).toStdString();
}

// A null parent gives an empty list, so readRoads needs no check of its own for a missing roads
// element.
std::vector<iXml*> childrenOf(const iXml* parent, const char* tag)
{
    std::vector<iXml*> children;
    if (parent)
        parent->getChildren(tag, children);
    return children;
}

// Reads the nodes first, since the edges name them by their place in the list, counted from 0: an
// edge with node1 0 and node2 2 runs from the first node to the third.
void readRoads(const iXml& level, const std::filesystem::path& file, sGroundLayout& layout)
{
    const iXml* roads = level.getChild("roads");
    std::vector<sPlace> nodes;
    for (const iXml* node : childrenOf(roads, "node"))
        nodes.push_back(readPlace(node->getAttributeValue("position").toStdString(), file.string()));
    for (const iXml* edge : childrenOf(roads, "edge"))
    {
        const unsigned first = unsigned(std::stoul(edge->getAttributeValue("node1").toStdString()));
        const unsigned second = unsigned(std::stoul(edge->getAttributeValue("node2").toStdString()));
        // A negative number has become a huge unsigned one by now and is caught here as well.
        if (first >= nodes.size() || second >= nodes.size())
            throw std::runtime_error(file.string() + ": an edge joins a node that is not there");
        layout.roads.push_back({nodes[first].x, nodes[first].y, nodes[second].x, nodes[second].y});
    }
}

// Where the objects stand (the scenery aside: the edges' frame may grow round it), and the
// rectangles of those below the ground band with a size (centred on the position).
void readObjects(const iXml& level, const std::filesystem::path& file, sGroundLayout& layout)
{
    const iXml* objects = level.getChild("objects");
    if (!objects)
        return;
    for (const auto& [tag, object] : objects->getChildMap())
    {
        const bool scenery =
            object->hasAttribute("scenery") && object->getAttributeValue("scenery").toStdString() == "1";
        // Scenery is kept out of the places alone; with a low layer and a size it still adds a
        // clear area below.
        if (object->hasAttribute("position") && !scenery)
        {
            const sPlace at = readPlace(object->getAttributeValue("position").toStdString(), file.string());
            layout.places.push_back({at.x, at.y});
        }
        // Strictly below the band: layer -50 itself adds nothing. An object that passes needs a
        // position too, as it is read next without a check.
        if (!object->hasAttribute("layer") || !object->hasAttribute("size") ||
            std::stoi(object->getAttributeValue("layer").toStdString()) >= kGroundBandLayer)
            continue;
        const sPlace centre = readPlace(object->getAttributeValue("position").toStdString(), file.string());
        const sPlace size = readPlace(object->getAttributeValue("size").toStdString(), file.string());
        // Position 200,300 with size 100,60 gives the corners 150,270 and 250,330.
        layout.clearAreas.push_back(
            {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2});
    }
}

} // namespace

// A level listed with "meadow" gives meadow.ini in the same folder. Whether that file exists is
// not checked here.
std::filesystem::path regionFileOf(const std::filesystem::path& regions, const std::string& level)
{
    return regions / (regionOf(regions, level) + ".ini");
}

sGroundStyle readRegionStyle(const std::filesystem::path& regions, const std::string& level)
{
    sGroundStyle style = readStyle(regionFileOf(regions, level));
    const std::filesystem::path levelWater = regions / "water.ini";
    // Without a water.ini the region's crossing stands for each of its levels.
    if (!std::filesystem::exists(levelWater))
        return style;
    const cIniValues levels(levelWater);
    if (levels.has(level.c_str(), "crossing"))
        style.crossing = crossingOf(levels, level.c_str());
    return style;
}

sGroundWater readGroundWater(const std::filesystem::path& regions, const std::string& level)
{
    const std::filesystem::path levelWater = regions / "water.ini";
    const cIniValues levels(levelWater);
    // A section for the level replaces the region's water whole instead of adding to it, so a
    // river of the region is gone even if the section only names a lake.
    if (levels.ini().hasSection(level.c_str()))
        return readLevelWater(levels, levelWater, level);
    return readRegionWater(cIniValues(regionFileOf(regions, level)));
}

sGroundLayout readGroundLayout(const std::filesystem::path& levelFile, const std::string& level)
{
    cXml document(RBS::String(levelFile.string()), false);
    parseInto(document, readText(levelFile), levelFile);
    sGroundLayout layout;
    readRoads(document, levelFile, layout);
    readObjects(document, levelFile, layout);
    // Only the name goes into the seed, so edits to the level's roads or objects leave it
    // unchanged.
    layout.seed = seedOf(level);
    return layout;
}

} // namespace pictures
