#include "tools/sound_maker/EffectSounds.h"

#include "tools/sound_maker/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

using namespace dsp;

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Designs start their first sound after the ramp in.
constexpr float kOnset = 0.005f;

using Kind = cBiquad::eKind;

// The struck bodies: partial ratios, levels and decay times.
const std::vector<sMode> kWoodBlock = {
    {1.0f, 1.0f, 0.035f}, {2.3f, 0.6f, 0.025f}, {4.1f, 0.4f, 0.015f}, {6.8f, 0.25f, 0.01f}};
const std::vector<sMode> kBoard = {
    {1.0f, 1.0f, 0.06f}, {1.95f, 0.7f, 0.05f}, {3.3f, 0.5f, 0.035f}, {5.2f, 0.3f, 0.02f}, {7.9f, 0.15f, 0.012f}};
const std::vector<sMode> kThinMetal = {
    {1.0f, 1.0f, 0.09f}, {1.52f, 0.6f, 0.07f}, {2.31f, 0.5f, 0.05f}, {3.1f, 0.3f, 0.03f}};
const std::vector<sMode> kCoin = {
    {1.0f, 1.0f, 0.12f}, {1.6f, 0.7f, 0.1f}, {2.14f, 0.5f, 0.08f}, {2.65f, 0.35f, 0.06f}, {3.2f, 0.2f, 0.04f}};
const std::vector<sMode> kBlade = {{1.0f, 1.0f, 0.14f},  {1.007f, 0.8f, 0.14f}, {2.41f, 0.7f, 0.1f},
                                   {3.88f, 0.5f, 0.07f}, {5.3f, 0.35f, 0.05f},  {7.1f, 0.2f, 0.03f}};
// A small bronze bell: hum, prime, tierce, quint, nominal and the upper partials.
const std::vector<sMode> kBell = {{0.5f, 0.45f, 0.9f},  {1.0f, 0.6f, 0.7f},   {1.19f, 0.5f, 0.55f},
                                  {1.5f, 0.3f, 0.45f},  {2.0f, 0.8f, 0.5f},   {2.5f, 0.3f, 0.3f},
                                  {2.67f, 0.2f, 0.25f}, {3.0f, 0.25f, 0.22f}, {4.0f, 0.15f, 0.15f}};
// Glass and glockenspiel chimes.
const std::vector<sMode> kChime = {{1.0f, 1.0f, 0.45f}, {2.76f, 0.3f, 0.12f}, {5.4f, 0.12f, 0.05f}};
// A marimba bar.
const std::vector<sMode> kMarimba = {{1.0f, 1.0f, 0.16f}, {3.93f, 0.35f, 0.04f}, {9.2f, 0.1f, 0.015f}};

float note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f); }

// Noise through a filter, `seconds` long, under the envelope (a function of the time).
template <typename Envelope>
Samples filteredNoise(cRandom& random, float seconds, cBiquad filter, Envelope envelope)
{
    Samples out = silence(seconds);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = envelope(float(i) / kSampleRate) * filter.process(random.white());
    return out;
}

// Small hard bits (stone, grit, chips) scattered from `start` over `spread` seconds, thinning out.
void addGrit(Samples& out, cRandom& random, float start, float spread, int count, float level, float low, float high)
{
    for (int i = 0; i < count; ++i)
    {
        const float at = start + spread * std::pow(random.next(), 1.6f);
        const float fade = 1.0f - 0.7f * (at - start) / spread;
        addBurst(out, random, at,
                 {random.between(low, high), 2.5f, level * fade * random.between(0.3f, 1.0f), 0.0005f,
                  random.between(0.002f, 0.006f), 0.03f});
    }
}

// A harmonic tone: the pitch (Hz) and the level as functions of the time, brighter as it grows
// louder (the brass and voices' spectra); harmonics up to `top` Hz.
template <typename Pitch, typename Level>
Samples harmonicTone(float seconds, Pitch pitch, Level level, float top, float brightness)
{
    Samples out = silence(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        const float frequency = pitch(t);
        const float amount = level(t);
        phase += double(frequency / kSampleRate);
        phase -= std::floor(phase);
        if (amount <= 0.0f)
            continue;
        const float slope = 2.2f - brightness * amount;
        float value = 0.0f;
        // The harmonics fade out over the last fifth below the top, so that none appears with a step
        // when the pitch moves.
        for (int harmonic = 1; float(harmonic) * frequency < top; ++harmonic)
        {
            const float fade = std::min(1.0f, 5.0f * (top - float(harmonic) * frequency) / top);
            value += fade * std::sin(kTwoPi * float(double(harmonic) * phase)) / std::pow(float(harmonic), slope);
        }
        out[i] = amount * value;
    }
    return out;
}

// A struck note with a short noise strike on top, for the chimes and bells.
void addChime(Samples& out, cRandom& random, float start, float frequency, float level,
              const std::vector<sMode>& modes = kChime)
{
    addStrike(out, start, frequency, level, modes, 0.0015f);
    addBurst(out, random, start, {frequency * 3.0f, 1.5f, 0.3f * level, 0.0005f, 0.002f, 0.01f});
}

// --- Work and world -----------------------------------------------------------------------------

// An axe in wood: the crack of the blade, the trunk's hollow thock and flying chips.
Samples chop(cRandom& random, int take)
{
    Samples out;
    const float body = 240.0f * random.vary(0.08f) * (1.0f + 0.06f * float(take));
    addBurst(out, random, kOnset, {2600.0f * random.vary(0.1f), 1.2f, 1.2f, 0.0005f, 0.01f, 0.06f});
    addStrike(out, kOnset, body, 0.8f, kWoodBlock);
    addPartial(out, kOnset, {105.0f, 0.5f, 0.03f, 0.001f, 0.8f});
    addBurst(out, random, kOnset + 0.004f, {5000.0f, 2.0f, 0.25f, 0.002f, 0.04f, 0.15f});
    addGrit(out, random, kOnset + 0.02f, 0.12f, 4, 0.15f, 2500.0f, 5000.0f);
    return out;
}

