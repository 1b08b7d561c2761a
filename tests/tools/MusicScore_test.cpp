#include "tests/common/TestPaths.h"
#include "tools/sound_maker/music/Score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The notes may lie up to 4 ms off their written time; a melody's notes 10 to 20 ms behind it.
constexpr double kTimeSlack = 0.005;
constexpr double kTuneLate = 0.015;
constexpr double kTuneSlack = 0.0055;
// A section's last bar is played this much slower.
constexpr double kBroadened = 1.04;

std::vector<int> keysOf(const music::sScore& score, int voice)
{
    std::vector<int> keys;
    for (const music::sNote& note : score.notes)
    {
        if (note.voice == voice)
            keys.push_back(note.key);
    }
    return keys;
}

TEST(MusicScore, NotesTakeTheKeySignatureUnlessMarkedAndSharpsAreNoComments)
{
    const music::sScore score = music::parseScore(R"(title Signs
key D major   # two sharps
meter 4/4
tempo 120
voice flute 73
section A
chords F#m | G
flute f5:4 f=5 c5 c#5 | g5:8 bb4 b=4 f#5 e5:2 # a comment
form A
)");
    EXPECT_EQ(keysOf(score, 0), (std::vector<int>{78, 77, 73, 73, 79, 70, 71, 78, 76}));
    EXPECT_EQ(score.key, "D major");
}

TEST(MusicScore, TiedNotesSoundOnceAcrossTheBarAndLengthsCarryOn)
{
    const music::sScore score = music::parseScore(R"(title Tie
key C major
meter 3/4
tempo 60
voice flute 73
section A
chords C | C
flute e5:2 d5:4~ | d5:4 c5:8 c5 c5:4
form A
)");
    ASSERT_EQ(keysOf(score, 0), (std::vector<int>{76, 74, 72, 72, 72}));
    // The tied D lasts two quarters at one quarter a second (the second in the broadened last bar),
    // less the longest gap; an eighth loses its share of its length.
    EXPECT_NEAR(score.notes[1].start, 2.0 + kTuneLate, kTuneSlack);
    EXPECT_NEAR(score.notes[1].length, 1.0 + kBroadened - 0.06, kTimeSlack);
    EXPECT_NEAR(score.notes[2].start, 3.0 + kBroadened + kTuneLate, kTuneSlack);
    EXPECT_NEAR(score.notes[2].length, 0.5 * kBroadened * 0.92, kTimeSlack);
    EXPECT_NEAR(score.notes[3].start, 3.0 + 1.5 * kBroadened + kTuneLate, kTuneSlack);
    EXPECT_NEAR(score.notes[4].start, 3.0 + 2.0 * kBroadened + kTuneLate, kTuneSlack);
}

TEST(MusicScore, FiguresFollowTheChordsAroundTheVoicesCenter)
{
    const music::sScore score = music::parseScore(R"(title Figures
key C major
meter 4/4
tempo 120
voice harp 46 center=a3
figure spread 1:8 3 5 7 8 -5 b r
section A
chords Am | G7 | D/F#
harp spread
form A
)");
    EXPECT_EQ(keysOf(score, 0), (std::vector<int>{
                                    57, 60, 64, 69, 69, 52, 57, // Am: no seventh, so 7 is the octave
                                    55, 59, 62, 65, 67, 50, 55, // G7 below the center: its seventh F
                                    62, 66, 69, 74, 74, 57, 54, // D over F#: the bass note F#
                                }));
}

TEST(MusicScore, ASectionLikeAnotherKeepsItsPartsAndCopiesShift)
{
    const music::sScore score = music::parseScore(R"(title Copies
key G major
meter 2/4
tempo 120
voice flute 73
voice fiddle 40
voice bass 32 center=g2
figure root b:2
section A
chords G | D
flute g4:4 a | b4:2
bass root
section A2 like A
fiddle from A flute +12
bass -
form A A2
)");
    EXPECT_EQ(keysOf(score, 0), (std::vector<int>{67, 69, 71, 67, 69, 71}));
    EXPECT_EQ(keysOf(score, 1), (std::vector<int>{79, 81, 83}));
    EXPECT_EQ(keysOf(score, 2), (std::vector<int>{43, 38}));
    EXPECT_NEAR(score.notes.back().start, 1.0 + kBroadened + 1.0 + kTuneLate, kTuneSlack);
}

