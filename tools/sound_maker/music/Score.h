#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A music track written as text (docs/music.md describes the notation), read into the notes a
// General MIDI synthesizer plays.
namespace music {

// A mistake in a score: the line (from 1) and what is wrong there.
class cScoreError : public std::runtime_error
{
public:
    cScoreError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), m_line(line)
    {}
    int line() const { return m_line; }

private:
    int m_line;
};

// What a voice does in the ensemble: it sets how the players shape its notes and, when the score
// names it, the voice's level in the mix.
enum class eRole
{
    LEAD,
    COUNTER,
    HARMONY,
    BASS,
    PERCUSSION
};

// One instrument of the track, on a MIDI channel of its own.
struct sVoice
{
    std::string name;
    // General MIDI program 0 to 127; kDrums for the percussion channel.
    int program = 0;
    // Channel volume and reverb send, 0 to 127; pan -64 (left) to 63 (right).
    int volume = 100;
    int pan = 0;
    int reverb = 40;
    // The MIDI key around which the roots of the chords are placed for this voice's figures.
    int center = 60;
    // Named by the score (role=) or taken from what the voice plays: percussion for the drums, bass
    // for a bass or a low voice, lead for a voice that plays melodies, harmony for the others.
    eRole role = eRole::HARMONY;
    // A score that names the role balances the voice by it: its level set from its instrument's
    // measured loudness, `volume` then a trim around 100.
    bool roleNamed = false;
};

constexpr int kDrums = -1;

// The keys (MIDI, inclusive) a player of a General MIDI program can play: a folk fiddle up to E6, a
// treble recorder from F4, a D whistle from D5 ... A score's note outside its voice's range is a
// mistake.
struct sRange
{
    int low = 0;
    int high = 127;
};
sRange playableRange(int program);

struct sNote
{
    double start = 0.0;
    double length = 0.0;
    int voice = 0;
    int key = 60;
    int velocity = 80;
    // A note of a melody (the tune or a line against it), not of a figure.
    bool tune = false;
    // Held on purpose into a chord it does not belong to (a suspension), or bound to the next note
    // under a slur (it lasts until a little after that note begins).
    bool suspended = false;
    bool slurred = false;
};

// A chord as it sounds from `start` (seconds): its pitch classes, the bass's among them.
struct sChordAt
{
    double start = 0.0;
    std::vector<int> pitchClasses;
};

// The players' loudness over a span of the track (MIDI expression, 0 to 127): from `from` at start
// to `to` at end in a straight line, a held dynamic when the two are equal.
struct sDynamic
{
    double start = 0.0;
    double end = 0.0;
    int from = 0;
    int to = 0;
};

// The expression of the dynamic marks pp, p, mp, mf, f and ff; a score starts at mf.
constexpr int kExpressionOf[] = {40, 56, 72, 90, 108, 127};
constexpr int kStartingExpression = 90;

struct sScore
{
    std::string title;
    // As the score writes it ("D major").
    std::string key;
    // The quarter-note tempo the track starts at.
    double tempo = 0.0;
    std::vector<sVoice> voices;
    // In order of start.
    std::vector<sNote> notes;
    // In order, one span per section played: each section's own dynamic or the one before held.
    std::vector<sDynamic> dynamics;
    // In order of start, over the whole track.
    std::vector<sChordAt> chords;
    // Where the last note ends, in seconds.
    double length = 0.0;
};

// Throws cScoreError.
sScore parseScore(std::string_view text);

} // namespace music
