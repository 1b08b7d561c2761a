/*
 * Converts numbers and flags to text and back. The writers format into a stack buffer and build a
 * String from it. The readers change their target only when a value was read, so a caller presets
 * the default and calls fromString; readOr wraps this pattern for toInt, toUnsigned and toReal.
 */
#include "engine/base/Format.h"

#include "engine/base/PrintfBuffer.h"

#include <charconv>
#include <climits>

using RBS::String;

// ---- writers --------------------------------------------------------------------------------------

namespace {

template <class T>
String integerText(T value)
{
    // 24 characters hold the longest 64-bit value, 20 characters with its sign; to_chars writes no
    // terminator, so the length comes from result.ptr.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return String(digits, uint32_t(result.ptr - digits));
}

String realText(double value)
{
    // "%f" writes every integer digit, over 300 for the largest doubles, and six decimals: 0.5
    // gives "0.500000".
    char text[RBS::kPrintfBufferBytes];
    const int written = RBS::printToBuffer(text, "%f", value);
    return written > 0 ? String(text, uint32_t(written)) : String();
}

template <class T>
void readInto(T& target, const String& text)
{
    if (text.isEmpty())
        return;
    RBS::ValueReader reader(text);
    // Stays uninitialized until the reader reports success, and is not used otherwise.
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
    // -1 stands for "nothing read": empty or unreadable text, like any number but 0 and 1, leaves
    // target as it was.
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
    // Only the low eight bits are kept, so 300 becomes 44.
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
    // Where long has 32 bits, a value outside its range leaves target unchanged instead of being
    // cut; where both types have the same size the check drops out.
    if constexpr (sizeof(long) < sizeof(long long))
    {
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
    // value is a copy of the default, so a failed read returns that default.
    fromString(value, text);
    return value;
}

} // namespace

int toInt(const String& text) { return readOr(text, 0); }

unsigned toUnsigned(const String& text) { return readOr(text, 0u); }

unsigned toUnsigned(const String& text, unsigned defaultValue) { return readOr(text, defaultValue); }

double toReal(const String& text) { return readOr(text, 0.0); }
