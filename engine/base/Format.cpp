#include "engine/base/Format.h"

#include "engine/base/iPrefs.h"
#include "engine/base/iStringManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

namespace RBS {

namespace {

// String::printf and printfUtf8 write into a buffer of this size; the output holds one byte less.
constexpr int kPrintfBufferBytes = 4096;

// The conversion characters that end a printf specification.
bool isConversion(uint32_t unit)
{
    switch (unit) {
    case 'c': case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'p':
    case 'e': case 'E': case 'f': case 'g': case 'G': case 's': case 'n': case 'C': case 'S':
        return true;
    default:
        return false;
    }
}

bool isDigit(uint32_t unit) { return unit >= '0' && unit <= '9'; }

// A float's integer part as int; out-of-range values saturate and NaN gives 0 (a plain cast would
// be undefined).
int truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return INT_MAX;
    if (value <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(value);
}

// True when printfUtf8("%s", text) gives the text back unchanged: every unit survives the UTF-8
// round trip and the UTF-8 form fits into the printf buffer.
bool isPlainRoundTrip(const String& text)
{
    const uint32_t n = text.length();
    const String::Unit* units = text.units();
    uint32_t bytes = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t u = units[i];
        if (u < 0x80)
            bytes += 1;
        else if (u < 0x800)
            bytes += 2;
        else if (u < 0x10000)
            bytes += 3;
        else
            bytes += 4;
        if (u == 0 || u > 0x10FFFF || u == 0xFEFF || u == 0xFFFE || u == 0xFFFF
            || bytes > uint32_t(kPrintfBufferBytes - 1))
            return false;
    }
    return true;
}

} // namespace

// ---- Formatter ------------------------------------------------------------------------------------

Formatter::Formatter(const String& pattern) : m_pattern(pattern) {}

void Formatter::grow()
{
    std::vector<String::Unit> bigger(size_t(m_capacity) * 2);
    std::copy(m_units, m_units + m_length, bigger.begin());
    m_heap.swap(bigger);
    m_units = m_heap.data();
    m_capacity = uint32_t(m_heap.size());
}

void Formatter::appendString(const String& text)
{
    const uint32_t n = text.length();
    const String::Unit* units = text.units();
    for (uint32_t i = 0; i < n; ++i)
        appendUnit(units[i]);
}

bool Formatter::findSpec()
{
    const String::Unit* p = m_pattern.units();
    const uint32_t n = m_pattern.length();
    uint32_t i = m_position;
    for (;;) {
        while (i < n && p[i] != '%')
            ++i;
        if (i + 1 >= n)
            return false;
        if (p[i + 1] != '%')
            break;
        i += 2;   // "%%" is literal text
    }

    if (i + 2 < n && isDigit(p[i + 1]) && p[i + 2] == '%') {
        m_specStart = i;
        m_specEnd = int(i + 2);
        m_argument = int(p[i + 1] - '0');
        std::memcpy(m_spec, "%s", 3);
        m_kind = KIND_STRING;
        return true;
    }

    uint32_t end = i + 1;
    while (end < n && !isConversion(p[end]))
        ++end;
    if (end >= n)
        return false;
    m_argument = m_nextArgument++;
    m_specStart = i;
    m_specEnd = int(end);
    classify(i, end);
    return true;
}

