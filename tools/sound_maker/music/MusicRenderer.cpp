#include "tools/sound_maker/music/MusicRenderer.h"

#include "tools/sound_maker/Loudness.h"

#include <ebur128.h>
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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

// The synthesizer renders each MIDI channel to an output of its own (the balance measures them
// apart); the mix is their sum with the reverb and chorus.
constexpr int kAudioGroups = 16;

void writeFrames(fluid_synth_t* synth, std::vector<float>& out, int64_t frames)
{
    std::vector<float> left(kBlockFrames);
    std::vector<float> right(kBlockFrames);
    std::array<float*, 2> both{left.data(), right.data()};
    while (frames > 0)
    {
        const int block = int(std::min<int64_t>(frames, kBlockFrames));
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        // Every output and every effect is added into the one pair.
        if (fluid_synth_process(synth, block, 2, both.data(), 2, both.data()) != FLUID_OK)
            throw std::runtime_error("the synthesizer failed to write");
        for (int frame = 0; frame < block; ++frame)
        {
            out.push_back(left[size_t(frame)]);
            out.push_back(right[size_t(frame)]);
        }
        frames -= block;
    }
}

// The mix's last touch: a gentle high shelf (the cookbook's, slope 1) for a little of the air the
// SoundFont's samples lack, a fourth-order low pass that keeps the jingles' and shakers' sizzle off
// the top octave, then the side (L - R) raised against the mid.
constexpr double kShelfHz = 3500.0;
constexpr double kShelfDb = -2.0;
constexpr double kTopHz = 8000.0;
constexpr double kSideGain = 1.4;

// One second-order section of the cookbook's, the feedback normalized.
struct sBiquadSection
{
    std::array<double, 3> b{};
    std::array<double, 2> a{};
};

sBiquadSection highShelf(double frequency, double gainDb, int sampleRate)
{
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = 2.0 * std::numbers::pi * frequency / double(sampleRate);
    const double cosine = std::cos(w);
    const double alpha = std::sin(w) / 2.0 * std::sqrt(2.0);
    const double root = 2.0 * std::sqrt(a) * alpha;
    const double a0 = (a + 1.0) - (a - 1.0) * cosine + root;
    return {{a * ((a + 1.0) + (a - 1.0) * cosine + root) / a0, -2.0 * a * ((a - 1.0) + (a + 1.0) * cosine) / a0,
             a * ((a + 1.0) + (a - 1.0) * cosine - root) / a0},
            {2.0 * ((a - 1.0) - (a + 1.0) * cosine) / a0, ((a + 1.0) - (a - 1.0) * cosine - root) / a0}};
}

sBiquadSection lowPass(double frequency, double quality, int sampleRate)
{
    const double w = 2.0 * std::numbers::pi * frequency / double(sampleRate);
    const double cosine = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * quality);
    const double a0 = 1.0 + alpha;
    return {{(1.0 - cosine) / 2.0 / a0, (1.0 - cosine) / a0, (1.0 - cosine) / 2.0 / a0},
            {-2.0 * cosine / a0, (1.0 - alpha) / a0}};
}

class cMaster
{
public:
    explicit cMaster(int sampleRate)
    {
        const std::array<sBiquadSection, kSections> sections{highShelf(kShelfHz, kShelfDb, sampleRate),
                                                             lowPass(kTopHz, 0.5412, sampleRate),
                                                             lowPass(kTopHz, 1.3066, sampleRate)};
        for (size_t index = 0; index < kSections; ++index)
        {
            const sBiquadSection& section = sections[index];
            const double coefficients[5] = {section.b[0], section.b[1], section.b[2], section.a[0], section.a[1]};
            std::copy(std::begin(coefficients), std::end(coefficients), m_coefficients[index]);
        }
    }

