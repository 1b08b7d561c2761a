#pragma once

#include "engine/base/EnumRegistry.h"
#include "engine/base/String.h"

#include <cstdint>
#include <list>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace RBS {

// One walk over one pattern of RBS::format. Two placeholder forms:
// - positional "%k%" with one digit k (0 to 9): argument k printed as a string ("%s");
// - printf specifications "%[flags][width][.precision]conversion", numbered automatically from 1
//   (positional placeholders do not count); "%%" is a literal percent sign.
// Patterns come from data files, so only what printf takes safely is handed to it. A
// specification that is longer than 31 characters, holds a length modifier (h l L q j z t), '*',
// '$', '%' or any other character outside "-+ #0", digits and one '.', converts with n, p, C or S,
// puts '#' on d, i, u or s or '0' on s, or asks for a width or precision above 4095 is copied into
// the output as text; it still takes its argument number. "%c" never reaches printf: it appends
// the value as one code unit.
class Formatter
{
public:
    // What the current specification prints.
    enum eKind { KIND_CHARACTER = 0, KIND_INTEGER = 1, KIND_REAL = 2, KIND_STRING = 3, KIND_LITERAL = 4 };

    static constexpr uint32_t kMaxSpecLength = 31;
    // Widths and precisions above this are copied literally: the output is cut at 4095 bytes anyway.
    static constexpr uint32_t kMaxFieldWidth = 4095;

    explicit Formatter(const String& pattern);
    Formatter(const Formatter&) = delete;
    Formatter& operator=(const Formatter&) = delete;

    // Appends the literal text up to the next placeholder (and the text of a literal
    // specification) and returns true; at the end appends the rest and returns false.
    bool next();
    // Finds the next placeholder at or after the position; sets argument, spec, kind, spec end.
    bool findSpec();

    // Prints a value for the current specification. Integers of up to 32 bits print as int or
    // unsigned int, wider ones as 64-bit; float and double alike; a registered enum by its name
    // for a string specification and by its value otherwise.
    template <class T>
        requires std::is_integral_v<T>
    void feed(T value)
    {
        if constexpr (std::is_signed_v<T>)
            feedSigned(static_cast<long long>(value), sizeof(T) > sizeof(int));
        else
            feedUnsigned(static_cast<unsigned long long>(value), sizeof(T) > sizeof(unsigned));
    }
    template <class E>
        requires std::is_enum_v<E>
    void feed(E value)
    {
        if (m_kind == KIND_STRING)
            feedText(EnumRegistry<E>::get().toName(value));
        else
            feed(static_cast<std::underlying_type_t<E>>(value));
    }
    void feed(float value) { feedReal(value); }
    void feed(double value) { feedReal(value); }
    void feed(const String& value);
    void feed(const char* value) { feed(String(value)); }

    // The text built so far.
    String output() const { return m_length ? String::fromUnits(m_units, m_length) : String(); }
    int argument() const { return m_argument; }
    eKind kind() const { return m_kind; }
    const char* spec() const { return m_spec; }

private:
    void feedSigned(long long value, bool wide);
    void feedUnsigned(unsigned long long value, bool wide);
    // Both of the above: T is long long or unsigned long long; `wide` for values over 32 bits.
    template <class T>
    void feedInteger(T value, bool wide);
    void feedReal(double value);
    // The string kind: printfUtf8(spec, text).
    void feedText(const String& text);
    void feedDigits(const char* digits, size_t count);
    void appendDecimal(long long asSigned, unsigned long long asUnsigned);
    bool isPlainString() const;   // the conversion is exactly "%s"
    // A printed unit; the unit 0 appends nothing. Literal text is copied with push.
    void appendUnit(uint32_t unit)
    {
        if (unit != 0)
            push(unit);
    }
    void push(uint32_t unit)
    {
        if (m_length == m_capacity)
            grow();
        m_units[m_length++] = unit;
    }
    void grow();
    void appendString(const String& text);
    void appendBytes(const char* bytes, size_t count);
    void appendLiteral(uint32_t begin, uint32_t end);   // with "%%" turned into "%"
    void appendPrintf(const char* spec, ...) __attribute__((format(printf, 2, 3)));
    // The spec with "ll" inserted before its conversion, for 64-bit values.
    void wideSpec(char* buffer) const;
    // Checks the specification [start, end] of the pattern; fills spec and kind.
    void classify(uint32_t start, uint32_t end);

