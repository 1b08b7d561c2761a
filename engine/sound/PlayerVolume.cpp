/*
 * Works out the volume a player should use now: 0 while something silences the program, otherwise
 * the user's stored volume limited to 0..1.
 */
#include "engine/sound/PlayerVolume.h"

#include "engine/base/Format.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iSettings.h"

#include <algorithm>

namespace PlayerVolume {

namespace {

bool isMuted()
{
    const iSettings* settings = iSettings::getInstance();
    // Without settings nothing counts as muted.
    if (!settings)
        return false;
    // Made once: every player asks at every frame.
    static const RBS::String section("Sound");
    static const RBS::String key("mute");
    bool mute = false;
    fromString(mute, settings->get(section, key));
    return mute;
}

bool isWindowInactive()
{
    const iPlatform* platform = iPlatform::getInstance();
    return platform && !platform->isActive();
}

} // namespace

float share(float value)
{
    // Written so that NaN gives 0.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

bool isSilenced() { return isMuted() || isWindowInactive() || isApplicationQuitting(); }

float current(Getter getter)
{
    // Tested before the preferences, so silence also wins over the fallback of 1 used without
    // them.
    if (isSilenced())
        return 0.0f;
    const iPrefs* prefs = iPrefs::getInstance();
    if (!prefs)
        return 1.0f;
    // The caller picks the volume by member pointer, as the music player does with getMusicVolume.
    // A stored 1.4 gives 1, a stored -0.2 gives 0.
    return share((prefs->*getter)(iPrefs::kGlobalUser));
}

} // namespace PlayerVolume