TEST(MusicScore, ASectionsTempoRampsInAStraightLine)
{
    const music::sScore score = music::parseScore(R"(title Slowing
key C major
meter 4/4
tempo 120
voice flute 73
section A
chords C
flute c5:1
tempo 120 to 60
section B
chords C
flute c5:1
form A B
)");
    ASSERT_EQ(score.notes.size(), 2u);
    // 60 s a quarter over the tempo, summed over four quarters going from 120 down to 60: 4 ln 2 (each
    // section's one bar broadened).
    EXPECT_NEAR(score.notes[1].start, 4.0 * std::log(2.0) * kBroadened + kTuneLate, kTuneSlack);
    EXPECT_NEAR(score.length, (4.0 * std::log(2.0) + 2.0) * kBroadened - 0.06 + kTuneLate, kTuneSlack);
}

// A section's dynamic holds or swells over it; a section without one, even one made like another,
// holds the dynamic before; the score starts at mf.
TEST(MusicScore, DynamicsHoldOrSwellSectionBySection)
{
    const music::sScore score = music::parseScore(R"(title Swelling
key C major
meter 4/4
tempo 120
voice flute 73
section A
chords C
flute c5:1
section B
dynamic p to f
chords C
flute c5:1
section B2 like B
section C
dynamic ff
chords C
flute c5:1
form A B B2 C
)");
    ASSERT_EQ(score.dynamics.size(), 4u);
    const int mf = music::kStartingExpression;
    const int p = music::kExpressionOf[1];
    const int f = music::kExpressionOf[4];
    const int ff = music::kExpressionOf[5];
    const std::vector<std::pair<int, int>> expected = {{mf, mf}, {p, f}, {f, f}, {ff, ff}};
    for (size_t index = 0; index < expected.size(); ++index)
    {
        EXPECT_EQ(std::make_pair(score.dynamics[index].from, score.dynamics[index].to), expected[index]) << index;
        EXPECT_NEAR(score.dynamics[index].start, 2.0 * kBroadened * double(index), 1e-9);
        EXPECT_NEAR(score.dynamics[index].end, 2.0 * kBroadened * double(index + 1), 1e-9);
    }
}

// A melody swells toward its highest note and falls away after it; a chord strummed on the beat
// sounds from its lowest string up over 15 to 30 ms, between beats from its highest down.
TEST(MusicScore, AMelodyIsShapedTowardItsPeakAndAChordIsStrummed)
{
    const music::sScore score = music::parseScore(R"(title Shaped
key C major
meter 4/4
tempo 120
voice flute 73
voice guitar 24 center=c4
figure chord c:1
section A
chords C | C | C | C | C
flute c5:1 | e5:1 | g5:1 | e5:1 | c5:1
guitar chord
form A
)");
    std::vector<music::sNote> flute;
    std::vector<music::sNote> guitar;
    for (const music::sNote& note : score.notes)
        (note.voice == 0 ? flute : guitar).push_back(note);
    // From 10 under to 10 over the written velocity, each note up to 5 off.
    ASSERT_EQ(flute.size(), 5u);
    EXPECT_GE(flute[2].velocity - flute[0].velocity, 10);
    EXPECT_GE(flute[2].velocity - flute[4].velocity, 10);
    EXPECT_TRUE(flute[0].tune);
    ASSERT_EQ(guitar.size(), 15u);
    for (size_t bar = 0; bar < 5; ++bar)
    {
        const music::sNote* strum = &guitar[bar * 3];
        EXPECT_FALSE(strum[0].tune);
        EXPECT_LT(strum[0].key, strum[1].key);
        EXPECT_LT(strum[1].key, strum[2].key);
        const double spread = strum[2].start - strum[0].start;
        EXPECT_GE(spread, 0.015 - 0.008) << bar;
        EXPECT_LE(spread, 0.030 + 0.008) << bar;
        EXPECT_GT(strum[1].start, strum[0].start - 0.008) << bar;
    }
    const music::sScore offbeat = music::parseScore(R"(title Up
key C major
meter 4/4
tempo 120
voice guitar 24 center=c4
figure up r:8 c:8 r:4 r:2
section A
chords C
guitar up
form A
)");
    ASSERT_EQ(offbeat.notes.size(), 3u);
    EXPECT_GT(offbeat.notes[0].key, offbeat.notes[1].key);
    EXPECT_GT(offbeat.notes[1].key, offbeat.notes[2].key);
    EXPECT_GE(offbeat.notes[2].start - offbeat.notes[0].start, 0.015 - 0.008);
}

