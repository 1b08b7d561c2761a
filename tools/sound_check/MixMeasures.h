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

} // namespace soundcheck
