#include "tools/sound_maker/VoiceSounds.h"

#include "tools/sound_maker/EffectDsp.h"
#include "tools/sound_maker/Loudness.h"
#include "tools/sound_maker/SoundSynth.h"
#include "tools/sound_maker/SynthRandom.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr float kRate = float(kVoiceSampleRate);
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
// The first and last moments of a line, milliseconds, rise from and fall to silence.
constexpr double kRampMilliseconds = 5.0;

size_t framesOf(float seconds) { return size_t(seconds * kRate); }

// The five lowest resonances of a grown man's throat, Hz: the fifth, near 4.5 kHz, the same for
// every vowel, gives the voice its edge.
using Formants = std::array<float, 5>;

// '@' the neutral vowel, 'm' and 'n' hummed; an upper-case vowel is whispered.
Formants formantsOf(char vowel)
{
    switch (char(std::tolower(static_cast<unsigned char>(vowel))))
    {
    case 'a':
        return {730.0f, 1090.0f, 2440.0f, 3300.0f, 4500.0f};
    case 'e':
        return {530.0f, 1840.0f, 2480.0f, 3300.0f, 4500.0f};
    case 'i':
        return {280.0f, 2250.0f, 2900.0f, 3500.0f, 4500.0f};
    case 'o':
        return {570.0f, 840.0f, 2410.0f, 3300.0f, 4500.0f};
    case 'u':
        return {320.0f, 870.0f, 2240.0f, 3300.0f, 4500.0f};
    case 'm':
        return {250.0f, 1100.0f, 2300.0f, 3300.0f, 4500.0f};
    case 'n':
        return {250.0f, 1700.0f, 2500.0f, 3300.0f, 4500.0f};
    case 'l':
        return {360.0f, 1000.0f, 2400.0f, 3300.0f, 4500.0f};
    default:
        return {500.0f, 1500.0f, 2500.0f, 3300.0f, 4500.0f};
    }
}

bool isHummed(char vowel) { return vowel == 'm' || vowel == 'n'; }

// What drives the synthesizer at each sample.
struct sTracks
{
    explicit sTracks(size_t frames)
        : pitch(frames, 1.0f),
          voice(frames),
          aspiration(frames),
          frication(frames),
          fricationCentre(frames, 4000.0f),
          trill(frames),
          formants{std::vector<float>(frames), std::vector<float>(frames), std::vector<float>(frames),
                   std::vector<float>(frames), std::vector<float>(frames)}
    {}

    std::vector<float> pitch;
    std::vector<float> voice;
    std::vector<float> aspiration;
    std::vector<float> frication;
    std::vector<float> fricationCentre;
    std::vector<float> trill;
    std::array<std::vector<float>, 5> formants;
};

// A consonant's noise: its length (seconds), level and centre (Hz); and the voicing under it.
struct sOnset
{
    float closure;
    float seconds;
    float frication;
    float centre;
    float aspiration;
    float voice;
    float trill;
    char formantsOf;
};

