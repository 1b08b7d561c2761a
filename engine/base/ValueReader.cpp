#include "engine/base/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

namespace RBS {

namespace {

// White space of the classic locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// The first position at or after i that holds no white space.
size_t skipSpace(const std::string& text, size_t i)
{
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return i;
}

// For a floating-point text that from_chars found out of range: true when its magnitude is huge
// (overflow), false when it is tiny (underflow). The text is a sign, digits with at most one '.',
// and an exponent.
bool isOverflow(const char* first, const char* last)
{
    const char* p = first;
    if (p < last && (*p == '-' || *p == '+'))
        ++p;
    long long position = 0; // decimal exponent of the first significant digit, plus one
    bool found = false;
    bool afterPoint = false;
    for (; p < last && *p != 'e' && *p != 'E'; ++p)
    {
        if (*p == '.')
        {
            afterPoint = true;
            continue;
        }
        if (!found && *p != '0')
        {
            found = true;
            if (afterPoint)
                break;
            ++position;
        }
        else if (found && !afterPoint)
        {
            ++position;
        }
        else if (!found && afterPoint)
        {
            --position;
        }
    }
    while (p < last && *p != 'e' && *p != 'E')
        ++p;
    long long exponent = 0;
    if (p < last)
    {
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
    size_t i = skipSpace(m_text, m_position);
    negative = false;
    if (i < n && (m_text[i] == '-' || m_text[i] == '+'))
    {
        negative = m_text[i] == '-';
        ++i;
    }
    const unsigned long long limit = negative ? limitNegative : limitPositive;
    const size_t digitsStart = i;
    bool overflow = false;
    unsigned long long result = 0;
    for (; i < n && isDigitChar(m_text[i]); ++i)
    {
        const unsigned digit = unsigned(m_text[i] - '0');
        if (result > (limit - digit) / 10)
            overflow = true; // the stream goes on taking digits
        else
            result = result * 10 + digit;
    }
    m_position = i;
    if (i == digitsStart || overflow)
    {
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
    size_t i = skipSpace(m_text, m_position);
    const size_t start = i;
    if (i < n && (m_text[i] == '-' || m_text[i] == '+'))
        ++i;
    // The stream's grammar: digits with at most one '.', then, once a digit was seen, one 'e' or
    // 'E' with an optional sign and digits. Everything it takes is consumed, even when the
    // conversion then fails ("1e", ".").
    bool mantissa = false;
    bool point = false;
    bool exponent = false;
    while (i < n)
    {
        const char c = m_text[i];
        if (isDigitChar(c))
        {
            mantissa = true;
        }
        else if (c == '.' && !point && !exponent)
        {
            point = true;
        }
        else if ((c == 'e' || c == 'E') && !exponent && mantissa)
        {
            exponent = true;
            ++i;
            if (i < n && (m_text[i] == '+' || m_text[i] == '-'))
                ++i;
            continue;
        }
        else
        {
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
    if (result.ec == std::errc::result_out_of_range && result.ptr == last)
    {
        if (isOverflow(first, last))
        {
            m_failed = true;
            return false;
        }
        value = *first == '-' ? -T(0) : T(0); // an underflow reads as zero
    }
    else if (result.ec != std::errc() || result.ptr != last)
    {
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
    if (m_failed || m_position >= m_text.size())
    {
        m_failed = true;
        return false;
    }
    ++m_position;
    return true;
}

} // namespace RBS
