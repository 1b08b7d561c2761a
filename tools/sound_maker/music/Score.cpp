/*
 * Turns a score written as lines of text into timed notes, chords and dynamics, and tells which
 * keys a MIDI program can play. The work has two passes: the lines are first gathered into voices,
 * figures and sections measured in ticks, then the form is walked section by section and each
 * voice's part becomes notes in seconds. Copies, bar counts and key ranges are settled in the
 * second pass, so a mistake there shows only when its section is played. The first pass depends on
 * order: the meter comes before anything measured in bars, and a voice or figure before the lines
 * that use it. All unevenness is drawn from one generator seeded by the title, so the same text
 * gives the same notes.
 */
#include "tools/sound_maker/music/Score.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace music {

namespace {

// Ticks of a whole note: divisible by the tuplets the notation allows.
constexpr int kWhole = 1920;
// 480 ticks, the unit of the tempo in any meter, and the length a line of notes or a figure starts
// with when its first token names none.
constexpr int kQuarter = kWhole / 4;
// The gap before the next note: a share of the note's written length, at most a few hundredths of a
// second, so that long notes and held chords join up.
constexpr double kGapShare = 0.08;
// The cap takes over for notes longer than 0.75 s, where 8% reaches 0.06 s: a note of 0.5 s gives
// up 0.04 s, one of 2 s gives up 0.06 s and not 0.16 s.
constexpr double kLongestGap = 0.06;
// The accents are added to a MIDI velocity before the section's level multiplies it, so a louder
// section also widens them.
constexpr int kDownbeatAccent = 6;
constexpr int kMarkedAccent = 18;
constexpr int kMarkedSoft = -20;
// How each role plays: its velocity, how far a melody's velocity rises toward its highest note (and
// falls away after it), and how late its melody's notes sound behind the beat (from `delay`, spread
// over `delaySpread`). The tune leads 10 to 20 ms late; figures and the drums lie a few ms either side.
struct sRolePlaying
{
    // The middle velocity, before the arc, the accents, the section's level and the random few
    // steps are applied.
    int velocity;
    // Velocity steps either way: a lead melody runs from 84 - 10 at the point farthest from its
    // peak to 84 + 10 on the peak.
    int arc;
    // In seconds, and used only for melody notes; a negative delay with a spread twice its size
    // lies evenly around the beat, as -0.004 and 0.008 do.
    double delay;
    double delaySpread;
};
// Indexed by the value of eRole, so the rows must stay in the order of that enumeration: lead,
// counter, harmony, bass, percussion.
constexpr std::array<sRolePlaying, 5> kRolePlaying{
    sRolePlaying{84, 10, 0.010, 0.010}, sRolePlaying{78, 6, 0.005, 0.010}, sRolePlaying{72, 3, -0.004, 0.008},
    sRolePlaying{80, 3, -0.004, 0.008}, sRolePlaying{80, 0, -0.002, 0.004}};
const sRolePlaying& playingOf(eRole role) { return kRolePlaying[size_t(role)]; }
// A figure's notes lie up to 4 ms either side of the beat, the drums' up to 2 ms.
constexpr double kFigureJitter = 0.008;
constexpr double kDrumJitter = 0.004;
// Slurred notes overlap the next by 10 to 30 ms.
constexpr double kShortestOverlap = 0.010;
constexpr double kOverlapSpread = 0.020;
// A section's last bar is played 4% slower, as players broaden the end of a phrase.
constexpr double kFinalBarStretch = 1.04;
// A figure's chord that moves on within a step is struck again this much softer.
constexpr int kRestrikeSoftening = 8;
// A chord of a plucked instrument is strummed over 15 to 30 ms: down (from the lowest string) on the
// beat, up between the beats.
constexpr double kShortestStrum = 0.015;
constexpr double kStrumSpread = 0.015;
// A part copied from a copy of a copy... ends here.
constexpr int kMaxCopyDepth = 8;

// A word of the score and the MIDI key it strikes. parseFigure compares the name with a whole
// token, so a name must not read as a chord tone such as "b", "c" or a number.
struct sDrum
{
    std::string_view name;
    int key;
};

// The percussion a figure can name: soft hand percussion of the General MIDI drum kit.
constexpr std::array kDrumKit{
    sDrum{"kick", 35},          sDrum{"stick", 37},    sDrum{"clap", 39},     sDrum{"tom_floor", 41},
    sDrum{"tom_lo", 45},        sDrum{"tamb", 54},     sDrum{"bongo_hi", 60}, sDrum{"bongo_lo", 61},
    sDrum{"conga_mute", 62},    sDrum{"conga_hi", 63}, sDrum{"conga_lo", 64}, sDrum{"cabasa", 69},
    sDrum{"shaker", 70},        sDrum{"clave", 75},    sDrum{"wood_hi", 76},  sDrum{"wood_lo", 77},
    sDrum{"triangle_mute", 80}, sDrum{"triangle", 81},
};

// A chord as pitch classes and distances, without an octave: playFigures places it near the center
// of the voice that plays it.
struct sChord
{
    // A pitch class, 0 to 11 with C = 0.
    int root = 0;
    // Semitones above the root: the third (or the suspended tone), the fifth and maybe a sixth or seventh.
    std::vector<int> intervals;
    // Also a pitch class: the note after the slash, or the root when the symbol has no slash, so a
    // "b" tone works with either.
    int bass = 0;
};

// A chord and the tick, counted from the start of its section, where it begins. It has no end of
// its own: it lasts until the next span starts or the section ends.
struct sChordSpan
{
    int start = 0;
    sChord chord;
};

// One written note or rest of a melody.
struct sMelodyNote
{
    // The length as written; playMelody adds up the lengths of tied notes itself.
    int ticks = 0;
    // -1 for a rest.
    int key = -1;
    // The note joins the next one in the list, which must have the same key, also across a bar
    // line or from one line of the part to the next.
    bool tied = false;
    int accent = 0;
    // "(" before the note opens a slur, ")" after it closes it.
    bool slurOpens = false;
    bool slurCloses = false;
    // Used to place slur errors; it stays 0 for the rest that a "-" bar makes, which can carry no
    // slur.
    int line = 0;
};

// One tone of a figure: a chord degree (1 root, 3 third, 5 fifth, 7 seventh, 8 octave, ...; negative
// an octave down), the chord's bass, or a drum.
struct sFigureTone
{
    // The kind decides how the value is read: a signed degree for DEGREE, a MIDI key for DRUM, and
    // nothing for BASS and FOURTH_TONE, which take their pitch from the chord.
    enum eKind
    {
        DEGREE,
        BASS,
        DRUM,
        // The sixth or seventh of a chord of four tones.
        FOURTH_TONE
    };
    eKind kind = DEGREE;
    // For DEGREE 1 to 22, or the same negated, and never 0: degreeInterval subtracts one from its
    // size to index a table.
    int value = 0;
};

struct sFigureStep
{
    int ticks = 0;
    // None: a rest.
    std::vector<sFigureTone> tones;
    int accent = 0;
    // "~": the tones hold through a chord change within the step (a suspension) instead of moving.
    bool held = false;
};

// Exactly one bar of steps, which parseFigure checks, so playFigures can lay one figure in each
// bar without measuring it again.
struct sFigure
{
    std::vector<sFigureStep> steps;
    int line = 0;
};

// What one voice does in one section. The kind tells which fields count: melody and melodyBars for
// MELODY, figures for FIGURES, and the two "from" names with the shift for COPY.
struct sPart
{
    enum eKind
    {
        MELODY,
        FIGURES,
        COPY,
        SILENT
    };
    eKind kind = SILENT;
    std::vector<sMelodyNote> melody;
    // Counted while the lines are read and compared with the section's bars only on playing, since
    // the chords line that sets those may come after the melody.
    int melodyBars = 0;
    std::vector<std::string> figures;
    std::string fromSection;
    std::string fromVoice;
    // Semitones added to whatever is copied; along a chain of copies resolve adds the shifts
    // together.
    int shift = 0;
    int line = 0;
};

// A stretch of the form under one name. It is stored in ticks from its own start, so the form can
// play it several times at different moments.
struct sSection
{
    std::string name;
    int line = 0;
    // Set by the chords line alone; zero means there was none, which play refuses before any time
    // is worked out.
    int bars = 0;
    std::vector<sChordSpan> chords;
    // Zero: the track's tempo.
    double tempoStart = 0.0;
    // Set together with the start and equal to it for a steady tempo, so a section never has just
    // one of the two.
    double tempoEnd = 0.0;
    // A factor on the velocity of each note, unlike the dynamic, which goes out as expression over
    // time.
    double level = 1.0;
    // The share of a quarter its first eighth takes (0.5 straight); none: the track's.
    std::optional<double> swing;
    // Expression at the start and the end; none: the dynamic before goes on.
    std::optional<std::pair<int, int>> dynamic;
    // Keyed by the voice's name. A voice without an entry is silent when the section plays, but
    // copying from it is an error.
    std::map<std::string, sPart> parts;
    // The voices this section's own lines set (a section made "like" another starts without).
    std::set<std::string> ownParts;
};

std::vector<std::string> splitWords(std::string_view text)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Cut at each "|" into bars of words.
std::vector<std::vector<std::string>> splitBars(const std::vector<std::string>& words)
{
    std::vector<std::vector<std::string>> bars(1);
    for (const std::string& word : words)
    {
        if (word == "|")
            bars.emplace_back();
        else
            bars.back().push_back(word);
    }
    return bars;
}

// Reads the whole text or nothing: "12" and "+12" give 12, while "12x", an empty text or a number
// too large for an int give none. The plus is removed by hand because from_chars accepts a minus
// but no plus.
std::optional<int> parseInt(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// std::stod throws on text that is no number or is out of range, and otherwise stops at the first
// character it cannot use. Both end as none here, and so do "inf" and "nan", which it would
// accept.
std::optional<double> parseNumber(const std::string& text)
{
    try
    {
        size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size() && std::isfinite(value))
            return value;
    }
    catch (const std::exception&)
    {}
    return std::nullopt;
}

// The pitch class of a letter, C = 0.
std::optional<int> letterPitch(char letter)
{
    // In the order of the alphabet from a, so that the letter is the index: a is 9, b is 11, c is
    // 0.
    constexpr std::array<int, 7> kFromA{9, 11, 0, 2, 4, 5, 7};
    const char lower = char(std::tolower(static_cast<unsigned char>(letter)));
    if (lower < 'a' || lower > 'g')
        return std::nullopt;
    return kFromA[size_t(lower - 'a')];
}

// A note name with an optional accidental: "F#", "Bb", "e".
std::optional<int> parsePitchClass(std::string_view text)
{
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    std::optional<int> pitch = letterPitch(text[0]);
    if (!pitch)
        return std::nullopt;
    if (text.size() == 2)
    {
        // Both accidentals wrap within the octave: B# is (11 + 1) % 12 = 0 and Cb is (0 + 11) % 12
        // = 11. Adding 11 instead of taking 1 away keeps the remainder from going negative.
        if (text[1] == '#')
            return (*pitch + 1) % 12;
        if (text[1] == 'b')
            return (*pitch + 11) % 12;
        return std::nullopt;
    }
    return pitch;
}

struct sKeySignature
{
    // Semitones each letter a..g is raised (+) or lowered (-) in the key.
    std::array<int, 7> shift{};
};

// Walks the seven letters up from the tonic and compares each step of the mode with the letter's
// natural pitch, so each letter gets exactly one alteration, as in a written key signature. D
// major reaches f at its third step: 2 + 4 - 5 = 1, so f is raised.
sKeySignature keySignature(int line, const std::vector<std::string>& words)
{
    static const std::map<std::string, std::array<int, 7>> kModes{
        {"major", {0, 2, 4, 5, 7, 9, 11}},  {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}}, {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}}, {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
    };
    if (words.size() != 3)
        throw cScoreError(line, "key wants a tonic and a mode: key D major");
    const std::optional<int> tonic = parsePitchClass(words[1]);
    const auto mode = kModes.find(words[2]);
    if (!tonic || mode == kModes.end())
        throw cScoreError(line, "unknown key " + words[1] + " " + words[2]);
    sKeySignature key;
    const int tonicLetter = std::tolower(static_cast<unsigned char>(words[1][0])) - 'a';
    for (int step = 0; step < 7; ++step)
    {
        const int letter = (tonicLetter + step) % 7;
        const int natural = *letterPitch(char('a' + letter));
        // The sum is kept positive and taken modulo 12, then anything above 6 is read as a
        // lowering. In F major the fourth step is b: (5 + 5 - 11 + 12) % 12 = 11, which becomes
        // -1, a flat.
        int shift = (*tonic + mode->second[size_t(step)] - natural + 12) % 12;
        if (shift > 6)
            shift -= 12;
        key.shift[size_t(letter)] = shift;
    }
    return key;
}

