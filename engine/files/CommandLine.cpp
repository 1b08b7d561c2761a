/*
 * Builds one map of named options from either a command-line text or a list of argv words. The
 * text constructor strips the backslashes before quotes, then walks m_text with a position that
 * each parsed argument moves on. The argv constructor moves a cursor over the words instead and
 * leaves m_text empty. Both lower-case the names and end in addOption, so a lookup only has to
 * lower-case its query.
 */
#include "engine/files/CommandLine.h"

namespace {

constexpr uint32_t kBlank = 32;
constexpr uint32_t kEquals = '=';
constexpr uint32_t kQuote = '"';
constexpr uint32_t kBackslash = '\\';

// The text with every backslash that stands directly before a quote removed.
RBS::String unescapeQuotes(const RBS::String& text)
{
    RBS::String result;
    const uint32_t length = text.length();
    result.reserve(length);
    for (uint32_t i = 0; i < length; ++i) {
        // The test looks at the source text, so of two backslashes before a quote only the second
        // goes: a\\"b becomes a\"b.
        if (text[i] == kBackslash && i + 1 < length && text[i + 1] == kQuote)
            continue;
        result += text[i];
    }
    return result;
}

// A place in a list of argv words; a word's end behaves as a blank.
struct sWordCursor
{
    uint32_t word = 0;
    // May equal the word's length, which is the gap between two words that skipBlanks steps over.
    uint32_t unit = 0;
};

} // namespace

cCommandLine::cCommandLine(int argc, const char* const* argv)
{
    std::vector<RBS::String> words;
    // A null argv gives no words, and a null entry ends the list early.
    for (int i = 1; argv && i < argc && argv[i]; ++i)
        words.push_back(RBS::String::fromUtf8(argv[i]));
    parseWords(words);
}

cCommandLine::cCommandLine(const RBS::String& text) : m_text(unescapeQuotes(text))
{
    parse();
}

bool cCommandLine::hasOption(const RBS::String& name) const
{
    return m_options.count(name.toLower()) != 0;
}

RBS::String cCommandLine::getOption(const RBS::String& name) const
{
    const auto found = m_options.find(name.toLower());
    return found == m_options.end() ? RBS::String() : found->second;
}

void cCommandLine::addOption(const RBS::String& name, const RBS::String& value)
{
    m_options.emplace(name, value); // keeps the first value of a name
}

// ---- the text parser -----------------------------------------------------------------------

void cCommandLine::parse()
{
    uint32_t position = 0;
    RBS::String name;
    RBS::String value;
    while (parseArgument(position, name, value, false))
        addOption(name.toLower(), value);
}

void cCommandLine::skipSpaces(uint32_t& position) const
{
    const uint32_t length = m_text.length();
    while (position < length && m_text[position] <= kBlank)
        ++position;
}

bool cCommandLine::parseArgument(uint32_t& position, RBS::String& name, RBS::String& value, bool toEnd) const
{
    const uint32_t length = m_text.length();
    // Works on a copy: position moves only when an argument was parsed, and then by at least one
    // unit, so the loop in parse ends.
    uint32_t at = position;
    skipSpaces(at);
    if (at >= length || m_text[at] == kEquals)
        return false;

    const uint32_t nameStart = at;
    while (at < length && m_text[at] > kBlank && m_text[at] != kEquals)
        ++at;
    name = m_text.substr(nameStart, at - nameStart);
    value.clear();

    skipSpaces(at);
    if (at < length && m_text[at] == kEquals) {
        ++at;
        skipSpaces(at);
        if (at < length && m_text[at] == kQuote) {
            // Blanks between the quotes stay in the value; without a closing quote it runs to the
            // end of the text.
            const uint32_t valueStart = ++at;
            while (at < length && m_text[at] != kQuote)
                ++at;
            value = m_text.substr(valueStart, at - valueStart);
            if (at < length)
                ++at; // the closing quote
        } else if (at < length) {
            const uint32_t valueStart = at;
            // An unquoted value ends at a blank but not at "=", so -a=b=c gives -a the value b=c.
            if (toEnd)
                at = length;
            else
                while (at < length && m_text[at] > kBlank)
                    ++at;
            value = m_text.substr(valueStart, at - valueStart);
        }
    }
    position = at;
    return true;
}

// ---- the argv parser -----------------------------------------------------------------------

void cCommandLine::parseWords(const std::vector<RBS::String>& words)
{
    const uint32_t count = uint32_t(words.size());
    auto atEnd = [&](const sWordCursor& c) { return c.word >= count; };
    // Valid only while the unit is below the word's length, so callers run skipBlanks or test the
    // length first.
    auto unitAt = [&](const sWordCursor& c) { return words[c.word][c.unit]; };
    // Blanks inside a word and the ends of words; stops on a unit above 32 or at the end.
    auto skipBlanks = [&](sWordCursor& c) {
        while (!atEnd(c)) {
            if (c.unit >= words[c.word].length()) {
                ++c.word;
                c.unit = 0;
            } else if (unitAt(c) <= kBlank) {
                ++c.unit;
            } else {
                break;
            }
        }
    };

    sWordCursor cursor;
    for (;;) {
        skipBlanks(cursor);
        if (atEnd(cursor) || unitAt(cursor) == kEquals)
            return;

        const RBS::String& word = words[cursor.word];
        const uint32_t nameStart = cursor.unit;
        while (cursor.unit < word.length() && unitAt(cursor) > kBlank && unitAt(cursor) != kEquals)
            ++cursor.unit;
        const RBS::String name = word.substr(nameStart, cursor.unit - nameStart).toLower();

        skipBlanks(cursor);
        if (atEnd(cursor) || unitAt(cursor) != kEquals) {
            // The cursor already stands on the next name: the words -a and -b=1 give -a an empty
            // value, then -b the value 1.
            addOption(name, RBS::String());
            continue;
        }

        ++cursor.unit; // the "="
        // Looked up again because skipBlanks may have moved to a later word than the name's.
        const RBS::String& equalsWord = words[cursor.word];
        while (cursor.unit < equalsWord.length() && unitAt(cursor) <= kBlank)
            ++cursor.unit;
        RBS::String value;
        if (cursor.unit < equalsWord.length()) {
            value = equalsWord.substr(cursor.unit);
            ++cursor.word;
        } else if (cursor.word + 1 < count) {
            // Taken without a look at its content, so after "-a=" the word "-b" becomes the value
            // of -a and not an option.
            value = words[cursor.word + 1]; // the "=" ended its word: the next word is the value
            cursor.word += 2;
        } else {
            cursor.word = count;
        }
        // Every branch above has left the old word, so the unit starts over.
        cursor.unit = 0;
        addOption(name, value);
    }
}
