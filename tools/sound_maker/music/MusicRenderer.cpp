#include "tools/sound_maker/music/MusicRenderer.h"

#include "tools/sound_maker/Loudness.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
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

constexpr int kVolumeController = 7;
// A lead's note of a beat or longer gains vibrato: none for its first third, then growing to this
// depth by four fifths of its length, gone again when it ends.
constexpr int kVibratoDepth = 48;
constexpr double kVibratoFrom = 0.33;
constexpr double kVibratoFull = 0.8;
// And it swells: its expression starts at kSwellFrom of the dynamic's, rises to kSwellTop of it at
// kSwellPeak of its length and eases back to kSwellTo at its end.
constexpr double kSwellFrom = 0.84;
constexpr double kSwellTop = 1.08;
constexpr double kSwellPeak = 0.6;
constexpr double kSwellTo = 0.96;
// Controllers move in steps this far apart.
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

double releaseOf(const sScore& score, int voice)
{
    const double share = score.voices.size() > 1 ? double(voice) / double(score.voices.size() - 1) : 1.0;
    return kShortestRelease + (kLongestRelease - kShortestRelease) * share;
}

// A controller along a straight line from `from` at start to `to` at end, a step each time it changes.
void addRamp(std::vector<sPerformed>& events, int channel, int controller, double start, double end, int from, int to)
{
    int last = -1;
    for (double at = start; at < end; at += kControlStepSeconds)
    {
        const int value = int(std::lround(from + (to - from) * (at - start) / (end - start)));
        if (value != last)
            events.push_back({at, sPerformed::CONTROL, channel, controller, value, 0});
        last = value;
    }
}

void addVibrato(std::vector<sPerformed>& events, int channel, double start, double end)
{
    const double from = start + (end - start) * kVibratoFrom;
    const double full = start + (end - start) * kVibratoFull;
    addRamp(events, channel, kModulationController, from, full, 0, kVibratoDepth);
    events.push_back({end, sPerformed::CONTROL, channel, kModulationController, 0, 0});
}

// The dynamics' expression at a time: each span's line, the last one's end held after it.
double dynamicAt(const sScore& score, double seconds)
{
    for (const sDynamic& dynamic : score.dynamics)
        if (seconds < dynamic.end)
            return dynamic.from + (dynamic.to - dynamic.from) * std::clamp((seconds - dynamic.start) /
                                                                               (dynamic.end - dynamic.start),
                                                                           0.0, 1.0);
    return score.dynamics.empty() ? kStartingExpression : score.dynamics.back().to;
}

// The share of the dynamic's expression a long note plays at, `into` of the way through it.
double swellAt(double into)
{
    if (into < kSwellPeak)
        return kSwellFrom + (kSwellTop - kSwellFrom) * into / kSwellPeak;
    return kSwellTop + (kSwellTo - kSwellTop) * (into - kSwellPeak) / (1.0 - kSwellPeak);
}

bool swells(const sScore& score, const sNote& note)
{
    return note.tune && score.voices[size_t(note.voice)].role == eRole::LEAD && note.length >= 60.0 / score.tempo;
}

// One voice's expression over the track: the dynamics, its long lead notes' swells and its fade at the end.
void addExpression(std::vector<sPerformed>& events, const sScore& score, int voice)
{
    const int channel = channelOf(score, voice);
    std::vector<std::pair<double, double>> swelling;
    std::vector<double> times;
    for (const sNote& note : score.notes)
        if (note.voice == voice && swells(score, note))
        {
            swelling.emplace_back(note.start, note.start + note.length);
            times.push_back(note.start);
        }
    const double fadeStart = score.length - kFadeLead;
    const double end = score.length + releaseOf(score, voice);
    for (double at = 0.0; at < end; at += kControlStepSeconds)
        times.push_back(at);
    std::sort(times.begin(), times.end());
    int last = -1;
    size_t from = 0;
    for (const double at : times)
    {
        double value = dynamicAt(score, std::min(at, fadeStart));
        while (from < swelling.size() && swelling[from].second <= at)
            ++from;
        // The latest long note that sounds (slurred notes overlap).
        for (size_t index = from; index < swelling.size() && swelling[index].first <= at; ++index)
            if (at < swelling[index].second)
                value = dynamicAt(score, std::min(at, fadeStart)) *
                        swellAt((at - swelling[index].first) / (swelling[index].second - swelling[index].first));
        if (at > fadeStart)
            value *= std::pow(10.0, -kFadeDb * (at - fadeStart) / (end - fadeStart) / 40.0);
        const int rounded = std::clamp(int(std::lround(value)), 0, 127);
        if (rounded != last)
            events.push_back({at, sPerformed::CONTROL, channel, kExpressionController, rounded, 0});
        last = rounded;
    }
}

} // namespace

