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

// The highs above the band a small speaker and the ear take from work sounds: off, gently.
void dullTop(Samples& samples, float frequency = 7000.0f)
{
    filter(samples, cBiquad(Kind::LowPass, frequency, 0.7f));
    filter(samples, cBiquad(Kind::LowPass, frequency, 0.7f));
}

// Little above `frequency`: four low passes, so that next to nothing reaches past 8 kHz.
void keepUnder(Samples& samples, float frequency)
{
    for (int stage = 0; stage < 4; ++stage)
        filter(samples, cBiquad(Kind::LowPass, frequency, 0.7f));
}

// A body struck by noise: resonances at the frequencies given (Hz), each a noise burst through a
// narrow band that rings for about `decay` seconds.
void addNoisyBody(Samples& out, cRandom& random, float start, const std::vector<float>& resonances, float q,
                  float level, float decay)
{
    for (size_t i = 0; i < resonances.size(); ++i)
        addBurst(out, random, start,
                 {resonances[i], q, level * random.between(0.6f, 1.0f) / std::sqrt(float(i) + 1.0f), 0.0004f, decay,
                  8.0f * decay});
}

// An axe in wood: the blade's short click, then the trunk's wooden partials (about 0.5, 1, 1.5, 2.5
// and 5.5 kHz) ringing out over a fifth of a second, the higher ones first; each take another trunk.
Samples chop(cRandom& random, int take)
{
    Samples out;
    const float trunk = 500.0f * random.vary(0.04f) * (1.0f + 0.05f * float(take % 3) - 0.03f * float(take / 3));
    addBurst(out, random, kOnset, {3000.0f * random.vary(0.1f), 0.4f, 4.0f, 0.0002f, 0.0009f, 0.006f});
    // The fibres' rough body under the ring.
    addBurst(out, random, kOnset, {1300.0f * random.vary(0.1f), 0.6f, 2.5f, 0.0003f, 0.012f, 0.1f});
    addStrike(out, kOnset + 0.0005f, trunk, 0.5f,
              {{1.0f, 1.0f, 0.025f},
               {2.03f, 0.75f, 0.022f},
               {2.97f, 0.55f, 0.02f},
               {5.1f, 0.35f, 0.014f},
               {10.9f, 0.16f, 0.009f}},
              0.0004f);
    keepUnder(out, 7500.0f);
    return out;
}

// A pick on stone: a short bright tick of steel, the stone's crack and a few grains falling.
Samples pickStone(cRandom& random, int take)
{
    Samples out;
    const float steel = 3700.0f * random.vary(0.06f) * (1.0f + 0.05f * float(take));
    addBurst(out, random, kOnset, {3000.0f, 0.8f, 1.5f, 0.0003f, 0.003f, 0.02f});
    addStrike(out, kOnset, steel, 0.5f, {{1.0f, 1.0f, 0.007f}, {1.52f, 0.5f, 0.005f}});
    addNoisyBody(out, random, kOnset, {1300.0f * random.vary(0.1f), 1900.0f * random.vary(0.1f)}, 5.0f, 0.8f, 0.004f);
    addGrit(out, random, kOnset + 0.015f, 0.05f, 6, 0.3f, 3000.0f, 5500.0f);
    dullTop(out);
    return out;
}