    String m_pattern;
    // The output: inline first, on the heap once it outgrows that.
    static constexpr uint32_t kInlineUnits = 128;
    String::Unit* m_units = m_inline;
    uint32_t m_length = 0;
    uint32_t m_capacity = kInlineUnits;
    std::vector<String::Unit> m_heap;
    String::Unit m_inline[kInlineUnits];
    uint32_t m_position = 0;
    int m_specEnd = -1;
    uint32_t m_specStart = 0;
    int m_argument = -1;
    int m_nextArgument = 1;
    char m_spec[kMaxSpecLength + 1] = {};
    eKind m_kind = KIND_LITERAL;
    // A d, i or u specification without precision, printed without printf.
    struct sDecimal
    {
        bool enabled = false;
        bool isSigned = false;
        bool left = false;
        bool zeroPad = false;
        char sign = '\0';   // '+', ' ' or none for non-negative values
        uint32_t width = 0;
    } m_decimal;
};

// The pattern with its placeholders filled: argument k of a placeholder numbered k (1 to n);
// a placeholder without an argument prints nothing.
template <class... Args>
String format(const String& pattern, const Args&... args)
{
    Formatter formatter(pattern);
    while (formatter.next()) {
        [[maybe_unused]] const int wanted = formatter.argument();
        [[maybe_unused]] int index = 0;
        ((++index == wanted ? formatter.feed(args) : void()), ...);
    }
    return formatter.output();
}

// Reads numbers from text the way a classic-locale input string stream reads them: leading
// white space skipped, the longest number at the start taken; once a read fails, every later
// read fails. Between two numbers exactly one character is consumed with skipSeparator().
// The text is narrowed to bytes first (low 8 bits of each unit). A failed read leaves its target
// unchanged: no number at the start, a lone sign or a lone ".", an incomplete exponent ("1e",
// "1e+"), or a number outside the target's range (floating point: overflow to infinity; an
// underflow reads as zero). Unsigned targets take a leading minus as the stream does: "-1" gives
// the largest value, "-N" gives 2^bits - N when N fits.
class ValueReader
{
public:
    explicit ValueReader(const String& text);

    bool read(int& v);
    bool read(unsigned& v);
    bool read(long long& v);
    bool read(float& v);
    bool read(double& v);
    bool skipSeparator();   // consumes exactly one character; false at the end of the text
    bool atEnd() const { return m_position >= m_text.size(); }
    // A read or skip has failed: every later one fails as well.
    bool failed() const { return m_failed; }

private:
    // Skips white space and scans an integer; the magnitude and sign, false when nothing fits.
    bool scanInteger(unsigned long long limitPositive, unsigned long long limitNegative,
                     unsigned long long& magnitude, bool& negative);
    template <class T>
    bool readReal(T& v);

    std::string m_text;
    size_t m_position = 0;
    bool m_failed = false;
};

} // namespace RBS

// ---- text forms ---------------------------------------------------------------------------------

RBS::String toString(bool value);                 // "1" or "0"
RBS::String toString(unsigned char value);        // "%u"
RBS::String toString(unsigned value);             // "%u"
RBS::String toString(int value);                  // "%d"
RBS::String toString(long value);                 // "%lld"
RBS::String toString(long long value);            // "%lld"
RBS::String toString(unsigned long value);        // "%llu"
RBS::String toString(unsigned long long value);   // "%llu"
RBS::String toString(float value);                // "%f": six decimals
RBS::String toString(double value);               // "%f": six decimals
inline RBS::String toString(const RBS::String& value) { return value; }
// A registered enum: its name (a value without one prints as its number).
template <class E>
requires std::is_enum_v<E> RBS::String toString(E value) { return EnumRegistry<E>::get().toName(value); }