    // Stereo frames, interleaved, in place; the filters carry on from the frames before. The
    // hottest loop of a render, left uninstrumented: it reads and writes the 2 x `frames` samples
    // the caller hands over and the members' fixed arrays by constant bounds, and calls nothing.
    __attribute__((no_sanitize("address", "undefined"))) void process(float* samples, size_t frames)
    {
        for (size_t frame = 0; frame < frames; ++frame)
        {
            float* const pair = samples + frame * 2;
            for (size_t channel = 0; channel < 2; ++channel)
            {
                double value = pair[channel];
                for (size_t index = 0; index < kSections; ++index)
                {
                    const double* const c = m_coefficients[index];
                    // The section's last two inputs and last two outputs on this channel.
                    double* const state = m_state[index][channel];
                    const double out =
                        c[0] * value + c[1] * state[0] + c[2] * state[1] - c[3] * state[2] - c[4] * state[3];
                    state[1] = state[0];
                    state[0] = value;
                    state[3] = state[2];
                    state[2] = out;
                    value = out;
                }
                pair[channel] = float(value);
            }
            const float mid = (pair[0] + pair[1]) * 0.5f;
            const float side = (pair[0] - pair[1]) * 0.5f * float(kSideGain);
            pair[0] = mid + side;
            pair[1] = mid - side;
        }
    }

private:
    static constexpr size_t kSections = 3;
    // Each section's b0, b1, b2, a1 and a2.
    double m_coefficients[kSections][5] = {};
    double m_state[kSections][2][4] = {};
};