sOnset onsetOf(char onset)
{
    switch (onset)
    {
    case 'h':
        return {0.0f, 0.07f, 0.0f, 0.0f, 2.4f, 0.0f, 0.0f, '\0'};
    case 's':
        return {0.0f, 0.11f, 0.5f, 5500.0f, 0.0f, 0.0f, 0.0f, '\0'};
    case 'S':
        return {0.0f, 0.11f, 0.5f, 2900.0f, 0.0f, 0.0f, 0.0f, '\0'};
    case 'f':
        return {0.0f, 0.09f, 0.25f, 7000.0f, 0.2f, 0.0f, 0.0f, '\0'};
    case 'z':
        return {0.0f, 0.08f, 0.3f, 5000.0f, 0.0f, 0.4f, 0.0f, '\0'};
    case 'k':
        return {0.04f, 0.035f, 0.7f, 2000.0f, 0.4f, 0.0f, 0.0f, '\0'};
    case 't':
        return {0.04f, 0.03f, 0.7f, 4500.0f, 0.4f, 0.0f, 0.0f, '\0'};
    case 'p':
        return {0.04f, 0.03f, 0.6f, 1000.0f, 0.4f, 0.0f, 0.0f, '\0'};
    case 'b':
        return {0.03f, 0.012f, 0.4f, 900.0f, 0.0f, 0.15f, 0.0f, '\0'};
    case 'd':
        return {0.03f, 0.012f, 0.4f, 3500.0f, 0.0f, 0.15f, 0.0f, '\0'};
    case 'g':
        return {0.03f, 0.015f, 0.4f, 1800.0f, 0.0f, 0.15f, 0.0f, '\0'};
    case 'm':
        return {0.0f, 0.07f, 0.0f, 0.0f, 0.0f, 0.4f, 0.0f, 'm'};
    case 'n':
        return {0.0f, 0.06f, 0.0f, 0.0f, 0.0f, 0.4f, 0.0f, 'n'};
    case 'l':
        return {0.0f, 0.05f, 0.0f, 0.0f, 0.0f, 0.7f, 0.0f, 'l'};
    case 'r':
        return {0.0f, 0.08f, 0.0f, 0.0f, 0.0f, 0.8f, 1.0f, '\0'};
    default:
        return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, '\0'};
    }
}

void fill(std::vector<float>& track, size_t from, size_t to, float value)
{
    std::fill(track.begin() + std::ptrdiff_t(from), track.begin() + std::ptrdiff_t(to), value);
}

void fillFormants(sTracks& tracks, size_t from, size_t to, char vowel, float scale)
{
    const Formants formants = formantsOf(vowel);
    for (size_t index = 0; index < formants.size(); ++index)
        fill(tracks.formants[index], from, to, formants[index] * scale);
}

// How much lower and softer a line ends than it starts, a fraction.
constexpr float kPitchFall = 0.1f;
constexpr float kLevelFall = 0.3f;
// The share of a free vowel's fall that is breath only, and that breath's level.
constexpr float kBreathyEnd = 0.3f;
constexpr float kBreathOut = 3.0f;
// How much a vowel's pitch sinks as it dies away, a fraction.
constexpr float kReleasePitchFall = 0.04f;

