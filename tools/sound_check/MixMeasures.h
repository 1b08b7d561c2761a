#pragma once

#include "tools/sound_check/SoundMeasures.h"

#include <vector>

// How a sound stands out of the bed it is played over: the sound and the bed in one band, their
// momentary loudness, and how much the sound lifts the bed's.
namespace soundcheck {

// The sound through a band pass from lowHz to highHz (two second-order high passes and two low
// passes, Butterworth), each channel its own.
sSamples bandPassed(const sSamples& sound, double lowHz, double highHz);
// The momentary loudness (400 ms, EBU R128, LUFS) at the end of each 100 ms of the sound, its
// channels as loudness() counts them (a mono sound one channel); the first three over less than 400 ms.
std::vector<double> momentaryLoudness(const sSamples& sound);
// The same from the end of the first whole 400 ms on.
std::vector<double> wholeMomentaryLoudness(const sSamples& sound);
// The value at that share (0 to 1) of the sorted values (the loud end near 1).
double percentile(std::vector<double> values, double share);
// The lift, LU, of a bed at bedLufs when a sound at soundLufs sounds over it: their powers added.
double liftOver(double soundLufs, double bedLufs);
// Decibels of a linear gain.
double gainDb(double gain);

// How a loop joins where its end runs on into its start: the 10 ms across the seam against the
// quieter of the 100 ms before and after it (dB, negative for a dip such as a fade through silence),
// and how much more the three bands' levels (100 Hz to 1 kHz, 1 to 4 kHz, 4 to 12 kHz) of the 100 ms
// before and after the seam differ than they do across the loop's whole seconds (the median; dB, a
// jump of level or colour that the loop does not make anyway).
struct sSeam
{
    double dipDb = 0.0;
    double bandJumpDb = 0.0;
};
sSeam loopSeam(const sSamples& sound);
constexpr double kSeamSeconds = 0.01;
constexpr double kSeamSideSeconds = 0.1;

} // namespace soundcheck
