/*
 * Turns the text of a lines file into voice lines ready to be rendered. The reader takes one row
 * at a time, keeping the voices by name and the finished lines in their order. A line gets its own
 * copy of the voice it names, so that voice's row has to come earlier in the text. The first
 * mistake throws an error with the file and row, and no lines are returned then. Once all rows are
 * read, finishing hands the lines over.
 */
#include "tools/sound_maker/VoiceLines.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

namespace synth {

namespace {

// A syllable's first character must be in the first set and its second in the other; a letter such
// as 'm' is in both, so its place decides what it means.
constexpr std::string_view kOnsets = ".-hsSfzktpbdgmnrl";
constexpr std::string_view kVowels = ".aeiou@mnlAEIOU";

// Reads the rows of one file, naming the file and the row in each error.
class cLinesReader
{
public:
    explicit cLinesReader(std::string file) : m_file(std::move(file)) {}

    void readRow(const std::string& row, int number)
    {
        // Set before anything is parsed, since the errors thrown further down take the row from
        // here.
        m_number = number;
        std::istringstream words(row);
        std::string keyword;
        // Rows that are blank or whose first word begins with '#' are skipped. A '#' later in a
        // row is an ordinary word, not the start of a comment.
        if (!(words >> keyword) || keyword.front() == '#')
            return;
        std::vector<std::string> rest;
        for (std::string word; words >> word;)
            rest.push_back(word);
        if (keyword == "voice")
            readVoice(rest);
        else if (keyword == "line")
            readLine(rest);
        else
            fail("unknown row '" + keyword + "' (voice or line)");
    }

    // To be called once, after the last row, as it moves the lines out of the reader. Its error
    // names the last row read, or 0 for an empty text.
    std::vector<sVoiceLine> finish()
    {
        if (m_lines.empty())
            fail("no line in the file");
        return std::move(m_lines);
    }

private:
    // It does not return, so code after a failed check can rely on what was checked.
    [[noreturn]] void fail(const std::string& message) const { throw cVoiceLinesError(m_file, m_number, message); }

    float number(std::string_view text, std::string_view what) const
    {
        float value = 0.0f;
        // from_chars ignores the locale, so the decimal sign is a point everywhere. It takes no
        // leading blank or '+', and the test of the end refuses trailing characters, as in "0.3s".
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            fail("'" + std::string(text) + "' is no number (" + std::string(what) + ")");
        return value;
    }

    float positive(std::string_view text, std::string_view what) const
    {
        const float value = number(text, what);
        // Written as a negation so that "nan", which from_chars accepts, is refused too.
        if (!(value > 0.0f))
            fail(std::string(what) + " " + std::string(text) + " is not above 0");
        return value;
    }

    // voice <name> pitch=<Hz> [formants= breath= jitter= vibrato_rate= vibrato_depth= growl=
    // bandwidth= closing= brightness=]
    void readVoice(const std::vector<std::string>& words)
    {
        if (words.empty())
            fail("a voice without a name");
        if (m_voices.contains(words.front()))
            fail("voice '" + words.front() + "' written twice");
        sVoice voice;
        // Each key points at the field it sets in the local voice, so a new setting needs an entry
        // here and a mention in the error text below. The voice is stored only after all checks
        // have passed.
        const std::map<std::string_view, float*> keys = {{"pitch", &voice.pitch},
                                                         {"formants", &voice.formantScale},
                                                         {"breath", &voice.breath},
                                                         {"jitter", &voice.jitter},
                                                         {"vibrato_rate", &voice.vibratoRate},
                                                         {"vibrato_depth", &voice.vibratoDepth},
                                                         {"growl", &voice.growl},
                                                         {"bandwidth", &voice.bandwidth},
                                                         {"closing", &voice.closing},
                                                         {"brightness", &voice.brightness}};
        for (size_t index = 1; index < words.size(); ++index)
        {
            const std::string& word = words[index];
            const size_t equals = word.find('=');
            // Without a '=' the whole word is looked up, so a bare "pitch" finds its key and is
            // refused only by the test for the missing sign. A key written twice keeps its last
            // value.
            const auto key = keys.find(std::string_view(word).substr(0, equals));
            if (equals == std::string::npos || key == keys.end())
                fail("'" + word +
                     "' is no voice setting (pitch=, formants=, breath=, jitter=, vibrato_rate=, "
                     "vibrato_depth=, growl=, bandwidth=, closing=, brightness=)");
            *key->second = number(std::string_view(word).substr(equals + 1), key->first);
        }
        // The pitch starts at 0, so this also catches a row that leaves it out. The synthesizer
        // divides by it.
        if (!(voice.pitch > 0.0f))
            fail("voice '" + words.front() + "' needs a pitch above 0");
        if (!(voice.formantScale > 0.0f) || !(voice.bandwidth > 0.0f) || !(voice.closing > 0.0f))
            fail("voice '" + words.front() + "': formants, bandwidth and closing must be above 0");
        m_voices.emplace(words.front(), voice);
    }