// A pick on stone: the steel's ring, the stone's crack and grit trickling down.
Samples pickStone(cRandom& random, int take)
{
    Samples out;
    const float steel = 2100.0f * random.vary(0.06f) * (1.0f + 0.05f * float(take));
    addBurst(out, random, kOnset, {1800.0f, 0.8f, 1.4f, 0.0003f, 0.008f, 0.04f});
    addStrike(out, kOnset, steel, 0.45f, kThinMetal);
    addStrike(out, kOnset, 620.0f * random.vary(0.1f), 0.35f, kWoodBlock);
    addGrit(out, random, kOnset + 0.03f, 0.3f, 12, 0.25f, 2500.0f, 6000.0f);
    return out;
}

// A hammer on timber: the iron head's click and the board ringing hollow.
Samples hammer(cRandom& random, int take)
{
    Samples out;
    const float board = 185.0f * random.vary(0.05f) * (1.0f + 0.08f * float(take));
    addBurst(out, random, kOnset, {1200.0f, 0.7f, 1.0f, 0.0003f, 0.004f, 0.03f});
    addStrike(out, kOnset, 1900.0f * random.vary(0.05f), 0.25f, {{1.0f, 1.0f, 0.012f}, {2.7f, 0.6f, 0.008f}});
    addStrike(out, kOnset, board, 0.9f, kBoard);
    return out;
}

// A saw through timber: two strokes whose teeth rasp at the stroke's speed.
Samples saw(cRandom& random, int take)
{
    const float strokeSeconds = 0.42f * random.vary(0.08f);
    Samples out;
    for (int stroke = 0; stroke < 2; ++stroke)
    {
        const float start = kOnset + float(stroke) * (strokeSeconds + 0.04f);
        cBiquad high(Kind::BandPass, (stroke == 0 ? 3200.0f : 2700.0f) * (1.0f + 0.05f * float(take)), 1.4f);
        cBiquad low(Kind::BandPass, 900.0f, 1.2f);
        cBiquad body(Kind::BandPass, 450.0f, 4.0f);
        cBiquad blade(Kind::BandPass, 2300.0f * random.vary(0.03f), 12.0f);
        Samples part = silence(strokeSeconds);
        double teeth = 0.0;
        for (size_t i = 0; i < part.size(); ++i)
        {
            const float x = float(i) / float(part.size());
            const float speed = std::sin(std::numbers::pi_v<float> * x);
            teeth += double((60.0f + 90.0f * speed) / kSampleRate);
            const float rasp = std::pow(0.5f + 0.5f * std::sin(kTwoPi * float(teeth)), 8.0f);
            const float noise = random.white();
            const float grain = high.process(noise) + 0.6f * low.process(noise);
            const float bite = (0.15f + 0.85f * rasp) * grain;
            part[i] = std::pow(speed, 0.7f) * (bite + 0.5f * body.process(bite) + 1.5f * blade.process(bite));
        }
        mix(out, part, start);
    }
    return out;
}

// Berries picked: twigs snapping, berries popping off, the leaves rustling.
Samples berries(cRandom& random, int take)
{
    const float seconds = 0.6f;
    cPinkNoise pink;
    cBiquad high(Kind::HighPass, 1800.0f, 0.7f);
    float flutter = 0.0f;
    Samples out = silence(seconds);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        flutter += 0.004f * (random.next() - flutter);
        out[i] = 0.5f * window(t, 0.08f, seconds) * flutter * high.process(pink.next(random));
    }
    const int picks = 3 + take % 2;
    for (int pick = 0; pick < picks; ++pick)
    {
        const float at = kOnset + 0.02f + float(pick) * 0.14f * random.vary(0.3f);
        addBurst(out, random, at, {2600.0f * random.vary(0.2f), 2.0f, 0.7f, 0.0003f, 0.005f, 0.03f});
        addPartial(out, at + 0.004f, {900.0f * random.vary(0.2f), 0.45f, 0.018f, 0.001f, 0.7f});
    }
    return out;
}

// Coins poured into a hand: small discs clinking one on another.
Samples coins(cRandom& random, int take)
{
    Samples out;
    float at = kOnset;
    const int count = 6 + take;
    for (int coin = 0; coin < count; ++coin)
    {
        const float level = 0.9f * std::pow(0.85f, float(coin)) * random.between(0.6f, 1.0f);
        addStrike(out, at, random.between(2900.0f, 4200.0f), level, kCoin, 0.0005f);
        addBurst(out, random, at, {6000.0f, 1.5f, 0.4f * level, 0.0003f, 0.002f, 0.01f});
        at += random.between(0.025f, 0.08f);
    }
    fitTo(out, at + 0.25f, 0.15f);
    return out;
}

// A ship's bell rung twice.
Samples shipBell(cRandom& random, int)
{
    Samples out;
    for (const float at : {kOnset, kOnset + 0.34f})
    {
        addStrike(out, at, 640.0f, at > kOnset ? 0.8f : 1.0f, kBell, 0.001f);
        addBurst(out, random, at, {3500.0f, 1.0f, 0.5f, 0.0003f, 0.004f, 0.02f});
    }
    fitTo(out, 2.6f, 1.2f);
    return out;
}

// A small hand bell shaken three times: the market's goods are ready.
Samples handBell(cRandom& random, int)
{
    Samples out;
    for (int ring = 0; ring < 4; ++ring)
        addChime(out, random, kOnset + 0.11f * float(ring), 1480.0f * (ring % 2 ? 1.0f : 1.003f), 0.8f, kBell);
    fitTo(out, 1.4f, 0.6f);
    return out;
}