// Splits a symbol into root, quality and bass: "F#m7/C#" gives root 6, intervals 3, 7 and 10, and
// bass 1. The root must be a capital letter, and the quality must match an entry of the table
// exactly.
sChord parseChord(int line, const std::string& symbol)
{
    // Each entry needs at least two intervals, because degreeInterval reads the first two without
    // asking. That is why the "5" chord lists the fifth and the octave: its third degree sounds as
    // a fifth and its fifth degree as an octave.
    static const std::map<std::string, std::vector<int>> kQualities{
        {"", {4, 7}},         {"m", {3, 7}},     {"7", {4, 7, 10}}, {"m7", {3, 7, 10}},
        {"maj7", {4, 7, 11}}, {"sus2", {2, 7}},  {"sus4", {5, 7}},  {"dim", {3, 6}},
        {"6", {4, 7, 9}},     {"m6", {3, 7, 9}}, {"5", {7, 12}},
    };
    const size_t slash = symbol.find('/');
    const std::string body = symbol.substr(0, slash);
    // A "b" in second place is taken as a flat before the quality is looked up, so "Bb" is a root
    // of two characters with an empty quality.
    const size_t rootLength = body.size() >= 2 && (body[1] == '#' || body[1] == 'b') ? 2 : 1;
    const std::optional<int> root = parsePitchClass(std::string_view(body).substr(0, rootLength));
    const auto quality = kQualities.find(body.substr(std::min(rootLength, body.size())));
    // The root is tested first: with nothing before the slash it is none, and the test stops
    // before it looks at the first character.
    if (!root || !std::isupper(static_cast<unsigned char>(body[0])) || quality == kQualities.end())
        throw cScoreError(line, "unknown chord " + symbol);
    sChord chord;
    chord.root = *root;
    chord.intervals = quality->second;
    chord.bass = *root;
    if (slash != std::string::npos)
    {
        const std::optional<int> bass = parsePitchClass(std::string_view(symbol).substr(slash + 1));
        if (!bass)
            throw cScoreError(line, "unknown bass note in " + symbol);
        // The bass only replaces the lowest tone for figures that ask for "b"; the intervals still
        // count from the root.
        chord.bass = *bass;
    }
    return chord;
}

// ":4", ":8.", ":12": a whole note divided by the number, each dot adding half of what it adds.
int parseDuration(int line, std::string_view text)
{
    size_t dots = 0;
    while (!text.empty() && text.back() == '.')
    {
        text.remove_suffix(1);
        ++dots;
    }
    const std::optional<int> divisor = parseInt(text);
    // Lengths must be a whole number of ticks, so :12 (160 ticks) and :20 (96) are allowed, and :7
    // or :9 are not.
    if (!divisor || *divisor <= 0 || kWhole % *divisor != 0)
        throw cScoreError(line, "unknown length :" + std::string(text));
    int ticks = kWhole / *divisor;
    int added = ticks;
    for (size_t dot = 0; dot < dots; ++dot)
    {
        // Halving an odd count would lose a tick and the bar would no longer add up: :128 is 15
        // ticks and can take no dot.
        if (added % 2 != 0)
            throw cScoreError(line, "too many dots on :" + std::string(text));
        added /= 2;
        ticks += added;
    }
    return ticks;
}

// Takes a leading "^" (accent) or "_" (soft) off the token.
int takeAccent(std::string& token)
{
    if (token.starts_with('^'))
    {
        token.erase(0, 1);
        return kMarkedAccent;
    }
    if (token.starts_with('_'))
    {
        token.erase(0, 1);
        return kMarkedSoft;
    }
    return 0;
}

// Takes a trailing ":<length>" off the token and returns its ticks, or the last length when it has none.
int takeDuration(int line, std::string& token, int& lastTicks)
{
    const size_t colon = token.find(':');
    if (colon != std::string::npos)
    {
        lastTicks = parseDuration(line, std::string_view(token).substr(colon + 1));
        token.erase(colon);
    }
    return lastTicks;
}

