// The music is ducked only under the characters' voices and the rare big events, and never by more
// than 3 dB or faster back than over half a second: orders, work and the interface leave it alone.
#include "engine/base/Format.h"
#include "engine/files/Ini.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <set>
#include <string>

namespace {

constexpr float kDeepestDuckDb = -3.0f;
constexpr float kShortestRestoreSeconds = 0.5f;

const std::set<std::string> kMayDuck = {
    // The characters' lines.
    "THIEF_THREATEN", "THIEF_STOLE", "THIEF_DIE", "DESTROYER_THREATEN", "DESTROYER_HIT", "DESTROYER_DIE",
    "TRADER_HAGGLE", "TRADER_WOMAN_HAGGLE", "WIZARD_CONJURE", "WIZARD_VANISH", "CYCLOPS_GRUNT",
    // The rare big events.
    "LEVEL_WIN", "LEVEL_WIN_MEDAL", "TROPHY_APPEAR", "QUAKE"};

float number(const iIni& ini, const RBS::String& section, const char* key)
{
    float value = 0.0f;
    fromString(value, ini.getValue(section, key));
    return value;
}

TEST(ShippedSoundDucks, OnlyVoicesAndRareEventsDuckTheMusicAtMostThreeDecibelsWithASlowReturn)
{
    cIni sounds("config/audio/sounds.ini", false);
    const std::string bytes = test::readFile(std::string(test::kDataFolder) + "/config/audio/sounds.ini");
    sounds.parse(bytes.data(), uint32_t(bytes.size()));
    std::list<RBS::String> sections;
    sounds.getSections(sections);
    ASSERT_GT(sections.size(), 20u);
    int ducking = 0;
    for (const RBS::String& section : sections)
    {
        if (sounds.getValue(section, "muffle_volume").isEmpty())
            continue;
        ++ducking;
        const std::string name = section.toUtf8();
        EXPECT_TRUE(kMayDuck.count(name)) << name << " ducks the music";
        EXPECT_GE(20.0f * std::log10(number(sounds, section, "muffle_volume") / 100.0f), kDeepestDuckDb) << name;
        EXPECT_GE(number(sounds, section, "restore_time"), kShortestRestoreSeconds) << name;
    }
    EXPECT_GT(ducking, 0);
}

} // namespace