// A wooden door: the hinge creaking open, then the latch and the board.
Samples door(cRandom& random, int)
{
    const float creakSeconds = 0.55f;
    Samples creak = silence(creakSeconds);
    // The hinge sticks and slips ever faster as the door swings, then slows: a squeak that bends.
    double phase = 0.0;
    float jitter = 1.0f;
    for (size_t i = 0; i < creak.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        const float swing = std::sin(std::numbers::pi_v<float> * t / creakSeconds);
        phase += double((45.0f + 150.0f * swing * swing) * jitter / kSampleRate);
        if (phase >= 1.0)
        {
            phase -= 1.0;
            jitter = random.vary(0.12f);
            creak[i] = random.between(0.6f, 1.0f) * window(t, 0.1f, creakSeconds);
        }
    }
    Samples out;
    // The door's board: three resonances of the creak.
    const float resonances[3][3] = {{520.0f, 12.0f, 1.0f}, {1250.0f, 14.0f, 0.8f}, {2400.0f, 10.0f, 0.5f}};
    for (const auto& [centre, q, gain] : resonances)
    {
        Samples band = creak;
        filter(band, cBiquad(Kind::BandPass, centre, q));
        mix(out, band, kOnset, gain * 4.0f);
    }
    const float shut = kOnset + creakSeconds + 0.05f;
    addStrike(out, shut, 125.0f, 0.5f,
              {{1.0f, 1.0f, 0.05f}, {2.1f, 0.8f, 0.04f}, {3.6f, 0.5f, 0.02f}, {5.3f, 0.3f, 0.01f}});
    addStrike(out, shut + 0.012f, 2600.0f, 0.35f, {{1.0f, 1.0f, 0.01f}, {1.8f, 0.6f, 0.008f}});
    addBurst(out, random, shut, {900.0f, 0.8f, 0.8f, 0.0003f, 0.006f, 0.03f});
    return out;
}

// Crackles: short snaps, ever denser from `start` for `seconds` when `rising`.
void addCrackles(Samples& out, cRandom& random, float start, float seconds, float perSecond, float level)
{
    for (float at = start; at < start + seconds;)
    {
        const float share = (at - start) / seconds;
        addBurst(out, random, at,
                 {random.between(1500.0f, 6000.0f), 1.5f, level * random.between(0.2f, 1.0f), 0.0003f,
                  random.between(0.001f, 0.005f), 0.02f});
        at += -std::log(std::max(random.next(), 1e-4f)) / (perSecond * (0.3f + share));
    }
}

// A fire catching: the whoosh of the flames taking, a roar and the wood crackling.
Samples fire(cRandom& random, int)
{
    const float seconds = 2.2f;
    cBiquad sweep(Kind::LowPass, 200.0f, 0.9f);
    cPinkNoise pink;
    Samples out = silence(seconds);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        const float rise = std::min(1.0f, t / 0.35f);
        sweep.tune(200.0f + 2400.0f * rise * rise * (t < 0.35f ? 1.0f : std::exp(-(t - 0.35f) / 0.5f)) + 600.0f, 0.9f);
        out[i] = 1.3f * adsr(t, 0.3f, 0.4f, 0.45f, 0.6f, seconds) * sweep.process(pink.next(random));
    }
    addCrackles(out, random, 0.15f, seconds - 0.4f, 18.0f, 0.9f);
    return out;
}

// A tree falling: the trunk creaking, the crash of the crown and the thud of the trunk.
Samples treeFall(cRandom& random, int)
{
    Samples out = door(random, 0);
    fitTo(out, 0.6f, 0.1f);
    for (float& value : out)
        value *= 3.0f;
    const float crash = 0.7f;
    cPinkNoise pink;
    cBiquad leaves(Kind::HighPass, 1200.0f, 0.7f);
    Samples rustle = silence(1.0f);
    for (size_t i = 0; i < rustle.size(); ++i)
        rustle[i] = strike(float(i) / kSampleRate, 0.03f, 0.25f) * leaves.process(pink.next(random));
    fitTo(rustle, 1.0f, 0.4f);
    mix(out, rustle, crash - 0.05f, 1.4f);
    addBurst(out, random, crash, {700.0f, 0.6f, 1.5f, 0.002f, 0.12f, 0.6f});
    addBurst(out, random, crash, {2200.0f, 0.8f, 1.0f, 0.002f, 0.06f, 0.4f});
    Samples thud;
    addStrike(thud, 0.0f, 72.0f, 1.0f,
              {{1.0f, 1.0f, 0.15f}, {2.02f, 0.8f, 0.12f}, {3.1f, 0.6f, 0.08f}, {4.3f, 0.4f, 0.05f}});
    saturate(thud, 3.5f);
    mix(out, thud, crash + 0.06f, 0.6f);
    addGrit(out, random, crash + 0.05f, 0.5f, 24, 0.5f, 1500.0f, 4000.0f);
    return out;
}

// A rock breaking apart: the crack, the thud and the rubble tumbling.
Samples rockBreak(cRandom& random, int)
{
    Samples out;
    addBurst(out, random, kOnset, {2000.0f, 0.7f, 1.5f, 0.0003f, 0.01f, 0.08f});
    Samples thud;
    addStrike(thud, 0.0f, 90.0f, 1.0f, {{1.0f, 1.0f, 0.08f}, {2.3f, 0.7f, 0.05f}, {3.9f, 0.5f, 0.03f}});
    saturate(thud, 2.0f);
    mix(out, thud, kOnset);
    for (int stone = 0; stone < 30; ++stone)
    {
        const float at = kOnset + 0.03f + 0.7f * std::pow(random.next(), 1.5f);
        addStrike(out, at, random.between(800.0f, 3200.0f), 0.25f * random.between(0.3f, 1.0f),
                  {{1.0f, 1.0f, 0.012f}, {2.3f, 0.5f, 0.007f}}, 0.0005f);
    }
    addGrit(out, random, kOnset + 0.05f, 0.8f, 25, 0.2f, 2000.0f, 6000.0f);
    return out;
}