// Semitones from the chord's root to a figure's degree: 1 root, 3 third, 5 fifth, 7 seventh (the
// octave in a chord without one), 2, 4 and 6 the major second, fourth and major sixth, each a further
// octave up for every 7 added; negative degrees an octave down. None for the chord's fourth tone of
// "c" when the chord has three.
std::optional<int> degreeInterval(const sChord& chord, const sFigureTone& tone)
{
    if (tone.kind == sFigureTone::FOURTH_TONE)
    {
        if (chord.intervals.size() < 3)
            return std::nullopt;
        // The third interval, with the root not counted among them, is the chord's sixth or
        // seventh.
        return chord.intervals[2];
    }
    const int degree = std::abs(tone.value) - 1;
    const int octaves = degree / 7 - (tone.value < 0 ? 1 : 0);
    const std::array<int, 7> steps{
        0, 2, chord.intervals[0], 5, chord.intervals[1], 9, chord.intervals.size() > 2 ? chord.intervals[2] : 12};
    return steps[size_t(degree % 7)] + 12 * octaves;
}

// Holds all the state of one score, from the first line read to the last note played. An object
// serves for one text: parse moves the finished score out of it, and the line count, figures and
// sections are not reset.
class cParser
{
public:
    sScore parse(std::string_view text);

private:
    void parseLine(const std::vector<std::string>& words);
    void parseVoice(const std::vector<std::string>& words);
    void parseFigure(const std::vector<std::string>& words);
    void parseSection(const std::vector<std::string>& words);
    void parseChords(const std::vector<std::string>& words);
    void parseDynamic(const std::vector<std::string>& words);
    void parsePart(const std::vector<std::string>& words);
    void appendMelody(sPart& part, const std::vector<std::string>& words);
    sSection& section();
    int barTicks() const;

    void play();
    void inferRoles();
    const sPart& resolve(const sSection& section, const std::string& voice, int& shift) const;
    void playPart(const sSection& section, int voice, double startSeconds);
    void playMelody(const sSection& section, const sPart& part, int voice, int shift, double startSeconds);
    void playFigures(const sSection& section, const sPart& part, int voice, int shift, double startSeconds);
    // `delay`: seconds after the written time (a strum's later strings); a tune note goes behind the beat.
    // Returns the note's index.
    size_t addNote(const sSection& section, double startSeconds, int voice, int tick, int ticks, int key, int velocity,
                   bool tune, double delay = 0.0);
    // Lengthens a note to end at that tick (less the gap before the next note).
    void extendNote(size_t note, const sSection& section, double startSeconds, int tick);
    double random();
    // The seconds from the section's start to a tick: its tempo, its swing and its broadened last bar.
    double secondsInto(const sSection& section, int tick) const;
    double straightSecondsInto(const sSection& section, double tick) const;
    double swung(const sSection& section, int tick) const;
    int voiceIndex(const std::string& name) const;

    sScore m_score;
    // The line being read, counted from 1. It stands at the last line once reading ends, so the
    // errors found while playing take their lines from the parts, sections and notes instead.
    int m_line = 0;
    sKeySignature m_key;
    int m_beatsPerBar = 0;
    int m_beatUnit = 0;
    std::map<std::string, sFigure> m_figures;
    std::map<std::string, sSection> m_sections;
    // The section that lines now belong to; empty before the first section and again after a form
    // line. While it is empty, tempo and swing set the track's own values.
    std::string m_current;
    // The names in playing order, each with its line so that an unknown one can be reported there;
    // they are looked up only on playing, so a section may be written below the form.
    std::vector<std::pair<std::string, int>> m_form;
    // The state of random(), shared by all voices and sections: one more or one fewer draw
    // anywhere changes the unevenness of every note created after it.
    uint32_t m_random = 0;
    double m_swing = 0.5;
    // The voices whose role the score names.
    std::set<int> m_namedRoles;
    // The line of the part being played, named when one of its notes is out of the voice's range.
    int m_partLine = 0;
};

// 4/4 gives 4 * 480 = 1920 ticks and 6/8 gives 6 * 240 = 1440. The division is exact because the
// meter line accepts only beat lengths that divide a whole note.
int cParser::barTicks() const
{
    if (m_beatsPerBar == 0)
        throw cScoreError(m_line, "the meter comes first: meter 3/4");
    return m_beatsPerBar * (kWhole / m_beatUnit);
}

sSection& cParser::section()
{
    if (m_current.empty())
        throw cScoreError(m_line, "this belongs to a section: section <name> first");
    return m_sections.at(m_current);
}

int cParser::voiceIndex(const std::string& name) const
{
    for (size_t index = 0; index < m_score.voices.size(); ++index)
    {
        if (m_score.voices[index].name == name)
            return int(index);
    }
    return -1;
}

// Reads every line first and only then plays, because the form and the parts refer to sections by
// name.
sScore cParser::parse(std::string_view text)
{
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line))
    {
        ++m_line;
        const size_t comment = line.find('#');
        // A "#" right after a letter is a sharp, not a comment.
        size_t cut = comment;
        // Steps past each "#" that follows a letter: in "flute f#5 g4 # high" the first belongs to
        // the note, and the line is cut at the second, which follows a space. A comment therefore
        // needs something other than a letter before it.
        while (cut != std::string::npos && cut > 0 && std::isalpha(static_cast<unsigned char>(line[cut - 1])))
            cut = line.find('#', cut + 1);
        if (cut != std::string::npos)
            line.erase(cut);
        const std::vector<std::string> words = splitWords(line);
        if (!words.empty())
            parseLine(words);
    }
    if (m_form.empty())
        throw cScoreError(m_line, "the score has no form line naming its sections in order");
    // straightSecondsInto divides by the tempo, so a score without a positive one stops here, even
    // if its sections set their own.
    if (m_score.tempo <= 0.0)
        throw cScoreError(m_line, "the score has no tempo");
    // The title is the seed: the same title and score give the same notes on every run, and a new
    // title gives a different unevenness. The unsigned arithmetic wraps round, which is well
    // defined.
    for (const char c : m_score.title)
        m_random = m_random * 31u + uint8_t(c);
    play();
    // Returning a member would copy all the notes; the move hands them over, and the parser is
    // done with them.
    return std::move(m_score);
}

// Chooses by the first word. The fixed words are compared before the voices' names, so a line
// reaches parsePart only when its first word is none of them.
void cParser::parseLine(const std::vector<std::string>& words)
{
    const std::string& head = words[0];
    // Joins the words again with single spaces, so the title and the key lose any wider spacing
    // they were written with.
    auto rest = [&words](size_t from) {
        std::string joined;
        for (size_t index = from; index < words.size(); ++index)
            joined += (joined.empty() ? "" : " ") + words[index];
        return joined;
    };
    if (head == "title")
        m_score.title = rest(1);
    else if (head == "key")
    {
        m_key = keySignature(m_line, words);
        m_score.key = rest(1);
    }
    else if (head == "meter")
    {
        const size_t slash = words.size() == 2 ? words[1].find('/') : std::string::npos;
        const std::optional<int> beats =
            slash == std::string::npos ? std::nullopt : parseInt(words[1].substr(0, slash));
        const std::optional<int> unit =
            slash == std::string::npos ? std::nullopt : parseInt(words[1].substr(slash + 1));
        // A beat length that divides the whole note keeps barTicks exact; everything that measures
        // bars relies on that.
        if (!beats || !unit || *beats <= 0 || *unit <= 0 || kWhole % *unit != 0)
            throw cScoreError(m_line, "meter wants beats and a beat length: meter 6/8");
        m_beatsPerBar = *beats;
        m_beatUnit = *unit;
    }
    else if (head == "tempo")
    {
        const std::optional<double> start = words.size() >= 2 ? parseNumber(words[1]) : std::nullopt;
        const bool ramp = words.size() == 4 && words[2] == "to";
        const std::optional<double> end = ramp ? parseNumber(words[3]) : start;
        // Exactly two words, or four with "to" in the third place, are accepted, and both tempos
        // must be above zero because the time is a division by the tempo and a logarithm of their
        // ratio.
        if (!start || !end || *start <= 0.0 || *end <= 0.0 || (words.size() != 2 && !ramp))
            throw cScoreError(m_line, "tempo wants quarter notes a minute: tempo 96, or tempo 96 to 80");
        if (m_current.empty())
        {
            if (ramp)
                throw cScoreError(m_line, "only a section's tempo can change: tempo 96 to 80 in a section");
            m_score.tempo = *start;
        }
        else
        {
            section().tempoStart = *start;
            section().tempoEnd = *end;
        }
    }
    else if (head == "swing")
    {
        const std::optional<double> share = words.size() == 2 ? parseNumber(words[1]) : std::nullopt;
        // The bounds run from straight eighths (0.5) to a dotted eighth and a sixteenth (0.75);
        // within them the second eighth always keeps at least a quarter of the beat.
        if (!share || *share < 0.5 || *share > 0.75)
            throw cScoreError(m_line, "swing wants the first eighth's share of a quarter, 0.5 to 0.75: swing 0.62");
        if (m_current.empty())
            m_swing = *share;
        else
            section().swing = *share;
    }
    else if (head == "voice")
        parseVoice(words);
    else if (head == "figure")
        parseFigure(words);
    else if (head == "section")
        parseSection(words);
    else if (head == "chords")
        parseChords(words);
    else if (head == "level")
    {
        const std::optional<double> level = words.size() == 2 ? parseNumber(words[1]) : std::nullopt;
        if (!level || *level <= 0.0 || *level > 1.5)
            throw cScoreError(m_line, "level wants a loudness factor above 0, up to 1.5");
        section().level = *level;
    }
    else if (head == "dynamic")
        parseDynamic(words);
    else if (head == "form")
    {
        // Leaves the current section, so that a later line meant for one is refused instead of
        // changing the last section by accident. Several form lines add up to one longer form.
        m_current.clear();
        for (size_t index = 1; index < words.size(); ++index)
            m_form.emplace_back(words[index], m_line);
    }
    else if (voiceIndex(head) >= 0)
        parsePart(words);
    else
        throw cScoreError(m_line, "unknown word " + head);
}

