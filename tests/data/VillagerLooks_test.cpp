// Every kind of character comes in at least four looks, and each look has every picture the kind's
// file names (every animation in every direction it paints), under the look's own folder, at the
// size of the first look's: whichever look a figure takes, every animation plays. Any two looks of
// a kind tell apart at a glance: on every sheet, a good share of the pixels the figures cover differ
// clearly in colour or in cover. The other looks' sheets come packed in one picture per look with an
// atlas file beside it, whose sub-textures keep the names the character files read.
#include "engine/files/Ini.h"
#include "game/objects/CharacterLook.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tools/picture_maker/CharacterPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Named, not anonymous: the unity build joins this file with the other data tests.
namespace villager_looks {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
const char* const kKinds[] = {"worker", "clerk", "warrior"};
constexpr size_t kLeastLooks = 4;
// Two pixels differ clearly when their red, green and blue (laid over black by their alpha) differ
// by this much in all, or when one is covered and the other clear.
constexpr int kClearDifference = 60;
constexpr int kCovered = 128;
// The least share of the covered pixels that differ clearly between two looks, on every sheet.
constexpr double kLeastDifferingShare = 0.3;

std::unique_ptr<cIni> readIni(const std::string& file)
{
    auto ini = std::make_unique<cIni>(RBS::String::fromUtf8(file), false);
    const std::string bytes = test::readFile((kData / file).string());
    ini->parse(bytes.data(), uint32_t(bytes.size()));
    return ini;
}

// The pictures the file names in its animation sections, by section, as the look reads them.
std::map<std::string, std::string> animationPictures(const iIni& file, size_t look)
{
    const Game::CharacterLookIni ini(file, look);
    std::list<RBS::String> sections;
    ini.getSections(sections);
    std::map<std::string, std::string> pictures;
    for (const RBS::String& section : sections)
        if (section.startsWith("ANIM_") && ini.hasValue(section, "picture"))
            pictures[section.toUtf8()] = ini.getValue(section, "picture").toUtf8();
    return pictures;
}

// A sheet of an atlas: the file "<folder>.png" with "<folder>.atlas" beside it in the parent folder
// holds the sub-texture "<parent>/<folder>/<rest>" in its section "<folder>/<rest>".
struct sAtlasPlace
{
    std::string image;
    unsigned left = 0;
    unsigned top = 0;
    unsigned width = 0;
    unsigned height = 0;
};

bool readPair(const cIni& ini, const RBS::String& section, const char* key, unsigned& a, unsigned& b)
{
    return std::sscanf(ini.getValue(section, key).toUtf8().c_str(), "%u , %u", &a, &b) == 2;
}

// The place of the picture in the atlas beside its folder; the image stays empty when there is none.
sAtlasPlace atlasPlace(const std::string& picture)
{
    sAtlasPlace place;
    const fs::path name(picture);
    const fs::path folder = name.parent_path();
    const fs::path atlas = kData / folder.parent_path() / (folder.filename().string() + ".atlas");
    if (!fs::exists(atlas))
        return place;
    const std::unique_ptr<cIni> ini = readIni(fs::relative(atlas, kData).string());
    const RBS::String section = RBS::String::fromUtf8((folder.filename() / name.filename()).string());
    if (!ini->hasSection(section))
        return place;
    unsigned x = 0;
    unsigned y = 0;
    unsigned w = 0;
    unsigned h = 0;
    if (!readPair(*ini, section, "origin", place.left, place.top) ||
        !readPair(*ini, section, "size", place.width, place.height))
        return place;
    // Drawn untrimmed: the logical frame is the stored rectangle.
    if (!readPair(*ini, section, "logical_origin", x, y) || !readPair(*ini, section, "logical_size", w, h) ||
        x != place.left || y != place.top || w != place.width || h != place.height)
        return place;
    place.image = (folder.parent_path() / (folder.filename().string() + ".png")).string();
    return place;
}

// The picture as the game draws it: its own file, or its rectangle cut from the atlas beside its folder.
test::sPngPicture readPicture(const std::string& picture)
{
    if (fs::exists(kData / picture))
        return test::readPng((kData / picture).string());
    const sAtlasPlace place = atlasPlace(picture);
    if (place.image.empty())
        return {};
    const test::sPngPicture atlas = test::readPng((kData / place.image).string());
    if (place.left + place.width > atlas.width || place.top + place.height > atlas.height)
        return {};
    test::sPngPicture cut;
    cut.width = place.width;
    cut.height = place.height;
    for (unsigned y = 0; y < place.height; ++y)
        for (unsigned x = 0; x < place.width; ++x)
        {
            const sRgba p = atlas.at(int(place.left + x), int(place.top + y));
            cut.rgba.insert(cut.rgba.end(), {p.r, p.g, p.b, p.a});
        }
    return cut;
}

sRgba overBlack(sRgba pixel)
{
    return {uint8_t(pixel.r * pixel.a / 255), uint8_t(pixel.g * pixel.a / 255), uint8_t(pixel.b * pixel.a / 255),
            pixel.a};
}

// The share of the pixels covered in either picture that differ clearly.
double differingShare(const test::sPngPicture& a, const test::sPngPicture& b)
{
    size_t covered = 0;
    size_t differing = 0;
    for (int y = 0; y < int(a.height); ++y)
        for (int x = 0; x < int(a.width); ++x)
        {
            const sRgba p = overBlack(a.at(x, y));
            const sRgba q = overBlack(b.at(x, y));
            const bool pCovered = p.a >= kCovered;
            const bool qCovered = q.a >= kCovered;
            if (!pCovered && !qCovered)
                continue;
            ++covered;
            const int difference = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            if (pCovered != qCovered || difference >= kClearDifference)
                ++differing;
        }
    return covered == 0 ? 0.0 : double(differing) / double(covered);
}

TEST(VillagerLooks, EveryKindHasFourLooksWithEveryAnimationAtItsSize)
{
    for (const char* kind : kKinds)
    {
        SCOPED_TRACE(kind);
        const std::unique_ptr<cIni> file = readIni(std::string("config/game/characters/") + kind + ".ini");
        const size_t looks = Game::CharacterLooks::count(*file);
        EXPECT_GE(looks, kLeastLooks);
        const std::map<std::string, std::string> first = animationPictures(*file, 0);
        // Every animation of the kind, in the directions painted for it.
        for (const char* section :
             {"ANIM_STAND", "ANIM_DANCE", "ANIM_RUN_U", "ANIM_RUN_D", "ANIM_CARRY_R", "ANIM_WORK_DR", "ANIM_CHOP_UR",
              "ANIM_PICK_R", "ANIM_BUILD_HIGH_U", "ANIM_BUILD_LOW_D", "ANIM_RESEARCH_R", "ANIM_TALK_D", "ANIM_ATTACK_R",
              "ANIM_DESTROY_UR"})
            EXPECT_EQ(first.count(section), 1u) << section;
        std::set<std::string> seen;
        for (size_t look = 0; look < looks; ++look)
        {
            SCOPED_TRACE(look);
            const std::map<std::string, std::string> own = animationPictures(*file, look);
            ASSERT_EQ(own.size(), first.size());
            for (const auto& [section, picture] : own)
            {
                EXPECT_TRUE(seen.insert(picture).second) << section << ": " << picture << " is another look's";
                const test::sPngPicture mine = readPicture(picture);
                const test::sPngPicture theirs = readPicture(first.at(section));
                ASSERT_GT(mine.width, 0u) << picture << " is missing";
                EXPECT_EQ(mine.width, theirs.width) << picture;
                EXPECT_EQ(mine.height, theirs.height) << picture;
            }
        }
    }
}

TEST(VillagerLooks, AnyTwoLooksOfAKindDifferOnEverySheet)
{
    for (const char* kind : kKinds)
    {
        SCOPED_TRACE(kind);
        const std::unique_ptr<cIni> file = readIni(std::string("config/game/characters/") + kind + ".ini");
        const size_t looks = Game::CharacterLooks::count(*file);
        std::vector<std::map<std::string, std::string>> pictures;
        for (size_t look = 0; look < looks; ++look)
            pictures.push_back(animationPictures(*file, look));
        for (const auto& [section, picture] : pictures.front())
        {
            std::vector<test::sPngPicture> sheets;
            for (size_t look = 0; look < looks; ++look)
                sheets.push_back(readPicture(pictures[look].at(section)));
            for (size_t a = 0; a < looks; ++a)
                for (size_t b = a + 1; b < looks; ++b)
                {
                    if (sheets[a].width != sheets[b].width || sheets[a].height != sheets[b].height)
                        continue; // the test above reports it
                    EXPECT_GE(differingShare(sheets[a], sheets[b]), kLeastDifferingShare)
                        << section << ": looks " << a + 1 << " and " << b + 1;
                }
        }
    }
}

// Each other look is one picture and its atlas, no folder of loose sheets (the game would load both);
// every sheet the look reads is a sub-texture of it, lying apart from the others (or sharing the
// rectangle of a sheet of the same pixels), and cut from the
// picture it has the very pixels the look's sheet is painted with, so a figure draws as it did from
// the loose files.
TEST(VillagerLooks, EachOtherLookIsOneAtlasWhoseSheetsArePaintedPixelForPixel)
{
    for (size_t kind = 0; kind < pictures::kCharacterKindCount; ++kind)
    {
        const std::string name = pictures::kCharacterKinds[kind];
        SCOPED_TRACE(name);
        const std::unique_ptr<cIni> file = readIni("config/game/characters/" + name + ".ini");
        ASSERT_EQ(Game::CharacterLooks::count(*file), pictures::kCharacterLookCount);
        for (size_t look = 1; look < pictures::kCharacterLookCount; ++look)
        {
            const std::string folder = pictures::lookFolder(kind, look);
            SCOPED_TRACE(folder);
            EXPECT_FALSE(fs::exists(kData / "characters" / folder)) << "loose sheets beside the atlas";
            const std::unique_ptr<cIni> atlas = readIni("characters/" + folder + ".atlas");
            std::list<RBS::String> sections;
            atlas->getSections(sections);
            std::set<std::string> named;
            for (const RBS::String& section : sections)
                named.insert("characters/" + section.toUtf8());
            std::set<std::string> read;
            for (const auto& [section, picture] : animationPictures(*file, look))
                if (picture.starts_with("characters/" + folder + "/"))
                    read.insert(picture);
            // 2 one-way and 11 five-way sheets.
            EXPECT_EQ(read.size(), 57u);
            EXPECT_EQ(named, read);

            std::vector<sAtlasPlace> places;
            for (const std::string& picture : read)
            {
                const sAtlasPlace place = atlasPlace(picture);
                ASSERT_EQ(place.image, "characters/" + folder + ".png") << picture;
                // Sheets of the same pixels may share a rectangle; any other two lie apart.
                for (const sAtlasPlace& other : places)
                    EXPECT_TRUE((place.left == other.left && place.top == other.top && place.width == other.width &&
                                 place.height == other.height) ||
                                place.left >= other.left + other.width || other.left >= place.left + place.width ||
                                place.top >= other.top + other.height || other.top >= place.top + place.height)
                        << picture << " overlaps another sheet";
                places.push_back(place);

                // "<animation>.png" or "<animation>_<direction>.png".
                std::string sheet = fs::path(picture).stem().string();
                size_t direction = 0;
                for (size_t d = 0; d < pictures::kWorkerRunDirectionCount; ++d)
                {
                    const std::string suffix = std::string("_") + pictures::kWorkerRunDirections[d];
                    if (sheet.ends_with(suffix) && sheet != "stand" && sheet != "dance")
                    {
                        sheet.resize(sheet.size() - suffix.size());
                        direction = d;
                        break;
                    }
                }
                const cCanvas painted = pictures::makeLookSheet(kind, sheet, direction, look);
                const test::sPngPicture cut = readPicture(picture);
                ASSERT_EQ(cut.width, painted.getWidth()) << picture;
                ASSERT_EQ(cut.height, painted.getHeight()) << picture;
                size_t differing = 0;
                for (unsigned y = 0; y < cut.height; ++y)
                    for (unsigned x = 0; x < cut.width; ++x)
                    {
                        const sRgba a = cut.at(int(x), int(y));
                        const sRgba b = painted.get(int(x), int(y));
                        differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
                    }
                EXPECT_EQ(differing, 0u) << picture;
            }
        }
    }
}

} // namespace villager_looks
