#include "tools/picture_maker/GroundFiles.h"

#include "engine/base/Exception.h"
#include "engine/files/Ini.h"
#include "engine/files/Xml.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The engine's exceptions as the picture maker reports them.
template <typename Parsed>
void parseInto(Parsed& parsed, const std::string& text, const std::filesystem::path& file)
{
    try
    {
        parsed.parse(text.data(), uint32_t(text.size()));
    }
    catch (const Debug::Exception& error)
    {
        throw std::runtime_error(file.string() + ": " + error.getMessage().toStdString());
    }
}

std::unique_ptr<cIni> readIni(const std::filesystem::path& file)
{
    auto ini = std::make_unique<cIni>(RBS::String(file.string()), false);
    parseInto(*ini, readText(file), file);
    return ini;
}

// The values of one file's keys, each required.
class cStyleValues
{
public:
    explicit cStyleValues(const std::filesystem::path& file) : m_file(file), m_ini(readIni(file)) {}

    bool hasSection(const char* section) const { return m_ini->hasSection(section); }
    bool has(const char* section, const char* key) const { return m_ini->hasValue(section, key); }

    std::string text(const char* section, const char* key) const
    {
        if (!m_ini->hasValue(section, key))
            throw std::runtime_error(m_file.string() + ": no " + key + " in [" + section + "]");
        return m_ini->getValue(section, key).toStdString();
    }

    float number(const char* section, const char* key) const
    {
        const std::string value = text(section, key);
        char* end = nullptr;
        const float parsed = std::strtof(value.c_str(), &end);
        if (value.empty() || *end != '\0')
            throw std::runtime_error(m_file.string() + ": [" + section + "] " + key + " is not a number");
        return parsed;
    }

    // "r, g, b".
    sRgba colour(const char* section, const char* key) const
    {
        unsigned r = 0, g = 0, b = 0;
        char rest = 0;
        if (std::sscanf(text(section, key).c_str(), "%u , %u , %u %c", &r, &g, &b, &rest) != 3 || r > 255 || g > 255 ||
            b > 255)
            throw std::runtime_error(m_file.string() + ": [" + section + "] " + key + " is not r, g, b");
        return {uint8_t(r), uint8_t(g), uint8_t(b), 255};
    }

    // The section's dark, base and light.
    sShades shades(const char* section) const
    {
        return {colour(section, "dark"), colour(section, "base"), colour(section, "light")};
    }

    template <typename Kind>
    Kind choice(const char* section, const char* key, const std::map<std::string, Kind>& kinds) const
    {
        const std::string value = text(section, key);
        const auto found = kinds.find(value);
        if (found == kinds.end())
            throw std::runtime_error(m_file.string() + ": [" + section + "] " + key + " has no kind \"" + value + "\"");
        return found->second;
    }

private:
    std::filesystem::path m_file;
    std::unique_ptr<cIni> m_ini;
};

sGroundStyle readStyle(const std::filesystem::path& file)
{
    const cStyleValues values(file);
    sGroundStyle style;
    style.kind = values.choice<eGroundKind>("GROUND", "kind",
                                            {{"grass", eGroundKind::Grass},
                                             {"sand", eGroundKind::Sand},
                                             {"snow", eGroundKind::Snow},
                                             {"rock", eGroundKind::Rock}});
    style.ground = values.shades("GROUND");
    style.detail = values.colour("GROUND", "detail");
    style.roadWidth = values.number("ROAD", "width");
    style.road = values.shades("ROAD");
    style.roadBorder = values.colour("ROAD", "border");
    style.waterShades = values.shades("WATER");
    style.bank = values.colour("WATER", "bank");
    style.bankWidth = values.number("WATER", "bank_width");
    style.crossing =
        values.choice<eCrossing>("WATER", "crossing", {{"bridge", eCrossing::Bridge}, {"ford", eCrossing::Ford}});
    style.edge = values.choice<eEdgeKind>("EDGE", "kind", {{"wood", eEdgeKind::Wood}, {"rocks", eEdgeKind::Rocks}});
    style.edgeDepth = values.number("EDGE", "depth");
    style.edgeShades = values.shades("EDGE");
    return style;
}

