// The shipped raiders: every frame sheet their inis name is painted into the data folder, and every
// sound they name is a section of the sound list whose files are made.
#include "tests/tools/DataIni.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using data_ini::isMade;
using data_ini::readIni;
using data_ini::Sections;

TEST(RaiderData, EveryPictureAndSoundOfTheShippedRaidersIsMade)
{
    const Sections sounds = readIni("config/audio/sounds.ini");
    for (const char* kind : {"thief", "destroyer"})
    {
        SCOPED_TRACE(kind);
        const Sections ini = readIni(std::string("config/game/enemies/") + kind + ".ini");
        std::vector<std::string> soundNames;
        size_t sheets = 0;
        for (const auto& [section, keys] : ini)
        {
            for (const auto& [key, value] : keys)
            {
                if (key == "picture")
                {
                    EXPECT_TRUE(isMade(value)) << section << ": " << value;
                    sheets += section.rfind("ANIM_", 0) == 0 ? 1 : 0;
                }
                if (section == "SOUND" || key == "action_sound")
                    soundNames.push_back(value);
            }
        }
        EXPECT_EQ(sheets, 50u) << "ten animations in five painted directions";
        EXPECT_FALSE(soundNames.empty());
        for (const std::string& sound : soundNames)
        {
            const auto found = sounds.find(sound);
            ASSERT_NE(found, sounds.end()) << sound;
            EXPECT_TRUE(isMade(found->second.at("path1"))) << sound;
        }
    }
}

} // namespace