// The syllables laid out one after the other.
sTracks layOut(const std::vector<sSyllable>& syllables, const sVoice& voice)
{
    float seconds = 0.0f;
    for (const sSyllable& syllable : syllables)
        seconds += syllable.seconds;
    sTracks tracks(framesOf(seconds + 0.08f));
    size_t start = 0;
    float pitch = syllables.front().pitchFrom;
    char vowel = '@';
    for (size_t index = 0; index < syllables.size(); ++index)
    {
        const sSyllable& syllable = syllables[index];
        const size_t end = start + framesOf(syllable.seconds);
        const sOnset onset = onsetOf(syllable.onset);
        if (syllable.vowel != ' ')
            vowel = syllable.vowel;
        // The consonant, on the coming vowel's formants unless it has its own.
        const size_t closed = std::min(end, start + framesOf(onset.closure));
        const size_t opened = std::min(end, closed + framesOf(onset.seconds));
        fillFormants(tracks, start, opened, onset.formantsOf ? onset.formantsOf : vowel, voice.formantScale);
        fill(tracks.voice, start, closed, onset.voice * 0.2f * syllable.level);
        fill(tracks.voice, closed, opened, onset.voice * syllable.level);
        fill(tracks.frication, closed, opened, onset.frication * syllable.level);
        fill(tracks.fricationCentre, start, opened, onset.centre);
        fill(tracks.aspiration, closed, opened, onset.aspiration * syllable.level);
        fill(tracks.trill, start, opened, onset.trill);
        // The vowel: it rises, holds and falls away unless the next syllable is tied to it.
        const bool tiedOn = syllable.onset == '-';
        const bool tiedOff = index + 1 < syllables.size() && syllables[index + 1].onset == '-';
        const bool whispered = std::isupper(static_cast<unsigned char>(syllable.vowel)) != 0;
        const float hummed = isHummed(syllable.vowel) ? 0.45f : 1.0f;
        if (syllable.vowel != ' ')
            fillFormants(tracks, opened, end, vowel, voice.formantScale);
        for (size_t frame = start; frame < end; ++frame)
        {
            const float along = float(frame - start) / float(end - start);
            tracks.pitch[frame] = syllable.pitchFrom + (syllable.pitchTo - syllable.pitchFrom) * along;
            if (frame < opened || syllable.vowel == ' ')
                continue;
            const float into = float(frame - opened) / kRate;
            const float left = float(end - frame) / float(end - opened);
            const float attack = tiedOn ? 1.0f : std::min(1.0f, into / 0.03f);
            const float release = tiedOff ? 1.0f : std::min(1.0f, left / 0.35f);
            tracks.pitch[frame] *= 1.0f - kReleasePitchFall * (1.0f - release);
            if (whispered)
            {
                tracks.aspiration[frame] = syllable.level * attack * std::sqrt(release) * hummed;
                continue;
            }
            // A free vowel ends on the breath: the voicing stops before the air does.
            const float voicing = std::max(0.0f, (release - kBreathyEnd) / (1.0f - kBreathyEnd));
            tracks.voice[frame] = syllable.level * attack * std::sqrt(voicing) * hummed;
            if (!tiedOff && voicing < 1.0f)
                tracks.aspiration[frame] =
                    std::max(tracks.aspiration[frame], kBreathOut * syllable.level * std::sqrt(release) * hummed);
        }
        pitch = syllable.pitchTo;
        start = end;
    }
    fill(tracks.pitch, start, tracks.pitch.size(), pitch);
    fillFormants(tracks, start, tracks.pitch.size(), vowel, voice.formantScale);
    // Breath runs out along the line: each syllable a little lower and softer than the one before.
    for (size_t frame = 0; frame < start; ++frame)
    {
        const float along = float(frame) / float(start);
        tracks.pitch[frame] *= 1.0f - kPitchFall * along;
        tracks.voice[frame] *= 1.0f - kLevelFall * along;
        tracks.aspiration[frame] *= 1.0f - kLevelFall * along;
    }
    for (size_t frame = start; frame < tracks.pitch.size(); ++frame)
        tracks.pitch[frame] *= 1.0f - kPitchFall;
    return tracks;
}

// A one-pole smoothing of the track with the time constant, seconds.
void smooth(std::vector<float>& track, float seconds)
{
    const float rate = 1.0f - std::exp(-1.0f / (seconds * kRate));
    float state = track.front();
    for (float& value : track)
        value = state += rate * (value - state);
}

// A two-pole resonance with unity gain at 0 Hz (a formant of the cascade).
class cResonator
{
public:
    float run(float input, float frequency, float bandwidth)
    {
        const float c = -std::exp(-kTwoPi * bandwidth / kRate);
        const float b = 2.0f * std::exp(-kPi * bandwidth / kRate) * std::cos(kTwoPi * frequency / kRate);
        const float output = (1.0f - b - c) * input + b * m_one + c * m_two;
        m_two = m_one;
        m_one = output;
        return output;
    }

private:
    float m_one = 0.0f;
    float m_two = 0.0f;
};

// A band pass of unity gain at its centre.
class cBandPass
{
public:
    float run(float input, float centre, float q)
    {
        const float w = kTwoPi * std::min(centre, 0.45f * kRate) / kRate;
        const float alpha = std::sin(w) / (2.0f * q);
        const float output =
            (alpha * input - alpha * m_in2 + 2.0f * std::cos(w) * m_out1 - (1.0f - alpha) * m_out2) / (1.0f + alpha);
        m_in2 = m_in1;
        m_in1 = input;
        m_out2 = m_out1;
        m_out1 = output;
        return output;
    }

private:
    float m_in1 = 0.0f;
    float m_in2 = 0.0f;
    float m_out1 = 0.0f;
    float m_out2 = 0.0f;
};