int channelOf(const sScore& score, int voice)
{
    if (score.voices[size_t(voice)].program == kDrums)
        return kPercussionChannel;
    return voice < kPercussionChannel ? voice : voice + 1;
}

std::vector<sPerformed> perform(const sScore& score)
{
    std::vector<sPerformed> events;
    events.reserve(score.notes.size() * 3);
    const double beat = 60.0 / score.tempo;
    for (size_t index = 0; index < score.notes.size(); ++index)
    {
        const sNote& note = score.notes[index];
        const int channel = channelOf(score, note.voice);
        const bool last = note.start + note.length > score.length - kEndingWindow;
        const double end = last ? score.length + releaseOf(score, note.voice) : note.start + note.length;
        events.push_back({note.start, sPerformed::ON, channel, note.key, note.velocity, index});
        events.push_back({end, sPerformed::OFF, channel, note.key, 0, index});
        if (note.tune && score.voices[size_t(note.voice)].role == eRole::LEAD && note.length >= beat)
            addVibrato(events, channel, note.start, end);
    }
    for (size_t voice = 0; voice < score.voices.size(); ++voice)
        addExpression(events, score, int(voice));
    std::stable_sort(events.begin(), events.end(), [](const sPerformed& a, const sPerformed& b) {
        return a.seconds != b.seconds ? a.seconds < b.seconds : a.kind < b.kind;
    });
    return events;
}