// A shovel in a snow drift: two crunches and the heap thrown aside.
Samples snow(cRandom& random, int take)
{
    Samples out;
    for (int crunch = 0; crunch < 2; ++crunch)
    {
        const float start = kOnset + float(crunch) * 0.28f * random.vary(0.1f);
        const float length = 0.18f;
        Samples grains = silence(length);
        for (size_t i = 0; i < grains.size(); ++i)
        {
            const float t = float(i) / kSampleRate;
            if (random.next() < 0.02f)
                grains[i] = random.white() * window(t, 0.02f, length) * (1.0f - 0.5f * t / length);
        }
        filter(grains, cBiquad(Kind::LowPass, 3500.0f + 400.0f * float(take), 0.7f));
        filter(grains, cBiquad(Kind::HighPass, 500.0f, 0.7f));
        mix(out, grains, start, 6.0f);
    }
    cBiquad soft(Kind::BandPass, 500.0f, 0.8f);
    mix(out, filteredNoise(random, 0.3f, soft, [](float t) { return adsr(t, 0.05f, 0.1f, 0.5f, 0.15f, 0.3f); }),
        kOnset + 0.55f, 0.8f);
    return out;
}

// Logs set down on a pile: hollow clunks and a scrape.
Samples logs(cRandom& random, int take)
{
    Samples out;
    float at = kOnset;
    for (int log = 0; log < 3; ++log)
    {
        addStrike(out, at, random.between(190.0f, 290.0f) * (1.0f + 0.04f * float(take)), 0.9f - 0.15f * float(log),
                  {{1.0f, 1.0f, 0.07f}, {2.6f, 0.6f, 0.04f}, {4.9f, 0.3f, 0.02f}});
        addBurst(out, random, at, {1400.0f, 0.8f, 0.6f, 0.0005f, 0.01f, 0.04f});
        at += random.between(0.12f, 0.2f);
    }
    addBurst(out, random, at - 0.05f, {1800.0f, 1.0f, 0.25f, 0.03f, 0.08f, 0.2f});
    return out;
}

// A page turned in a book: the paper's swish and crinkle, and the leaf settling.
Samples pages(cRandom& random, int take)
{
    const float seconds = 0.32f * random.vary(0.1f);
    cBiquad paper(Kind::BandPass, 3000.0f * (1.0f + 0.1f * float(take)), 0.9f);
    float flutter = 0.5f;
    Samples out = silence(seconds);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        flutter += 0.003f * (random.next() - flutter);
        out[i] = (0.5f + flutter) * adsr(t, 0.08f, 0.1f, 0.6f, 0.1f, seconds) * paper.process(random.white());
    }
    addGrit(out, random, 0.04f, seconds - 0.08f, 8, 0.3f, 4000.0f, 7000.0f);
    addBurst(out, random, seconds - 0.04f, {700.0f, 0.8f, 0.5f, 0.003f, 0.02f, 0.08f});
    return out;
}

// Something picked up: a short rustle of the hands and a light knock.
Samples pickUp(cRandom& random, int take)
{
    Samples out;
    addBurst(out, random, kOnset, {2200.0f * (1.0f + 0.1f * float(take)), 0.7f, 0.8f, 0.02f, 0.05f, 0.15f});
    addStrike(out, kOnset + 0.06f, 420.0f * random.vary(0.1f), 0.4f, kWoodBlock);
    return out;
}

// Blades clashing: a bright crack and the steel ringing, its two close partials beating.
Samples sword(cRandom& random, int take)
{
    Samples out;
    addBurst(out, random, kOnset, {3000.0f, 0.8f, 1.2f, 0.0002f, 0.003f, 0.02f});
    addStrike(out, kOnset, random.between(1100.0f, 1400.0f) * (1.0f + 0.07f * float(take)), 0.7f, kBlade);
    addBurst(out, random, kOnset + 0.002f, {6000.0f, 3.0f, 0.3f, 0.001f, 0.05f, 0.12f, 0.7f});
    return out;
}

// Something broken down with blows: the crack of timber and splinters flying.
Samples smash(cRandom& random, int take)
{
    Samples out;
    addBurst(out, random, kOnset, {1500.0f, 0.7f, 1.4f, 0.0003f, 0.015f, 0.08f});
    Samples thud;
    addStrike(thud, 0.0f, 150.0f * (1.0f + 0.07f * float(take)), 1.0f, kBoard);
    saturate(thud, 1.5f);
    mix(out, thud, kOnset, 0.8f);
    addGrit(out, random, kOnset + 0.01f, 0.25f, 14, 0.35f, 2000.0f, 5000.0f);
    return out;
}

// A giant's foot coming down: a deep thump made audible by its harmonics, the ground rattling.
Samples stomp(cRandom& random, int)
{
    Samples out;
    Samples thump;
    addStrike(thump, 0.0f, 55.0f, 1.0f, {{1.0f, 1.0f, 0.14f}, {2.0f, 0.6f, 0.1f}, {3.1f, 0.4f, 0.06f}}, 0.004f);
    saturate(thump, 6.0f);
    mix(out, thump, kOnset, 0.3f);
    addBurst(out, random, kOnset, {250.0f, 1.0f, 1.2f, 0.002f, 0.05f, 0.2f});
    addBurst(out, random, kOnset, {800.0f, 1.0f, 1.8f, 0.002f, 0.06f, 0.3f});
    addGrit(out, random, kOnset + 0.03f, 0.35f, 20, 0.6f, 1200.0f, 4000.0f);
    return out;
}