enum class eRegionWater
{
    None,
    River,
    Sea,
};

// The region's own water, for a level without water of its own: a river band from x `from` to x
// `to` down the whole ground, or the sea east of x `from`.
sGroundWater readRegionWater(const cStyleValues& values)
{
    sGroundWater water;
    const auto shape = values.choice<eRegionWater>(
        "WATER", "shape", {{"none", eRegionWater::None}, {"river", eRegionWater::River}, {"sea", eRegionWater::Sea}});
    if (shape == eRegionWater::River)
    {
        const float from = values.number("WATER", "from");
        const float to = values.number("WATER", "to");
        const float middle = (from + to) / 2.0f;
        water.rivers.push_back({{{middle, 0.0f}, {middle, float(kGroundHeight)}}, to - from});
    }
    else if (shape == eRegionWater::Sea)
        water.seas.push_back({eSeaSide::East, values.number("WATER", "from")});
    return water;
}

// "x,y x,y ..." (at least the count of points).
std::vector<sPlace> readPoints(const std::string& text, size_t count, const std::string& where)
{
    std::vector<sPlace> points;
    std::istringstream words(text);
    for (std::string word; words >> word;)
    {
        sPlace point{};
        char rest = 0;
        if (std::sscanf(word.c_str(), "%f,%f%c", &point.x, &point.y, &rest) != 2)
            throw std::runtime_error(where + ": \"" + word + "\" is not x,y");
        points.push_back(point);
    }
    if (points.size() < count)
        throw std::runtime_error(where + ": fewer than " + std::to_string(count) + " points");
    return points;
}

// The level's own water from its section of water.ini: a river, a lake, the sea, or any of them.
sGroundWater readLevelWater(const cStyleValues& values, const std::filesystem::path& file, const std::string& level)
{
    const char* section = level.c_str();
    const std::string where = file.string() + ": [" + level + "]";
    sGroundWater water;
    if (values.has(section, "river"))
        water.rivers.push_back(
            {readPoints(values.text(section, "river"), 2, where + " river"), values.number(section, "river_width")});
    if (values.has(section, "lake"))
    {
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

std::string regionOf(const std::filesystem::path& regions, const std::string& level)
{
    const std::filesystem::path levels = regions / "levels.ini";
    const std::unique_ptr<cIni> ini = readIni(levels);
    if (!ini->hasValue("LEVELS", level.c_str()))
        throw std::runtime_error(levels.string() + ": no region for " + level);
    return ini->getValue("LEVELS", level.c_str()).toStdString();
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

sGroundStyle readRegionStyle(const std::filesystem::path& regions, const std::string& level)
{
    return readStyle(regions / (regionOf(regions, level) + ".ini"));
}

sGroundWater readGroundWater(const std::filesystem::path& regions, const std::string& level)
{
    const std::filesystem::path levelWater = regions / "water.ini";
    const cStyleValues levels(levelWater);
    if (levels.hasSection(level.c_str()))
        return readLevelWater(levels, levelWater, level);
    return readRegionWater(cStyleValues(regions / (regionOf(regions, level) + ".ini")));
}

sGroundLayout readGroundLayout(const std::filesystem::path& levelFile, const std::string& level)
{
    cXml document(RBS::String(levelFile.string()), false);
    parseInto(document, readText(levelFile), levelFile);
    sGroundLayout layout;
    readRoads(document, levelFile, layout);
    readObjects(document, levelFile, layout);
    // FNV-1a: the same seed on every platform.
    layout.seed = 2166136261u;
    for (const char c : level)
        layout.seed = (layout.seed ^ uint8_t(c)) * 16777619u;
    return layout;
}

} // namespace pictures