// A hammer on a nail: a sharp broadband strike, the iron's metallic ring (inharmonic partials from
// about 1.2 kHz up) and the board's short knock under it; two takes bounce once.
Samples hammer(cRandom& random, int take)
{
    struct sBlow
    {
        float iron;
        float board;
        float bounce;
    };
    const sBlow blows[] = {
        {1250.0f, 420.0f, 0.0f}, {1120.0f, 360.0f, 0.024f}, {1380.0f, 480.0f, 0.0f}, {1190.0f, 390.0f, 0.03f}};
    const sBlow& blow = blows[take % 4];
    const std::vector<sMode> iron = {
        {1.0f, 1.0f, 0.032f}, {2.32f, 0.7f, 0.026f}, {3.76f, 0.45f, 0.02f}, {5.6f, 0.25f, 0.013f}};
    const std::vector<sMode> board = {{1.0f, 1.0f, 0.014f}, {1.62f, 0.6f, 0.01f}};
    Samples out;
    const auto blowAt = [&](float at, float level) {
        addBurst(out, random, at, {2600.0f * random.vary(0.1f), 0.35f, 4.0f * level, 0.0001f, 0.0007f, 0.005f});
        addStrike(out, at + 0.0003f, blow.iron * random.vary(0.02f), 0.45f * level, iron, 0.0002f);
        addStrike(out, at + 0.0003f, blow.board * random.vary(0.04f), 0.35f * level, board, 0.0005f);
        // The board's noisy knock.
        addBurst(out, random, at, {900.0f * random.vary(0.1f), 0.8f, 1.0f * level, 0.0003f, 0.01f, 0.08f});
    };
    blowAt(kOnset, 1.0f);
    if (blow.bounce > 0.0f)
        blowAt(kOnset + blow.bounce, 0.3f);
    keepUnder(out, 7500.0f);
    return out;
}

// A hand saw through timber: four strokes, push and pull, each a run of teeth biting one after
// another (a click of noise through the wood's band and a faint ring of the blade per tooth), the
// teeth's rate and loudness following the stroke's speed; the push bites harder than the pull.
Samples saw(cRandom& random, int take)
{
    const float strokeSeconds = 0.22f * random.vary(0.06f);
    const float blade = 1900.0f * (1.0f + 0.07f * float(take));
    Samples out;
    for (int stroke = 0; stroke < 4; ++stroke)
    {
        const float start = kOnset + float(stroke) * (strokeSeconds + 0.035f);
        const float push = stroke % 2 == 0 ? 1.0f : 0.65f;
        cBiquad wood(Kind::BandPass, (stroke % 2 == 0 ? 1700.0f : 1450.0f) * (1.0f + 0.05f * float(take)), 1.4f);
        cBiquad ring(Kind::BandPass, blade, 12.0f);
        cBiquad knock(Kind::BandPass, 1.25f * blade, 5.0f);
        Samples part = silence(strokeSeconds);
        double teeth = 0.0;
        for (size_t i = 0; i < part.size(); ++i)
        {
            const float x = float(i) / float(part.size());
            const float speed = std::sin(std::numbers::pi_v<float> * x);
            const double before = teeth;
            teeth += double((70.0f + 60.0f * speed) / kSampleRate);
            const float tooth = float(teeth - std::floor(teeth));
            // Each tooth bites at once with a knock of its own and lets go within a few milliseconds.
            const float bite = std::exp(-tooth * 30.0f);
            const float kick = std::floor(teeth) > std::floor(before) ? 60.0f : 0.0f;
            const float grain = wood.process(random.white());
            const float rasp = (0.02f + bite) * grain + knock.process(kick);
            part[i] = push * std::pow(speed, 0.7f) * (rasp + 0.5f * ring.process(rasp));
        }
        mix(out, part, start);
    }
    keepUnder(out, 7000.0f);
    return out;
}

// Berries picked: stalks snapping, each a bright short snap with a dull pop, over a brush of leaves
// high in the air.
Samples berries(cRandom& random, int take)
{
    const float seconds = 0.5f;
    cBiquad leaves(Kind::BandPass, 7300.0f, 3.0f);
    float flutter = 0.0f;
    Samples out = silence(seconds);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        flutter += 0.003f * (random.next() - flutter);
        out[i] = 0.08f * window(t, 0.08f, seconds) * flutter * leaves.process(random.white());
    }
    const int picks = 3 + take % 2;
    for (int pick = 0; pick < picks; ++pick)
    {
        const float at = kOnset + 0.02f + float(pick) * 0.11f * random.vary(0.35f);
        addBurst(out, random, at, {7400.0f * random.vary(0.02f), 3.0f, 2.0f, 0.0002f, 0.0015f, 0.02f});
        addBurst(out, random, at + 0.003f, {300.0f * random.vary(0.1f), 4.0f, 1.4f, 0.0005f, 0.008f, 0.05f});
    }
    keepUnder(out, 7500.0f);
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