// A rising shimmer of chimes: something magic picked up.
Samples artifact(cRandom& random, int)
{
    Samples out;
    const int steps[] = {0, 3, 5, 7, 10, 12, 15};
    for (int i = 0; i < 7; ++i)
        addChime(out, random, kOnset + 0.045f * float(i), note(15 + steps[i]), 0.5f + 0.05f * float(i));
    cBiquad airy(Kind::BandPass, 6000.0f, 1.0f);
    mix(out, filteredNoise(random, 0.5f, airy, [](float t) { return adsr(t, 0.2f, 0.1f, 0.6f, 0.2f, 0.5f); }), kOnset,
        0.3f);
    fitTo(out, 1.4f, 0.6f);
    return out;
}

// The skill charger full: a hum rising an octave into a chime.
Samples chargerCharged(cRandom& random, int)
{
    const float rise = 0.6f;
    Samples out = harmonicTone(
        rise + 0.1f, [&](float t) { return 220.0f * std::pow(2.0f, std::min(t, rise) / rise); },
        [&](float t) { return 0.5f * adsr(t, 0.4f, 0.1f, 0.8f, 0.12f, rise + 0.1f); }, 3000.0f, 0.6f);
    addChime(out, random, rise, note(19), 0.7f);
    addChime(out, random, rise + 0.02f, note(26), 0.5f);
    fitTo(out, 1.6f, 0.6f);
    return out;
}

// The charger's power taken: a falling sparkle and a soft whoosh.
Samples chargerCollected(cRandom& random, int)
{
    Samples out;
    const int steps[] = {24, 19, 15, 12};
    for (int i = 0; i < 4; ++i)
        addChime(out, random, kOnset + 0.06f * float(i), note(steps[i]), 0.6f);
    cBiquad whoosh(Kind::BandPass, 1200.0f, 1.0f);
    mix(out, filteredNoise(random, 0.4f, whoosh, [](float t) { return adsr(t, 0.15f, 0.1f, 0.5f, 0.15f, 0.4f); }),
        kOnset, 0.6f);
    fitTo(out, 1.2f, 0.5f);
    return out;
}

// A building ruined: timbers cracking and crashing down, and the fire catching.
Samples buildingRuined(cRandom& random, int)
{
    Samples out = smash(random, 0);
    Samples rubble = rockBreak(random, 0);
    mix(out, rubble, 0.15f, 0.7f);
    Samples flames = fire(random, 0);
    mix(out, flames, 0.4f, 0.6f);
    fitTo(out, 2.4f, 0.7f);
    return out;
}

// --- Events -------------------------------------------------------------------------------------

// A crowd cheering: voices rising on "hey" and "ah", and hands clapping.
Samples cheer(cRandom& random, int)
{
    const float seconds = 2.0f;
    Samples out = silence(seconds);
    for (int voice = 0; voice < 22; ++voice)
    {
        const float onset = random.between(0.0f, 0.3f);
        const float length = random.between(0.9f, 1.6f);
        const float base = voice % 3 == 0 ? random.between(220.0f, 330.0f) : random.between(130.0f, 200.0f);
        const float vibrato = random.between(4.5f, 6.5f);
        Samples sung = harmonicTone(
            length,
            [&](float t) {
                const float lift = 1.0f + 0.25f * std::min(t / 0.2f, 1.0f) - 0.15f * std::max(0.0f, t - 0.3f);
                return base * lift * (1.0f + 0.02f * std::sin(kTwoPi * vibrato * t));
            },
            [&](float t) { return adsr(t, 0.07f, 0.3f, 0.6f, 0.4f, length); }, 5000.0f, 0.4f);
        Samples shaped = silence(length);
        const float vowel = random.next();
        const float formants[3][2] = {
            {650.0f + 200.0f * vowel, 1.0f}, {1100.0f + 600.0f * vowel, 0.6f}, {2600.0f, 0.25f}};
        for (const auto& [centre, gain] : formants)
        {
            Samples band = sung;
            filter(band, cBiquad(Kind::BandPass, centre, 5.0f));
            mix(shaped, band, 0.0f, gain);
        }
        cBiquad breath(Kind::BandPass, 1800.0f, 0.8f);
        mix(shaped,
            filteredNoise(random, length, breath,
                          [&](float t) { return 0.15f * adsr(t, 0.07f, 0.3f, 0.6f, 0.4f, length); }),
            0.0f);
        mix(out, shaped, kOnset + onset, random.between(0.5f, 1.0f));
    }
    for (int clap = 0; clap < 70; ++clap)
        addBurst(out, random, kOnset + random.between(0.05f, seconds - 0.3f),
                 {random.between(1100.0f, 1800.0f), 1.0f, random.between(0.3f, 0.7f), 0.0003f, 0.006f, 0.03f});
    fitTo(out, seconds, 0.5f);
    return out;
}

// The earth quaking: a deep rumble with harmonics, the ground rattling and stones tumbling.
Samples quake(cRandom& random, int)
{
    const float seconds = 3.0f;
    Samples rumble = silence(seconds);
    float brown = 0.0f;
    float sway = 0.5f;
    cBiquad deep(Kind::LowPass, 90.0f, 0.8f);
    for (size_t i = 0; i < rumble.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        brown = 0.995f * brown + 0.1f * random.white();
        sway += 0.0005f * (random.next() - sway);
        rumble[i] = adsr(t, 0.4f, 0.5f, 0.8f, 1.2f, seconds) * (0.5f + sway) * deep.process(brown);
    }
    saturate(rumble, 3.5f);
    Samples out;
    mix(out, rumble, kOnset);
    // The ground and the houses rattling: noise in the middle octaves, in irregular bursts.
    for (const float centre : {350.0f, 900.0f, 2000.0f})
    {
        cBiquad rattle(Kind::BandPass, centre, 1.2f);
        float gate = 0.0f;
        float target = 0.0f;
        mix(out,
            filteredNoise(random, seconds, rattle,
                          [&](float t) {
                              // A new strength about every 60 ms.
                              if (random.next() < 1.0f / (0.06f * kSampleRate))
                                  target = random.next() > 0.5f ? 1.0f : 0.1f;
                              gate += 0.002f * (target - gate);
                              return 1.6f * gate * adsr(t, 0.5f, 0.5f, 0.8f, 1.2f, seconds);
                          }),
            kOnset);
    }
    for (int hit = 0; hit < 5; ++hit)
    {
        Samples boom;
        addStrike(boom, 0.0f, random.between(40.0f, 55.0f), 1.0f,
                  {{1.0f, 1.0f, 0.2f}, {2.0f, 0.5f, 0.15f}, {3.0f, 0.3f, 0.1f}}, 0.01f);
        saturate(boom, 3.0f);
        mix(out, boom, kOnset + random.between(0.2f, 1.8f), 0.6f);
    }
    addGrit(out, random, kOnset + 0.3f, 2.2f, 60, 0.6f, 800.0f, 3500.0f);
    fitTo(out, seconds, 0.8f);
    return out;
}

