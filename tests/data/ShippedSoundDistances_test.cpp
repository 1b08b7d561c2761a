// Every shipped sound effect, wherever a level plays it on the screen, keeps at least half its gain
// (loses at most 6 dB) to distance, by the distances its section or the stereo scheme gives it.
#include "engine/base/Format.h"
#include "engine/files/Ini.h"
#include "engine/sound/DistanceAttenuation.h"
#include "engine/sound/ExtendedSound.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>

namespace {

std::unique_ptr<cIni> readIni(const std::string& file)
{
    auto ini = std::make_unique<cIni>(RBS::String::fromUtf8(file), false);
    const std::string bytes = test::readFile(std::string(test::kDataFolder) + "/" + file);
    ini->parse(bytes.data(), uint32_t(bytes.size()));
    return ini;
}

float schemeValue(const iIni& scheme, const char* key)
{
    float value = std::nanf("");
    fromString(value, scheme.getValue("STEREO_SCHEME", key));
    return value;
}

TEST(ShippedSoundDistances, EveryEffectLosesAtMostSixDecibelsAnywhereOnTheScreen)
{
    const std::unique_ptr<cIni> scheme = readIni("config/audio/stereo_scheme.ini");
    const float offset = schemeValue(*scheme, "listener_offset");
    const float volume = 1.0f;
    const SoundVariation::RandomSource random = [] { return 0.5f; };
    const cExtendedSound::sShared shared{schemeValue(*scheme, "default_max_distance"),
                                         schemeValue(*scheme, "default_radius"), &volume, &random};
    ASSERT_TRUE(std::isfinite(offset) && std::isfinite(shared.defaultMaxDistance) &&
                std::isfinite(shared.defaultReferenceDistance));
    const std::unique_ptr<cIni> sounds = readIni("config/audio/sounds.ini");
    std::list<RBS::String> sections;
    sounds->getSections(sections);
    ASSERT_GT(sections.size(), 20u);
    for (const RBS::String& section : sections)
    {
        const cExtendedSound effect(*sounds, section, shared);
        // Straight below the listener to the edge of the 1024 wide game area.
        for (const float across : {0.0f, 256.0f, 512.0f})
        {
            const float gain = computeDistanceAttenuation(std::hypot(across, offset), effect.getReferenceDistance(),
                                                          effect.getMaxDistance(), 1.0f, 1, true);
            EXPECT_GE(gain, 0.5f) << section.toUtf8() << " at " << across << " across";
        }
    }
}

} // namespace