void Formatter::classify(uint32_t start, uint32_t end)
{
    m_kind = KIND_LITERAL;
    m_spec[0] = '\0';
    m_decimal.enabled = false;
    const uint32_t length = end - start + 1;
    if (length > kMaxSpecLength)
        return;
    const String::Unit* p = m_pattern.units() + start;
    const uint32_t last = length - 1;   // index of the conversion character

    bool alternate = false;
    bool zeroPad = false;
    bool left = false;
    bool plus = false;
    bool space = false;
    uint32_t i = 1;
    for (; i < last; ++i) {
        const uint32_t u = p[i];
        if (u == '#')
            alternate = true;
        else if (u == '0')
            zeroPad = true;
        else if (u == '-')
            left = true;
        else if (u == '+')
            plus = true;
        else if (u == ' ')
            space = true;
        else
            break;
    }
    uint32_t width = 0;
    for (; i < last && isDigit(p[i]); ++i) {
        width = width * 10 + (p[i] - '0');
        if (width > kMaxFieldWidth)
            return;
    }
    bool hasPrecision = false;
    if (i < last && p[i] == '.') {
        hasPrecision = true;
        uint32_t precision = 0;
        for (++i; i < last && isDigit(p[i]); ++i) {
            precision = precision * 10 + (p[i] - '0');
            if (precision > kMaxFieldWidth)
                return;
        }
    }
    if (i != last)
        return;   // a length modifier, '*', '$', '%' or another character printf must not see

    eKind kind;
    switch (p[last]) {
    case 'c':
        kind = KIND_CHARACTER;   // printed as one code unit, never through printf
        break;
    case 'd': case 'i': case 'u':
        if (alternate)
            return;
        kind = KIND_INTEGER;
        break;
    case 'o': case 'x': case 'X':
        kind = KIND_INTEGER;
        break;
    case 'e': case 'E': case 'f': case 'g': case 'G':
        kind = KIND_REAL;
        break;
    case 's':
        if (alternate || zeroPad)
            return;
        kind = KIND_STRING;
        break;
    default:
        return;   // n, p, C, S
    }
    for (uint32_t k = 0; k < length; ++k)
        m_spec[k] = char(p[k]);
    m_spec[length] = '\0';
    m_kind = kind;

    const uint32_t conversion = p[last];
    m_decimal.enabled = (conversion == 'd' || conversion == 'i' || conversion == 'u') && !hasPrecision;
    m_decimal.isSigned = conversion != 'u';
    m_decimal.left = left;
    m_decimal.zeroPad = zeroPad;
    m_decimal.sign = plus ? '+' : space ? ' ' : '\0';
    m_decimal.width = width;
}

// What printf gives for "%[-+ 0][width]d" (or u) without precision, written without printf. The
// value as printf would read it for d and i (asSigned) and for u (asUnsigned).
void Formatter::appendDecimal(long long asSigned, unsigned long long asUnsigned)
{
    const bool negative = m_decimal.isSigned && asSigned < 0;
    const unsigned long long magnitude = !m_decimal.isSigned ? asUnsigned
                                         : negative ? 0ull - static_cast<unsigned long long>(asSigned)
                                                    : static_cast<unsigned long long>(asSigned);
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
    const uint32_t count = uint32_t(result.ptr - digits);
    const char sign = negative ? '-' : m_decimal.isSigned ? m_decimal.sign : '\0';
    const uint32_t length = count + (sign ? 1 : 0);
    const uint32_t pad = m_decimal.width > length ? m_decimal.width - length : 0;
    if (!m_decimal.left && !m_decimal.zeroPad)
        for (uint32_t k = 0; k < pad; ++k)
            push(' ');
    if (sign)
        push(uint32_t(sign));
    if (!m_decimal.left && m_decimal.zeroPad)
        for (uint32_t k = 0; k < pad; ++k)
            push('0');
    appendBytes(digits, count);
    if (m_decimal.left)
        for (uint32_t k = 0; k < pad; ++k)
            push(' ');
}

bool Formatter::next()
{
    const uint32_t start = m_position;
    if (!findSpec()) {
        const uint32_t n = m_pattern.length();
        if (start < n)
            appendLiteral(start, n);
        m_position = n;
        m_kind = KIND_LITERAL;
        return false;
    }
    appendLiteral(start, m_specStart);
    m_position = uint32_t(m_specEnd) + 1;
    if (m_kind == KIND_LITERAL) {
        const String::Unit* p = m_pattern.units();
        for (uint32_t i = m_specStart; i < m_position; ++i)
            push(p[i]);
    }
    return true;
}

void Formatter::appendLiteral(uint32_t begin, uint32_t end)
{
    const String::Unit* p = m_pattern.units();
    for (uint32_t i = begin; i < end; ++i) {
        push(p[i]);
        if (p[i] == '%' && i + 1 < end && p[i + 1] == '%')
            ++i;
    }
}

void Formatter::appendBytes(const char* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        appendUnit(static_cast<unsigned char>(bytes[i]));
}

void Formatter::appendPrintf(const char* spec, ...)
{
    char buffer[kPrintfBufferBytes];
    va_list args;
    va_start(args, spec);
    const int written = std::vsnprintf(buffer, sizeof buffer, spec, args);
    va_end(args);
    if (written > 0)
        appendBytes(buffer, size_t(std::min(written, kPrintfBufferBytes - 1)));
}

void Formatter::wideSpec(char* buffer) const
{
    const size_t length = std::strlen(m_spec);
    std::memcpy(buffer, m_spec, length - 1);
    buffer[length - 1] = 'l';
    buffer[length] = 'l';
    buffer[length + 1] = m_spec[length - 1];
    buffer[length + 2] = '\0';
}

