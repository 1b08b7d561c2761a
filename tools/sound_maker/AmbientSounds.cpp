#include "tools/sound_maker/AmbientSounds.h"

#include "tools/sound_maker/Loudness.h"
#include "tools/sound_maker/SoundSynth.h"
#include "tools/sound_maker/SynthRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <iterator>
#include <numbers>
#include <stdexcept>

namespace synth {

namespace {

constexpr float kRate = float(kAmbientSampleRate);
constexpr size_t kFrames = kAmbientFrames;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A frame anywhere in the loop.
size_t anyFrame(cRandom& random) { return size_t(random.next() * float(kFrames - 1)); }

// `count` frames round the loop, from a random one on, the gaps between them (the last one's back
// round to the first) drawn each from 0.35 to 1.65 times their mean: a call never comes back
// after the same time twice, and no two crowd each other.
std::vector<size_t> scatter(cRandom& random, int count)
{
    std::vector<float> gaps(static_cast<size_t>(count));
    float total = 0.0f;
    for (float& gap : gaps)
        total += gap = random.between(0.35f, 1.65f);
    std::vector<size_t> frames;
    float at = random.next() * float(kFrames);
    for (const float gap : gaps)
    {
        frames.push_back(size_t(at) % kFrames);
        at += gap / total * float(kFrames);
    }
    return frames;
}

// A loop's two channels; whatever runs past the loop's end goes on from its start.
struct sScene
{
    std::vector<float> left = std::vector<float>(kFrames);
    std::vector<float> right = std::vector<float>(kFrames);