void cParser::parseVoice(const std::vector<std::string>& words)
{
    if (words.size() < 3)
        throw cScoreError(m_line, "voice wants a name and a program: voice flute 73");
    // Voices and figures share one set of names; parsePart looks a word up among the figures to
    // tell a line of figures from a line of notes.
    if (voiceIndex(words[1]) >= 0 || m_figures.contains(words[1]))
        throw cScoreError(m_line, "the name " + words[1] + " is taken");
    // MIDI has sixteen channels and one of them is for percussion, which leaves fifteen.
    if (m_score.voices.size() == 15)
        throw cScoreError(m_line, "a score has at most 15 voices");
    sVoice voice;
    voice.name = words[1];
    if (words[2] == "drums")
        voice.program = kDrums;
    else
    {
        const std::optional<int> program = parseInt(words[2]);
        if (!program || *program < 0 || *program > 127)
            throw cScoreError(m_line, "a program is 0 to 127 or drums");
        voice.program = *program;
    }
    for (size_t index = 3; index < words.size(); ++index)
    {
        const size_t equals = words[index].find('=');
        const std::string name = words[index].substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : words[index].substr(equals + 1);
        // The last character is the octave and the rest the note: "d3" is (3 + 1) * 12 + 2 = 50,
        // in the numbering where c4 is 60. This is handled before the other settings because its
        // value is not a plain number.
        if (name == "center")
        {
            const std::optional<int> octave =
                value.size() >= 2 ? parseInt(value.substr(value.size() - 1)) : std::nullopt;
            const std::optional<int> pitch = parsePitchClass(value.substr(0, value.size() - 1));
            if (!octave || !pitch)
                throw cScoreError(m_line, "center wants a note with its octave: center=d3");
            voice.center = (*octave + 1) * 12 + *pitch;
            continue;
        }
        const std::optional<int> number = parseInt(value);
        // False for a value that is no number as well, so a setting with a bad value ends in the
        // same error as an unknown one.
        const auto inRange = [&number](int low, int high) { return number && *number >= low && *number <= high; };
        if (name == "volume" && inRange(0, 127))
            voice.volume = *number;
        else if (name == "reverb" && inRange(0, 127))
            voice.reverb = *number;
        else if (name == "pan" && inRange(-64, 63))
            voice.pan = *number;
        else if (name == "role")
        {
            // The position in this list is cast to eRole, so the words must stand in the order of
            // the enumeration.
            constexpr std::array<std::string_view, 5> kRoles{"lead", "counter", "harmony", "bass", "percussion"};
            const auto found = std::find(kRoles.begin(), kRoles.end(), value);
            if (found == kRoles.end())
                throw cScoreError(m_line, "a role is lead, counter, harmony, bass or percussion: " + words[index]);
            voice.role = eRole(found - kRoles.begin());
            if ((voice.role == eRole::PERCUSSION) != (voice.program == kDrums))
                throw cScoreError(m_line, "the drums and only they play the percussion role");
            // Tells inferRoles to leave this role alone.
            voice.roleNamed = true;
        }
        else
            throw cScoreError(m_line, "unknown voice setting " + words[index]);
    }
    m_score.voices.push_back(voice);
}

// Reads one bar of steps and stores it under its name. The pitches stay relative to the chord, so
// one figure serves any section, chord and voice. "1:8 5 8 5" is four steps of 240 ticks, which
// fits a 2/4 bar of 960.
void cParser::parseFigure(const std::vector<std::string>& words)
{
    if (words.size() < 3)
        throw cScoreError(m_line, "figure wants a name and a bar of tones: figure arp 1:8 5 8 5");
    if (m_figures.contains(words[1]) || voiceIndex(words[1]) >= 0)
        throw cScoreError(m_line, "the name " + words[1] + " is taken");
    sFigure figure;
    figure.line = m_line;
    int lastTicks = kQuarter;
    int total = 0;
    for (size_t index = 2; index < words.size(); ++index)
    {
        std::string token = words[index];
        sFigureStep step;
        step.accent = takeAccent(token);
        // The length is taken off before the "~" is looked for, so in a figure the hold stands
        // before the length, as in "c~:2"; in a melody the tie comes after it.
        step.ticks = takeDuration(m_line, token, lastTicks);
        total += step.ticks;
        // "r~" is left as it is and then fails as an unknown tone, since a rest has nothing to
        // hold.
        if (token.ends_with('~') && token != "r~")
        {
            step.held = true;
            token.pop_back();
        }
        if (token == "r")
        {
            figure.steps.push_back(step);
            continue;
        }
        // The whole token is compared, before any splitting at "+", so a step strikes one drum at
        // most.
        const auto drum =
            std::find_if(kDrumKit.begin(), kDrumKit.end(), [&token](const sDrum& d) { return d.name == token; });
        if (drum != kDrumKit.end())
            step.tones.push_back({sFigureTone::DRUM, drum->key});
        else if (token == "c")
        {
            // The chord's three tones and its fourth, which is kept as a kind of its own because
            // the chord is not known yet: on a triad degreeInterval gives none for it and the tone
            // is left out.
            for (const int degree : {1, 3, 5})
                step.tones.push_back({sFigureTone::DEGREE, degree});
            step.tones.push_back({sFigureTone::FOURTH_TONE, 0});
        }
        else
        {
            std::istringstream tones(token);
            std::string tone;
            while (std::getline(tones, tone, '+'))
            {
                if (tone == "b")
                {
                    step.tones.push_back({sFigureTone::BASS, 0});
                    continue;
                }
                // "-5": the fifth below the root, so "+" between tones never reads as a sign.
                const bool below = tone.starts_with('-');
                const std::optional<int> degree = parseInt(below ? tone.substr(1) : tone);
                if (!degree || *degree < 1 || *degree > 22)
                    throw cScoreError(m_line, "unknown figure tone " + words[index]);
                step.tones.push_back({sFigureTone::DEGREE, below ? -*degree : *degree});
            }
        }
        figure.steps.push_back(step);
    }
    // This is also where a figure written before the meter fails, since barTicks throws when there
    // is none.
    if (total != barTicks())
        throw cScoreError(m_line, "figure " + words[1] + " is not one bar long");
    m_figures[words[1]] = figure;
}