// The glottis's flow through a period (0 to 1 of it): it opens, shuts within `closing` and stays shut.
float glottalFlow(float phase, float closing)
{
    constexpr float kOpening = 0.42f;
    if (phase < kOpening)
        return 0.5f * (1.0f - std::cos(kPi * phase / kOpening));
    if (phase < kOpening + closing)
        return std::cos(0.5f * kPi * (phase - kOpening) / closing);
    return 0.0f;
}

// Every voice carries some breath, 0 to 1.
constexpr float kLeastBreath = 0.6f;
// The slow, uneven wander of every voice's pitch, a fraction of it.
constexpr float kFlutter = 0.0125f;

constexpr std::array<float, 5> kBandwidths = {70.0f, 100.0f, 160.0f, 220.0f, 300.0f};
// The upper formants (the third to the fifth) also ring in parallel from the glottal pulse alone, at
// these gains: the cascade's own slope leaves little of the voice above 2 kHz, and what the breath
// puts there is hiss, not the ring of a vowel.
constexpr std::array<float, 3> kUpperFormantGains = {5.75f, 5.2f, 4.6f};
// The breath under the voice is dull (a low pass, Hz), and of its hiss high in the mouth only this
// share sounds: the voice, not the air, rings in the upper formants.
constexpr float kVoicedBreathHz = 1500.0f;
constexpr float kVoicedBreathHiss = 0.3f;
// Voices under this pitch (Hz) drive the parallel formants less, by the square of their ratio to it.
constexpr float kUpperFormantFullPitch = 130.0f;

