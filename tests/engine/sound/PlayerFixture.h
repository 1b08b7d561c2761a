/*
 * Lets tests of the sound players check their results against OpenAL's own state instead of the
 * engine's. The static helpers read one property of a source, and sourceOf finds the source number
 * they need.
 */
#pragma once

#include "engine/sound/Sound.h"
#include "tests/common/FakeCampaigns.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/engine/sound/SoundWorld.h"

#include <gtest/gtest.h>

#include <AL/al.h>

namespace test {

// The sound world with recorded logs, and what OpenAL says of a source.
class PlayerTest : public testing::Test, public SoundWorld<RecordingLogManager>
{
protected:
    static float sourceFloat(uint32_t source, ALenum parameter)
    {
        // OpenAL writes nothing when a query fails, so -1 comes back, which no gain can be.
        float value = -1.0f;
        alGetSourcef(source, parameter, &value);
        return value;
    }
    static ALint sourceInt(uint32_t source, ALenum parameter)
    {
        ALint value = -1;
        alGetSourcei(source, parameter, &value);
        return value;
    }
    static Vector3 sourcePosition(uint32_t source)
    {
        Vector3 value;
        alGetSource3f(source, AL_POSITION, &value.x, &value.y, &value.z);
        return value;
    }
    // The sound must not be null; another kind of iSound throws std::bad_cast.
    static uint32_t sourceOf(const iSound* sound) { return dynamic_cast<const Sound&>(*sound).getSource(); }
};

} // namespace test
