#pragma once

#include "tools/sound_maker/music/Score.h"

#include <string>
#include <vector>

// Plays a score through a SoundFont synthesizer into stereo samples (Loudness.h masters them).
namespace music {

// What the players tell the synthesizer, at a time of the track: at the same time ends go first, then
// controllers, then starts, so a repeated note sounds again at its new expression.
struct sPerformed
{
    enum eKind
    {
        OFF,
        CONTROL,
        ON
    };
    double seconds = 0.0;
    eKind kind = ON;
    int channel = 0;
    // The key of a note, the number of a controller.
    int key = 0;
    int value = 0;
    // Which note of the score it starts or ends: an end only silences the key when that note still holds it.
    size_t note = 0;
};
constexpr int kModulationController = 1;
constexpr int kExpressionController = 11;

// The MIDI channel a voice plays on (the drums on the percussion channel).
int channelOf(const sScore& score, int voice);

// The performance of a score, in order of time: its notes; the expression of each channel following
// the dynamics, swelling over each long note of a lead voice and falling away at the end as each
// voice lets go; delayed vibrato on a lead's long notes.
std::vector<sPerformed> perform(const sScore& score);

// The channel volume (MIDI 0 to 127) each voice plays at. When the score names the roles (any of
// them) every voice is levelled by its role: each part is played through once, dry, and its loudness
// read block by block; each voice is set under a lead voice by its role (lead 0, counter 3, harmony 6,
// bass 4, percussion 6 dB, while it plays, trimmed by 40 log10(volume / 100) dB), every lead voice as
// loud as the others, and then the accompaniment together raised or lowered until the lead voices'
// stem sits 4 LU under the whole mix over the whole track. Otherwise each voice plays at its volume.
std::vector<int> balance(const sScore& score, const std::string& soundFont, int sampleRate);

// Stereo, the channels interleaved, -1 to 1: the notes and then the last ones' decay down to silence.
// Throws std::runtime_error when the SoundFont cannot be loaded.
// `only`: the voices to play (a stem), all when empty; the others are silent at their balanced level.
std::vector<float> renderScore(const sScore& score, const std::string& soundFont, int sampleRate,
                               const std::vector<int>& only = {});
// Renders of the same balance, each of the voices given (all when empty): the balance measured once.
std::vector<std::vector<float>> renderStems(const sScore& score, const std::string& soundFont, int sampleRate,
                                            const std::vector<std::vector<int>>& stems);

// Cuts a rendered track 0.2 s after the last 100 ms within 42 dB of its body's level (the median of
// the windows within 30 dB of the loudest), so that it ends soon after its release has faded.
void endAfterRelease(std::vector<float>& samples, int sampleRate);
constexpr double kReleaseWindowSeconds = 0.1;
constexpr double kSoundingDb = 30.0;
constexpr double kReleasedDb = 42.0;
constexpr double kAfterReleaseSeconds = 0.2;

} // namespace music
