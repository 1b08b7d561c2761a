// cSoundPlayer::play of an effect whose sound is cached, beside a bare alSourcePlay of a source
// that already has its buffer: what the player adds to starting a sound (the limits, a new
// source with its properties, the instance list). OpenAL's null output plays nothing audible.
#include "engine/sound/ExtendedSound.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/engine/sound/SoundWorld.h"

#include <AL/al.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

test::SoundWorld<test::SilentLogManager>& world()
{
    static test::SoundWorld<test::SilentLogManager>* instance = [] {
        setenv("ALSOFT_DRIVERS", "null", 0);
        auto* made = new test::SoundWorld<test::SilentLogManager>();
        made->putTone("sounds/click.wav", 0.25f);
        made->files.setFile("config/audio/sounds.ini", "[CLICK]\npath1 = sounds/click.wav\nvolume = 100\nmax_inst = 1000000\n");
        made->start();
        return made;
    }();
    return *instance;
}

void playCachedEffect(benchmark::State& state)
{
    test::SoundWorld<test::SilentLogManager>& sounds = world();
    cSoundPlayer player;
    player.loadSounds("config/audio/sounds.ini");
    player.update(Vector2(0.0f, 0.0f));
    player.play("CLICK");  // the first play decodes the file into the cached buffer
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.play("CLICK"));
        state.PauseTiming();
        // The instance ends, and its source goes, outside the measured time.
        player.stopAll();
        sounds.manager->update();
        state.ResumeTiming();
    }
}
BENCHMARK(playCachedEffect);

void playPreparedSource(benchmark::State& state)
{
    world();
    ALuint buffer = 0;
    ALuint source = 0;
    alGenBuffers(1, &buffer);
    const std::vector<short> samples(2000, 0);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), ALsizei(samples.size() * sizeof(short)), 8000);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    for (auto _ : state) {
        alSourcePlay(source);
        state.PauseTiming();
        alSourceStop(source);
        state.ResumeTiming();
    }
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
}
BENCHMARK(playPreparedSource);

} // namespace

BENCHMARK_MAIN();