// ---- readers: empty text, or text that holds no readable value, leaves the target unchanged ------

void fromString(RBS::String& target, const RBS::String& text);
// An integer: 0 gives false, 1 gives true, anything else leaves the target.
void fromString(bool& target, const RBS::String& text);
// An unsigned integer started from the target's value; its low 8 bits are stored.
void fromString(unsigned char& target, const RBS::String& text);
void fromString(int& target, const RBS::String& text);
void fromString(unsigned& target, const RBS::String& text);
void fromString(long& target, const RBS::String& text);
void fromString(long long& target, const RBS::String& text);
void fromString(float& target, const RBS::String& text);
void fromString(double& target, const RBS::String& text);

// A registered enum: the trimmed text is looked up; an unknown name leaves the target (see
// EnumRegistry::parse).
template <class E>
    requires std::is_enum_v<E>
void fromString(E& target, const RBS::String& text)
{
    EnumRegistry<E>::get().parse(target, text);
}

// What fromString reads into a fresh variable (0 when the text holds no number).
int toInt(const RBS::String& text);
unsigned toUnsigned(const RBS::String& text);
double toReal(const RBS::String& text);
// defaultValue unless a value is read.
unsigned toUnsigned(const RBS::String& text, unsigned defaultValue);

// ---- splitting ------------------------------------------------------------------------------------

// Appends the pieces of the text between occurrences of the separator, each trimmed when trim is
// set, empty ones skipped when skipEmpty is set. A trailing separator adds no empty piece and an
// empty text yields none. An empty separator does not cut: the whole text is the one piece.
void split(const RBS::String& text, const RBS::String& separator, std::vector<RBS::String>& out,
           bool trim, bool skipEmpty);
void split(const RBS::String& text, const RBS::String& separator, std::list<RBS::String>& out,
           bool trim, bool skipEmpty);
void split(const RBS::String& text, const RBS::String& separator, std::set<RBS::String>& out,
           bool trim, bool skipEmpty);

namespace RBS::detail {
// Calls piece(begin, count) for each piece of the text, as split cuts it (before trimming).
template <class Piece>
void forEachPiece(const String& text, const String& separator, Piece&& piece)
{
    const uint32_t length = text.length();
    uint32_t current = 0;
    if (!separator.isEmpty()) {
        for (uint32_t found = text.find(separator, 0); found != String::npos;
             found = text.find(separator, current)) {
            piece(current, found - current);
            current = found + separator.length();
        }
    }
    if (current < length)
        piece(current, length - current);
}
} // namespace RBS::detail

// Every non-empty piece read with fromString into a value-initialized T and appended. Works for
// any T with a fromString(T&, const RBS::String&), found where T is declared.
template <class T>
    requires requires(T& value, const RBS::String& text) { fromString(value, text); }
void split(const RBS::String& text, const RBS::String& separator, std::vector<T>& out)
{
    RBS::detail::forEachPiece(text, separator, [&](uint32_t begin, uint32_t count) {
        if (count == 0)
            return;
        T value{};
        fromString(value, text.substr(begin, count));
        out.push_back(std::move(value));
    });
}

// ---- localized texts ------------------------------------------------------------------------------

// A text that stands in for the string table's while none exists.
struct sFallbackText
{
    const char* key;
    const char* text;
};

// The string table's text of the key (its rules for missing keys). While no string manager exists:
// the fallback text of the key (setFallbackTexts), else the key itself.
RBS::String getLocalizedText(const RBS::String& key);
// The texts for the time before the string table exists (the program's start-up messages); the
// table must outlive its use. An empty span removes them.
void setFallbackTexts(std::span<const sFallbackText> texts);
RBS::String getLocalizedText(const RBS::String& key, unsigned n);

template <class... Args>
RBS::String formatLocalizedText(const RBS::String& key, const Args&... args)
{
    return RBS::format(getLocalizedText(key), args...);
}

// ---- user data ------------------------------------------------------------------------------------

// The string value of the key in the user-data store for a user argument (-2 the current player,
// -1 the global record); empty while no store exists.
RBS::String getPrefString(const RBS::String& key, int user);