void master(std::vector<float>& samples, int sampleRate)
{
    cMaster(sampleRate).process(samples.data(), samples.size() / 2);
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
    fluid_settings_setint(settings, "synth.audio-channels", kAudioGroups);
    fluid_settings_setint(settings, "synth.audio-groups", kAudioGroups);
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

// How far under a lead voice each role's part sits while it plays, in dB (lead, counter, harmony, bass,
// percussion); the accompaniment as a whole is then raised or lowered together until the lead's stem
// sits kLeadUnderMixDb under the mix.
constexpr std::array<double, 5> kRoleUnderLeadDb{0.0, 3.0, 6.0, 4.0, 6.0};
constexpr double kLeadUnderMixDb = 4.0;
// Loudness is read as BS.1770's momentary blocks (0.4 s), one every 0.1 s, gated as the integrated
// loudness is: absolutely at -70 LUFS, then 10 LU under the mean of the blocks left.
constexpr double kBlockSeconds = 0.4;
constexpr double kBlockStepSeconds = 0.1;
constexpr double kAbsoluteGateLufs = -70.0;
constexpr double kRelativeGateDb = 10.0;
constexpr double kLufsOffset = -0.691;

struct sStateDeleter
{
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

double powerOf(double lufs) { return std::pow(10.0, (lufs - kLufsOffset) / 10.0); }
double lufsOf(double power) { return kLufsOffset + 10.0 * std::log10(power); }

// The integrated loudness (LUFS) of a sound given by the K-weighted power of its blocks; -inf when
// no block passes the gate.
double gatedLoudness(const std::vector<double>& blocks)
{
    const double absolute = powerOf(kAbsoluteGateLufs);
    const auto meanAbove = [&blocks](double gate) {
        double sum = 0.0;
        size_t count = 0;
        for (const double power : blocks)
            if (power > gate)
            {
                sum += power;
                ++count;
            }
        return count == 0 ? 0.0 : sum / double(count);
    };
    const double ungated = meanAbove(absolute);
    if (ungated <= 0.0)
        return -std::numeric_limits<double>::infinity();
    const double gated = meanAbove(std::max(absolute, ungated * std::pow(10.0, -kRelativeGateDb / 10.0)));
    return gated > 0.0 ? lufsOf(gated) : lufsOf(ungated);
}

// Each voice's part through the whole track as it is played, but dry, at full channel volume and
// full expression: the K-weighted power of each of its blocks. Every MIDI channel renders to an output
// of its own, so one pass measures them all.
std::vector<std::vector<double>> partBlocks(fluid_synth_t* synth, const sScore& score, int sampleRate)
{
    const size_t voices = score.voices.size();
    std::vector<std::unique_ptr<ebur128_state, sStateDeleter>> meters;
    // Each part goes through the mix's last touch, as it will in the mix: its brightness counts.
    std::vector<cMaster> masters;
    for (size_t voice = 0; voice < voices; ++voice)
    {
        const int channel = channelOf(score, int(voice));
        const sVoice& setting = score.voices[voice];
        if (setting.program != kDrums)
            fluid_synth_program_change(synth, channel, setting.program);
        for (const int controller : {kVolumeController, kExpressionController})
            fluid_synth_cc(synth, channel, controller, 127);
        for (const int send : {91, 93})
            fluid_synth_cc(synth, channel, send, 0);
        masters.emplace_back(sampleRate);
        meters.emplace_back(ebur128_init(2, unsigned(sampleRate), EBUR128_MODE_M));
        if (!meters.back())
            throw std::runtime_error("cannot start the loudness meter");
    }
    std::vector<std::vector<double>> blocks(voices);
    const int64_t step = std::llround(kBlockStepSeconds * sampleRate);
    const int64_t firstBlock = std::llround(kBlockSeconds * sampleRate);
    std::vector<std::vector<float>> buffers(size_t(kAudioGroups) * 2, std::vector<float>(size_t(step)));
    std::vector<float*> outputs;
    for (std::vector<float>& buffer : buffers)
        outputs.push_back(buffer.data());
    std::vector<float> interleaved(size_t(step) * 2);
    int64_t written = 0;
    const auto advance = [&](int64_t frames) {
        while (frames > 0)
        {
            // Up to the next block boundary, so that each block's loudness is read when it is whole.
            const int64_t length = std::min(frames, step - written % step);
            for (std::vector<float>& buffer : buffers)
                std::fill(buffer.begin(), buffer.begin() + length, 0.0f);
            if (fluid_synth_process(synth, int(length), 0, nullptr, int(outputs.size()), outputs.data()) != FLUID_OK)
                throw std::runtime_error("the synthesizer failed to write");
            for (size_t voice = 0; voice < voices; ++voice)
            {
                const size_t group = size_t(channelOf(score, int(voice)));
                for (int64_t frame = 0; frame < length; ++frame)
                {
                    interleaved[size_t(frame) * 2] = buffers[group * 2][size_t(frame)];
                    interleaved[size_t(frame) * 2 + 1] = buffers[group * 2 + 1][size_t(frame)];
                }
                masters[voice].process(interleaved.data(), size_t(length));
                ebur128_add_frames_float(meters[voice].get(), interleaved.data(), size_t(length));
            }
            written += length;
            frames -= length;
            if (written % step == 0 && written >= firstBlock)
                for (size_t voice = 0; voice < voices; ++voice)
                {
                    double lufs = 0.0;
                    ebur128_loudness_momentary(meters[voice].get(), &lufs);
                    blocks[voice].push_back(std::isfinite(lufs) ? powerOf(lufs) : 0.0);
                }
        }
    };
    std::map<std::pair<int, int>, size_t> holder;
    for (const sPerformed& event : perform(score))
    {
        if (event.kind == sPerformed::CONTROL)
            continue;
        advance(std::llround(event.seconds * sampleRate) - written);
        const auto key = std::make_pair(event.channel, event.key);
        if (event.kind == sPerformed::ON)
        {
            holder[key] = event.note;
            fluid_synth_noteon(synth, event.channel, event.key, event.value);
        }
        else if (holder[key] == event.note)
            fluid_synth_noteoff(synth, event.channel, event.key);
    }
    advance(sampleRate / 2);
    for (size_t voice = 0; voice < voices; ++voice)
        fluid_synth_all_sounds_off(synth, channelOf(score, int(voice)));
    advance(64);
    return blocks;
}

// The expression the dynamics give each block (as a share of power), every voice alike: the
// measured parts are played at full expression.
std::vector<double> dynamicPowers(const sScore& score, size_t count)
{
    std::vector<double> powers;
    for (size_t block = 0; block < count; ++block)
    {
        const double middle = kBlockSeconds / 2.0 + kBlockStepSeconds * double(block);
        // Expression attenuates as the channel volume does, 40 log10(127 / value) dB.
        powers.push_back(std::pow(dynamicAt(score, middle) / 127.0, 4.0));
    }
    return powers;
}

// The mix's loudness and its lead stem's, given each voice's power share.
std::pair<double, double> mixAndLead(const std::vector<std::vector<double>>& blocks, const std::vector<double>& dynamic,
                                     const std::vector<double>& gains, const std::vector<bool>& lead)
{
    std::vector<double> mix(dynamic.size(), 0.0);
    std::vector<double> leading(dynamic.size(), 0.0);
    for (size_t voice = 0; voice < blocks.size(); ++voice)
        for (size_t block = 0; block < dynamic.size() && block < blocks[voice].size(); ++block)
        {
            const double power = blocks[voice][block] * dynamic[block] * gains[voice];
            mix[block] += power;
            if (lead[voice])
                leading[block] += power;
        }
    return {gatedLoudness(mix), gatedLoudness(leading)};
}

std::vector<int> balanceOn(fluid_synth_t* synth, const sScore& score, int sampleRate)
{
    std::vector<int> volumes;
    bool named = false;
    for (const sVoice& voice : score.voices)
    {
        volumes.push_back(voice.volume);
        named = named || voice.roleNamed;
    }
    // A score that names no role plays at the volumes it writes.
    if (!named)
        return volumes;
    const std::vector<std::vector<double>> blocks = partBlocks(synth, score, sampleRate);
    size_t count = 0;
    for (const std::vector<double>& part : blocks)
        count = std::max(count, part.size());
    const std::vector<double> dynamic = dynamicPowers(score, count);
    // Each voice brought to its role's place under a lead voice while it plays (its volume a trim of
    // 40 log10(volume / 100) dB), the lead voices all as loud as each other, whichever instrument.
    std::vector<double> gains(score.voices.size(), 0.0);
    std::vector<bool> lead(score.voices.size(), false);
    std::vector<bool> heard(score.voices.size(), false);
    for (size_t voice = 0; voice < score.voices.size(); ++voice)
    {
        const sVoice& setting = score.voices[voice];
        const double loudness = gatedLoudness(blocks[voice]);
        if (!std::isfinite(loudness))
            continue;
        heard[voice] = true;
        lead[voice] = setting.role == eRole::LEAD;
        const double trim = 40.0 * std::log10(std::max(setting.volume, 1) / 100.0);
        gains[voice] = std::pow(10.0, (-kRoleUnderLeadDb[size_t(setting.role)] + trim - loudness) / 10.0);
    }
    // The accompaniment together raised or lowered until the lead's stem sits where it should under
    // the mix (the mix grows with the accompaniment: halving the step homes in).
    if (std::find(lead.begin(), lead.end(), true) != lead.end())
    {
        double low = -40.0;
        double high = 40.0;
        std::vector<double> trial(gains.size());
        for (int round = 0; round < 40; ++round)
        {
            const double middle = (low + high) / 2.0;
            for (size_t voice = 0; voice < gains.size(); ++voice)
                trial[voice] = lead[voice] ? gains[voice] : gains[voice] * std::pow(10.0, middle / 10.0);
            const auto [mix, leading] = mixAndLead(blocks, dynamic, trial, lead);
            if (mix - leading < kLeadUnderMixDb)
                low = middle;
            else
                high = middle;
        }
        for (size_t voice = 0; voice < gains.size(); ++voice)
            if (!lead[voice])
                gains[voice] *= std::pow(10.0, (low + high) / 2.0 / 10.0);
    }
    // The loudest voice at full channel volume; the channel volume attenuates by 40 log10(127 / value) dB.
    const double loudest = *std::max_element(gains.begin(), gains.end());
    for (size_t voice = 0; voice < gains.size(); ++voice)
        if (heard[voice] && loudest > 0.0)
            volumes[voice] = std::clamp(int(std::lround(127.0 * std::pow(gains[voice] / loudest, 0.25))), 1, 127);
    return volumes;
}

} // namespace

std::vector<int> balance(const sScore& score, const std::string& soundFont, int sampleRate)
{
    sSynth made = startSynth(soundFont, sampleRate, false);
    return balanceOn(made.synth.get(), score, sampleRate);
}

namespace {

std::vector<float> renderOn(fluid_synth_t* synth, const sScore& score, int sampleRate, const std::vector<int>& volumes,
                            const std::vector<int>& only)
{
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

} // namespace

std::vector<float> renderScore(const sScore& score, const std::string& soundFont, int sampleRate,
                               const std::vector<int>& only)
{
    sSynth made = startSynth(soundFont, sampleRate, true);
    const std::vector<int> volumes = balanceOn(made.synth.get(), score, sampleRate);
    return renderOn(made.synth.get(), score, sampleRate, volumes, only);
}

std::vector<std::vector<float>> renderStems(const sScore& score, const std::string& soundFont, int sampleRate,
                                            const std::vector<std::vector<int>>& stems)
{
    sSynth made = startSynth(soundFont, sampleRate, true);
    const std::vector<int> volumes = balanceOn(made.synth.get(), score, sampleRate);
    std::vector<std::vector<float>> renders;
    for (const std::vector<int>& only : stems)
    {
        sSynth fresh = startSynth(soundFont, sampleRate, true);
        renders.push_back(renderOn(fresh.synth.get(), score, sampleRate, volumes, only));
    }
    return renders;
}

} // namespace music
