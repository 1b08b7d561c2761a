// What the player's figures do and what the objects they work on answer is heard: every working
// animation of the three characters sounds at its action frame, each kind of work its own sound, and
// every shipped object kind names the sounds its kind plays; every such sound is in the sound list
// and its files are made.
#include "tests/common/TestPaths.h"
#include "tests/tools/DataIni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using data_ini::isMade;
using data_ini::readIni;
using data_ini::Sections;
using data_ini::upperCase;
using data_ini::valueOf;

// The animations a figure works in (not the walks and the stand).
const char* const kWorkAnimations[] = {"ANIM_WORK",      "ANIM_CHOP",     "ANIM_PICK",   "ANIM_BUILD_HIGH",
                                       "ANIM_BUILD_LOW", "ANIM_RESEARCH", "ANIM_ATTACK", "ANIM_DESTROY"};

// The [SOUND] keys each object kind plays.
const std::map<std::string, std::vector<std::string>> kKindSounds = {
    {"obstacle", {"work_started", "work_finished"}},
    {"market_product", {"work_started", "work_finished"}},
    {"enemy_spawner", {"destroy"}},
    {"factory", {"produce"}},
    {"market", {"produce"}},
    {"ship", {"produce"}},
    {"artifact", {"collected"}},
    {"skill", {"collected"}},
    {"skill_charger", {"charged", "collected"}},
};

void expectListedAndMade(const Sections& sounds, const std::string& sound, const std::string& where)
{
    const auto found = sounds.find(sound);
    ASSERT_NE(found, sounds.end()) << sound << " named by " << where;
    EXPECT_TRUE(isMade(found->second.at("path1"))) << sound;
}

TEST(WorkSounds, EveryWorkingAnimationSoundsAtItsActionFrameEachKindOfWorkItsOwn)
{
    const Sections sounds = readIni("config/audio/sounds.ini");
    for (const char* character : {"worker", "clerk", "warrior"})
    {
        SCOPED_TRACE(character);
        const Sections ini = readIni(std::string("config/game/characters/") + character + ".ini");
        std::set<std::string> heard;
        for (const char* animation : kWorkAnimations)
        {
            SCOPED_TRACE(animation);
            EXPECT_FALSE(valueOf(ini, animation, "action_frame").empty());
            const std::string sound = valueOf(ini, animation, "action_sound");
            ASSERT_FALSE(sound.empty());
            expectListedAndMade(sounds, sound, animation);
            heard.insert(sound);
        }
        // The two hammering heights share the hammer; every other kind of work sounds its own.
        EXPECT_EQ(heard.size(), std::size(kWorkAnimations) - 1);
    }
}

TEST(WorkSounds, EveryObjectKindNamesTheSoundsItPlays)
{
    const Sections sounds = readIni("config/audio/sounds.ini");
    const Sections worker = readIni("config/game/characters/worker.ini");
    const std::filesystem::path objects = std::filesystem::path(test::kDataFolder) / "config/game/objects";
    size_t checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(objects))
    {
        if (entry.path().extension() != ".ini")
            continue;
        const std::string name = entry.path().lexically_relative(test::kDataFolder).generic_string();
        const Sections ini = readIni(name);
        SCOPED_TRACE(name);
        const auto kind = kKindSounds.find(valueOf(ini, "OBJECT", "type"));
        if (kind != kKindSounds.end())
        {
            ++checked;
            for (const std::string& key : kind->second)
            {
                const std::string sound = valueOf(ini, "SOUND", key);
                EXPECT_FALSE(sound.empty()) << key;
                if (!sound.empty())
                    expectListedAndMade(sounds, sound, name);
            }
        }
        // Talking is answered by the one talked to; every other work is heard at the blow.
        const std::string animation = valueOf(ini, "COMMON", "work_animation");
        if (valueOf(ini, "OBJECT", "type") == "research_place")
        {
            EXPECT_EQ(animation, "research") << "a research place is read in, its pages heard";
        }
        if (!animation.empty() && animation != "talk")
        {
            EXPECT_FALSE(valueOf(worker, "ANIM_" + upperCase(animation), "action_sound").empty()) << animation;
        }
    }
    EXPECT_GT(checked, 20u) << "the obstacles, markets, camps, productions and places";
}

} // namespace