bool Formatter::isPlainString() const { return m_spec[0] == '%' && m_spec[1] == 's' && m_spec[2] == '\0'; }

void Formatter::feedDigits(const char* digits, size_t count)
{
    if (isPlainString())
        appendBytes(digits, count);   // what printfUtf8("%s", ASCII) gives
    else
        appendString(String::printfUtf8(m_spec, String(digits, uint32_t(count))));
}

void Formatter::feedText(const String& text)
{
    if (isPlainString() && isPlainRoundTrip(text))
        appendString(text);
    else
        appendString(String::printfUtf8(m_spec, text));
}

template <class T>
void Formatter::feedInteger(T value, bool wide)
{
    // A narrow value is printed as printf reads an int or unsigned argument.
    using Narrow = std::conditional_t<std::is_signed_v<T>, int, unsigned>;
    switch (m_kind) {
    case KIND_CHARACTER:
        appendUnit(static_cast<uint32_t>(value));
        break;
    case KIND_INTEGER:
        if (m_decimal.enabled) {
            // As printf reads the argument: int or long long, signed or not by the conversion.
            const Narrow narrow = static_cast<Narrow>(value);
            appendDecimal(wide ? static_cast<long long>(value) : static_cast<int>(narrow),
                          wide ? static_cast<unsigned long long>(value) : static_cast<unsigned>(narrow));
        } else if (wide) {
            char spec[kMaxSpecLength + 3];
            wideSpec(spec);
            appendPrintf(spec, value);
        } else {
            appendPrintf(m_spec, static_cast<Narrow>(value));
        }
        break;
    case KIND_REAL:
        appendPrintf(m_spec, static_cast<double>(value));
        break;
    case KIND_STRING: {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        feedDigits(digits, size_t(result.ptr - digits));
        break;
    }
    case KIND_LITERAL:
        break;
    }
}

void Formatter::feedSigned(long long value, bool wide) { feedInteger(value, wide); }

void Formatter::feedUnsigned(unsigned long long value, bool wide) { feedInteger(value, wide); }

void Formatter::feedReal(double value)
{
    switch (m_kind) {
    case KIND_CHARACTER:
        appendUnit(static_cast<uint32_t>(truncateToInt(value)));
        break;
    case KIND_INTEGER:
        appendPrintf(m_spec, truncateToInt(value));
        break;
    case KIND_REAL:
        appendPrintf(m_spec, value);
        break;
    case KIND_STRING: {
        char text[kPrintfBufferBytes];
        const int written = std::snprintf(text, sizeof text, "%f", value);
        if (written > 0)
            feedDigits(text, size_t(std::min(written, kPrintfBufferBytes - 1)));
        break;
    }
    case KIND_LITERAL:
        break;
    }
}

void Formatter::feed(const String& value)
{
    switch (m_kind) {
    case KIND_CHARACTER:
        if (!value.isEmpty())
            appendUnit(value[0]);
        break;
    case KIND_INTEGER:
        appendPrintf(m_spec, toInt(value));
        break;
    case KIND_REAL:
        appendPrintf(m_spec, toReal(value));
        break;
    case KIND_STRING:
        feedText(value);
        break;
    case KIND_LITERAL:
        break;
    }
}

// ---- ValueReader ----------------------------------------------------------------------------------

namespace {

// White space of the classic locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// For a floating-point text that from_chars found out of range: true when its magnitude is huge
// (overflow), false when it is tiny (underflow). The text is a sign, digits with at most one '.',
// and an exponent.
bool isOverflow(const char* first, const char* last)
{
    const char* p = first;
    if (p < last && (*p == '-' || *p == '+'))
        ++p;
    long long position = 0;   // decimal exponent of the first significant digit, plus one
    bool found = false;
    bool afterPoint = false;
    for (; p < last && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        if (!found && *p != '0') {
            found = true;
            if (afterPoint)
                break;
            ++position;
        } else if (found && !afterPoint) {
            ++position;
        } else if (!found && afterPoint) {
            --position;
        }
    }
    while (p < last && *p != 'e' && *p != 'E')
        ++p;
    long long exponent = 0;
    if (p < last) {
        ++p;
        bool negative = false;
        if (p < last && (*p == '-' || *p == '+'))
            negative = *p++ == '-';
        for (; p < last && isDigitChar(*p); ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1000000000LL);
        if (negative)
            exponent = -exponent;
    }
    return position + exponent > 0;
}

} // namespace