    // The value at the frame counted from start, panned from -1 (left) to 1 (right).
    void add(size_t start, size_t frame, float value, float pan)
    {
        const size_t at = (start + frame) % kFrames;
        left[at] += value * (1.0f - pan) * 0.5f;
        right[at] += value * (1.0f + pan) * 0.5f;
    }
};

// 1 less up to depth between `count` gusts scattered over the loop, each rising and falling over
// 3 to 8 s, some over each other.
std::vector<float> gusts(cRandom& random, int count, float depth)
{
    std::vector<float> strength(kFrames);
    for (const size_t start : scatter(random, count))
    {
        const auto frames = size_t(random.between(3.0f, 8.0f) * kRate);
        const float height = random.between(0.5f, 1.0f);
        for (size_t frame = 0; frame < frames; ++frame)
            strength[(start + frame) % kFrames] +=
                height * std::pow(std::sin(std::numbers::pi_v<float> * float(frame) / float(frames)), 2.0f);
    }
    const float strongest = std::max(*std::max_element(strength.begin(), strength.end()), 1e-6f);
    for (float& value : strength)
        value = 1.0f - depth * (1.0f - value / strongest);
    return strength;
}

void normaliseRms(std::vector<float>& samples)
{
    double sum = 0.0;
    for (const float value : samples)
        sum += double(value) * value;
    const auto rms = float(std::sqrt(sum / double(samples.size())));
    for (float& value : samples)
        value /= std::max(rms, 1e-6f);
}

// White noise of the loop through a filter (one call a sample, from the input to the output),
// twice round the loop so that the filter's state at the end meets the start; of RMS 1.
std::vector<float> filteredNoise(cRandom& random, const std::function<float(size_t, float)>& filter)
{
    std::vector<float> white(kFrames);
    for (float& value : white)
        value = random.between(-1.0f, 1.0f);
    std::vector<float> out(kFrames);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t frame = 0; frame < kFrames; ++frame)
            out[frame] = filter(frame, white[frame]);
    normaliseRms(out);
    return out;
}

// Noise between the two frequencies (Hz): the difference of two one-pole low passes.
std::vector<float> bandNoise(cRandom& random, float low, float high)
{
    const float fastRate = 1.0f - std::exp(-kTwoPi * high / kRate);
    const float slowRate = 1.0f - std::exp(-kTwoPi * low / kRate);
    float fast = 0.0f;
    float slow = 0.0f;
    return filteredNoise(random, [&](size_t, float input) {
        fast += fastRate * (input - fast);
        slow += slowRate * (input - slow);
        return fast - slow;
    });
}

// Noise between the two frequencies (Hz) that falls off steeply above the higher one: the difference of
// two one-pole low passes, then two more low passes at the higher frequency.
std::vector<float> lowRush(cRandom& random, float low, float high)
{
    const float fastRate = 1.0f - std::exp(-kTwoPi * high / kRate);
    const float slowRate = 1.0f - std::exp(-kTwoPi * low / kRate);
    float fast = 0.0f;
    float slow = 0.0f;
    float first = 0.0f;
    float second = 0.0f;
    return filteredNoise(random, [&](size_t, float input) {
        fast += fastRate * (input - fast);
        slow += slowRate * (input - slow);
        first += fastRate * (fast - slow - first);
        second += fastRate * (first - second);
        return second;
    });
}

// Noise through a ringing band pass whose centre rises towards the higher frequency in `count`
// gusts over the loop: a wind that howls.
std::vector<float> howlingNoise(cRandom& random, float low, float high, int count)
{
    float lowPass = 0.0f;
    float bandPass = 0.0f;
    const std::vector<float> strength = gusts(random, count, 1.0f);
    return filteredNoise(random, [&](size_t frame, float input) {
        const float centre = low + (high - low) * strength[frame];
        const float f = 2.0f * std::sin(std::numbers::pi_v<float> * centre / kRate);
        lowPass += f * bandPass;
        const float highPass = input - lowPass - 0.12f * bandPass;
        bandPass += f * highPass;
        return bandPass;
    });
}

// Two layers of the noise, one a side, each under its own `count` gusts.
void addNoiseBed(sScene& scene, cRandom& random, const std::function<std::vector<float>()>& noise, float gain,
                 int count, float depth)
{
    for (const float pan : {-0.6f, 0.6f})
    {
        const std::vector<float> layer = noise();
        const std::vector<float> strength = gusts(random, count, depth);
        for (size_t frame = 0; frame < kFrames; ++frame)
            scene.add(0, frame, gain * strength[frame] * layer[frame], pan);
    }
}

// A voiced sound: its pitch glides from `from` to `to` Hz with a vibrato, its partials (frequency
// ratio, level) under an envelope that rises over `attack` of its length and falls with the power
// `decay` to its end.
struct sCall
{
    float seconds;
    float from;
    float to;
    std::vector<std::pair<float, float>> partials;
    float attack = 0.1f;
    float decay = 1.0f;
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
};

void addCall(sScene& scene, size_t start, const sCall& call, float gain, float pan)
{
    const auto frames = size_t(call.seconds * kRate);
    float phase = 0.0f;
    for (size_t frame = 0; frame < frames; ++frame)
    {
        const float t = float(frame) / float(frames);
        const float pitch = call.from + (call.to - call.from) * t +
                            call.vibratoDepth * std::sin(kTwoPi * call.vibratoRate * float(frame) / kRate);
        phase = std::fmod(phase + kTwoPi * pitch / kRate, kTwoPi * 64.0f);
        const float envelope =
            t < call.attack ? t / call.attack : std::pow((1.0f - t) / (1.0f - call.attack), call.decay);
        float value = 0.0f;
        for (const auto& [ratio, level] : call.partials)
            if (pitch * ratio < 0.45f * kRate)
                value += level * std::sin(phase * ratio);
        scene.add(start, frame, gain * envelope * value, pan);
    }
}

// The call sung again a little higher or lower, shorter or longer.
sCall varied(const sCall& call, cRandom& random)
{
    sCall take = call;
    const float pitch = random.between(0.94f, 1.06f);
    take.from *= pitch;
    take.to *= pitch;
    take.seconds *= random.between(0.9f, 1.1f);
    return take;
}

// The call again and again, about `gap` seconds from one start to the next, each time a little
// different.
void addCalls(sScene& scene, cRandom& random, size_t start, const sCall& call, int count, float gap, float gain,
              float pan)
{
    for (int index = 0; index < count; ++index)
    {
        addCall(scene, start, varied(call, random), gain * random.between(0.8f, 1.0f), pan);
        start += size_t(gap * random.between(0.85f, 1.15f) * kRate);
    }
}

// A call from a few places round the scene, scattered over the loop, each time `count` to
// `count` + 1 times in a row.
void addCallers(sScene& scene, cRandom& random, const sCall& call, int times, int count, float gap, float gain)
{
    for (const size_t start : scatter(random, times))
        addCalls(scene, random, start, call, count + int(random.next() * 1.99f), gap, gain,
                 random.between(-0.8f, 0.8f));
}

// Songbirds: each song a run of quick chirps gliding up or down within the pitch range.
void addSongbirds(sScene& scene, cRandom& random, int songs, float low, float high, float gain)
{
    for (size_t start : scatter(random, songs))
    {
        const float pan = random.between(-0.8f, 0.8f);
        const int chirps = 3 + int(random.next() * 5.0f);
        for (int chirp = 0; chirp < chirps; ++chirp)
        {
            const float from = random.between(low, high);
            const float to = from * random.between(0.7f, 1.4f);
            const float seconds = random.between(0.05f, 0.12f);
            addCall(scene, start, {seconds, from, to, {{1.0f, 1.0f}, {2.0f, 0.15f}}, 0.2f, 1.5f}, gain, pan);
            start += size_t((seconds + random.between(0.03f, 0.08f)) * kRate);
        }
    }
}

// Short rising blips of water.
void addBubbles(sScene& scene, cRandom& random, int count, float gain)
{
    for (int bubble = 0; bubble < count; ++bubble)
    {
        const size_t start = anyFrame(random);
        const float pitch = random.between(350.0f, 1100.0f);
        const float seconds = random.between(0.02f, 0.06f);
        const float pan = random.between(-0.9f, 0.9f);
        addCall(scene, start, {seconds, pitch, pitch * 1.6f, {{1.0f, 1.0f}}, 0.1f, 2.0f}, gain * random.next(), pan);
    }
}

// Water gurgling at the surface: `layers` of noise through a narrow resonance (Q 20) whose centre
// wanders between `low` and `high` (slow swings that go round the loop a whole number of times),
// each sounding in short swells scattered over the loop, `perSecond` a second.
void addGurgles(sScene& scene, cRandom& random, int layers, float low, float high, float perSecond, float gain)
{
    const float loopSeconds = float(kFrames) / kRate;
    for (int layer = 0; layer < layers; ++layer)
    {
        std::vector<float> swell(kFrames);
        for (const size_t start : scatter(random, int(perSecond * loopSeconds)))
        {
            const auto frames = size_t(random.between(0.05f, 0.2f) * kRate);
            const float height = random.between(0.3f, 1.0f);
            for (size_t frame = 0; frame < frames; ++frame)
                swell[(start + frame) % kFrames] +=
                    height * std::sin(std::numbers::pi_v<float> * float(frame) / float(frames));
        }
        // Swings of 3 to 40 a loop, their phases drawn.
        std::array<std::pair<float, float>, 3> swings{};
        for (auto& [cycles, phase] : swings)
        {
            cycles = std::round(random.between(3.0f, 40.0f));
            phase = random.between(0.0f, kTwoPi);
        }
        float lowPass = 0.0f;
        float bandPass = 0.0f;
        const std::vector<float> water = filteredNoise(random, [&](size_t frame, float input) {
            float wander = 0.0f;
            for (const auto& [cycles, phase] : swings)
                wander += std::sin(kTwoPi * cycles * float(frame) / float(kFrames) + phase) / float(swings.size());
            const float centre = low * std::pow(high / low, 0.5f + 0.5f * wander);
            const float f = 2.0f * std::sin(std::numbers::pi_v<float> * centre / kRate);
            lowPass += f * bandPass;
            const float highPass = input - lowPass - bandPass / 20.0f;
            bandPass += f * highPass;
            return bandPass;
        });
        const float pan = random.between(-0.7f, 0.7f);
        for (size_t frame = 0; frame < kFrames; ++frame)
            scene.add(0, frame, gain * swell[frame] * water[frame], pan);
    }
}

// Bells of ice: a struck bar's inharmonic partials ringing out.
void addIceChimes(sScene& scene, cRandom& random, int count, float gain)
{
    for (const size_t start : scatter(random, count))
    {
        const float pitch = random.between(1800.0f, 3200.0f);
        const float pan = random.between(-0.8f, 0.8f);
        addCall(scene, start, {0.9f, pitch, pitch, {{1.0f, 1.0f}, {2.76f, 0.4f}, {5.4f, 0.15f}}, 0.005f, 6.0f},
                gain * random.between(0.5f, 1.0f), pan);
    }
}

// The sea: low surf under a light hiss, `waves` breakers scattered over the loop, each a surge
// of 4 to 7 s with its hiss washing up the shore behind.
void addSurf(sScene& scene, cRandom& random, int waves, float gain)
{
    std::vector<float> rise(kFrames);
    std::vector<float> wash(kFrames);
    for (const size_t start : scatter(random, waves))
    {
        const auto frames = size_t(random.between(4.0f, 7.0f) * kRate);
        const float height = random.between(0.6f, 1.0f);
        for (size_t frame = 0; frame < frames; ++frame)
        {
            const float along = float(frame) / float(frames);
            const size_t at = (start + frame) % kFrames;
            rise[at] += height * std::pow(std::sin(std::numbers::pi_v<float> * along), 2.0f);
            const float behind = std::max(0.0f, (along - 0.3f) / 0.7f);
            wash[at] += height * std::pow(std::sin(std::numbers::pi_v<float> * std::sqrt(behind)), 2.0f);
        }
    }
    for (const float pan : {-0.5f, 0.5f})
    {
        const std::vector<float> surf = bandNoise(random, 60.0f, 700.0f);
        const std::vector<float> hiss = bandNoise(random, 1500.0f, 6000.0f);
        for (size_t frame = 0; frame < kFrames; ++frame)
            scene.add(0, frame, gain * ((0.25f + rise[frame]) * surf[frame] + 0.6f * wash[frame] * hiss[frame]), pan);
    }
}

// Crickets: bursts of short chirps of a high carrier.
void addCrickets(sScene& scene, cRandom& random, int bursts, float gain)
{
    for (const size_t start : scatter(random, bursts))
    {
        const float pitch = random.between(4000.0f, 4600.0f);
        const sCall pulse = {0.018f, pitch, pitch, {{1.0f, 1.0f}}, 0.3f, 1.0f};
        const float pan = random.between(-0.9f, 0.9f);
        const float rhythm = random.between(0.18f, 0.26f);
        const int chirps = 4 + int(random.next() * 6.0f);
        for (int chirp = 0; chirp < chirps; ++chirp)
            addCalls(scene, random, start + size_t(float(chirp) * rhythm * kRate), pulse, 3, 0.035f, gain, pan);
    }
}

// Frogs: each a run of short croaks, a throaty low tone rich in overtones.
void addFrogs(sScene& scene, cRandom& random, int frogs, float gain)
{
    for (const size_t start : scatter(random, frogs))
    {
        const float pitch = random.between(160.0f, 320.0f);
        const sCall croak = {0.07f, pitch, pitch * 0.85f, {{1.0f, 1.0f}, {2.0f, 0.7f}, {3.0f, 0.5f}, {5.0f, 0.3f}},
                             0.15f, 2.0f};
        addCalls(scene, random, start, croak, 2 + int(random.next() * 4.0f), random.between(0.1f, 0.16f), gain,
                 random.between(-0.9f, 0.9f));
    }
}

// Scree falling, `falls` times over the loop: a few stones knocking, then a patter of small ones
// thinning out.
void addScree(sScene& scene, cRandom& random, int falls, float gain)
{
    for (size_t start : scatter(random, falls))
    {
        const float pan = random.between(-0.7f, 0.7f);
        const int stones = 15 + int(random.next() * 25.0f);
        for (int stone = 0; stone < stones; ++stone)
        {
            const float pitch = random.between(700.0f, 2600.0f);
            const float fall = float(stone) / float(stones);
            const sCall knock = {0.03f, pitch, pitch * 0.9f, {{1.0f, 1.0f}, {2.3f, 0.6f}, {3.7f, 0.3f}}, 0.02f, 5.0f};
            addCall(scene, start, knock, gain * (1.0f - 0.7f * fall) * random.between(0.5f, 1.0f), pan);
            start += size_t(random.between(0.02f, 0.05f + 0.2f * fall) * kRate);
        }
    }
}

// The frame where the loop is quietest over the 0.4 s around it, its change from frame to frame
// measured (the calls, bubbles and gusts' hiss stand out of the low beds there): where nothing but
// the bed sounds.
size_t quietestFrame(const sScene& scene)
{
    const auto window = size_t(0.1f * kRate);
    std::vector<double> power;
    for (size_t start = 0; start + window <= kFrames; start += window)
    {
        double sum = 0.0;
        for (size_t frame = start + 1; frame < start + window; ++frame)
        {
            const double left = scene.left[frame] - scene.left[frame - 1];
            const double right = scene.right[frame] - scene.right[frame - 1];
            sum += left * left + right * right;
        }
        power.push_back(sum);
    }
    size_t best = 0;
    double quietest = HUGE_VAL;
    for (size_t index = 0; index < power.size(); ++index)
    {
        const size_t count = power.size();
        const double around = power[(index + count - 2) % count] + power[(index + count - 1) % count] + power[index] +
                              power[(index + 1) % count];
        if (around < quietest)
        {
            quietest = around;
            best = index;
        }
    }
    return best * window;
}

// The loop's channels interleaved, at the loudness of every loop. Its ends are not ramped: every layer
// is made round the loop, so the last frame runs on into the first as any frame into the next; the
// file starts where the loop is quietest, so that no call is cut by the file's end.
std::vector<float> finished(const sScene& scene)
{
    std::vector<float> samples;
    samples.reserve(kFrames * kAmbientChannels);
    const size_t first = quietestFrame(scene);
    for (size_t step = 0; step < kFrames; ++step)
    {
        const size_t frame = (first + step) % kFrames;
        samples.push_back(scene.left[frame]);
        samples.push_back(scene.right[frame]);
    }
    levelLoudness(samples, kAmbientChannels, kAmbientSampleRate, kAmbientLoudness, kAmbientCeiling);
    return samples;
}

// Green meadows: a soft breeze, songbirds near and far.
sScene meadow()
{
    sScene scene;
    cRandom random(1);
    addNoiseBed(
        scene, random, [&] { return bandNoise(random, 250.0f, 2500.0f); }, 0.05f, 9, 0.5f);
    addSongbirds(scene, random, 30, 2400.0f, 4200.0f, 0.25f);
    addSongbirds(scene, random, 11, 1600.0f, 2600.0f, 0.1f);
    return scene;
}

// Deep forest: leaves rustling in gusts, an owl's hoots, a woodpecker and a low bird.
sScene forest()
{
    sScene scene;
    cRandom random(2);
    addNoiseBed(
        scene, random, [&] { return bandNoise(random, 900.0f, 5000.0f); }, 0.08f, 13, 0.8f);
    const sCall hoot = {0.35f, 390.0f, 350.0f, {{1.0f, 1.0f}, {2.0f, 0.1f}}, 0.3f, 1.5f};
    addCallers(scene, random, hoot, 4, 1, 0.5f, 0.35f);
    const sCall knock = {0.015f, 1400.0f, 900.0f, {{1.0f, 1.0f}, {2.3f, 0.5f}}, 0.05f, 4.0f};
    addCallers(scene, random, knock, 3, 12, 0.055f, 0.3f);
    addSongbirds(scene, random, 12, 1400.0f, 2400.0f, 0.15f);
    return scene;
}

// Dry borderland: strong gusts, crickets in the grass and a hawk's cry.
sScene borderland()
{
    sScene scene;
    cRandom random(3);
    addNoiseBed(
        scene, random, [&] { return bandNoise(random, 400.0f, 3500.0f); }, 0.16f, 13, 0.9f);
    addCrickets(scene, random, 24, 0.1f);
    const sCall cry = {0.9f, 2100.0f, 1300.0f, {{1.0f, 1.0f}, {2.0f, 0.4f}, {3.0f, 0.2f}}, 0.1f, 1.0f, 12.0f, 60.0f};
    addCallers(scene, random, cry, 4, 1, 1.2f, 0.22f);
    return scene;
}

// A broad river: the current's low rush, the surface gurgling in narrow resonances that wander, and
// droplets.
sScene river()
{
    sScene scene;
    cRandom random(4);
    addNoiseBed(
        scene, random, [&] { return lowRush(random, 60.0f, 500.0f); }, 0.12f, 5, 0.25f);
    addGurgles(scene, random, 8, 500.0f, 3000.0f, 4.0f, 0.12f);
    addBubbles(scene, random, 2500, 0.15f);
    return scene;
}

// Snow and ice: a howling wind and chimes of ice.
sScene winter()
{
    sScene scene;
    cRandom random(5);
    addNoiseBed(
        scene, random, [&] { return howlingNoise(random, 300.0f, 750.0f, 5); }, 0.12f, 9, 0.6f);
    addIceChimes(scene, random, 14, 0.12f);
    return scene;
}

// The coast: waves on the shore and gulls.
sScene harbour()
{
    sScene scene;
    cRandom random(6);
    addSurf(scene, random, 8, 0.12f);
    const sCall gull = {0.35f, 1500.0f, 900.0f, {{1.0f, 1.0f}, {2.0f, 0.5f}, {3.0f, 0.3f}, {4.0f, 0.2f}},
                        0.15f, 1.0f,    8.0f,   30.0f};
    addCallers(scene, random, gull, 6, 2, 0.45f, 0.16f);
    return scene;
}

// The fens: reeds rustling in the wind, frogs and now and then a bittern's low boom.
sScene fen()
{
    sScene scene;
    cRandom random(7);
    addNoiseBed(
        scene, random, [&] { return bandNoise(random, 1200.0f, 6000.0f); }, 0.06f, 17, 0.8f);
    addFrogs(scene, random, 26, 0.12f);
    const sCall boom = {0.7f, 160.0f, 140.0f, {{1.0f, 1.0f}, {2.0f, 0.35f}, {3.0f, 0.15f}}, 0.35f, 1.2f};
    addCallers(scene, random, boom, 3, 3, 1.3f, 0.45f);
    return scene;
}

// The highlands: a high wind over the crags, an eagle's cry and falling scree.
sScene highland()
{
    sScene scene;
    cRandom random(8);
    addNoiseBed(
        scene, random, [&] { return howlingNoise(random, 700.0f, 1600.0f, 7); }, 0.14f, 13, 0.5f);
    addNoiseBed(
        scene, random, [&] { return bandNoise(random, 80.0f, 400.0f); }, 0.05f, 9, 0.6f);
    const sCall cry = {0.8f, 2900.0f, 2000.0f, {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.1f}}, 0.05f, 0.8f, 16.0f, 110.0f};
    addCallers(scene, random, cry, 3, 1, 1.0f, 0.25f);
    addScree(scene, random, 3, 0.3f);
    return scene;
}