std::vector<float> speak(const std::vector<sSyllable>& syllables, const sVoice& voice, cRandom& random)
{
    sTracks tracks = layOut(syllables, voice);
    for (auto* track : {&tracks.voice, &tracks.aspiration, &tracks.frication})
        smooth(*track, 0.004f);
    for (auto& track : tracks.formants)
        smooth(track, 0.025f);
    smooth(tracks.pitch, 0.03f);
    smooth(tracks.trill, 0.01f);
    std::vector<float> out(tracks.pitch.size());
    std::array<cResonator, 4> cascade;
    cBandPass fricative;
    float phase = 0.0f;
    float flow = 0.0f;
    float periodPitch = 1.0f;
    float periodLevel = 1.0f;
    float radiated = 0.0f;
    float dullNoise = 0.0f;
    const float breathLowPass = 1.0f - std::exp(-kTwoPi * kVoicedBreathHz / kRate);
    cBandPass breathBand;
    std::array<cBandPass, kUpperFormantGains.size()> upperFormants;
    for (size_t frame = 0; frame < out.size(); ++frame)
    {
        const float time = float(frame) / kRate;
        const float flutter =
            kFlutter * (std::sin(kTwoPi * 12.7f * time) + std::sin(kTwoPi * 7.1f * time) + std::sin(kTwoPi * 4.7f * time)) / 3.0f;
        const float vibrato = 1.0f + voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoRate * time) + flutter;
        const float pitch = voice.pitch * tracks.pitch[frame] * vibrato * periodPitch;
        phase += pitch / kRate;
        if (phase >= 1.0f)
        {
            phase -= 1.0f;
            // A rough voice: each period's length and strength drawn anew, never a regular pattern
            // that would sound as a pitch an octave down.
            const float rough = voice.growl * random.next() * random.next();
            periodPitch = 1.0f + (voice.jitter + 0.06f * rough) * random.between(-1.0f, 1.0f);
            periodLevel = (1.0f + 5.0f * voice.jitter * random.between(-1.0f, 1.0f)) * (1.0f - 1.6f * rough);
        }
        const float nextFlow = glottalFlow(phase, voice.closing);
        // The flow's slope: what the lips radiate.
        const float pulse = (nextFlow - flow) * kRate / pitch * 0.25f;
        flow = nextFlow;
        const float trill = 1.0f - 0.75f * tracks.trill[frame] * (0.5f + 0.5f * std::sin(kTwoPi * 27.0f * time));
        const float voiced = pulse * tracks.voice[frame] * std::max(0.0f, periodLevel) * trill;
        const float noise = random.between(-1.0f, 1.0f);
        // The breath through the glottis, strongest while it is open, and the air of an "h".
        const float breathiness = std::max(voice.breath, kLeastBreath) * tracks.voice[frame] * (0.3f + flow);
        const float aspiration = tracks.aspiration[frame] * 0.35f;
        const float breath = breathiness * 2.8f;
        dullNoise += breathLowPass * (noise - dullNoise);
        float value = voiced + noise * aspiration + dullNoise * breath;
        for (size_t index = 0; index < cascade.size(); ++index)
            value = cascade[index].run(value, tracks.formants[index][frame], kBandwidths[index] * voice.bandwidth);
        // A deep voice's pulses come seldom and each rings long in the narrow bands: fewer of them.
        const float depth = std::min(1.0f, voice.pitch / kUpperFormantFullPitch);
        const float upperDrive = voiced * depth * depth;
        for (size_t index = 0; index < upperFormants.size(); ++index)
        {
            const size_t formant = index + 2;
            const float centre = tracks.formants[formant][frame];
            value += kUpperFormantGains[index] *
                     upperFormants[index].run(upperDrive, centre, centre / (kBandwidths[formant] * voice.bandwidth));
        }
        // The breath's hiss past the throat's resonances, high in the mouth.
        const float hissOfBreath = breathBand.run(random.between(-1.0f, 1.0f), 4000.0f, 0.7f) *
                                   (aspiration + kVoicedBreathHiss * breath) * 0.25f;
        const float hiss = fricative.run(random.between(-1.0f, 1.0f), tracks.fricationCentre[frame], 1.5f);
        out[frame] = value + voice.brightness * 4.0f * (kRate / 22050.0f) * (value - radiated) + 3.0f * tracks.frication[frame] * hiss +
                     hissOfBreath;
        radiated = value;
    }
    return out;
}

// ---- what sounds with a voice ---------------------------------------------------------------------

// A blow on timber at `at` seconds: a dull knock of inharmonic low partials and a splintering crack.
void addBlow(std::vector<float>& samples, cRandom& random, float at, float level)
{
    const size_t start = framesOf(at);
    cBandPass crack;
    cBandPass body;
    for (size_t frame = 0; frame < framesOf(0.3f) && start + frame < samples.size(); ++frame)
    {
        const float time = float(frame) / kRate;
        float knock = 0.0f;
        for (const auto& [frequency, decay] : {std::pair{92.0f, 0.09f}, {151.0f, 0.06f}, {237.0f, 0.04f}})
            knock += std::sin(kTwoPi * frequency * time) * std::exp(-time / decay);
        const float thump = body.run(random.between(-1.0f, 1.0f), 400.0f, 0.8f) * std::exp(-time / 0.03f);
        const float splinter =
            crack.run(random.between(-1.0f, 1.0f), 2600.0f, 1.2f) * std::exp(-time / 0.05f) * (0.6f + random.next());
        samples[start + frame] += level * (0.5f * knock + 1.5f * thump + 1.2f * splinter);
    }
}