    // line <name> <voice> <syllable>... [+blow:<at>:<level>] [+sparkles:<at>:<count>] [+rush:<at>:<seconds>]
    void readLine(const std::vector<std::string>& words)
    {
        // The third word may still be a sound around the line rather than a syllable, so the
        // syllables are counted again after the loop.
        if (words.size() < 3)
            fail("a line needs a name, a voice and at least one syllable");
        const std::string file = "sounds/" + words[0] + ".wav";
        if (std::any_of(m_lines.begin(), m_lines.end(), [&](const sVoiceLine& line) { return line.file == file; }))
            fail("line '" + words[0] + "' written twice");
        const auto voice = m_voices.find(words[1]);
        if (voice == m_voices.end())
            fail("no voice '" + words[1] + "' written above");
        // The seed follows from the line's place: the first gets 11, the second 12. Inserting or
        // moving a line therefore changes the random details of the lines behind it.
        sVoiceLine line{file, voice->second, {}, {}, uint32_t(m_lines.size()) + 11u};
        for (size_t index = 2; index < words.size(); ++index)
        {
            // Sounds around the line may stand anywhere among the syllables: their time counts
            // from the line's start, not from the word before.
            if (words[index].front() == '+')
                line.around.push_back(aroundSound(words[index]));
            else
                line.syllables.push_back(syllable(words[index]));
        }
        if (line.syllables.empty())
            fail("line '" + words[0] + "' has no syllable");
        // Only syllables count here: a '+' word in front gives the first syllable nothing to be
        // tied to.
        if (line.syllables.front().onset == '-')
            fail("line '" + words[0] + "' starts with a syllable tied to none");
        m_lines.push_back(std::move(line));
    }

    // Splits at each colon into views of the word, which must outlive them. There is always at
    // least one field, and "a::b" or a colon at the end gives an empty one, which the number
    // reading then refuses.
    static std::vector<std::string_view> fields(std::string_view word)
    {
        std::vector<std::string_view> all;
        for (size_t colon = word.find(':'); colon != std::string_view::npos; colon = word.find(':'))
        {
            all.push_back(word.substr(0, colon));
            word.remove_prefix(colon + 1);
        }
        all.push_back(word);
        return all;
    }

    // <onset><vowel>:<seconds>[:<pitch from>:<pitch to>[:<level>]], '.' for no onset or no vowel.
    sSyllable syllable(const std::string& word) const
    {
        const std::vector<std::string_view> parts = fields(word);
        const std::string_view sounds = parts.front();
        // The length is tested first, so both characters exist when they are looked up.
        if (sounds.size() != 2 || kOnsets.find(sounds[0]) == std::string_view::npos ||
            kVowels.find(sounds[1]) == std::string_view::npos)
            fail("'" + word + "' is no syllable: an onset of '" + std::string(kOnsets) + "' and a vowel of '" +
                 std::string(kVowels) + "', then :seconds[:pitch from:pitch to[:level]]");
        // Three fields would be a starting pitch without an end. "ha:0.3:1:0.8" has four: onset h,
        // vowel a, 0.3 seconds, the pitch going from 1 to 0.8 and the level left at 1.
        if (parts.size() != 2 && parts.size() != 4 && parts.size() != 5)
            fail("syllable '" + word + "' needs :seconds, then optionally :pitch from:pitch to and :level");
        sSyllable syllable;
        // The dot is only the written form; the synthesizer knows '\0' and a blank. With both left
        // out, "..:0.2" is a rest of 0.2 seconds.
        syllable.onset = sounds[0] == '.' ? '\0' : sounds[0];
        syllable.vowel = sounds[1] == '.' ? ' ' : sounds[1];
        syllable.seconds = positive(parts[1], "seconds");
        if (parts.size() >= 4)
        {
            syllable.pitchFrom = positive(parts[2], "pitch from");
            syllable.pitchTo = positive(parts[3], "pitch to");
        }
        if (parts.size() == 5)
            syllable.level = number(parts[4], "level");
        if (syllable.level < 0.0f || syllable.level > 1.0f)
            fail("syllable '" + word + "': its level is not 0 to 1");
        return syllable;
    }

    sAroundSound aroundSound(const std::string& word) const
    {
        // Drops the '+', which readLine has already found there.
        const std::vector<std::string_view> parts = fields(std::string_view(word).substr(1));
        const std::map<std::string_view, sAroundSound::eKind> kinds = {{"blow", sAroundSound::eKind::Blow},
                                                                       {"sparkles", sAroundSound::eKind::Sparkles},
                                                                       {"rush", sAroundSound::eKind::Rush}};
        const auto kind = kinds.find(parts.front());
        if (kind == kinds.end() || parts.size() != 3)
            fail("'" + word + "' is no sound around a line (+blow:at:level, +sparkles:at:count, +rush:at:seconds)");
        const float at = number(parts[1], "at");
        if (at < 0.0f)
            fail("'" + word + "' starts before the line");
        // The amount must be above 0 for every kind, and its error calls it by the kind's name:
        // "+blow:0.5:0" reports "blow 0 is not above 0".
        return {kind->second, at, positive(parts[2], parts.front())};
    }

    std::string m_file;
    int m_number = 0;
    std::map<std::string, sVoice, std::less<>> m_voices;
    std::vector<sVoiceLine> m_lines;
};

} // namespace

std::vector<sVoiceLine> readVoiceLines(std::istream& text, const std::string& file)
{
    cLinesReader reader(file);
    int number = 0;
    for (std::string row; std::getline(text, row);)
        reader.readRow(row, ++number);
    return reader.finish();
}

std::vector<sVoiceLine> readVoiceLinesFile(const std::filesystem::path& path)
{
    std::ifstream text(path);
    // Row 0 stands for the file as a whole, as no row has been read yet.
    if (!text)
        throw cVoiceLinesError(path.string(), 0, "cannot be read");
    return readVoiceLines(text, path.string());
}

} // namespace synth
