#pragma once

#include "tools/sound_check/SoundMeasures.h"

#include <vector>

// What tells a voice from a buzz, measured on a spoken line: the share of its power above 4 kHz,
// how often the voicing starts and stops, and how far the voiced frames are from strictly periodic.
namespace soundcheck {

struct sVoiceFigures
{
    // The share of the power (above 20 Hz) from 4 kHz up, 0 to 1.
    double highShare = 0.0;
    // Changes between voiced and unvoiced (or silent) frames per second of the line, from its first
    // sounding frame to its last.
    double voicingChangesPerSecond = 0.0;
    // 1 minus the normalized autocorrelation at the period, averaged over the voiced frames.
    double aperiodicity = 0.0;
    // The vowels' formants: the share of the voiced frames' power from 2 to 5 kHz, and how periodic
    // that band is at the voice's period (its highest normalized autocorrelation within 50 us of the
    // period, averaged over the voiced frames): a formant rings with the pitch, breath hiss does not.
    double formantShare = 0.0;
    double formantPeriodicity = 0.0;
    // Seconds of the line from its first sounding frame to its last, and of them voiced.
    double seconds = 0.0;
    double voicedSeconds = 0.0;
    // Voicing changes counted over the line.
    int voicingChanges = 0;
};

constexpr double kVoiceHighHz = 4000.0;
constexpr double kFormantLowHz = 2000.0;
constexpr double kFormantHighHz = 5000.0;
constexpr double kFormantLagSeconds = 0.00005;
// The frames: 40 ms every 10 ms; a frame sounds within 35 dB of the loudest, and is voiced when its
// normalized autocorrelation at some period from 2 ms to 25 ms (500 to 40 Hz) reaches 0.5.
constexpr double kVoiceFrameSeconds = 0.04;
constexpr double kVoiceHopSeconds = 0.01;
constexpr double kVoiceSoundingDb = -35.0;
constexpr double kVoicedCorrelation = 0.5;

// The figures of a mono (or mixed) sound.
sVoiceFigures voiceFigures(const sSamples& sound);

// The figures of several lines together: the median high share (a few lines full of hiss do not
// stand for the others), the changes over all their seconds and the aperiodicity and the formants'
// figures over all their voiced seconds.
sVoiceFigures combinedVoiceFigures(const std::vector<sVoiceFigures>& lines);

} // namespace soundcheck
