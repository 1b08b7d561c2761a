#include "tools/sound_maker/music/MusicRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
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

// What the synthesizer is told at a frame; at the same frame ends go first, then controllers, then
// starts, so a repeated note sounds again at its new expression.
struct sEvent
{
    enum eKind
    {
        OFF,
        CONTROL,
        ON
    };
    int64_t frame = 0;
    eKind kind = ON;
    int channel = 0;
    // The key of a note, the number of a controller.
    int key = 0;
    int value = 0;
    // Which note it starts or ends: an end only silences the key when that note still holds it.
    size_t note = 0;
};

constexpr int kExpressionController = 11;
constexpr int kModulationController = 1;
// A tune note of a beat or longer gains vibrato: none for its first third, then growing to this depth
// by four fifths of its length, gone again when it ends.
constexpr int kVibratoDepth = 48;
constexpr double kVibratoFrom = 0.33;
constexpr double kVibratoFull = 0.8;
// Expression moves in steps this far apart.
constexpr double kControlStepSeconds = 0.05;
// At the end the players let go one after another: each voice's last notes ring on, fading from half
// a second before the written end to silence over 2 to 3 s, the later voices longer.
constexpr double kEndingWindow = 0.05;
constexpr double kFadeLead = 0.5;
constexpr double kShortestRelease = 2.0;
constexpr double kLongestRelease = 3.0;
constexpr double kFadeDb = 48.0;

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

double releaseOf(const sScore& score, int voice)
{
    const double share = score.voices.size() > 1 ? double(voice) / double(score.voices.size() - 1) : 1.0;
    return kShortestRelease + (kLongestRelease - kShortestRelease) * share;
}

int64_t frameOf(double seconds, int sampleRate) { return int64_t(std::llround((kLeadSeconds + seconds) * sampleRate)); }

// A controller along a straight line from `from` at start to `to` at end, a step each time it changes.
void addRamp(std::vector<sEvent>& events, int channel, int controller, double start, double end, int from, int to,
             int sampleRate)
{
    int last = -1;
    for (double at = start; at < end; at += kControlStepSeconds)
    {
        const int value = int(std::lround(from + (to - from) * (at - start) / (end - start)));
        if (value != last)
            events.push_back({frameOf(at, sampleRate), sEvent::CONTROL, channel, controller, value, 0});
        last = value;
    }
}

// Expression falling from `from` by kFadeDb over start to end, evenly in decibels (the synthesizer
// attenuates expression by 40 log10(value / 127) dB), as a ringing note decays.
void addFade(std::vector<sEvent>& events, int channel, double start, double end, int from, int sampleRate)
{
    int last = -1;
    for (double at = start; at < end; at += kControlStepSeconds)
    {
        const double db = -kFadeDb * (at - start) / (end - start);
        const int value = int(std::lround(from * std::pow(10.0, db / 40.0)));
        if (value != last)
            events.push_back({frameOf(at, sampleRate), sEvent::CONTROL, channel, kExpressionController, value, 0});
        last = value;
    }
}

void addVibrato(std::vector<sEvent>& events, int channel, double start, double end, int sampleRate)
{
    const double from = start + (end - start) * kVibratoFrom;
    const double full = start + (end - start) * kVibratoFull;
    addRamp(events, channel, kModulationController, from, full, 0, kVibratoDepth, sampleRate);
    events.push_back({frameOf(end, sampleRate), sEvent::CONTROL, channel, kModulationController, 0, 0});
}

std::vector<sEvent> eventsOf(const sScore& score, int sampleRate)
{
    std::vector<sEvent> events;
    events.reserve(score.notes.size() * 2);
    const double fadeStart = score.length - kFadeLead;
    const double beat = 60.0 / score.tempo;
    for (size_t index = 0; index < score.notes.size(); ++index)
    {
        const sNote& note = score.notes[index];
        const int channel = channelOf(score, note.voice);
        const bool last = note.start + note.length > score.length - kEndingWindow;
        const double end = last ? score.length + releaseOf(score, note.voice) : note.start + note.length;
        const int64_t first = frameOf(note.start, sampleRate);
        events.push_back({first, sEvent::ON, channel, note.key, note.velocity, index});
        events.push_back({std::max(first + 1, frameOf(end, sampleRate)), sEvent::OFF, channel, note.key, 0, index});
        if (note.tune && note.length >= beat)
            addVibrato(events, channel, note.start, end, sampleRate);
    }
    int ending = kStartingExpression;
    for (const sDynamic& dynamic : score.dynamics)
    {
        const double end = std::min(dynamic.end, fadeStart);
        if (dynamic.start >= end)
            continue;
        ending = int(std::lround(dynamic.from +
                                 (dynamic.to - dynamic.from) * (end - dynamic.start) / (dynamic.end - dynamic.start)));
        for (size_t voice = 0; voice < score.voices.size(); ++voice)
            addRamp(events, channelOf(score, int(voice)), kExpressionController, dynamic.start, end, dynamic.from,
                    ending, sampleRate);
    }
    for (size_t voice = 0; voice < score.voices.size(); ++voice)
        addFade(events, channelOf(score, int(voice)), fadeStart, score.length + releaseOf(score, int(voice)), ending,
                sampleRate);
    std::stable_sort(events.begin(), events.end(), [](const sEvent& a, const sEvent& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.kind < b.kind;
    });
    return events;
}