// Crackles: short snaps between `low` and `high` Hz, ever denser from `start` for `seconds`.
void addCrackles(Samples& out, cRandom& random, float start, float seconds, float perSecond, float level,
                 float low = 1500.0f, float high = 6000.0f)
{
    for (float at = start; at < start + seconds;)
    {
        const float share = (at - start) / seconds;
        addBurst(out, random, at,
                 {random.between(low, high), 1.5f, level * random.between(0.2f, 1.0f), 0.0003f,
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

// A tree falling: the trunk's fibres tearing in cracks ever closer together, the trunk creaking
// low as it leans, then the crown's crash in the leaves and the thud of the trunk.
Samples treeFall(cRandom& random, int take)
{
    Samples out;
    float at = kOnset;
    float gap = 0.13f * random.vary(0.1f);
    for (int crack = 0; crack < 7; ++crack)
    {
        addBurst(out, random, at,
                 {random.between(1200.0f, 2600.0f), 0.9f, 0.5f + 0.08f * float(crack), 0.0003f, 0.004f, 0.03f});
        addNoisyBody(out, random, at, {random.between(350.0f, 500.0f), random.between(700.0f, 900.0f)}, 6.0f, 0.5f,
                     0.008f);
        at += gap;
        gap *= 0.78f;
    }
    // The lean: a slow stick-slip of the fibres under 100 Hz through the trunk's low resonances.
    const float leanSeconds = 0.5f + 0.1f * float(take);
    Samples lean = silence(leanSeconds);
    double phase = 0.0;
    for (size_t i = 0; i < lean.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        phase += double((28.0f + 40.0f * t / leanSeconds) * random.vary(0.3f) / kSampleRate);
        if (phase >= 1.0)
        {
            phase -= 1.0;
            lean[i] = random.between(0.5f, 1.0f);
        }
    }
    Samples creak;
    for (const auto& [centre, gain] : {std::pair{240.0f, 1.0f}, std::pair{410.0f, 0.7f}, std::pair{760.0f, 0.35f}})
    {
        Samples band = lean;
        filter(band, cBiquad(Kind::BandPass, centre * random.vary(0.05f), 6.0f));
        mix(creak, band, 0.0f, gain * 5.0f);
    }
    for (size_t i = 0; i < creak.size(); ++i)
        creak[i] *= window(float(i) / kSampleRate, 0.12f, leanSeconds);
    mix(out, creak, at - 0.1f);
    const float crash = at + leanSeconds - 0.1f;
    cPinkNoise pink;
    cBiquad leaves(Kind::BandPass, 1800.0f, 0.6f);
    Samples rustle = silence(0.9f);
    for (size_t i = 0; i < rustle.size(); ++i)
        rustle[i] = strike(float(i) / kSampleRate, 0.02f, 0.22f) * leaves.process(pink.next(random));
    fitTo(rustle, 0.9f, 0.4f);
    mix(out, rustle, crash - 0.03f, 1.3f);
    addGrit(out, random, crash, 0.4f, 30, 0.45f, 1200.0f, 3500.0f);
    Samples thud;
    addStrike(thud, 0.0f, 68.0f * random.vary(0.05f), 1.0f,
              {{1.0f, 1.0f, 0.12f}, {2.02f, 0.8f, 0.1f}, {3.1f, 0.6f, 0.07f}, {4.3f, 0.4f, 0.05f}});
    saturate(thud, 3.5f);
    mix(out, thud, crash + 0.05f, 0.7f);
    dullTop(out);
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

// A shovel in a snow drift: two crunches, each of many small grains of ice breaking, every grain its
// own short attack and decay, crowding in and thinning out; then the heap dropped aside.
Samples snow(cRandom& random, int take)
{
    Samples out;
    const auto crunch = [&](float start, float length, int grains, float level, float low, float high) {
        for (int grain = 0; grain < grains; ++grain)
        {
            // Most grains break near the middle of the crunch.
            const float x = 0.5f * (random.next() + random.next());
            addBurst(out, random, start + length * x,
                     {random.between(low, high), random.between(1.5f, 4.0f), level * random.between(0.3f, 1.0f),
                      random.between(0.0003f, 0.002f), random.between(0.002f, 0.008f), 0.03f});
        }
    };
    const float step = 0.26f * random.vary(0.1f);
    crunch(kOnset, 0.16f, 55 + 10 * take, 0.75f, 4000.0f, 6800.0f);
    crunch(kOnset + step, 0.18f, 65, 0.5f, 600.0f, 1500.0f);
    crunch(kOnset + 2.0f * step + 0.1f, 0.12f, 30, 0.6f, 200.0f, 700.0f);
    keepUnder(out, 7000.0f);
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

// A page turned in a book: the leaf lifting and flapping through the air (noise whose loudness
// flutters a dozen times a second), its crackle, and the leaf settling.
Samples pages(cRandom& random, int take)
{
    const float seconds = 0.34f * random.vary(0.1f);
    cPinkNoise pink;
    const float low = 5300.0f * (1.0f + 0.03f * float(take));
    cBiquad paper(Kind::BandPass, low, 4.0f);
    const float flaps = random.between(11.0f, 16.0f);
    Samples out = silence(seconds);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        paper.tune(low * (1.0f + 0.08f * t / seconds), 4.0f);
        const float flutter = 0.15f + 0.85f * std::pow(0.5f + 0.5f * std::sin(kTwoPi * flaps * t), 2.0f);
        out[i] = flutter * adsr(t, 0.06f, 0.08f, 0.7f, 0.12f, seconds) * paper.process(pink.next(random));
    }
    addCrackles(out, random, 0.02f, seconds - 0.06f, 40.0f, 0.3f, 4500.0f, 7000.0f);
    addBurst(out, random, 0.03f, {170.0f, 2.0f, 0.9f, 0.01f, 0.04f, 0.15f});
    addBurst(out, random, seconds - 0.03f, {190.0f, 2.0f, 0.9f, 0.003f, 0.03f, 0.1f});
    keepUnder(out, 7500.0f);
    return out;
}

// Something picked up: a short rustle of the hands, high and airy, and a light knock.
Samples pickUp(cRandom& random, int take)
{
    Samples out;
    addBurst(out, random, kOnset, {5900.0f * (1.0f + 0.04f * float(take)), 2.0f, 1.4f, 0.02f, 0.05f, 0.15f});
    addBurst(out, random, kOnset + 0.03f, {3000.0f, 2.0f, 0.4f, 0.01f, 0.03f, 0.1f});
    addStrike(out, kOnset + 0.06f, 420.0f * random.vary(0.1f), 0.25f, kWoodBlock);
    keepUnder(out, 7500.0f);
    return out;
}

// Blades clashing: a bright crack, the scrape of edge on edge and the steel ringing out, its partials
// apart enough not to beat.
Samples sword(cRandom& random, int take)
{
    Samples out;
    const float steel = random.between(1100.0f, 1400.0f) * (1.0f + 0.07f * float(take));
    addBurst(out, random, kOnset, {3000.0f, 0.8f, 1.2f, 0.0002f, 0.003f, 0.02f});
    addStrike(out, kOnset, steel, 0.6f,
              {{1.0f, 1.0f, 0.09f}, {2.41f, 0.6f, 0.07f}, {3.88f, 0.45f, 0.05f}, {5.3f, 0.3f, 0.035f}});
    addBurst(out, random, kOnset + 0.002f, {4200.0f, 2.0f, 0.35f, 0.004f, 0.04f, 0.1f, 0.7f});
    dullTop(out, 8000.0f);
    return out;
}

// Something broken down with blows: a heavy dull blow, the timber's noisy body giving, and splinters
// flying for a quarter of a second.
Samples smash(cRandom& random, int take)
{
    Samples out;
    addBurst(out, random, kOnset, {900.0f * random.vary(0.1f), 0.6f, 0.6f, 0.0005f, 0.008f, 0.05f});
    const float body = 310.0f * random.vary(0.06f) * (1.0f + 0.08f * float(take));
    addNoisyBody(out, random, kOnset, {body, body * 1.6f, body * 2.5f, body * 3.7f}, 4.0f, 8.0f, 0.009f);
    Samples thud;
    addStrike(thud, 0.0f, 110.0f * (1.0f + 0.07f * float(take)), 1.0f, {{1.0f, 1.0f, 0.012f}, {2.1f, 0.6f, 0.01f}});
    saturate(thud, 1.5f);
    mix(out, thud, kOnset, 0.08f);
    addGrit(out, random, kOnset + 0.05f, 0.12f, 6, 0.025f, 1200.0f, 3500.0f);
    // The blow's few loudest samples rounded off: it reaches its level under the peak ceiling.
    saturate(out, 2.5f);
    dullTop(out);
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

// A building ruined: timbers cracking one after another and crashing down.
Samples buildingRuined(cRandom& random, int)
{
    Samples out = smash(random, 0);
    float at = kOnset + 0.12f;
    for (int beam = 0; beam < 5; ++beam)
    {
        addBurst(out, random, at, {random.between(500.0f, 1200.0f), 0.6f, 1.0f, 0.0005f, 0.012f, 0.06f});
        addNoisyBody(out, random, at, {random.between(200.0f, 320.0f), random.between(450.0f, 650.0f)}, 4.0f, 5.0f,
                     0.025f);
        at += random.between(0.08f, 0.2f);
    }
    fitTo(out, at + 0.4f, 0.3f);
    return out;
}

// --- Events -------------------------------------------------------------------------------------

// A crowd cheering: single shouts of "hey!" and "ha!" from voices high and low, each breathed in on
// an "h", rising and falling, scattered over two seconds, and hands clapping.
Samples cheer(cRandom& random, int)
{
    const float seconds = 2.0f;
    Samples out = silence(seconds);
    for (int shout = 0; shout < 26; ++shout)
    {
        const float onset = 1.7f * std::pow(random.next(), 1.3f);
        const float length = random.between(0.16f, 0.42f);
        const float base = shout % 3 == 0 ? random.between(230.0f, 340.0f) : random.between(140.0f, 210.0f);
        Samples sung = harmonicTone(
            length,
            [&](float t) {
                const float x = t / length;
                return base * (1.0f + 0.3f * std::min(x / 0.3f, 1.0f) - 0.35f * std::max(0.0f, x - 0.4f));
            },
            [&](float t) { return strike(t - 0.03f, 0.03f, 0.35f * length) * window(t, 0.03f, length); }, 5000.0f,
            0.6f);
        Samples shaped = silence(length);
        const float vowel = random.next();
        const float formants[3][2] = {
            {650.0f + 200.0f * vowel, 1.0f}, {1100.0f + 700.0f * vowel, 0.6f}, {2600.0f, 0.25f}};
        for (const auto& [centre, gain] : formants)
        {
            Samples band = sung;
            filter(band, cBiquad(Kind::BandPass, centre, 5.0f));
            mix(shaped, band, 0.0f, gain);
        }
        cBiquad breath(Kind::BandPass, 1600.0f, 0.8f);
        mix(shaped, filteredNoise(random, length, breath, [&](float t) { return 0.35f * window(t, 0.01f, 0.06f); }),
            0.0f);
        mix(out, shaped, kOnset + onset, random.between(0.5f, 1.0f));
    }
    for (int clap = 0; clap < 60; ++clap)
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

// The breath through a horn: noise from 1.5 to 9 kHz following the tone's own loudness, `level` of it.
void addBreath(Samples& tone, cRandom& random, float level)
{
    cBiquad high(Kind::HighPass, 1500.0f, 0.7f);
    cBiquad low(Kind::LowPass, 9000.0f, 0.7f);
    float follower = 0.0f;
    for (float& value : tone)
    {
        follower += 0.002f * (std::abs(value) - follower);
        value += level * follower * low.process(high.process(random.white()));
    }
}

// A war horn from afar: raiders are coming. A short call and a long one a fourth above, each
// scooping up into its pitch and swelling, the player's breath and a wavering pitch in both.
Samples warHorn(cRandom& random, int)
{
    Samples out;
    const float calls[2][3] = {{0.0f, 0.4f, 147.0f}, {0.5f, 1.1f, 196.0f}};
    for (const auto& [start, length, pitch] : calls)
    {
        float waver = 0.0f;
        Samples call = harmonicTone(
            length,
            [&](float t) {
                waver += 0.0005f * (random.white() - waver);
                const float scoop = std::pow(2.0f, -3.0f / 12.0f * std::exp(-t / 0.06f));
                const float fall = std::pow(2.0f, -2.0f / 12.0f * std::max(0.0f, (t - length + 0.25f) / 0.25f));
                const float push = 1.0f + 0.06f * std::min(t / length, 1.0f);
                return pitch * scoop * fall * push * (1.0f + 0.4f * waver + 0.008f * std::sin(kTwoPi * 4.5f * t));
            },
            [&](float t) {
                const float swell = 0.6f + 0.4f * std::min(t / (0.7f * length), 1.0f);
                return swell * adsr(t, 0.12f, 0.05f, 0.95f, 0.25f, length);
            },
            6000.0f, 1.8f);
        addBreath(call, random, 0.25f);
        mix(out, call, kOnset + start);
    }
    // From afar: the highs thinned by the distance.
    filter(out, cBiquad(Kind::LowPass, 3500.0f, 0.7f));
    return out;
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

// A trophy won: a glockenspiel run up and a shimmer; the second take runs up another chord.
Samples trophy(cRandom& random, int take)
{
    Samples out;
    const int runs[2][6] = {{3, 7, 10, 15, 19, 22}, {-2, 3, 7, 10, 15, 22}};
    for (int i = 0; i < 6; ++i)
        addChime(out, random, kOnset + 0.06f * float(i), note(runs[take % 2][i]), 0.6f);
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

// A button pressed: a snap of noise and a short wooden tick under it.
Samples click(cRandom& random, int take)
{
    Samples out;
    addBurst(out, random, kOnset, {3200.0f * (1.0f + 0.08f * float(take)), 0.8f, 1.4f, 0.0002f, 0.0025f, 0.012f});
    addStrike(out, kOnset, 1800.0f * (1.0f + 0.05f * float(take)) * random.vary(0.02f), 0.35f,
              {{1.0f, 1.0f, 0.005f}, {2.4f, 0.5f, 0.004f}}, 0.0003f);
    dullTop(out, 9000.0f);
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

// A panel sliding in or out: an airy whoosh up to a light wooden stop (in), or a lower stop and a
// whoosh down (out); each
// take a little longer or shorter, its sweep and its stop a little higher or lower.
Samples panelSweep(cRandom& random, bool in, int take)
{
    const float seconds = 0.24f * (1.0f + 0.08f * float(take)) * random.vary(0.04f);
    const float low = (in ? 400.0f : 250.0f) * (1.0f + 0.1f * float(take));
    cPinkNoise pink;
    cBiquad band(Kind::BandPass, low, 2.5f);
    Samples out = silence(seconds);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / kSampleRate;
        const float x = in ? t / seconds : 1.0f - t / seconds;
        band.tune(low * std::pow(5.0f, x), 2.5f);
        out[i] = 2.0f * adsr(t, in ? 0.15f : 0.03f, 0.05f, 0.7f, in ? 0.07f : 0.17f, seconds) *
                 band.process(pink.next(random));
    }
    addStrike(out, in ? seconds - 0.03f : kOnset, (in ? 900.0f : 600.0f) * (1.0f + 0.06f * float(take)), 0.8f,
              kWoodBlock);
    addBurst(out, random, in ? seconds - 0.03f : kOnset, {1500.0f, 1.0f, 0.3f, 0.0003f, 0.003f, 0.015f});
    dullTop(out, 6000.0f);
    return out;
}
Samples panelOpen(cRandom& random, int take) { return panelSweep(random, true, take); }
Samples panelClose(cRandom& random, int take) { return panelSweep(random, false, take); }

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

// An order taken: two short marimba notes up, done in a third of a second.
Samples taskAccepted(cRandom& random, int)
{
    const std::vector<sMode> shortBar = {{1.0f, 1.0f, 0.04f}, {3.93f, 0.35f, 0.015f}, {9.2f, 0.1f, 0.006f}};
    Samples out;
    addChime(out, random, kOnset, note(10), 0.8f, shortBar);
    addChime(out, random, kOnset + 0.07f, note(15), 0.9f, shortBar);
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

Samples brass(cRandom& random, const std::vector<sNote>& notes, float brightness)
{
    // Each note scoops up into its pitch from a little under it and swells in while the one before
    // fades: no gap, no step; the player's breath on top, the harmonics fading out up to 9 kHz.
    const float end = notes.back().start + notes.back().length + 0.1f;
    Samples out = harmonicTone(
        end,
        [&](float t) {
            size_t current = 0;
            while (current + 1 < notes.size() && notes[current + 1].start <= t)
                ++current;
            const float local = std::max(0.0f, t - notes[current].start);
            const float scoop = std::pow(2.0f, -0.6f / 12.0f * std::exp(-local / 0.025f));
            const float target = note(notes[current].pitch) * scoop;
            if (current == 0)
                return target;
            const float from = note(notes[current - 1].pitch);
            const float glide = std::min(local / 0.02f, 1.0f);
            return from * std::pow(target / from, glide);
        },
        [&](float t) {
            float level = 0.0f;
            for (const sNote& played : notes)
            {
                const float local = t - played.start;
                const float attack = std::min(0.06f, 0.3f * played.length);
                const float swell = 0.8f + 0.2f * std::clamp(local / played.length, 0.0f, 1.0f);
                level = std::max(level, swell * adsr(local, attack, 0.08f, 0.75f, 0.06f, played.length + 0.05f));
            }
            return level;
        },
        9000.0f, brightness);
    addBreath(out, random, 0.12f);
    return out;
}

// Several brass voices, each its own phrase, over the same time.
Samples brassChoir(cRandom& random, const std::vector<std::vector<sNote>>& voices, float brightness)
{
    Samples out;
    for (const auto& voice : voices)
        mix(out, brass(random, voice, brightness), kOnset, 1.0f / float(voices.size()));
    return out;
}

// A herald's trumpet call: three short notes, a long one and the answer; the second take turns the
// call about.
Samples fanfare(cRandom& random, int take)
{
    Samples out =
        take == 0
            ? brassChoir(
                  random,
                  {{{-2, 0.0f, 0.12f}, {-2, 0.13f, 0.12f}, {-2, 0.26f, 0.12f}, {3, 0.39f, 0.4f}, {7, 0.8f, 0.7f}},
                   {{-9, 0.0f, 0.12f}, {-9, 0.13f, 0.12f}, {-9, 0.26f, 0.12f}, {-2, 0.39f, 0.4f}, {3, 0.8f, 0.7f}}},
                  1.2f)
            : brassChoir(
                  random,
                  {{{-2, 0.0f, 0.12f}, {3, 0.13f, 0.12f}, {-2, 0.26f, 0.12f}, {7, 0.39f, 0.4f}, {3, 0.8f, 0.7f}},
                   {{-9, 0.0f, 0.12f}, {-5, 0.13f, 0.12f}, {-9, 0.26f, 0.12f}, {-2, 0.39f, 0.4f}, {-5, 0.8f, 0.7f}}},
                  1.2f);
    fitTo(out, 1.6f, 0.25f);
    return out;
}

// The won level: a rising brass phrase landing on the tonic chord, a bell on top.
Samples levelWin(cRandom& random, int)
{
    Samples out = brassChoir(random,
                             {{{-2, 0.0f, 0.18f}, {3, 0.19f, 0.18f}, {7, 0.38f, 0.18f}, {10, 0.57f, 0.9f}},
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
        brassChoir(random,
                   {{{-2, 0.0f, 0.16f}, {3, 0.17f, 0.16f}, {7, 0.34f, 0.16f}, {10, 0.51f, 0.16f}, {15, 0.68f, 1.2f}},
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
        {"panel_open", Interface, 3, panelOpen},
        {"panel_close", Interface, 3, panelClose},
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
        {"tree_fall", Work, 2, treeFall},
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
        {"trophy_appear", Event, 2, trophy},
        {"skill", Event, 1, skill},
        {"fanfare", Jingle, 2, fanfare},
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