// Sparks of magic from `at` seconds: struck high chimes climbing one above the other.
void addSparkles(std::vector<float>& samples, cRandom& random, float at, int count)
{
    for (int spark = 0; spark < count; ++spark)
    {
        const size_t start = framesOf(at + 0.09f * float(spark) + random.between(0.0f, 0.04f));
        const float pitch = 1500.0f * std::pow(1.12f, float(spark)) * random.between(0.97f, 1.03f);
        for (size_t frame = 0; frame < framesOf(0.5f) && start + frame < samples.size(); ++frame)
        {
            const float time = float(frame) / kRate;
            float ring = 0.0f;
            for (const auto& [ratio, level] : {std::pair{1.0f, 1.0f}, {2.76f, 0.4f}, {5.4f, 0.15f}})
                if (pitch * ratio < 0.45f * kRate)
                    ring += level * std::sin(kTwoPi * pitch * ratio * time) * std::exp(-time * ratio / 0.15f);
            samples[start + frame] += 0.12f * std::min(1.0f, time / 0.002f) * ring;
        }
    }
}

// Air rushing away from `at` seconds for `seconds`: noise whose band falls from high to low.
void addRush(std::vector<float>& samples, cRandom& random, float at, float seconds)
{
    const size_t start = framesOf(at);
    const size_t frames = framesOf(seconds);
    cBandPass band;
    for (size_t frame = 0; frame < frames && start + frame < samples.size(); ++frame)
    {
        const float along = float(frame) / float(frames);
        const float centre = 3500.0f * std::pow(300.0f / 3500.0f, along);
        const float envelope = std::sin(kPi * std::pow(along, 0.6f));
        samples[start + frame] += 0.25f * envelope * band.run(random.between(-1.0f, 1.0f), centre, 2.0f);
    }
}

// The sound made with a line.
void addAround(std::vector<float>& samples, cRandom& random, const sAroundSound& sound)
{
    switch (sound.kind)
    {
    case sAroundSound::eKind::Blow:
        addBlow(samples, random, sound.at, sound.amount);
        break;
    case sAroundSound::eKind::Sparkles:
        addSparkles(samples, random, sound.at, int(sound.amount));
        break;
    case sAroundSound::eKind::Rush:
        addRush(samples, random, sound.at, sound.amount);
        break;
    }
}

// A gentle high pass at 40 Hz: no offset nor rumble below the voice.
void removeRumble(std::vector<float>& samples)
{
    const float rate = 1.0f - std::exp(-kTwoPi * 40.0f / kRate);
    float low = 0.0f;
    for (float& value : samples)
    {
        low += rate * (value - low);
        value -= low;
    }
}

// The voice's presence lifted: a peak of kPresenceDb at kPresenceHz, an octave or so wide, so that a
// line carries over the music where the ear follows speech.
constexpr float kPresenceHz = 2500.0f;
constexpr float kPresenceDb = 6.0f;

void liftPresence(std::vector<float>& samples)
{
    static_assert(kVoiceSampleRate == dsp::kRate, "the filter's rate is the effects' one");
    dsp::cBiquad presence(dsp::cBiquad::eKind::Peak, kPresenceHz, 0.8f, kPresenceDb);
    for (float& value : samples)
        value = presence.process(value);
}

} // namespace

std::vector<float> makeVoiceSamples(const sVoiceLine& line)
{
    cRandom random(line.seed);
    std::vector<float> samples = speak(line.syllables, line.voice, random);
    for (const sAroundSound& sound : line.around)
        addAround(samples, random, sound);
    removeRumble(samples);
    liftPresence(samples);
    levelLoudness(samples, 1, kVoiceSampleRate, kVoiceLoudness, kVoiceCeiling);
    rampEdges(samples, 1, kVoiceSampleRate, kRampMilliseconds);
    return samples;
}

std::vector<std::pair<std::string, std::string>> makeVoiceSounds(const std::vector<sVoiceLine>& lines)
{
    std::vector<std::pair<std::string, std::string>> sounds;
    for (const sVoiceLine& line : lines)
        sounds.emplace_back(line.file, makeWav(1, kVoiceSampleRate, makeVoiceSamples(line)));
    return sounds;
}

} // namespace synth