namespace {

// The bowed strings and string ensembles get a touch of chorus, as a section of players is never
// quite in tune with itself.
constexpr int kStringsChorus = 50;
bool isStrings(int program) { return (program >= 40 && program <= 44) || (program >= 48 && program <= 51); }

void setUpVoices(fluid_synth_t* synth, const sScore& score, const std::vector<int>& volumes)
{
    for (size_t voice = 0; voice < score.voices.size(); ++voice)
    {
        const sVoice& setting = score.voices[voice];
        const int channel = channelOf(score, int(voice));
        if (setting.program != kDrums)
            fluid_synth_program_change(synth, channel, setting.program);
        fluid_synth_cc(synth, channel, kVolumeController, volumes[voice]);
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

namespace {

struct sSynth
{
    std::unique_ptr<fluid_settings_t, sSettingsDeleter> settings;
    std::unique_ptr<fluid_synth_t, sSynthDeleter> synth;
};

// The synthesizer with the SoundFont loaded; `effects`: its reverb and chorus.
sSynth startSynth(const std::string& soundFont, int sampleRate, bool effects)
{
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    sSynth made;
    made.settings.reset(new_fluid_settings());
    fluid_settings_t* settings = made.settings.get();
    fluid_settings_setnum(settings, "synth.sample-rate", double(sampleRate));
    fluid_settings_setint(settings, "synth.polyphony", 256);
    fluid_settings_setint(settings, "synth.reverb.active", effects ? 1 : 0);
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.4);
    fluid_settings_setnum(settings, "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.7);
    fluid_settings_setint(settings, "synth.chorus.active", effects ? 1 : 0);
    fluid_settings_setnum(settings, "synth.gain", 0.3);
    // Only the samples of the programs the score plays are read from the SoundFont.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    made.synth.reset(new_fluid_synth(settings));
    if (!made.synth)
        throw std::runtime_error("cannot start the synthesizer");
    if (fluid_synth_sfload(made.synth.get(), soundFont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("cannot load the SoundFont " + soundFont);
    return made;
}

// How far under the lead each role's part sits, in dB.
constexpr std::array<double, 5> kRoleUnderLeadDb{0.0, 3.0, 6.0, 4.0, 7.0};
// A voice's part is measured over its first notes, this long from its first.
constexpr double kMeasuredSeconds = 40.0;
constexpr double kUnheard = -70.0;

// The loudness (LUFS) of a voice's part played dry, at full channel volume and expression: its notes
// over its first kMeasuredSeconds.
double partLoudness(fluid_synth_t* synth, const sScore& score, int voice, int sampleRate)
{
    const int channel = channelOf(score, voice);
    const sVoice& setting = score.voices[size_t(voice)];
    if (setting.program != kDrums)
        fluid_synth_program_change(synth, channel, setting.program);
    for (const int controller : {kVolumeController, kExpressionController})
        fluid_synth_cc(synth, channel, controller, 127);
    for (const int send : {91, 93})
        fluid_synth_cc(synth, channel, send, 0);
    struct sTouch
    {
        int64_t frame;
        bool on;
        int key;
        int velocity;
    };
    std::vector<sTouch> touches;
    std::optional<double> first;
    for (const sNote& note : score.notes)
    {
        if (note.voice != voice)
            continue;
        first = first.value_or(note.start);
        if (note.start > *first + kMeasuredSeconds)
            break;
        const auto frame = [first, sampleRate](double seconds) {
            return int64_t(std::llround((seconds - *first) * sampleRate));
        };
        touches.push_back({frame(note.start), true, note.key, note.velocity});
        touches.push_back({std::max(frame(note.start) + 1, frame(note.start + note.length)), false, note.key, 0});
    }
    if (touches.empty())
        return kUnheard;
    std::stable_sort(touches.begin(), touches.end(),
                     [](const sTouch& a, const sTouch& b) { return a.frame != b.frame ? a.frame < b.frame : !a.on; });
    std::vector<float> out;
    for (const sTouch& touch : touches)
    {
        writeFrames(synth, out, touch.frame - int64_t(out.size() / 2));
        if (touch.on)
            fluid_synth_noteon(synth, channel, touch.key, touch.velocity);
        else
            fluid_synth_noteoff(synth, channel, touch.key);
    }
    writeFrames(synth, out, sampleRate / 2);
    fluid_synth_all_sounds_off(synth, channel);
    std::vector<float> flushed;
    writeFrames(synth, flushed, 64);
    return synth::measureLoudness(out, 2, uint32_t(sampleRate)).lufs;
}

std::vector<int> balanceOn(fluid_synth_t* synth, const sScore& score, int sampleRate)
{
    std::vector<int> volumes;
    std::vector<double> loudness(score.voices.size(), kUnheard);
    // The lead's level: as loud as the quietest voice can be brought to its place under it.
    double lead = 1e9;
    for (size_t voice = 0; voice < score.voices.size(); ++voice)
    {
        volumes.push_back(score.voices[voice].volume);
        if (!score.voices[voice].roleNamed)
            continue;
        loudness[voice] = partLoudness(synth, score, int(voice), sampleRate);
        if (loudness[voice] > kUnheard)
            lead = std::min(lead, loudness[voice] + kRoleUnderLeadDb[size_t(score.voices[voice].role)]);
    }
    for (size_t voice = 0; voice < score.voices.size(); ++voice)
    {
        const sVoice& setting = score.voices[voice];
        if (!setting.roleNamed || loudness[voice] <= kUnheard)
            continue;
        // The channel volume attenuates by 40 log10(127 / value) dB; the voice's volume trims that.
        const double under = loudness[voice] - (lead - kRoleUnderLeadDb[size_t(setting.role)]);
        const double value = 127.0 * std::pow(10.0, -under / 40.0) * double(setting.volume) / 100.0;
        volumes[voice] = std::clamp(int(std::lround(value)), 1, 127);
    }
    return volumes;
}

} // namespace

std::vector<int> balance(const sScore& score, const std::string& soundFont, int sampleRate)
{
    sSynth made = startSynth(soundFont, sampleRate, false);
    return balanceOn(made.synth.get(), score, sampleRate);
}

std::vector<float> renderScore(const sScore& score, const std::string& soundFont, int sampleRate,
                               const std::vector<int>& only)
{
    sSynth made = startSynth(soundFont, sampleRate, true);
    fluid_synth_t* synth = made.synth.get();
    const std::vector<int> volumes = balanceOn(synth, score, sampleRate);
    setUpVoices(synth, score, volumes);
    std::vector<bool> playing(score.voices.size(), only.empty());
    for (const int voice : only)
        playing.at(size_t(voice)) = true;

    const auto frameOf = [sampleRate](double seconds) {
        return int64_t(std::llround((kLeadSeconds + seconds) * sampleRate));
    };
    std::vector<float> out;
    out.reserve(size_t((score.length + 4.0) * sampleRate) * 2);
    std::map<std::pair<int, int>, size_t> holder;
    for (const sPerformed& event : perform(score))
    {
        if (event.kind != sPerformed::CONTROL && !playing[size_t(score.notes[event.note].voice)])
            continue;
        int64_t frame = frameOf(event.seconds);
        // A note sounds for a frame at least.
        if (event.kind == sPerformed::OFF)
            frame = std::max(frame, frameOf(score.notes[event.note].start) + 1);
        writeFrames(synth, out, frame - int64_t(out.size() / 2));
        const auto key = std::make_pair(event.channel, event.key);
        if (event.kind == sPerformed::CONTROL)
            fluid_synth_cc(synth, event.channel, event.key, event.value);
        else if (event.kind == sPerformed::ON)
        {
            holder[key] = event.note;
            fluid_synth_noteon(synth, event.channel, event.key, event.value);
        }
        else if (holder[key] == event.note)
            fluid_synth_noteoff(synth, event.channel, event.key);
    }
    const size_t last = out.size();
    const int64_t second = sampleRate;
    while (out.size() - last < size_t(kLongestTail * sampleRate) * 2)
    {
        const size_t from = out.size();
        writeFrames(synth, out, second);
        if (peakOf(out, from) < kSilence)
            break;
    }
    master(out, sampleRate);
    return out;
}

} // namespace music