// A voice's role is the one the score names, or taken from what it plays.
TEST(MusicScore, EachVoiceHasARoleNamedOrTakenFromWhatItPlays)
{
    const music::sScore score = music::parseScore(R"(title Roles
key C major
meter 4/4
tempo 120
voice flute 73
voice oboe 68 role=counter
voice harp 46 center=c4
voice cello 42 center=c3
voice bass 32
voice drum drums
voice clarinet 71 role=harmony
voice organ 19 role=bass
figure chord c:1
figure beat shaker:4 shaker shaker shaker
section A
chords C
flute c5:1
oboe e5:1
harp chord
cello chord
bass chord
drum beat
clarinet g4:1
organ chord
form A
)");
    using music::eRole;
    const std::vector<std::pair<eRole, bool>> expected = {
        {eRole::LEAD, false},    {eRole::COUNTER, true}, {eRole::HARMONY, false},    {eRole::BASS, false},
        {eRole::BASS, false},    {eRole::PERCUSSION, false}, {eRole::HARMONY, true}, {eRole::BASS, true}};
    ASSERT_EQ(score.voices.size(), expected.size());
    for (size_t voice = 0; voice < expected.size(); ++voice)
    {
        EXPECT_EQ(score.voices[voice].role, expected[voice].first) << score.voices[voice].name;
        EXPECT_EQ(score.voices[voice].roleNamed, expected[voice].second) << score.voices[voice].name;
    }
}

// Notes under a slur last until 10 to 30 ms after the next begins; the slur's last note and the
// notes outside it keep their gap before the next.
TEST(MusicScore, SlurredNotesOverlapTheNext)
{
    const music::sScore score = music::parseScore(R"(title Slurs
key C major
meter 4/4
tempo 60
voice flute 73
section A
chords C | C
flute (c5:4 d e f) | g5 a (b c6)
form A
)");
    ASSERT_EQ(score.notes.size(), 8u);
    const std::vector<bool> bound = {true, true, true, false, false, false, true, false};
    for (size_t index = 0; index + 1 < score.notes.size(); ++index)
    {
        const music::sNote& note = score.notes[index];
        const double overlap = note.start + note.length - score.notes[index + 1].start;
        EXPECT_EQ(note.slurred, bound[index]) << index;
        if (bound[index])
        {
            EXPECT_GE(overlap, 0.010 - 1e-9) << index;
            EXPECT_LE(overlap, 0.030 + 1e-9) << index;
        }
        else
            EXPECT_LT(overlap, -0.02) << index;
    }
}