// Opens a section and makes it the current one. A name cannot be opened twice, so a section that
// another is made "like" is already complete when it is copied.
void cParser::parseSection(const std::vector<std::string>& words)
{
    const bool like = words.size() == 4 && words[2] == "like";
    if (words.size() != 2 && !like)
        throw cScoreError(m_line, "section wants a name, maybe: section A2 like A");
    if (m_sections.contains(words[1]))
        throw cScoreError(m_line, "section " + words[1] + " is there already");
    sSection made;
    if (like)
    {
        const auto model = m_sections.find(words[3]);
        if (model == m_sections.end())
            throw cScoreError(m_line, "no section " + words[3] + " above");
        // The chords, tempo, swing, level and parts are all copied as values, so later lines
        // change only the new section.
        made = model->second;
        // With this list empty, the first line for a voice replaces the inherited part instead of
        // adding to it or being refused as set twice.
        made.ownParts.clear();
        // The new section goes on at whatever dynamic comes before it in the form, unless it names
        // its own.
        made.dynamic.reset();
    }
    made.name = words[1];
    made.line = m_line;
    m_sections[words[1]] = made;
    m_current = words[1];
}

void cParser::parseDynamic(const std::vector<std::string>& words)
{
    constexpr std::array<std::string_view, 6> kMarks{"pp", "p", "mp", "mf", "f", "ff"};
    const auto expression = [&kMarks](const std::string& mark) -> std::optional<int> {
        const auto found = std::find(kMarks.begin(), kMarks.end(), mark);
        if (found == kMarks.end())
            return std::nullopt;
        // The marks and kExpressionOf are matched by position, so both must list the dynamics from
        // the softest to the loudest in the same order.
        return kExpressionOf[found - kMarks.begin()];
    };
    const bool hairpin = words.size() == 4 && words[2] == "to";
    const std::optional<int> from = words.size() >= 2 ? expression(words[1]) : std::nullopt;
    // A single mark gives the same value at both ends, a level dynamic; two marks joined by "to"
    // give a change over the whole section.
    const std::optional<int> to = hairpin ? expression(words[3]) : from;
    if (!from || !to || (words.size() != 2 && !hairpin))
        throw cScoreError(m_line, "dynamic wants a mark (pp p mp mf f ff): dynamic p, or dynamic p to f");
    section().dynamic = std::make_pair(*from, *to);
}

// Lays the chords out in ticks and fixes the length of the section. The slots of a bar share it
// evenly: in 4/4, three chords start at 0, 640 and 1280.
void cParser::parseChords(const std::vector<std::string>& words)
{
    sSection& current = section();
    // A new chords line takes the place of the old one, as it must in a section made like another.
    current.chords.clear();
    const std::vector<std::vector<std::string>> bars = splitBars({words.begin() + 1, words.end()});
    const int ticks = barTicks();
    std::optional<sChord> last;
    for (size_t bar = 0; bar < bars.size(); ++bar)
    {
        const std::vector<std::string>& slots = bars[bar];
        if (slots.empty() || ticks % int(slots.size()) != 0)
            throw cScoreError(m_line, "bar " + std::to_string(bar + 1) + " of the chords cannot be split evenly");
        for (size_t slot = 0; slot < slots.size(); ++slot)
        {
            // No span is added, so the earlier chord simply lasts longer, also over a bar line. As
            // the very first slot cannot be ".", the first span always starts at tick 0, which the
            // chord lookup in playFigures depends on.
            if (slots[slot] == ".")
            {
                if (!last)
                    throw cScoreError(m_line, "\".\" holds the chord before it, and there is none");
                continue;
            }
            last = parseChord(m_line, slots[slot]);
            current.chords.push_back({int(bar) * ticks + int(slot) * ticks / int(slots.size()), *last});
        }
    }
    current.bars = int(bars.size());
}

// Decides from the second word what the line is: silence, a copy, figures or notes. Only a melody
// may take several lines; a second line for a voice with any other part is refused.
void cParser::parsePart(const std::vector<std::string>& words)
{
    sSection& current = section();
    const std::string& voice = words[0];
    if (words.size() < 2)
        throw cScoreError(m_line, voice + " wants notes, figures, \"from\" or \"-\"");
    // The insertion reports whether this is the voice's first line in the section itself; a part
    // inherited through "like" does not count as one.
    const bool first = current.ownParts.insert(voice).second;
    sPart& part = current.parts[voice];
    const bool melodyGoesOn =
        !first && part.kind == sPart::MELODY && !m_figures.contains(words[1]) && words[1] != "from" && words[1] != "-";
    if (melodyGoesOn)
    {
        appendMelody(part, words);
        return;
    }
    if (!first)
        throw cScoreError(m_line, voice + " is set already in this section");
    // Drops whatever was inherited, so that no old notes or figures remain behind the new kind.
    part = sPart();
    part.line = m_line;
    // Only a "-" on its own silences the voice; one followed by more bars is a melody that begins
    // with an empty bar.
    if (words[1] == "-" && words.size() == 2)
        part.kind = sPart::SILENT;
    else if (words[1] == "from")
    {
        // from <section> [<voice>] [<semitones>]
        if (words.size() < 3 || words.size() > 5)
            throw cScoreError(m_line, "from wants a section, maybe a voice and a shift: from A flute +12");
        part.kind = sPart::COPY;
        part.fromSection = words[2];
        part.fromVoice = voice;
        for (size_t index = 3; index < words.size(); ++index)
        {
            // A number counts as the shift only in the last place, and a voice only right after
            // the section: "from A flute +12" and "from A -12" are read, "from A +12 flute" is
            // refused.
            if (const std::optional<int> shift = parseInt(words[index]); shift && index + 1 == words.size())
                part.shift = *shift;
            else if (voiceIndex(words[index]) >= 0 && index == 3)
                part.fromVoice = words[index];
            else
                throw cScoreError(m_line, "unknown voice or shift " + words[index]);
        }
        // The current section is in the map already, so a voice may double another one of the same
        // section. Whether the copied part exists is asked only by resolve.
        if (!m_sections.contains(part.fromSection))
            throw cScoreError(m_line, "no section " + part.fromSection + " above");
    }
    else if (m_figures.contains(words[1]))
    {
        part.kind = sPart::FIGURES;
        for (size_t index = 1; index < words.size(); ++index)
        {
            if (!m_figures.contains(words[index]))
                throw cScoreError(m_line, "no figure " + words[index]);
            part.figures.push_back(words[index]);
        }
    }
    else
    {
        part.kind = sPart::MELODY;
        appendMelody(part, words);
    }
}

// Adds the notes of one line to the part. The marks are peeled off from the outside in, slur
// signs, accent, tie and length, so a full token reads "(^f#5:8~" or "f5:8~)" and what is left is
// the letter, accidental and octave.
void cParser::appendMelody(sPart& part, const std::vector<std::string>& words)
{
    const std::vector<std::vector<std::string>> bars = splitBars({words.begin() + 1, words.end()});
    const int ticks = barTicks();
    // The octave and the length carry on from one note to the next within the line.
    int octave = -1;
    int lastTicks = kQuarter;
    for (size_t bar = 0; bar < bars.size(); ++bar)
    {
        int total = 0;
        // A bar of just "-" becomes one rest as long as the bar, whatever the meter, and leaves
        // the carried octave and length as they were.
        if (bars[bar].size() == 1 && bars[bar][0] == "-")
        {
            part.melody.push_back({ticks, -1, false, 0});
            ++part.melodyBars;
            continue;
        }
        for (std::string token : bars[bar])
        {
            sMelodyNote note;
            note.line = m_line;
            if (token.starts_with('('))
            {
                note.slurOpens = true;
                token.erase(0, 1);
            }
            if (token.ends_with(')'))
            {
                note.slurCloses = true;
                token.pop_back();
            }
            note.accent = takeAccent(token);
            if (token.ends_with('~'))
            {
                note.tied = true;
                token.pop_back();
            }
            note.ticks = takeDuration(m_line, token, lastTicks);
            total += note.ticks;
            if (token != "r")
            {
                const std::optional<int> pitch = token.empty() ? std::nullopt : letterPitch(token[0]);
                // Notes are written in small letters only, while the roots of chords need
                // capitals.
                if (!pitch || std::isupper(static_cast<unsigned char>(token[0])))
                    throw cScoreError(m_line, "unknown note " + token);
                size_t at = 1;
                // The key's alteration holds unless the note writes its own: in D major "f4" is 60
                // + 5 + 1 = 66 and "f=4" is 65. A written accidental counts for that one note and
                // does not carry through the bar.
                int accidental = m_key.shift[size_t(token[0] - 'a')];
                if (at < token.size() && (token[at] == '#' || token[at] == 'b' || token[at] == '='))
                {
                    accidental = token[at] == '#' ? 1 : token[at] == 'b' ? -1 : 0;
                    ++at;
                }
                if (at < token.size())
                {
                    const std::optional<int> written = parseInt(token.substr(at));
                    if (!written || *written < 1 || *written > 7)
                        throw cScoreError(m_line, "unknown note " + token);
                    octave = *written;
                }
                // The octave does not carry over from the line above, so a line can be moved or
                // copied without changing its pitches.
                if (octave < 0)
                    throw cScoreError(m_line, "the first note of a line names its octave: " + token);
                // a4 comes to (4 + 1) * 12 + 9 = 69. The accidental is added last, without
                // wrapping, so a lowered c lands in the octave below.
                note.key = (octave + 1) * 12 + *pitch + accidental;
            }
            else if (note.tied || note.slurOpens || note.slurCloses)
                throw cScoreError(m_line, "a rest cannot be tied or slurred");
            part.melody.push_back(note);
        }
        if (total != ticks)
            throw cScoreError(m_line, "bar " + std::to_string(bar + 1) + " of the line is not one bar long");
        ++part.melodyBars;
    }
}

