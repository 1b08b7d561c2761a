// Every kind of character comes in at least four looks, and each look has every picture the kind's
// file names (every animation in every direction it paints), under the look's own folder, at the
// size of the first look's: whichever look a figure takes, every animation plays. Any two looks of
// a kind tell apart at a glance: on every sheet, a good share of the pixels the figures cover differ
// clearly in colour or in cover.
#include "engine/files/Ini.h"
#include "game/objects/CharacterLook.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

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

const fs::path kData(DATA_FOLDER);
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
                const test::sPngPicture mine = test::readPng((kData / picture).string());
                const test::sPngPicture theirs = test::readPng((kData / first.at(section)).string());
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
                sheets.push_back(test::readPng((kData / pictures[look].at(section)).string()));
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

} // namespace villager_looks
