#include "tools/sound_maker/music/MusicRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace music {

namespace {

constexpr int kPercussionChannel = 9;
constexpr int kBlockFrames = 1024;
// After the last note the synthesizer runs until a second is this quiet, at most the longest tail.
constexpr float kSilence = 1.0e-4f;
constexpr double kLongestTail = 8.0;
// Silence before the first note, so that the track's opening ramp never cuts into an attack.
constexpr double kLeadSeconds = 0.05;

struct sEvent
{
    int64_t frame = 0;
    bool on = false;
    int channel = 0;
    int key = 0;
    int velocity = 0;
    // Which note it starts or ends: an end only silences the key when that note still holds it.
    size_t note = 0;
};

struct sSynthDeleter
{
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};
struct sSettingsDeleter
{
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};

int channelOf(const sScore& score, int voice)
{
    if (score.voices[size_t(voice)].program == kDrums)
        return kPercussionChannel;
    return voice < kPercussionChannel ? voice : voice + 1;
}

std::vector<sEvent> eventsOf(const sScore& score, int sampleRate)
{
    std::vector<sEvent> events;
    events.reserve(score.notes.size() * 2);
    for (size_t index = 0; index < score.notes.size(); ++index)
    {
        const sNote& note = score.notes[index];
        const int channel = channelOf(score, note.voice);
        const double start = (kLeadSeconds + note.start) * sampleRate;
        const auto first = int64_t(std::llround(start));
        const auto last = std::max(first + 1, int64_t(std::llround(start + note.length * sampleRate)));
        events.push_back({first, true, channel, note.key, note.velocity, index});
        events.push_back({last, false, channel, note.key, 0, index});
    }
    // At the same frame an end goes before a start, so a repeated note sounds again.
    std::stable_sort(events.begin(), events.end(), [](const sEvent& a, const sEvent& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    return events;
}

void setUpVoices(fluid_synth_t* synth, const sScore& score)
{
    for (size_t voice = 0; voice < score.voices.size(); ++voice)
    {
        const sVoice& setting = score.voices[voice];
        const int channel = channelOf(score, int(voice));
        if (setting.program != kDrums)
            fluid_synth_program_change(synth, channel, setting.program);
        fluid_synth_cc(synth, channel, 7, setting.volume);
        fluid_synth_cc(synth, channel, 10, 64 + setting.pan);
        fluid_synth_cc(synth, channel, 91, setting.reverb);
        fluid_synth_cc(synth, channel, 93, 0);
    }
}

void writeFrames(fluid_synth_t* synth, std::vector<float>& out, int64_t frames)
{
    while (frames > 0)
    {
        const int block = int(std::min<int64_t>(frames, kBlockFrames));
        const size_t at = out.size();
        out.resize(at + size_t(block) * 2);
        if (fluid_synth_write_float(synth, block, out.data() + at, 0, 2, out.data() + at, 1, 2) != FLUID_OK)
            throw std::runtime_error("the synthesizer failed to write");
        frames -= block;
    }
}

float peakOf(const std::vector<float>& samples, size_t from)
{
    float peak = 0.0f;
    for (size_t index = from; index < samples.size(); ++index)
        peak = std::max(peak, std::abs(samples[index]));
    return peak;
}

} // namespace

std::vector<float> renderScore(const sScore& score, const std::string& soundFont, int sampleRate)
{
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, sSettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", double(sampleRate));
    fluid_settings_setint(settings.get(), "synth.polyphony", 256);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.7);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.3);
    // Only the samples of the programs the score plays are read from the SoundFont.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    std::unique_ptr<fluid_synth_t, sSynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth)
        throw std::runtime_error("cannot start the synthesizer");
    if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("cannot load the SoundFont " + soundFont);
    setUpVoices(synth.get(), score);

    std::vector<float> out;
    out.reserve(size_t((score.length + 4.0) * sampleRate) * 2);
    std::map<std::pair<int, int>, size_t> holder;
    for (const sEvent& event : eventsOf(score, sampleRate))
    {
        writeFrames(synth.get(), out, event.frame - int64_t(out.size() / 2));
        const auto key = std::make_pair(event.channel, event.key);
        if (event.on)
        {
            holder[key] = event.note;
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
        }
        else if (holder[key] == event.note)
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
    }
    const size_t last = out.size();
    const int64_t second = sampleRate;
    while (out.size() - last < size_t(kLongestTail * sampleRate) * 2)
    {
        const size_t from = out.size();
        writeFrames(synth.get(), out, second);
        if (peakOf(out, from) < kSilence)
            break;
    }
    return out;
}

} // namespace music
