// The won level's sounds: common.ini names two effects of the sound list, each made as its own
// jingle, the medal's the longer one.
#include "tests/common/TestPaths.h"
#include "tests/tools/DataIni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using data_ini::isMade;
using data_ini::readIni;
using data_ini::Sections;

TEST(LevelSounds, TheWinSoundsNamedByTheLevelRulesAreMadeAndDiffer)
{
    const Sections common = readIni("config/game/common.ini");
    const Sections sounds = readIni("config/audio/sounds.ini");
    uintmax_t sizes[2] = {};
    int index = 0;
    for (const char* key : {"level_win", "level_win_medal"})
    {
        SCOPED_TRACE(key);
        const std::string effect = common.at("SOUND").at(key);
        const auto found = sounds.find(effect);
        ASSERT_NE(found, sounds.end()) << effect;
        const std::string file = found->second.at("path1");
        ASSERT_TRUE(isMade(file)) << file;
        sizes[index++] = std::filesystem::file_size(std::string(test::kDataFolder) + "/" + file);
    }
    EXPECT_LT(sizes[0], sizes[1]) << "the medal's jingle has a note more";
}

} // namespace
