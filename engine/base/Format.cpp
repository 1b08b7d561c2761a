/*
 * Fills the placeholders of a pattern one at a time. Each call of next() copies the literal text
 * before a placeholder, using findSpec() to locate it and classify() to decide whether printf may
 * see it. The feed functions then print a value according to the kind and specification left in
 * the members, so they belong after a next() that returned true. Output collects in one growing
 * buffer of code units. Plain decimals and plain strings bypass printf, and the shortcuts must
 * print exactly what printf would.
 */
#include "engine/base/Format.h"

#include "engine/base/MathUtils.h"
#include "engine/base/PrintfBuffer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <type_traits>

namespace RBS {

namespace {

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
        // The size test sits inside the loop so that a long text stops early, before the byte
        // count could overflow. One byte of the buffer stays reserved for the terminator.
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
    // The old units are copied before the swap because m_units may point into m_heap itself.
    // Afterwards it has to be set again, as the swap hands the old storage to the local vector.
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

// Leaves m_position alone; next() moves it. A second call without next() therefore finds the same
// placeholder again, but a printf specification would then take another argument number.
bool Formatter::findSpec()
{
    const String::Unit* p = m_pattern.units();
    const uint32_t n = m_pattern.length();
    uint32_t i = m_position;
    for (;;) {
        while (i < n && p[i] != '%')
            ++i;
        // A single '%' as the last character starts no placeholder and stays literal text.
        if (i + 1 >= n)
            return false;
        if (p[i + 1] != '%')
            break;
        i += 2;   // "%%" is literal text
    }

    // The positional form is tested before the printf form. Otherwise the scan below would run
    // through the second '%' and take "%1% d" as one specification ending at 'd'.
    if (i + 2 < n && isDigit(p[i + 1]) && p[i + 2] == '%') {
        m_specStart = i;
        m_specEnd = int(i + 2);
        m_argument = int(p[i + 1] - '0');
        std::memcpy(m_spec, "%s", 3);
        m_kind = KIND_STRING;
        return true;
    }

    // Length modifiers do not stop the scan, so "%ld" is taken whole and classify() can reject it
    // as a unit.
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
    // Literal is the starting answer, so each early return below leaves the specification to be
    // copied as text. The kind changes only after all checks have passed.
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
        // Checked after each digit, so a long run of digits cannot overflow the number.
        if (width > kMaxFieldWidth)
            return;
    }
    bool hasPrecision = false;
    // A '.' without digits still counts as a precision, which sends "%.d" through printf instead
    // of appendDecimal.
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
    // The checks above have admitted only ASCII characters, so narrowing to char loses nothing.
    // The length limit leaves room for the terminator.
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
    // The negation is done in unsigned arithmetic because the lowest long long has no positive
    // counterpart; it yields 9223372036854775808 here.
    const unsigned long long magnitude = !m_decimal.isSigned ? asUnsigned
                                         : negative ? 0ull - static_cast<unsigned long long>(asSigned)
                                                    : static_cast<unsigned long long>(asSigned);
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
    const uint32_t count = uint32_t(result.ptr - digits);
    const char sign = negative ? '-' : m_decimal.isSigned ? m_decimal.sign : '\0';
    const uint32_t length = count + (sign ? 1 : 0);
    const uint32_t pad = m_decimal.width > length ? m_decimal.width - length : 0;
    // Spaces go before the sign and zeros after it: -42 has length 3, so "%5d" gives two spaces
    // and "-42", while "%05d" gives "-0042". With '-', the '0' flag has no effect and the spaces
    // follow the digits.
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

// For "Hi %s!" the first call appends "Hi ", sets the position to 5 and returns true. The second
// finds no placeholder, appends "!" and returns false.
bool Formatter::next()
{
    const uint32_t start = m_position;
    if (!findSpec()) {
        const uint32_t n = m_pattern.length();
        if (start < n)
            appendLiteral(start, n);
        m_position = n;
        // A value fed after the end is dropped, because the literal kind prints nothing.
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
        // Skips the second sign of a pair, so "100%%" comes out as "100%".
        if (p[i] == '%' && i + 1 < end && p[i + 1] == '%')
            ++i;
    }
}

void Formatter::appendBytes(const char* bytes, size_t count)
{
    // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended into a huge
    // code unit.
    for (size_t i = 0; i < count; ++i)
        appendUnit(static_cast<unsigned char>(bytes[i]));
}

// Each output byte becomes one unit with no UTF-8 decoding, so this serves the numeric conversions
// only; text goes through String::printfUtf8. A result of zero or less appends nothing.
void Formatter::appendPrintf(const char* spec, ...)
{
    char buffer[kPrintfBufferBytes];
    va_list args;
    va_start(args, spec);
    const int written = printToBuffer(buffer, spec, args);
    va_end(args);
    if (written > 0)
        appendBytes(buffer, size_t(written));
}

// Turns "%08x" into "%08llx". The buffer must hold the specification plus three bytes: two letters
// and the terminator.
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
    // Any width or precision, or a text that would not survive the round trip, takes the printf
    // path so that its padding and cutting apply.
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
            // The signedness follows the conversion, not the argument's type: a narrow -1 under
            // "%u" prints 4294967295 and a wide one 18446744073709551615.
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
        // Enough for the 20 characters of the longest 64-bit value. std::to_chars writes no
        // terminator, so the length comes from the returned pointer.
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        feedDigits(digits, size_t(result.ptr - digits));
        break;
    }
    // next() has already copied the specification as text, so the argument is used up without
    // printing.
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
        // A direct cast of a double outside the target's range would be undefined, so the value
        // passes through Math::clampToInt first.
        appendUnit(static_cast<uint32_t>(Math::clampToInt(value)));
        break;
    case KIND_INTEGER:
        // The specification carries no "ll" here, so printf reads an int and must be given one.
        appendPrintf(m_spec, Math::clampToInt(value));
        break;
    case KIND_REAL:
        appendPrintf(m_spec, value);
        break;
    case KIND_STRING: {
        char text[kPrintfBufferBytes];
        // The number is written with six decimals first and then treated as a string: 1.5 becomes
        // "1.500000", which "%10s" pads with two spaces and "%.3s" cuts to "1.5".
        const int written = printToBuffer(text, "%f", value);
        if (written > 0)
            feedDigits(text, size_t(written));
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
        // Only the first unit of the text is printed, and an empty text prints nothing.
        if (!value.isEmpty())
            appendUnit(value[0]);
        break;
    case KIND_INTEGER:
        // Text under a numeric conversion is parsed first, so "12" with "%04d" prints "0012" and
        // text without a number prints as 0.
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

} // namespace RBS