ValueReader::ValueReader(const String& text) : m_text(text.toStdString()) {}

bool ValueReader::scanInteger(unsigned long long limitPositive, unsigned long long limitNegative,
                              unsigned long long& magnitude, bool& negative)
{
    if (m_failed)
        return false;
    const size_t n = m_text.size();
    size_t i = m_position;
    while (i < n && isSpace(m_text[i]))
        ++i;
    negative = false;
    if (i < n && (m_text[i] == '-' || m_text[i] == '+')) {
        negative = m_text[i] == '-';
        ++i;
    }
    const unsigned long long limit = negative ? limitNegative : limitPositive;
    const size_t digitsStart = i;
    bool overflow = false;
    unsigned long long result = 0;
    for (; i < n && isDigitChar(m_text[i]); ++i) {
        const unsigned digit = unsigned(m_text[i] - '0');
        if (result > (limit - digit) / 10)
            overflow = true;   // the stream goes on taking digits
        else
            result = result * 10 + digit;
    }
    m_position = i;
    if (i == digitsStart || overflow) {
        m_failed = true;
        return false;
    }
    magnitude = result;
    return true;
}

bool ValueReader::read(int& v)
{
    unsigned long long magnitude;
    bool negative;
    if (!scanInteger(unsigned(INT_MAX), unsigned(INT_MAX) + 1u, magnitude, negative))
        return false;
    v = static_cast<int>(negative ? 0u - unsigned(magnitude) : unsigned(magnitude));
    return true;
}

bool ValueReader::read(unsigned& v)
{
    unsigned long long magnitude;
    bool negative;
    if (!scanInteger(UINT_MAX, UINT_MAX, magnitude, negative))
        return false;
    v = negative ? 0u - unsigned(magnitude) : unsigned(magnitude);
    return true;
}

bool ValueReader::read(long long& v)
{
    unsigned long long magnitude;
    bool negative;
    if (!scanInteger(static_cast<unsigned long long>(LLONG_MAX), static_cast<unsigned long long>(LLONG_MAX) + 1u,
                     magnitude, negative))
        return false;
    v = static_cast<long long>(negative ? 0ull - magnitude : magnitude);
    return true;
}

template <class T>
bool ValueReader::readReal(T& v)
{
    if (m_failed)
        return false;
    const size_t n = m_text.size();
    size_t i = m_position;
    while (i < n && isSpace(m_text[i]))
        ++i;
    const size_t start = i;
    if (i < n && (m_text[i] == '-' || m_text[i] == '+'))
        ++i;
    // The stream's grammar: digits with at most one '.', then, once a digit was seen, one 'e' or
    // 'E' with an optional sign and digits. Everything it takes is consumed, even when the
    // conversion then fails ("1e", ".").
    bool mantissa = false;
    bool point = false;
    bool exponent = false;
    while (i < n) {
        const char c = m_text[i];
        if (isDigitChar(c)) {
            mantissa = true;
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
            exponent = true;
            ++i;
            if (i < n && (m_text[i] == '+' || m_text[i] == '-'))
                ++i;
            continue;
        } else {
            break;
        }
        ++i;
    }
    m_position = i;

    const char* first = m_text.data() + start;
    const char* last = m_text.data() + i;
    if (first < last && *first == '+')
        ++first;
    T value{};
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range && result.ptr == last) {
        if (isOverflow(first, last)) {
            m_failed = true;
            return false;
        }
        value = *first == '-' ? -T(0) : T(0);   // an underflow reads as zero
    } else if (result.ec != std::errc() || result.ptr != last) {
        m_failed = true;
        return false;
    }
    v = value;
    return true;
}

bool ValueReader::read(float& v) { return readReal(v); }

bool ValueReader::read(double& v) { return readReal(v); }

bool ValueReader::skipSeparator()
{
    if (m_failed || m_position >= m_text.size()) {
        m_failed = true;
        return false;
    }
    ++m_position;
    return true;
}

} // namespace RBS

using RBS::String;

// ---- text forms -----------------------------------------------------------------------------------

namespace {

template <class T>
String integerText(T value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return String(digits, uint32_t(result.ptr - digits));
}

String realText(double value)
{
    char text[4096];
    const int written = std::snprintf(text, sizeof text, "%f", value);
    return written > 0 ? String(text, uint32_t(std::min(written, int(sizeof text) - 1))) : String();
}

template <class T>
void readInto(T& target, const String& text)
{
    if (text.isEmpty())
        return;
    RBS::ValueReader reader(text);
    T value;
    if (reader.read(value))
        target = value;
}

} // namespace