// A war horn from afar: raiders are coming.
Samples warHorn(cRandom&, int)
{
    const float seconds = 1.4f;
    return harmonicTone(
        seconds,
        [](float t) {
            return 147.0f * (0.92f + 0.08f * std::min(t / 0.12f, 1.0f)) * (1.0f + 0.006f * std::sin(kTwoPi * 5.0f * t));
        },
        [&](float t) { return adsr(t, 0.09f, 0.25f, 0.75f, 0.4f, seconds); }, 4500.0f, 1.3f);
}

// A goal done: three bright chimes rising.
Samples goalComplete(cRandom& random, int)
{
    Samples out;
    const int steps[] = {15, 19, 22, 27};
    for (int i = 0; i < 4; ++i)
        addChime(out, random, kOnset + 0.07f * float(i), note(steps[i]), i == 3 ? 0.9f : 0.7f,
                 {{1.0f, 1.0f, 0.6f}, {2.0f, 0.25f, 0.3f}, {3.0f, 0.12f, 0.15f}, {4.2f, 0.08f, 0.08f}});
    fitTo(out, 1.5f, 0.6f);
    return out;
}

// A medal lost: a small metal disc falling and bouncing to rest.
Samples medalDrop(cRandom& random, int)
{
    Samples out;
    float at = kOnset;
    float gap = 0.22f;
    for (int bounce = 0; bounce < 6; ++bounce)
    {
        addStrike(out, at, 1750.0f * (1.0f - 0.015f * float(bounce)), std::pow(0.7f, float(bounce)),
                  {{1.0f, 1.0f, 0.15f}, {1.6f, 0.6f, 0.1f}, {2.3f, 0.4f, 0.07f}, {3.1f, 0.2f, 0.04f}}, 0.0005f);
        at += gap;
        gap *= 0.7f;
    }
    addChime(out, random, kOnset, note(10), 0.5f, kMarimba);
    addChime(out, random, kOnset + 0.16f, note(5), 0.5f, kMarimba);
    fitTo(out, at + 0.4f, 0.3f);
    return out;
}

// A trophy won: a glockenspiel run up and a shimmer.
Samples trophy(cRandom& random, int)
{
    Samples out;
    const int steps[] = {3, 7, 10, 15, 19, 22};
    for (int i = 0; i < 6; ++i)
        addChime(out, random, kOnset + 0.06f * float(i), note(steps[i]), 0.6f);
    for (int i = 0; i < 12; ++i)
        addChime(out, random, kOnset + 0.36f + 0.05f * float(i), note(27 + int(random.next() * 12.0f)), 0.15f);
    addStrike(out, kOnset + 0.36f, note(-2), 0.4f, {{1.0f, 1.0f, 0.6f}, {2.0f, 0.5f, 0.5f}, {3.0f, 0.3f, 0.4f}}, 0.02f);
    fitTo(out, 2.0f, 0.7f);
    return out;
}

// A skill taking effect: a swell of air and a sparkle.
Samples skill(cRandom& random, int)
{
    cBiquad whoosh(Kind::BandPass, 600.0f, 1.5f);
    Samples out = silence(0.7f);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        whoosh.tune(600.0f * std::pow(6.0f, t / 0.7f), 1.5f);
        out[i] = adsr(t, 0.35f, 0.1f, 0.7f, 0.25f, 0.7f) * whoosh.process(random.white());
    }
    addChime(out, random, 0.35f, note(24), 0.6f);
    addChime(out, random, 0.39f, note(31), 0.4f);
    fitTo(out, 1.3f, 0.5f);
    return out;
}

// --- Interface ----------------------------------------------------------------------------------

// A button pressed: a crisp wooden tick.
Samples click(cRandom& random, int take)
{
    Samples out;
    addStrike(out, kOnset, 1800.0f * (1.0f + 0.05f * float(take)) * random.vary(0.02f), 0.8f,
              {{1.0f, 1.0f, 0.008f}, {2.4f, 0.5f, 0.006f}, {4.3f, 0.25f, 0.004f}}, 0.0003f);
    addBurst(out, random, kOnset, {4000.0f, 1.0f, 0.5f, 0.0002f, 0.0015f, 0.01f});
    return out;
}

// The pointer over a level on the map: a soft high tick.
Samples hover(cRandom& random, int)
{
    Samples out;
    addStrike(out, kOnset, 2600.0f, 0.6f, {{1.0f, 1.0f, 0.006f}, {2.0f, 0.3f, 0.004f}}, 0.0008f);
    addBurst(out, random, kOnset, {5000.0f, 1.0f, 0.15f, 0.0005f, 0.001f, 0.006f});
    return out;
}