// Swing gives the first eighth of each quarter its share: a shaker on every eighth at 0.66 falls at
// 0, 0.66, 1, 1.66 ... quarters (within its 2 ms), and straight without it.
TEST(MusicScore, SwingDelaysTheSecondEighthOfEachQuarter)
{
    for (const auto& [line, share] : {std::pair{"", 0.5}, {"swing 0.66", 0.66}})
    {
        const music::sScore score = music::parseScore(std::string(R"(title Swing
key C major
meter 2/4
tempo 60
)") + line + R"(
voice drum drums
figure eights shaker:8 shaker shaker shaker
section A
chords C | C
drum eights
form A
)");
        ASSERT_EQ(score.notes.size(), 8u);
        for (size_t index = 0; index < 4; ++index)
        {
            const double written = double(index / 2) + (index % 2 == 1 ? share : 0.0);
            EXPECT_NEAR(score.notes[index].start, written, 0.0021) << line << " " << index;
        }
    }
}

// A held figure moves with the chord at a change within it: the tones the chords share ring on, the
// others are struck anew; held with "~" it stays as it is, a suspension on purpose.
TEST(MusicScore, AHeldFigureMovesAtAChordChangeUnlessHeldOnPurpose)
{
    const auto notesOf = [](const std::string& figure) {
        return music::parseScore(R"(title Moving
key C major
meter 4/4
tempo 120
voice strings 48 center=c4
figure hold )" + figure + R"(
section A
chords C Am | C
strings hold
form A
)")
            .notes;
    };
    std::vector<std::pair<int, double>> moved;
    for (const music::sNote& note : notesOf("1+3+5:1"))
        if (note.start < 1.9)
            moved.emplace_back(note.key, note.start + note.length);
    std::sort(moved.begin(), moved.end());
    // C E G for the first half; C and E (the chords share them) ring on, G ends and A comes in at
    // the change.
    ASSERT_EQ(moved.size(), 4u);
    const std::vector<int> keys = {57, 60, 64, 67};
    const std::vector<double> ends = {2.0, 2.0, 2.0, 1.0};
    for (size_t index = 0; index < keys.size(); ++index)
    {
        EXPECT_EQ(moved[index].first, keys[index]);
        EXPECT_NEAR(moved[index].second, ends[index], 0.07) << moved[index].first;
    }
    for (const music::sNote& note : notesOf("1+3+5~:1"))
    {
        if (note.start < 1.9)
        {
            EXPECT_TRUE(note.suspended);
            EXPECT_NEAR(note.start + note.length, 2.0, 0.07);
        }
    }
}

// Each program's range: a piano's keyboard, a folk fiddle's reach, a treble recorder and a D whistle
// from F4 and D5, a family's default for the programs without their own.
TEST(MusicScore, EachProgramHasAPlayableRange)
{
    struct sCase
    {
        int program;
        int low;
        int high;
    };
    for (const sCase& c : {sCase{0, 21, 108}, sCase{40, 55, 88}, sCase{74, 65, 91}, sCase{78, 74, 98},
                           sCase{26, 40, 86}, sCase{127, 0, 127}})
    {
        EXPECT_EQ(music::playableRange(c.program).low, c.low) << c.program;
        EXPECT_EQ(music::playableRange(c.program).high, c.high) << c.program;
    }
}

// Every track's score reads: in the keyboard and each voice's range.
TEST(MusicScore, EveryScoreOfTheGameReads)
{
    size_t scores = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(test::kSourceRoot) + "/tools/sound_maker/music/scores"))
    {
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_NO_THROW(music::parseScore(text.str())) << entry.path();
        ++scores;
    }
    EXPECT_GE(scores, 11u);
}

// Where a held accompaniment note (a figure's, or a harmony or bass voice's) sounds on into a chord
// that does not hold its pitch, unless it is held there on purpose: "<voice> key <key> at <s> s".
std::vector<std::string> heldOutsideTheChord(const music::sScore& score)
{
    // Strums, swing and the players' unevenness move a note's ends by a few hundredths.
    constexpr double kSlack = 0.08;
    std::vector<std::string> found;
    for (const music::sNote& note : score.notes)
    {
        const music::sVoice& voice = score.voices[size_t(note.voice)];
        const bool accompanies = !note.tune || voice.role == music::eRole::HARMONY || voice.role == music::eRole::BASS;
        if (voice.program == music::kDrums || !accompanies || note.suspended)
            continue;
        for (const music::sChordAt& chord : score.chords)
        {
            if (chord.start <= note.start + kSlack || chord.start >= note.start + note.length - kSlack)
                continue;
            if (std::find(chord.pitchClasses.begin(), chord.pitchClasses.end(), note.key % 12) ==
                chord.pitchClasses.end())
            {
                char at[32];
                std::snprintf(at, sizeof at, "%.2f", chord.start);
                found.push_back(voice.name + " key " + std::to_string(note.key) + " at " + at + " s");
            }
        }
    }
    return found;
}

// The check finds a whole note held over a bar's second chord, and nothing where it moves or is held
// on purpose.
TEST(MusicScore, AHeldNoteOutsideTheNextChordIsFound)
{
    const auto found = [](const std::string& strings, const std::string& bass) {
        return heldOutsideTheChord(music::parseScore(R"(title Held
key C major
meter 4/4
tempo 120
voice strings 48 center=c4
voice bass 32 center=c2
figure hold c:1
figure held c~:1
section A
chords C G7 | C
strings )" + strings + R"(
bass )" + bass + R"(
form A
)"));
    };
    EXPECT_EQ(found("hold", "c2:1 | c2:1"), (std::vector<std::string>{"bass key 36 at 1.00 s"}));
    EXPECT_EQ(found("hold", "c2:2 g1:2 | c2:1"), std::vector<std::string>());
    EXPECT_EQ(found("held", "c2:2 g1:2 | c2:1"), std::vector<std::string>());
    EXPECT_EQ(found("hold", "c2:1~ | c2:1"), std::vector<std::string>());
}

// No score of the game holds an accompaniment note into a chord it does not belong to, unless on
// purpose.
TEST(MusicScore, EveryScoresAccompanimentMovesWithTheChords)
{
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(test::kSourceRoot) + "/tools/sound_maker/music/scores"))
    {
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(heldOutsideTheChord(music::parseScore(text.str())), std::vector<std::string>())
            << entry.path().filename();
    }
}

