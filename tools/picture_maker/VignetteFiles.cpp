/*
 * Turns one level's ini file into three painted pictures, each paired with its path in the data
 * folder. The file's name gives the campaign and the level number, from which the region folder
 * and the output paths are built, while its SCENE and ITEMS sections are gathered into one
 * sVignette. Small readers check the shape of a single key's value and throw with its place in the
 * file when it does not fit. The list is returned only after all three canvases are painted, so a
 * failure on the way yields no pictures at all.
 */
#include "tools/picture_maker/VignetteFiles.h"

#include "tools/picture_maker/GroundFiles.h"
#include "tools/picture_maker/IniValues.h"
#include "tools/picture_maker/Noise.h"
#include "tools/picture_maker/VignetteItems.h"
#include "tools/picture_maker/VignettePainter.h"

#include <algorithm>
#include <cstdio>
#include <list>

namespace pictures {

namespace {

std::string twoDigits(unsigned number)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02u", number);
    return text;
}

// Which level a vignette file is for, from its name.
struct sLevelName
{
    bool extra = false;
    unsigned number = 0;
};

// Accepts exactly the names that the outputs are built from, so the level can be told from the
// stem alone. Throws for anything else.
sLevelName levelOf(const std::filesystem::path& file)
{
    const std::string stem = file.stem().string();
    sLevelName level;
    char campaign[8] = {};
    char rest = 0;
    // For normal_05 two conversions succeed and %c finds nothing left; normal_051 would fill rest
    // and make it three. The width 7 leaves room for the terminating zero in campaign. Building
    // the name again rejects what sscanf tolerates, such as normal_5, which comes back as
    // normal_05.
    if (std::sscanf(stem.c_str(), "%7[a-z]_%2u%c", campaign, &level.number, &rest) != 2 ||
        (std::string(campaign) != "normal" && std::string(campaign) != "extra") ||
        stem != std::string(campaign) + "_" + twoDigits(level.number))
        throw std::runtime_error(file.string() + ": not named normal_<NN>.ini or extra_<NN>.ini");
    level.extra = std::string(campaign) == "extra";
    return level;
}

// The level's folder under the data folder, as regions/levels.ini names it.
std::string levelFolder(const sLevelName& level)
{
    // Level 2 of the extra campaign gives ce/levels/02, level 5 of the normal one levels/05.
    return std::string(level.extra ? "ce/levels/" : "levels/") + twoDigits(level.number);
}

std::vector<std::string> keysOf(const cIniValues& values, const char* section)
{
    std::list<RBS::String> keys;
    values.ini().getKeys(section, keys);
    std::vector<std::string> names;
    for (const RBS::String& key : keys)
        names.push_back(key.toStdString());
    return names;
}

// "x y, x y, ...": the points of a road.
std::vector<sVignettePoint> readRoad(const cIniValues& values, const std::string& key)
{
    const std::vector<float> numbers = values.numbers("SCENE", key.c_str());
    // Two points are the least that make a stretch of road, hence four numbers, and an odd count
    // would leave an x without its y. Six numbers give three points.
    if (numbers.size() < 4 || numbers.size() % 2 != 0)
        throw std::runtime_error(values.where("SCENE", key.c_str()) + " is not two or more points x y");
    std::vector<sVignettePoint> road;
    for (size_t i = 0; i < numbers.size(); i += 2)
        road.push_back({numbers[i], numbers[i + 1]});
    return road;
}

sVignetteRiver readRiver(const cIniValues& values, const std::string& key)
{
    const std::vector<float> numbers = values.numbers("SCENE", key.c_str());
    if (numbers.size() != 3)
        throw std::runtime_error(values.where("SCENE", key.c_str()) + " is not bottom, top, width");
    return {numbers[0], numbers[1], numbers[2]};
}

sVignetteSea readSea(const cIniValues& values, const std::string& key)
{
    const std::string where = values.where("SCENE", key.c_str());
    const std::vector<std::string> parts = values.parts("SCENE", key.c_str());
    if (parts.size() != 2 || (parts[0] != "east" && parts[0] != "west"))
        throw std::runtime_error(where + " is not east or west, shore");
    // The file names the side first, but sVignetteSea holds the shore first, so the order is
    // swapped here.
    return {readNumber(parts[1], where), parts[0] == "east"};
}

// "kind, x, y, size" and ", mirrored" when asked.
sVignetteItem readItem(const cIniValues& values, const std::string& key)
{
    const std::string where = values.where("ITEMS", key.c_str());
    const std::vector<std::string> parts = values.parts("ITEMS", key.c_str());
    // The fifth part may only be the word mirrored, which lets its mere presence set the flag
    // below.
    if (parts.size() < 4 || parts.size() > 5 || (parts.size() == 5 && parts[4] != "mirrored"))
        throw std::runtime_error(where + " is not kind, x, y, size[, mirrored]");
    const std::vector<std::string> kinds = vignetteKinds();
    // Checked while the key is still known, so the message can say where the bad kind stands. Left
    // to the painter, kindOf would throw std::invalid_argument with the kind alone.
    if (std::find(kinds.begin(), kinds.end(), parts[0]) == kinds.end())
        throw std::runtime_error(where + ": no kind \"" + parts[0] + "\"");
    sVignetteItem item;
    item.kind = parts[0];
    item.at = {readNumber(parts[1], where), readNumber(parts[2], where)};
    item.size = readNumber(parts[3], where);
    item.mirrored = parts.size() == 5;
    return item;
}

sVignette readScene(const cIniValues& values, const std::string& name)
{
    sVignette scene;
    scene.time = values.choice<eVignetteTime>(
        "SCENE", "time", {{"day", eVignetteTime::Day}, {"dusk", eVignetteTime::Dusk}, {"night", eVignetteTime::Night}});
    // Keys are told apart by their beginnings, so a scene can have road1 and road2 side by side. A
    // key with another beginning, time among them, is passed over here without an error.
    for (const std::string& key : keysOf(values, "SCENE"))
    {
        if (key.starts_with("road"))
            scene.roads.push_back(readRoad(values, key));
        else if (key.starts_with("river"))
            scene.rivers.push_back(readRiver(values, key));
        else if (key.starts_with("sea"))
            scene.seas.push_back(readSea(values, key));
    }
    // The order of the items matters when two stand at the same height: the painter then draws the
    // later one on top.
    for (const std::string& key : keysOf(values, "ITEMS"))
        scene.items.push_back(readItem(values, key));
    // Only the name goes into the seed, so moving items or roads about does not give the ground a
    // different one.
    scene.seed = seedOf(name);
    return scene;
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> paintVignetteFile(const std::filesystem::path& regions,
                                                               const std::filesystem::path& vignetteFile)
{
    // The name is checked before the file is opened, and everything below depends on the level it
    // gives.
    const sLevelName level = levelOf(vignetteFile);
    const std::string folder = levelFolder(level);
    const sVignette scene = readScene(cIniValues(vignetteFile), vignetteFile.stem().string());
    const sGroundStyle ground = readRegionStyle(regions, folder);
    const std::string number = twoDigits(level.number);
    // The start picture of an extra level lies in that level's own folder, while those of the
    // normal levels share levels/pictures.
    const std::string start =
        level.extra ? folder + "/start_" + number + ".png" : "levels/pictures/start_" + number + ".png";
    const std::string guide =
        std::string("ce/game/interface/guide/") + (level.extra ? "extra_" : "level_") + number + ".png";
    const std::string page = "ce/menu/guide/page_" + vignetteFile.stem().string() + ".png";
    std::vector<std::pair<std::string, cCanvas>> made;
    // One scene serves all three sizes because its positions are shares of the picture, not
    // pixels.
    made.emplace_back(start, paintVignette(scene, ground, kStartPictureWidth, kStartPictureHeight));
    made.emplace_back(guide, paintVignette(scene, ground, kLevelGuidePictureWidth, kLevelGuidePictureHeight));
    made.emplace_back(page, paintVignette(scene, ground, kGuidePageWidth, kGuidePageHeight));
    return made;
}

} // namespace pictures
