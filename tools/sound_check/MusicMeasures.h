#pragma once

#include "tools/sound_check/SoundMeasures.h"

#include <optional>
#include <string>
#include <vector>

// What the sound check measures of a music track as a whole: how its loudness moves, how wide and
// bright its mix is, and how it ends.
namespace soundcheck {

struct sMusicShape
{
    // EBU R128 loudness range (LU, libebur128): the spread of the 3-s loudness, 10th to 95th percentile.
    double loudnessRange = 0.0;
    // The standard deviation (LU) of the integrated loudness of the track's whole 10-s blocks.
    double tenSecondSpread = 0.0;
    // The power of the side (L - R) against the mid (L + R), dB; minus infinity for a mono track.
    double sideToMid = 0.0;
    // The power above 5 kHz against the whole, dB.
    double above5kHz = 0.0;
    // Strokes a minute reaching above 12 kHz: rises of the spectrum over 12 kHz (46 ms frames) to within
    // 40 dB of the track's strongest spectral peak (a tambourine's or shaker's jingle that sizzles).
    double highStrokesPerMinute = 0.0;
    // From the last 100 ms at the body's level (10 dB or less under the median of the windows that
    // sound) to the last at 40 dB under it, seconds; and what follows that until the file ends.
    double releaseSeconds = 0.0;
    double silenceSeconds = 0.0;
};

sMusicShape musicShape(const sSamples& sound);

constexpr double kHighFrequency = 5000.0;
constexpr double kStrokeFrequency = 12000.0;
constexpr double kStrokeFrameSeconds = 0.046;
constexpr double kStrokeUnderPeakDb = 40.0;
constexpr double kSpreadBlockSeconds = 10.0;
constexpr double kEnvelopeSeconds = 0.1;
constexpr double kBodyWithinDb = 10.0;
constexpr double kReleasedDb = 40.0;

// What a music family's tracks must meet: each track (the `Min`/`Max` figures) or the family's median.
struct sMusicTargets
{
    std::optional<double> loudnessRangeMin;
    std::optional<double> loudnessRangeMedianMin;
    std::optional<double> tenSecondSpreadMedianMin;
    std::optional<double> sideToMidMedianMin;
    std::optional<double> above5kHzMedianMin;
    std::optional<double> above5kHzMedianMax;
    std::optional<double> highStrokesPerMinuteMax;
    std::optional<double> releaseMedianMin;
    std::optional<double> silenceMax;

    bool any() const
    {
        return loudnessRangeMin || loudnessRangeMedianMin || tenSecondSpreadMedianMin || sideToMidMedianMin ||
               above5kHzMedianMin || above5kHzMedianMax || highStrokesPerMinuteMax || releaseMedianMin || silenceMax;
    }
};

// One line of a track's shape.
std::string describeShape(const sMusicShape& shape);

struct sMeasuredShape
{
    std::string file;
    sMusicShape shape;
};
// Failure lines: each track's own figures (naming the file), then the family's medians (naming it).
std::vector<std::string> judgeMusic(const std::string& family, const std::vector<sMeasuredShape>& tracks,
                                    const sMusicTargets& targets);

} // namespace soundcheck
