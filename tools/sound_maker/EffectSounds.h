#pragma once

#include "tools/sound_maker/EffectDsp.h"

#include <string>
#include <utility>
#include <vector>

// The sound effects of config/audio/sounds.ini, each designed from the building blocks of
// EffectDsp.h and set to its family's loudness; what repeats often comes in several takes (the
// effect's path1, path2 ...), each with its own seed.
namespace synth {

enum class eEffectFamily
{
    // Buttons, panels, orders, the map: -20 LUFS.
    Interface,
    // Work and world sounds, what the figures do and the objects sound: -18 LUFS.
    Work,
    // Goals, medals, trophies, raiders, the quake, the cheer: -16 LUFS.
    Event,
    // The fanfare and the won level's jingles: -14 LUFS.
    Jingle,
};

// The family's loudness target in LUFS.
double familyLoudness(eEffectFamily family);

struct sEffectDesign
{
    // The file's name under sounds/ without ".wav"; takes add "_1", "_2" ...
    const char* name;
    eEffectFamily family;
    int takes;
    // Take 0, 1 ... of the sound, before it is finished (dsp::finish).
    dsp::Samples (*make)(dsp::cRandom& random, int take);
};

const std::vector<sEffectDesign>& effectDesigns();
// The data folder's file names of the design: sounds/<name>.wav, or sounds/<name>_<take>.wav.
std::vector<std::string> effectFileNames(const sEffectDesign& design);
// One take as shipped: designed, its tail and edges trimmed and its loudness set.
dsp::Samples makeEffectTake(const sEffectDesign& design, int take);
// Every effect as (file name under the data folder, WAV bytes).
std::vector<std::pair<std::string, std::string>> makeEffectSounds();

} // namespace synth
