#pragma once

#include "engine/base/ManualTime.h"
#include "engine/base/Random.h"
#include "engine/files/Prefs.h"
#include "engine/files/ResourceManager.h"
#include "engine/sound/SoundManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeGeneralLoop.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/FakeSettings.h"
#include "tests/engine/files/CurveFileWriter.h"
#include "tools/sound_maker/SoundSynth.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Everything the sound players use: the log manager of the type given, files in memory, settings,
// an active window, the application's root, a manual clock, then, from start(), the resource
// manager with the audio configuration loaded, the user-data store (all volumes 100 %) and a sound
// manager on the OpenAL output of the environment. Put the files first, then start().
template <class LogManager>
struct SoundWorld
{
    SoundWorld()
    {
        Math::seedRandom(1);
        settings.set("Sound", "sound_volume", "100");
        settings.set("Sound", "music_volume", "100");
        settings.set("Sound", "ambient_volume", "100");
        files.setFile("config/audio/stereo_scheme.ini", "[STEREO_SCHEME]\ndefault_radius = 400\nlistener_offset = 500\n");
    }

    ~SoundWorld() { stop(); }
    SoundWorld(const SoundWorld&) = delete;
    SoundWorld& operator=(const SoundWorld&) = delete;

    // A mono 16-bit tone of that many seconds at 8000 Hz: cached below 3 s, streamed from 3 s.
    void putTone(const std::string& name, float seconds)
    {
        synth::sTone tone;
        tone.sampleRate = 8000;
        tone.frames = uint32_t(seconds * 8000.0f);
        files.setFile(name, synth::makeWav(tone));
    }
    // A curve set of one curve of straight pieces through the points (position, value).
    void putCurve(const std::string& fileName, const std::string& curveName, const std::vector<Vector2>& points)
    {
        CurveSpec curve{curveName, {}};
        for (const Vector2& point : points)
            curve.definition.points.push_back({point, Vector2(), Vector2()});
        files.setFile(fileName, CurveFileWriter::xml(CurveFolderSpec{"", {}, {curve}}));
    }

    // The managers, anew, with every file under config/audio loaded.
    void start()
    {
        stop();
        resources = std::make_unique<cResourceManager>();
        std::list<RBS::String> audioFiles;
        files.listFiles(audioFiles, "config/audio", true);
        for (const RBS::String& file : audioFiles)
            resources->load(file);
        prefs = std::make_unique<cPrefs>(false);
        manager = std::make_unique<SoundManager>();
    }

    // Deletes the managers after a last update, at which the instances that players stopped as
    // they went delete themselves.
    void stop()
    {
        if (manager)
            manager->update();
        manager.reset();
        prefs.reset();
        resources.reset();
    }

    // One frame of that many milliseconds: the clock steps, then the sound manager runs the
    // finished steps of the sources that ended.
    void frame(uint32_t milliseconds = 100)
    {
        clock.step(milliseconds);
        manager->update();
    }

    LogManager logs;
    FakeFileManager files;
    FakeSettings settings;
    FakePlatform platform;
    FakeGeneralLoop generalLoop;
    cManualTime clock{100000};
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<cPrefs> prefs;
    std::unique_ptr<SoundManager> manager;
};

} // namespace test