// Follows a part through its copies to the one that holds notes or figures, adding each shift to
// what the caller passes in, which must therefore start at zero. The result refers into
// m_sections, which does not change while the score plays.
const sPart& cParser::resolve(const sSection& from, const std::string& voice, int& shift) const
{
    const sSection* section = &from;
    std::string name = voice;
    // Eight parts are looked at, so at most seven copies in a row can lead to a real one. The
    // limit ends a circle, such as two voices of one section copying each other, which would
    // otherwise never finish.
    for (int depth = 0; depth < kMaxCopyDepth; ++depth)
    {
        const auto found = section->parts.find(name);
        if (found == section->parts.end())
            throw cScoreError(section->line, "section " + section->name + " has no part for " + name + " to copy");
        const sPart& part = found->second;
        if (part.kind != sPart::COPY)
            return part;
        shift += part.shift;
        section = &m_sections.at(part.fromSection);
        name = part.fromVoice;
    }
    throw cScoreError(from.line, "the copies of " + voice + " in section " + from.name + " go round in a circle");
}

// Seconds from the start of the section without swing or the broadened last bar. Falling from 120
// to 60 over one 4/4 bar takes 0.125 * ln(0.5) / (-60 / 1920) = 2.77 s, between the 2 s and 4 s of
// the two steady tempos.
double cParser::straightSecondsInto(const sSection& section, double tick) const
{
    const double start = section.tempoStart > 0.0 ? section.tempoStart : m_score.tempo;
    const double end = section.tempoStart > 0.0 ? section.tempoEnd : m_score.tempo;
    const double length = double(section.bars * barTicks());
    // The tempo moves in a straight line from start to end over the section; the time is its integral.
    const double slope = (end - start) / length;
    const double secondsPerTickAtOne = 60.0 / double(kQuarter);
    // At a steady tempo the slope is zero and the formula below would divide by it. 480 ticks at
    // 96 take 0.125 * 480 / 96 = 0.625 s.
    if (std::abs(slope) < 1e-12)
        return secondsPerTickAtOne * tick / start;
    return secondsPerTickAtOne * std::log((start + slope * tick) / start) / slope;
}

// Within each quarter the first eighth takes the swing's share of it, the second the rest.
double cParser::swung(const sSection& section, int tick) const
{
    // With a share of 0.62 the second eighth, written at tick 240, moves to 297.6 and tick 360 to
    // 297.6 + 120 * 0.76 = 388.8, while the next quarter stays at 480. A share of 0.5 leaves each
    // tick where it is.
    const double share = section.swing.value_or(m_swing);
    const int quarter = tick - tick % kQuarter;
    const int into = tick % kQuarter;
    const int half = kQuarter / 2;
    if (into <= half)
        return quarter + into * 2.0 * share;
    return quarter + half * 2.0 * share + (into - half) * 2.0 * (1.0 - share);
}

// Notes, chords and the section's own length all go through this one function, so they stay
// together. At a steady 120, four bars of 4/4 last 6 s plus 2 * 1.04 s, 8.08 s in all.
double cParser::secondsInto(const sSection& section, int tick) const
{
    const double at = swung(section, tick);
    const double lastBar = double((section.bars - 1) * barTicks());
    // Up to the last bar line nothing is stretched; after it only the part beyond the line is, so
    // the time never jumps. In a section of one bar that is the whole section.
    if (at <= lastBar)
        return straightSecondsInto(section, at);
    const double broadened = straightSecondsInto(section, lastBar);
    return broadened + (straightSecondsInto(section, at) - broadened) * kFinalBarStretch;
}

// A linear congruential generator modulo 2^32, by the wrap of the unsigned type. The lowest 8
// bits, the least random ones in such a generator, are dropped, and the other 24 give a number
// from 0 up to but not including 1.
double cParser::random()
{
    m_random = m_random * 1664525u + 1013904223u;
    return double(m_random >> 8) / double(1u << 24);
}

// The only place that creates notes. It checks the key, turns ticks into seconds and adds the
// unevenness. It takes two random numbers for each note, first for time and then for velocity. The
// index it returns holds until play sorts the notes; a reference could break at the next note
// added.
size_t cParser::addNote(const sSection& section, double startSeconds, int voice, int tick, int ticks, int key,
                        int velocity, bool tune, double delay)
{
    if (key < 0 || key > 127)
        throw cScoreError(section.line, "a note of " + m_score.voices[size_t(voice)].name + " in section " +
                                            section.name + " is beyond the keyboard");
    const sVoice& player = m_score.voices[size_t(voice)];
    const sRange range = player.program == kDrums ? sRange{} : playableRange(player.program);
    // Tested after the shift of a copy has been added, and reported at the line of the part in the
    // playing section, where the shift or the note can be changed.
    if (key < range.low || key > range.high)
        throw cScoreError(m_partLine, "a note of " + player.name + " in section " + section.name + " (key " +
                                          std::to_string(key) + ") is outside its playable range, keys " +
                                          std::to_string(range.low) + " to " + std::to_string(range.high));
    // A little unevenness, the same on every run: velocity by up to 5 either way, time by the role's
    // delay and spread (a tune note 10 to 20 ms late).
    const sRolePlaying& playing = playingOf(player.role);
    const bool drums = player.program == kDrums;
    const double jitter = tune ? playing.delay + playing.delaySpread * random()
                               : (random() - 0.5) * (drums ? kDrumJitter : kFigureJitter);
    const int loudness = int(std::lround(double(velocity) * section.level + (random() - 0.5) * 10.0));
    sNote note;
    note.voice = voice;
    note.key = key;
    // Never 0, since a MIDI note-on with velocity 0 means the end of a note. A lead's downbeat on
    // its peak is 84 + 10 + 6 = 100; at a level of 1.2 it becomes 120, give or take 5.
    note.velocity = std::clamp(loudness, 1, 127);
    note.tune = tune;
    const double from = secondsInto(section, tick);
    const double to = secondsInto(section, tick + ticks);
    // A figure's note at the very beginning may be drawn a few milliseconds early, which would put
    // it before the start of the track.
    note.start = std::max(0.0, startSeconds + from + jitter + delay);
    // The length comes from the written times and not from the shifted start, so a late note also
    // ends late and keeps its full length.
    note.length = (to - from) - std::min((to - from) * kGapShare, kLongestGap);
    m_score.notes.push_back(note);
    return m_score.notes.size() - 1;
}

// For a figure's tone that the next chord shares. The length is measured from where the note
// really started to the new end, and the larger value wins, so a call can only lengthen a note.
void cParser::extendNote(size_t index, const sSection& section, double startSeconds, int tick)
{
    sNote& note = m_score.notes[index];
    const double end = startSeconds + secondsInto(section, tick);
    const double written = end - note.start;
    note.length = std::max(note.length, written - std::min(written * kGapShare, kLongestGap));
}

// Plays one voice in one section. A copied part is played with the playing section's chords, tempo
// and level: copied figures follow the new harmony, while copied melodies keep their pitches apart
// from the shift.
void cParser::playPart(const sSection& section, int voice, double startSeconds)
{
    const std::string& name = m_score.voices[size_t(voice)].name;
    if (!section.parts.contains(name))
        return;
    int shift = 0;
    const sPart& part = resolve(section, name, shift);
    m_partLine = section.parts.at(name).line;
    if (part.kind == sPart::MELODY)
        playMelody(section, part, voice, shift, startSeconds);
    else if (part.kind == sPart::FIGURES)
        playFigures(section, part, voice, shift, startSeconds);
}