struct sBrokenScore
{
    const char* what;
    const char* body;
    int line;
};

class MusicScoreErrors : public testing::TestWithParam<sBrokenScore>
{
};

TEST_P(MusicScoreErrors, NameTheLine)
{
    const std::string head = "title Broken\nkey C major\nmeter 4/4\ntempo 100\nvoice flute 73\nfigure bar c:1\n";
    try
    {
        music::parseScore(head + GetParam().body);
        ADD_FAILURE() << GetParam().what << " was read";
    }
    catch (const music::cScoreError& error)
    {
        EXPECT_EQ(error.line(), GetParam().line) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Broken, MusicScoreErrors,
    testing::Values(sBrokenScore{"a short bar", "section A\nchords C\nflute c5:2 d5:4\nform A\n", 9},
                    sBrokenScore{"a missing section", "section A\nchords C\nflute c5:1\nform A B\n", 10},
                    sBrokenScore{"a tie to another pitch", "section A\nchords C | C\nflute c5:1~ | d5:1\nform A\n", 9},
                    sBrokenScore{"an unknown chord", "section A\nchords Cx\nform A\n", 8},
                    sBrokenScore{"a figure of the wrong length", "figure short 1:2\n", 7},
                    sBrokenScore{"fewer melody bars than chords", "section A\nchords C | F\nflute c5:1\nform A\n", 9},
                    sBrokenScore{"a first note without its octave", "section A\nchords C\nflute c:1\nform A\n", 9},
                    sBrokenScore{"a note beyond the keyboard",
                                 "voice bass 32\nsection A\nchords C\nbass from A flute -84\nflute c5:1\nform A\n", 8},
                    sBrokenScore{"a note below the flute", "section A\nchords C\nflute c5:2 b3:2\nform A\n", 9},
                    sBrokenScore{"a copy above the cello",
                                 "voice cello 42\nsection A\nchords C\nflute c6:1\ncello from A flute\nform A\n", 11},
                    sBrokenScore{"copies in a circle", "section A\nchords C\nflute from A\nform A\n", 7},
                    sBrokenScore{"an unknown dynamic", "section A\nchords C\ndynamic loud\nflute c5:1\nform A\n", 9},
                    sBrokenScore{"a hairpin to nothing", "section A\nchords C\ndynamic p to\nflute c5:1\nform A\n", 9},
                    sBrokenScore{"a dynamic outside a section", "dynamic p\nsection A\nchords C\nform A\n", 7},
                    sBrokenScore{"an unknown role", "voice oboe 68 role=tune\n", 7},
                    sBrokenScore{"a lead on the drums", "voice drum drums role=lead\n", 7},
                    sBrokenScore{"percussion on a flute", "voice pipe 73 role=percussion\n", 7},
                    sBrokenScore{"a slur left open", "section A\nchords C | C\nflute (c5:2 d5 | e5:1\nform A\n", 9},
                    sBrokenScore{"a slur closed unopened", "section A\nchords C | C\nflute c5:1\nflute d5:1)\nform A\n",
                                 10},
                    sBrokenScore{"a slur within a slur", "section A\nchords C\nflute (c5:2 (d5:2)\nform A\n", 9},
                    sBrokenScore{"a slurred rest", "section A\nchords C\nflute (r:2 d5:2)\nform A\n", 9},
                    sBrokenScore{"swing too far", "swing 0.8\nsection A\nchords C\nform A\n", 7},
                    sBrokenScore{"a drum in a melodic figure",
                                 "figure beat shaker:1\nsection A\nchords C\nflute beat\nform A\n", 7}));

} // namespace