// A panel sliding in or out: a soft whoosh up (in) or down (out) with a light wooden stop.
Samples panelSweep(cRandom& random, bool in)
{
    const float seconds = 0.26f;
    cBiquad band(Kind::BandPass, 600.0f, 1.2f);
    Samples out = silence(seconds);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        const float x = in ? t / seconds : 1.0f - t / seconds;
        band.tune(500.0f * std::pow(5.0f, x), 1.2f);
        out[i] =
            0.8f * adsr(t, in ? 0.16f : 0.04f, 0.05f, 0.7f, in ? 0.08f : 0.18f, seconds) * band.process(random.white());
    }
    addStrike(out, in ? seconds - 0.03f : kOnset, 640.0f, 0.35f, kWoodBlock);
    return out;
}
Samples panelOpen(cRandom& random, int) { return panelSweep(random, true); }
Samples panelClose(cRandom& random, int) { return panelSweep(random, false); }

// A level picked on the map: a wooden tock and a chime of a fifth.
Samples mapLevel(cRandom& random, int)
{
    Samples out;
    addStrike(out, kOnset, 900.0f, 0.6f, kWoodBlock);
    addChime(out, random, kOnset + 0.03f, note(12), 0.45f);
    addChime(out, random, kOnset + 0.03f, note(19), 0.3f);
    fitTo(out, 0.8f, 0.4f);
    return out;
}

// An order taken: two marimba notes up.
Samples taskAccepted(cRandom& random, int)
{
    Samples out;
    addChime(out, random, kOnset, note(10), 0.8f, kMarimba);
    addChime(out, random, kOnset + 0.075f, note(15), 0.9f, kMarimba);
    return out;
}

// An order refused: two dull wood-block notes down.
Samples taskDeclined(cRandom& random, int)
{
    Samples out;
    const std::vector<sMode> dull = {{1.0f, 1.0f, 0.06f}, {2.7f, 0.4f, 0.02f}, {5.4f, 0.2f, 0.01f}};
    addStrike(out, kOnset, note(-9), 0.8f, dull, 0.001f);
    addStrike(out, kOnset + 0.11f, note(-13), 0.8f, dull, 0.001f);
    addBurst(out, random, kOnset, {1500.0f, 1.0f, 0.2f, 0.0003f, 0.003f, 0.01f});
    return out;
}

// A wrong entry: a short buzzing "uh-uh".
Samples error(cRandom&, int)
{
    Samples out;
    for (int beat = 0; beat < 2; ++beat)
    {
        const float length = 0.09f;
        mix(out,
            harmonicTone(
                length, [&](float) { return beat == 0 ? 220.0f : 185.0f; },
                [&](float t) { return adsr(t, 0.008f, 0.02f, 0.8f, 0.03f, length); }, 3000.0f, 0.8f),
            kOnset + 0.13f * float(beat), 0.7f);
    }
    return out;
}

// A medal about to slip away: a clock's tick and tock.
Samples medalWarning(cRandom& random, int)
{
    Samples out;
    addStrike(out, kOnset, 3200.0f, 0.8f, {{1.0f, 1.0f, 0.006f}, {1.7f, 0.5f, 0.004f}}, 0.0003f);
    addStrike(out, kOnset + 0.22f, 2300.0f, 0.8f, {{1.0f, 1.0f, 0.008f}, {1.7f, 0.5f, 0.005f}}, 0.0003f);
    addBurst(out, random, kOnset, {5000.0f, 1.0f, 0.3f, 0.0002f, 0.001f, 0.006f});
    return out;
}

// A cheat accepted: a quick sparkle of glass up two octaves.
Samples cheat(cRandom& random, int)
{
    Samples out;
    const int steps[] = {3, 7, 10, 15, 19, 22, 27};
    for (int i = 0; i < 7; ++i)
        addChime(out, random, kOnset + 0.035f * float(i), note(steps[i]), 0.5f);
    fitTo(out, 0.9f, 0.4f);
    return out;
}

// --- Jingles ------------------------------------------------------------------------------------

// A brass voice: each note a harmonic tone whose pitch glides from the last note, so that a phrase
// sounds as one breath; notes are (semitones from A4, start, length) and the last rings out.
struct sNote
{
    int pitch;
    float start;
    float length;
};

Samples brass(const std::vector<sNote>& notes, float brightness)
{
    // Each note swells in over 25 ms while the one before fades over 60 ms: no gap, no step.
    const float end = notes.back().start + notes.back().length + 0.1f;
    return harmonicTone(
        end,
        [&](float t) {
            size_t current = 0;
            while (current + 1 < notes.size() && notes[current + 1].start <= t)
                ++current;
            const float target = note(notes[current].pitch);
            if (current == 0)
                return target;
            const float from = note(notes[current - 1].pitch);
            const float glide = std::min((t - notes[current].start) / 0.02f, 1.0f);
            return from * std::pow(target / from, glide);
        },
        [&](float t) {
            float level = 0.0f;
            for (const sNote& played : notes)
            {
                const float local = t - played.start;
                level = std::max(level, adsr(local, 0.025f, 0.08f, 0.75f, 0.06f, played.length + 0.05f));
            }
            return level;
        },
        6000.0f, brightness);
}

// Several brass voices, each its own phrase, over the same time.
Samples brassChoir(const std::vector<std::vector<sNote>>& voices, float brightness)
{
    Samples out;
    for (const auto& voice : voices)
        mix(out, brass(voice, brightness), kOnset, 1.0f / float(voices.size()));
    return out;
}

// A herald's trumpet call: three short notes, a long one and the answer.
Samples fanfare(cRandom&, int)
{
    Samples out =
        brassChoir({{{-2, 0.0f, 0.12f}, {-2, 0.13f, 0.12f}, {-2, 0.26f, 0.12f}, {3, 0.39f, 0.4f}, {7, 0.8f, 0.7f}},
                    {{-9, 0.0f, 0.12f}, {-9, 0.13f, 0.12f}, {-9, 0.26f, 0.12f}, {-2, 0.39f, 0.4f}, {3, 0.8f, 0.7f}}},
                   1.2f);
    fitTo(out, 1.6f, 0.25f);
    return out;
}