// Works in two steps: first each note is added with its velocity, ties joined, then the slurred
// ones are lengthened, which needs the start of the note after each.
void cParser::playMelody(const sSection& section, const sPart& part, int voice, int shift, double startSeconds)
{
    const sVoice& player = m_score.voices[size_t(voice)];
    const std::string& name = player.name;
    if (part.melodyBars != section.bars)
        throw cScoreError(part.line, name + " has " + std::to_string(part.melodyBars) + " bars where section " +
                                         section.name + " has " + std::to_string(section.bars));
    const int bar = barTicks();
    // The phrase's high point: where its highest note first sounds.
    int peakTick = 0;
    int peakKey = -1;
    for (int at = 0; const sMelodyNote& note : part.melody)
    {
        // Only a higher key replaces the peak, so a repeated top note counts where it first comes.
        // Rests have key -1 and never count; a melody of rests alone leaves the peak at 0.
        if (note.key > peakKey)
        {
            peakKey = note.key;
            peakTick = at;
        }
        at += note.ticks;
    }
    const sRolePlaying& playing = playingOf(player.role);
    const int total = section.bars * bar;
    // The distance from the peak to the farther end of the section, so that the closeness below
    // runs from 1 at the peak to no less than 0.
    const double reach = double(std::max({peakTick, total - peakTick, 1}));
    // The notes played (none for a rest), each with whether a slur binds it to the next.
    std::vector<std::pair<std::optional<size_t>, bool>> played;
    bool inSlur = false;
    int slurLine = 0;
    int tick = 0;
    for (size_t index = 0; index < part.melody.size(); ++index)
    {
        const sMelodyNote& note = part.melody[index];
        if (note.slurOpens && inSlur)
            throw cScoreError(note.line, "a slur opens inside another in " + name);
        if (note.slurOpens)
        {
            inSlur = true;
            slurLine = note.line;
        }
        int ticks = note.ticks;
        bool closes = note.slurCloses;
        // A tied note takes in the notes it is tied to.
        while (part.melody[index].tied)
        {
            if (index + 1 == part.melody.size() || part.melody[index + 1].key != note.key)
                throw cScoreError(part.line, "a tie in " + name + " leads to no note of the same pitch");
            ++index;
            ticks += part.melody[index].ticks;
            closes = closes || part.melody[index].slurCloses;
        }
        if (closes && !inSlur)
            throw cScoreError(part.melody[index].line, "a slur closes in " + name + " that no \"(\" opened");
        if (note.key >= 0)
        {
            // For a lead over four 4/4 bars (7680 ticks) with its peak at tick 2880 the reach is
            // 4800: at tick 0 the closeness is 0.4 and the arc 10 * (0.8 - 1) = -2, at the peak it
            // is +10.
            const double nearPeak = 1.0 - std::abs(double(tick - peakTick)) / reach;
            const int arc = int(std::lround(playing.arc * (2.0 * nearPeak - 1.0)));
            const int velocity = playing.velocity + arc + note.accent + (tick % bar == 0 ? kDownbeatAccent : 0);
            const size_t added = addNote(section, startSeconds, voice, tick, ticks, note.key + shift, velocity, true);
            // A note tied on across the bar is held into whatever chord comes.
            m_score.notes[added].suspended = ticks != note.ticks;
            // The note that closes the slur is not bound to the one after it, so it keeps its
            // usual gap.
            played.emplace_back(added, inSlur && !closes);
        }
        else
            played.emplace_back(std::nullopt, false);
        if (closes)
            inSlur = false;
        tick += ticks;
    }
    if (inSlur)
        throw cScoreError(slurLine, "a slur in " + name + " is not closed by the end of its section");
    // A slurred note lasts until a little after the next begins.
    for (size_t index = 0; index + 1 < played.size(); ++index)
    {
        const auto& [note, slurred] = played[index];
        const std::optional<size_t> next = played[index + 1].first;
        // A note before a rest inside a slur has nothing to join and keeps the length addNote gave
        // it.
        if (!slurred || !note || !next)
            continue;
        sNote& bound = m_score.notes[*note];
        const sNote& following = m_score.notes[*next];
        // Measured between the two starts after their random delays, so the overlap is exact: with
        // starts at 1.000 and 1.500 s the length is 0.51 to 0.53 s.
        bound.length = following.start - bound.start + kShortestOverlap + kOverlapSpread * random();
        bound.slurred = true;
    }
}

// Lays one figure in each bar, going round the part's list again when it is shorter than the
// section, and gives its degrees the pitches of the chord sounding at that moment.
void cParser::playFigures(const sSection& section, const sPart& part, int voice, int shift, double startSeconds)
{
    const sVoice& player = m_score.voices[size_t(voice)];
    // The pitch of that class nearest the voice's center, at most half an octave away.
    const auto near = [&player](int pitchClass) {
        // The remainder may be negative in C++, so 18 is added: 12 to make it positive and 6 to
        // center the result on -6 to 5. For center 50 and pitch class 9, -41 % 12 is -5, then 13 %
        // 12 - 6 = -5, which is key 45.
        return player.center + ((pitchClass - player.center) % 12 + 18) % 12 - 6;
    };
    // Guitars, the harp and the dulcimer strum their chords.
    const bool plucked = (player.program >= 24 && player.program <= 31) || player.program == 46 || player.program == 15;
    const int bar = barTicks();
    const int baseVelocity = playingOf(player.role).velocity;
    const auto chordAt = [&section](int at) -> const sChord& {
        // Finds the last span that starts at or before the tick. Stepping back one place is
        // possible because the spans are in order and the first starts at 0.
        return std::prev(std::upper_bound(section.chords.begin(), section.chords.end(), at,
                                          [](int tick, const sChordSpan& span) { return tick < span.start; }))
            ->chord;
    };
    for (int index = 0; index < section.bars; ++index)
    {
        const sFigure& figure = m_figures.at(part.figures[size_t(index) % part.figures.size()]);
        int tick = index * bar;
        for (const sFigureStep& step : figure.steps)
        {
            for (const sFigureTone& tone : step.tones)
                if ((tone.kind == sFigureTone::DRUM) != (player.program == kDrums))
                    throw cScoreError(figure.line,
                                      "a figure of " + player.name +
                                          (player.program == kDrums ? " names a chord tone" : " names a drum"));
            // The step's tones move with the chord at each change within it, unless held on purpose; a
            // tone that stays the same pitch rings on.
            std::vector<int> cuts{tick};
            if (!step.held && player.program != kDrums)
                for (const sChordSpan& span : section.chords)
                    if (span.start > tick && span.start < tick + step.ticks)
                        cuts.push_back(span.start);
            cuts.push_back(tick + step.ticks);
            // The keys the step sounds and their notes.
            std::map<int, size_t> sounding;
            // One round for each chord within the step. With center 60 and a "c" step going from C
            // to Am, the keys 60, 64, 67 become 57, 60, 64: 60 and 64 are lengthened, 67 ends at
            // the change and only 57 is struck.
            for (size_t piece = 0; piece + 1 < cuts.size(); ++piece)
            {
                const int at = cuts[piece];
                const sChord& chord = chordAt(at);
                std::vector<int> keys;
                std::map<int, size_t> ringing;
                for (const sFigureTone& tone : step.tones)
                {
                    std::optional<int> key;
                    if (tone.kind == sFigureTone::DRUM)
                        key = tone.value;
                    else if (tone.kind == sFigureTone::BASS)
                        key = near(chord.bass) + shift;
                    else if (const std::optional<int> interval = degreeInterval(chord, tone))
                        key = near(chord.root) + *interval + shift;
                    // Leaves out a tone the chord does not have, and a key the step already sounds
                    // in this piece: on a triad the degrees 7 and 8 are both the octave and give
                    // one note.
                    if (!key || ringing.contains(*key) || std::find(keys.begin(), keys.end(), *key) != keys.end())
                        continue;
                    if (const auto held = sounding.find(*key); held != sounding.end())
                    {
                        extendNote(held->second, section, startSeconds, cuts[piece + 1]);
                        ringing.insert(*held);
                    }
                    else
                        keys.push_back(*key);
                }
                // Down strokes on the beat from the lowest string, up strokes between beats from the highest.
                const bool down = at % (kWhole / m_beatUnit) == 0;
                std::stable_sort(keys.begin(), keys.end(), [down](int a, int b) { return down ? a < b : a > b; });
                // The time is shared out over the strings after the first, so the whole strum
                // takes 15 to 30 ms however many there are: 24 ms over four strings delays them by
                // 0, 8, 16 and 24 ms. Nothing is drawn for a single note.
                const double strum = plucked && keys.size() > 1
                                         ? (kShortestStrum + kStrumSpread * random()) / double(keys.size() - 1)
                                         : 0.0;
                const int velocity = baseVelocity + step.accent + (at % bar == 0 ? kDownbeatAccent : 0) -
                                     (piece > 0 ? kRestrikeSoftening : 0);
                double delay = 0.0;
                for (const int key : keys)
                {
                    const size_t added =
                        addNote(section, startSeconds, voice, at, cuts[piece + 1] - at, key, velocity, false, delay);
                    m_score.notes[added].suspended = step.held;
                    ringing[key] = added;
                    delay += strum;
                }
                // Only what sounds in this piece, held or newly struck, is passed on, so a tone
                // that has stopped is struck anew if it returns with a later chord.
                sounding = std::move(ringing);
            }
            tick += step.ticks;
        }
    }
}