// The bowed strings and string ensembles get a touch of chorus, as a section of players is never
// quite in tune with itself.
constexpr int kStringsChorus = 50;
bool isStrings(int program) { return (program >= 40 && program <= 44) || (program >= 48 && program <= 51); }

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
        fluid_synth_cc(synth, channel, 93, isStrings(setting.program) ? kStringsChorus : 0);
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

// The mix's last touch: a high shelf (the cookbook's, slope 1) that brings out the air the
// SoundFont's samples lack, then the side (L - R) raised against the mid.
constexpr double kShelfHz = 3500.0;
constexpr double kShelfDb = 8.0;
constexpr double kSideGain = 1.3;

void master(std::vector<float>& samples, int sampleRate)
{
    const double a = std::pow(10.0, kShelfDb / 40.0);
    const double w = 2.0 * std::numbers::pi * kShelfHz / double(sampleRate);
    const double cosine = std::cos(w);
    const double alpha = std::sin(w) / 2.0 * std::sqrt(2.0);
    const double root = 2.0 * std::sqrt(a) * alpha;
    const double a0 = (a + 1.0) - (a - 1.0) * cosine + root;
    const std::array<double, 3> b{a * ((a + 1.0) + (a - 1.0) * cosine + root) / a0,
                                  -2.0 * a * ((a - 1.0) + (a + 1.0) * cosine) / a0,
                                  a * ((a + 1.0) + (a - 1.0) * cosine - root) / a0};
    const std::array<double, 2> feedback{2.0 * ((a - 1.0) - (a + 1.0) * cosine) / a0,
                                         ((a + 1.0) - (a - 1.0) * cosine - root) / a0};
    for (size_t channel = 0; channel < 2; ++channel)
    {
        std::array<double, 2> x{};
        std::array<double, 2> y{};
        for (size_t index = channel; index < samples.size(); index += 2)
        {
            const double in = samples[index];
            const double out = b[0] * in + b[1] * x[0] + b[2] * x[1] - feedback[0] * y[0] - feedback[1] * y[1];
            x = {in, x[0]};
            y = {out, y[0]};
            samples[index] = float(out);
        }
    }
    for (size_t index = 0; index + 1 < samples.size(); index += 2)
    {
        const float mid = (samples[index] + samples[index + 1]) * 0.5f;
        const float side = (samples[index] - samples[index + 1]) * 0.5f * float(kSideGain);
        samples[index] = mid + side;
        samples[index + 1] = mid - side;
    }
}

float peakOf(const std::vector<float>& samples, size_t from)
{
    float peak = 0.0f;
    for (size_t index = from; index < samples.size(); ++index)
        peak = std::max(peak, std::abs(samples[index]));
    return peak;
}

// The level (dB of full-scale power) of each whole window of both channels.
std::vector<double> windowLevels(const std::vector<float>& samples, size_t windowFrames)
{
    std::vector<double> levels;
    for (size_t first = 0; (first + windowFrames) * 2 <= samples.size(); first += windowFrames)
    {
        double power = 0.0;
        for (size_t index = first * 2; index < (first + windowFrames) * 2; ++index)
            power += double(samples[index]) * samples[index];
        levels.push_back(10.0 * std::log10(power / double(windowFrames * 2) + 1e-20));
    }
    return levels;
}

} // namespace

void endAfterRelease(std::vector<float>& samples, int sampleRate)
{
    const size_t windowFrames = size_t(kReleaseWindowSeconds * sampleRate);
    const std::vector<double> levels = windowLevels(samples, windowFrames);
    if (levels.empty())
        return;
    const double loudest = *std::max_element(levels.begin(), levels.end());
    std::vector<double> sounding;
    for (const double level : levels)
        if (level >= loudest - kSoundingDb)
            sounding.push_back(level);
    std::nth_element(sounding.begin(), sounding.begin() + long(sounding.size() / 2), sounding.end());
    const double released = sounding[sounding.size() / 2] - kReleasedDb;
    size_t last = levels.size();
    while (last > 0 && levels[last - 1] < released)
        --last;
    const size_t end = std::min(samples.size() / 2, last * windowFrames + size_t(kAfterReleaseSeconds * sampleRate));
    samples.resize(end * 2);
}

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
    fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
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
        if (event.kind == sEvent::CONTROL)
            fluid_synth_cc(synth.get(), event.channel, event.key, event.value);
        else if (event.kind == sEvent::ON)
        {
            holder[key] = event.note;
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.value);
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
    master(out, sampleRate);
    return out;
}

} // namespace music