// The won level: a rising brass phrase landing on the tonic chord, a bell on top.
Samples levelWin(cRandom& random, int)
{
    Samples out = brassChoir({{{-2, 0.0f, 0.18f}, {3, 0.19f, 0.18f}, {7, 0.38f, 0.18f}, {10, 0.57f, 0.9f}},
                              {{-9, 0.0f, 0.18f}, {-5, 0.19f, 0.18f}, {-2, 0.38f, 0.18f}, {3, 0.57f, 0.9f}},
                              {{-14, 0.0f, 0.37f}, {-21, 0.38f, 0.18f}, {-14, 0.57f, 0.9f}}},
                             1.1f);
    addChime(out, random, kOnset + 0.57f, note(22), 0.2f);
    fitTo(out, 1.9f, 0.4f);
    return out;
}

// The won level with a medal: the same call a step longer, climbing an octave, with bells.
Samples levelWinMedal(cRandom& random, int)
{
    Samples out =
        brassChoir({{{-2, 0.0f, 0.16f}, {3, 0.17f, 0.16f}, {7, 0.34f, 0.16f}, {10, 0.51f, 0.16f}, {15, 0.68f, 1.2f}},
                    {{-9, 0.0f, 0.16f}, {-5, 0.17f, 0.16f}, {-2, 0.34f, 0.16f}, {3, 0.51f, 0.16f}, {7, 0.68f, 1.2f}},
                    {{-14, 0.0f, 0.33f}, {-21, 0.34f, 0.33f}, {-14, 0.68f, 1.2f}}},
                   1.1f);
    const int steps[] = {22, 27, 31, 34};
    for (int i = 0; i < 4; ++i)
        addChime(out, random, kOnset + 0.68f + 0.08f * float(i), note(steps[i]), 0.25f);
    fitTo(out, 2.5f, 0.5f);
    return out;
}

} // namespace

double familyLoudness(eEffectFamily family)
{
    switch (family)
    {
    case eEffectFamily::Interface:
        return -20.0;
    case eEffectFamily::Work:
        return -18.0;
    case eEffectFamily::Event:
        return -16.0;
    case eEffectFamily::Jingle:
        return -14.0;
    }
    return -18.0;
}

const std::vector<sEffectDesign>& effectDesigns()
{
    using enum eEffectFamily;
    static const std::vector<sEffectDesign> kDesigns = {
        {"click", Interface, 3, click},
        {"hover", Interface, 1, hover},
        {"panel_open", Interface, 1, panelOpen},
        {"panel_close", Interface, 1, panelClose},
        {"map_level", Interface, 1, mapLevel},
        {"task_accepted", Interface, 1, taskAccepted},
        {"task_declined", Interface, 1, taskDeclined},
        {"error", Interface, 1, error},
        {"medal_warning", Interface, 1, medalWarning},
        {"cheat", Interface, 1, cheat},
        {"chop", Work, 4, chop},
        {"pick_stone", Work, 3, pickStone},
        {"hammer", Work, 4, hammer},
        {"saw", Work, 2, saw},
        {"berries", Work, 3, berries},
        {"coins", Work, 3, coins},
        {"ship_bell", Work, 1, shipBell},
        {"hand_bell", Work, 1, handBell},
        {"door", Work, 1, door},
        {"fire", Work, 1, fire},
        {"tree_fall", Work, 1, treeFall},
        {"rock_break", Work, 1, rockBreak},
        {"snow", Work, 2, snow},
        {"logs", Work, 2, logs},
        {"pick_up", Work, 3, pickUp},
        {"pages", Work, 2, pages},
        {"sword", Work, 3, sword},
        {"smash", Work, 3, smash},
        {"cyclops_stomp", Work, 1, stomp},
        {"artifact_taken", Work, 1, artifact},
        {"charger_charged", Work, 1, chargerCharged},
        {"charger_collected", Work, 1, chargerCollected},
        {"building_ruined", Work, 1, buildingRuined},
        {"cheer", Event, 1, cheer},
        {"quake", Event, 1, quake},
        {"enemy_appear", Event, 1, warHorn},
        {"goal_complete", Event, 1, goalComplete},
        {"medal_drop", Event, 1, medalDrop},
        {"trophy_appear", Event, 1, trophy},
        {"skill", Event, 1, skill},
        {"fanfare", Jingle, 1, fanfare},
        {"level_win", Jingle, 1, levelWin},
        {"level_win_medal", Jingle, 1, levelWinMedal},
    };
    return kDesigns;
}

std::vector<std::string> effectFileNames(const sEffectDesign& design)
{
    const std::string stem = std::string("sounds/") + design.name;
    if (design.takes == 1)
        return {stem + ".wav"};
    std::vector<std::string> names;
    for (int take = 1; take <= design.takes; ++take)
        names.push_back(stem + "_" + std::to_string(take) + ".wav");
    return names;
}

Samples makeEffectTake(const sEffectDesign& design, int take)
{
    uint32_t seed = 0;
    for (const char* letter = design.name; *letter; ++letter)
        seed = seed * 31u + uint32_t(*letter);
    cRandom random(seed + uint32_t(take) * 7919u);
    Samples samples = design.make(random, take);
    finish(samples, familyLoudness(design.family));
    return samples;
}

std::vector<std::pair<std::string, std::string>> makeEffectSounds()
{
    std::vector<std::pair<std::string, std::string>> made;
    for (const sEffectDesign& design : effectDesigns())
    {
        const std::vector<std::string> names = effectFileNames(design);
        for (int take = 0; take < design.takes; ++take)
            made.emplace_back(names[size_t(take)], makeWav(1, kRate, makeEffectTake(design, take)));
    }
    return made;
}

} // namespace synth