// Gives a role to the voices that name none. It must run before any note is made, because
// velocity, arc and delay all depend on the role.
void cParser::inferRoles()
{
    std::set<int> melodic;
    for (const auto& [name, section] : m_sections)
        for (const auto& [voice, part] : section.parts)
        {
            int shift = 0;
            try
            {
                // Follows copies, so a voice that only copies a melody counts as melodic too. The
                // shift is not needed here.
                if (resolve(section, voice, shift).kind == sPart::MELODY)
                    melodic.insert(voiceIndex(voice));
            }
            catch (const cScoreError&)
            {
                // Named when the section plays.
            }
        }
    for (size_t index = 0; index < m_score.voices.size(); ++index)
    {
        sVoice& voice = m_score.voices[index];
        if (voice.roleNamed)
            continue;
        // Programs 32 to 39 are the basses of General MIDI, and key 52 is e3. This is tested
        // before the melody, so a low voice with a tune is still a bass.
        const bool low = (voice.program >= 32 && voice.program <= 39) || voice.center < 52;
        voice.role = voice.program == kDrums        ? eRole::PERCUSSION
                     : low                          ? eRole::BASS
                     : melodic.contains(int(index)) ? eRole::LEAD
                                                    : eRole::HARMONY;
    }
}

// The second pass: goes through the form, adding each section's notes, chords and dynamics at the
// time reached so far. A section that comes twice is played anew, with fresh random numbers, so
// the two are not quite alike.
void cParser::play()
{
    inferRoles();
    double seconds = 0.0;
    for (const auto& [name, line] : m_form)
    {
        const auto found = m_sections.find(name);
        if (found == m_sections.end())
            throw cScoreError(line, "the form names no section " + name);
        const sSection& section = found->second;
        // Must come before any timing, since the tempo's slope is divided by the length of the
        // section.
        if (section.bars == 0)
            throw cScoreError(section.line, "section " + name + " has no chords line");
        for (size_t voice = 0; voice < m_score.voices.size(); ++voice)
            playPart(section, int(voice), seconds);
        for (const sChordSpan& span : section.chords)
        {
            sChordAt chord;
            chord.start = seconds + secondsInto(section, span.start);
            // Pitch classes without octaves: the root, the other tones folded into 0 to 11, and
            // the bass, which appears twice when it is also a tone of the chord.
            chord.pitchClasses.push_back(span.chord.root);
            for (const int interval : span.chord.intervals)
                chord.pitchClasses.push_back((span.chord.root + interval) % 12);
            chord.pitchClasses.push_back(span.chord.bass);
            m_score.chords.push_back(chord);
        }
        const double length = secondsInto(section, section.bars * barTicks());
        // A section without a mark holds the level the one before it ended on: after "dynamic p to
        // f" it stays at f throughout.
        const int held = m_score.dynamics.empty() ? kStartingExpression : m_score.dynamics.back().to;
        const auto [from, to] = section.dynamic.value_or(std::make_pair(held, held));
        m_score.dynamics.push_back({seconds, seconds + length, from, to});
        seconds += length;
    }
    // The notes were added voice by voice within each section, so they have to be put in order of
    // time. The indices from addNote lose their meaning here, which is why slurs and held tones
    // are finished earlier.
    std::stable_sort(m_score.notes.begin(), m_score.notes.end(),
                     [](const sNote& a, const sNote& b) { return a.start < b.start; });
    // The end of the last sounding note, which need not be the last one to start, and which may
    // differ a little from the end of the last section.
    for (const sNote& note : m_score.notes)
        m_score.length = std::max(m_score.length, note.start + note.length);
}

} // namespace

// The lowest and highest MIDI key, both included, that a program can take; addNote refuses a note
// outside them.
sRange playableRange(int program)
{
    struct sProgramRange
    {
        int program;
        sRange range;
    };
    // The instruments of their own; the others take their family's (eight programs each).
    static constexpr std::array kInstruments{
        sProgramRange{8, {60, 108}},  sProgramRange{9, {79, 108}},  sProgramRange{10, {60, 96}},
        sProgramRange{11, {53, 89}},  sProgramRange{12, {45, 96}},  sProgramRange{13, {65, 108}},
        sProgramRange{14, {60, 77}},  sProgramRange{15, {50, 88}},  sProgramRange{21, {53, 93}},
        sProgramRange{22, {60, 96}},  sProgramRange{23, {53, 93}},  sProgramRange{40, {55, 88}},
        sProgramRange{41, {48, 84}},  sProgramRange{42, {36, 76}},  sProgramRange{43, {28, 67}},
        sProgramRange{45, {28, 96}},  sProgramRange{46, {24, 103}}, sProgramRange{47, {40, 57}},
        sProgramRange{56, {54, 84}},  sProgramRange{57, {40, 72}},  sProgramRange{58, {28, 58}},
        sProgramRange{59, {54, 82}},  sProgramRange{60, {34, 77}},  sProgramRange{64, {56, 88}},
        sProgramRange{65, {49, 81}},  sProgramRange{66, {44, 76}},  sProgramRange{67, {36, 69}},
        sProgramRange{68, {58, 91}},  sProgramRange{69, {52, 81}},  sProgramRange{70, {34, 72}},
        sProgramRange{71, {50, 91}},  sProgramRange{72, {74, 108}}, sProgramRange{73, {60, 96}},
        sProgramRange{74, {65, 91}},  sProgramRange{75, {60, 96}},  sProgramRange{76, {60, 84}},
        sProgramRange{77, {55, 86}},  sProgramRange{78, {74, 98}},  sProgramRange{79, {69, 89}},
        sProgramRange{104, {48, 84}}, sProgramRange{105, {48, 84}}, sProgramRange{106, {50, 84}},
        sProgramRange{107, {55, 91}}, sProgramRange{108, {60, 84}}, sProgramRange{109, {67, 81}},
        sProgramRange{110, {55, 96}}, sProgramRange{111, {60, 84}}};
    // Pianos, chromatic percussion, organs, guitars, basses, strings, ensembles, brass, reeds,
    // pipes, synth leads, pads, effects, ethnic, percussive and sound effects.
    static constexpr std::array<sRange, 16> kFamilies{
        sRange{21, 108}, sRange{60, 96}, sRange{36, 96}, sRange{40, 86}, sRange{28, 67}, sRange{28, 103},
        sRange{28, 103}, sRange{36, 84}, sRange{36, 88}, sRange{60, 96}, sRange{36, 96}, sRange{36, 96},
        sRange{36, 96},  sRange{48, 84}, sRange{36, 96}, sRange{0, 127}};
    if (program < 0 || program > 127)
        return {};
    // The single instruments go first because they override their family: program 73 has its own
    // 60 to 96, while program 48 is not listed and takes the 28 to 103 of family 48 / 8 = 6.
    for (const sProgramRange& instrument : kInstruments)
        if (instrument.program == program)
            return instrument.range;
    return kFamilies[size_t(program / 8)];
}

// Makes a new parser for each text, so nothing carries over from one score to the next. A mistake
// in the text comes out as a cScoreError.
sScore parseScore(std::string_view text) { return cParser().parse(text); }

} // namespace music