struct sLoop
{
    const char* name;
    sScene (*make)();
};

constexpr sLoop kLoops[] = {
    {"ambient/meadow.ogg", meadow}, {"ambient/forest.ogg", forest},     {"ambient/borderland.ogg", borderland},
    {"ambient/river.ogg", river},   {"ambient/winter.ogg", winter},     {"ambient/harbour.ogg", harbour},
    {"ambient/fen.ogg", fen},       {"ambient/highland.ogg", highland},
};

} // namespace

const std::vector<std::string>& ambientLoopNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const sLoop& loop : kLoops)
            all.emplace_back(loop.name);
        return all;
    }();
    return names;
}

std::vector<float> makeAmbientSamples(const std::string& name)
{
    const auto found =
        std::find_if(std::begin(kLoops), std::end(kLoops), [&](const sLoop& loop) { return name == loop.name; });
    if (found == std::end(kLoops))
        throw std::invalid_argument("no ambient loop " + name);
    return finished(found->make());
}

std::vector<std::pair<std::string, std::string>> makeAmbientLoops()
{
    // Each loop made on its own thread: together they take as long as the longest.
    std::vector<std::future<std::string>> made;
    for (const std::string& name : ambientLoopNames())
        made.push_back(std::async(std::launch::async, [&name] {
            // Leveled again by what the encoding made of it.
            std::vector<float> samples = makeAmbientSamples(name);
            const std::string first = makeOgg(kAmbientChannels, kAmbientSampleRate, samples);
            const double drift = measureOggLoudness(first).lufs - kAmbientLoudness;
            const auto gain = float(std::pow(10.0, -drift / 20.0));
            for (float& sample : samples)
                sample *= gain;
            return makeOgg(kAmbientChannels, kAmbientSampleRate, samples);
        }));
    std::vector<std::pair<std::string, std::string>> loops;
    for (size_t index = 0; index < made.size(); ++index)
        loops.emplace_back(ambientLoopNames()[index], made[index].get());
    return loops;
}

} // namespace synth
