#pragma once

#include "engine/sound/SoundManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tools/sound_maker/SoundSynth.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace test {

using synth::tone;

inline bool hasLine(RecordingLogManager& logs, const std::string& log, eLogLevel level, const std::string& text)
{
    for (const LogLine& line : logs.lines(log))
        if (line.first == level && line.second == text)
            return true;
    return false;
}

// Files in memory, recorded logs, and a sound manager on the OpenAL output of the environment
// (the null output in CTest).
class SoundTest : public testing::Test
{
protected:
    SoundTest() { manager = std::make_unique<SoundManager>(); }

    // The source's integer state read back from OpenAL.
    static ALint sourceInt(uint32_t source, ALenum parameter)
    {
        ALint value = -1;
        alGetSourcei(source, parameter, &value);
        return value;
    }
    static ALint bufferSize(ALint buffer)
    {
        ALint size = -1;
        alGetBufferi(ALuint(buffer), AL_SIZE, &size);
        return size;
    }
    static float sourceGain(uint32_t source)
    {
        float gain = -1.0f;
        alGetSourcef(source, AL_GAIN, &gain);
        return gain;
    }
    // Runs update until the condition holds, for at most ten seconds (the null output plays in
    // real time); true when it held.
    bool updateUntil(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            manager->update();
        }
        return true;
    }

    RecordingLogManager logs;
    FakeFileManager files;
    std::unique_ptr<SoundManager> manager;
};

} // namespace test