String toString(bool value) { return String(value ? "1" : "0"); }
String toString(unsigned char value) { return integerText(unsigned(value)); }
String toString(unsigned value) { return integerText(value); }
String toString(int value) { return integerText(value); }
String toString(long value) { return integerText(static_cast<long long>(value)); }
String toString(long long value) { return integerText(value); }
String toString(unsigned long value) { return integerText(static_cast<unsigned long long>(value)); }
String toString(unsigned long long value) { return integerText(value); }
String toString(float value) { return realText(value); }
String toString(double value) { return realText(value); }

// ---- readers --------------------------------------------------------------------------------------

void fromString(String& target, const String& text)
{
    if (!text.isEmpty())
        target = text;
}

void fromString(bool& target, const String& text)
{
    int value = -1;
    readInto(value, text);
    if (value == 0)
        target = false;
    else if (value == 1)
        target = true;
}

void fromString(unsigned char& target, const String& text)
{
    unsigned value = target;
    readInto(value, text);
    target = static_cast<unsigned char>(value & 0xFF);
}

void fromString(int& target, const String& text) { readInto(target, text); }
void fromString(unsigned& target, const String& text) { readInto(target, text); }
void fromString(long long& target, const String& text) { readInto(target, text); }
void fromString(float& target, const String& text) { readInto(target, text); }
void fromString(double& target, const String& text) { readInto(target, text); }

void fromString(long& target, const String& text)
{
    long long value = 0;
    if (text.isEmpty())
        return;
    RBS::ValueReader reader(text);
    if (!reader.read(value))
        return;
    if constexpr (sizeof(long) < sizeof(long long)) {
        if (value < LONG_MIN || value > LONG_MAX)
            return;
    }
    target = static_cast<long>(value);
}

namespace {

// What fromString reads into a variable that starts as the given value.
template <class T>
T readOr(const String& text, T value)
{
    fromString(value, text);
    return value;
}

} // namespace

int toInt(const String& text) { return readOr(text, 0); }

unsigned toUnsigned(const String& text) { return readOr(text, 0u); }

unsigned toUnsigned(const String& text, unsigned defaultValue) { return readOr(text, defaultValue); }

double toReal(const String& text) { return readOr(text, 0.0); }

// ---- splitting ------------------------------------------------------------------------------------

namespace {

template <class Add>
void splitStrings(const String& text, const String& separator, bool trim, bool skipEmpty, Add&& add)
{
    RBS::detail::forEachPiece(text, separator, [&](uint32_t begin, uint32_t count) {
        String piece = text.substr(begin, count);
        if (trim)
            piece = piece.trim();
        if (skipEmpty && piece.isEmpty())
            return;
        add(std::move(piece));
    });
}

} // namespace

void split(const String& text, const String& separator, std::vector<String>& out, bool trim, bool skipEmpty)
{
    splitStrings(text, separator, trim, skipEmpty, [&](String&& piece) { out.push_back(std::move(piece)); });
}

void split(const String& text, const String& separator, std::list<String>& out, bool trim, bool skipEmpty)
{
    splitStrings(text, separator, trim, skipEmpty, [&](String&& piece) { out.push_back(std::move(piece)); });
}

void split(const String& text, const String& separator, std::set<String>& out, bool trim, bool skipEmpty)
{
    splitStrings(text, separator, trim, skipEmpty, [&](String&& piece) { out.insert(std::move(piece)); });
}

// ---- localized texts ------------------------------------------------------------------------------

namespace {

std::span<const sFallbackText> g_fallbackTexts;

} // namespace

void setFallbackTexts(std::span<const sFallbackText> texts) { g_fallbackTexts = texts; }

String getLocalizedText(const String& key)
{
    if (iStringManager* manager = iStringManager::getInstance())
        return manager->getString(key);
    for (const sFallbackText& fallback : g_fallbackTexts)
        if (key == fallback.key)
            return String::fromUtf8(fallback.text);
    return key;
}

String getLocalizedText(const String& key, unsigned n) { return RBS::format(getLocalizedText(key), n); }

// ---- user data ------------------------------------------------------------------------------------

String getPrefString(const String& key, int user)
{
    const iPrefs* prefs = iPrefs::getInstance();
    return prefs ? prefs->get(key, user) : String();
}
