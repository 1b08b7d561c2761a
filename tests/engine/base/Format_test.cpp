/*
 * Checks text formatting, number parsing, splitting and localized lookup on the engine's String.
 * The format tests compare whole results, while the Formatter tests drive the same kind of pattern
 * step by step with next and feed. Two tests take their expected values from a reference: snprintf
 * for integer specifications and a classic-locale input stream for ValueReader. Parsing follows
 * one rule throughout, that a failed read leaves its target unchanged, and the typed split relies
 * on a fromString for its element type. The enum names are registered before the tests run, and
 * the localized tests differ in whether a string manager exists.
 */
#include "engine/base/Format.h"

#include "engine/base/iStringManager.h"
#include "tests/common/FakeStringManager.h"

#include <gtest/gtest.h>

#include "tests/common/StringText.h"
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using RBS::String;

using test::utf8;

// Builds a String straight from 32-bit units, so that tests can use values that do not fit in a
// char, such as 0x20AC or 0x133.
String units(std::initializer_list<uint32_t> list)
{
    std::vector<uint32_t> v(list);
    return String::fromUnits(v.data(), uint32_t(v.size()));
}

// Letter is 65 so that %c has a printable unit to show: it gives "A", while %s would give the
// registered name.
enum class eFormatColor { Red = 0, Green = 1, Letter = 65 };
enum eFormatUnscoped : unsigned { FORMAT_UNSCOPED_A = 7 };

struct RegisterFormatEnums
{
    // Runs when g_registerFormatEnums is initialized, before the tests start. EnumByName and
    // StringAndEnum depend on these names being there.
    RegisterFormatEnums()
    {
        EnumRegistry<eFormatColor>::get().add(eFormatColor::Red, "red");
        EnumRegistry<eFormatColor>::get().add(eFormatColor::Green, "green");
        EnumRegistry<eFormatColor>::get().add(eFormatColor::Letter, "letter");
        EnumRegistry<eFormatUnscoped>::get().add(FORMAT_UNSCOPED_A, "seven");
    }
} g_registerFormatEnums;

// ---- format: positional placeholders ------------------------------------------------------------

TEST(Format, PositionalPlaceholders)
{
    EXPECT_EQ(utf8(RBS::format("%1% of %2%", 3u, 10u)), "3 of 10");
    EXPECT_EQ(utf8(RBS::format("%2%-%1%", 1u, 2u)), "2-1");
    // Numbering starts at 1, so neither 0 nor a number beyond the last argument names anything,
    // and both print nothing.
    EXPECT_EQ(utf8(RBS::format("%3%", 1u)), "");
    EXPECT_EQ(utf8(RBS::format("%0%", 1u)), "");
    EXPECT_EQ(utf8(RBS::format("%1%%1%", 4u)), "44");
    // A positional placeholder carries no precision, so reals get the six decimals that %f has by
    // default.
    EXPECT_EQ(utf8(RBS::format("%1%", 1.5f)), "1.500000");
    EXPECT_EQ(utf8(RBS::format("%1%", 2.25)), "2.250000");
    EXPECT_EQ(utf8(RBS::format("%1%", -3)), "-3");
    EXPECT_EQ(utf8(RBS::format("%1%", "abc")), "abc");
    EXPECT_EQ(utf8(RBS::format("%1%", String("x"))), "x");
}

TEST(Format, LiteralPercentSigns)
{
    EXPECT_EQ(utf8(RBS::format("100%%")), "100%");
    EXPECT_EQ(utf8(RBS::format("100%%", 5u)), "100%");
    EXPECT_EQ(utf8(RBS::format("%%%1%", 5u)), "%5");
    EXPECT_EQ(utf8(RBS::format("a%%b%%%%c %1%", 5u)), "a%b%%c 5");
    // A single percent sign at the end stays.
    EXPECT_EQ(utf8(RBS::format("abc%", 5u)), "abc%");
    EXPECT_EQ(utf8(RBS::format("%1% abc%", 5u)), "5 abc%");
    // Text after the last placeholder is appended once, its "%%" turned into "%".
    EXPECT_EQ(utf8(RBS::format("%1% 100% !", 7u)), "7 100% !");
    EXPECT_EQ(utf8(RBS::format("%1% 100%% !", 7u)), "7 100% !");
    // No conversion character: copied unchanged.
    EXPECT_EQ(utf8(RBS::format("%5", 7u)), "%5");
    EXPECT_EQ(utf8(RBS::format("x %5 y", 7u)), "x %5 y");
    EXPECT_EQ(utf8(RBS::format("")), "");
    EXPECT_EQ(utf8(RBS::format("plain text")), "plain text");
}

TEST(Format, LonePercentStartsPrintfSpecification)
{
    // "% s": the blank flag and the conversion s.
    EXPECT_EQ(utf8(RBS::format("100% sure", 7u)), "1007ure");
    // A two-digit number between percent signs is no positional placeholder.
    EXPECT_EQ(utf8(RBS::format("%12%", 7u)), "%12%");
}

TEST(Format, PrintfSpecifications)
{
    EXPECT_EQ(utf8(RBS::format("%02u:%02u", 5u, 7u)), "05:07");
    EXPECT_EQ(utf8(RBS::format("%c", 65u)), "A");
    EXPECT_EQ(utf8(RBS::format("%d", -3)), "-3");
    // The conversion letter decides how the 32 bits are read, so -1 prints as 2^32 - 1.
    EXPECT_EQ(utf8(RBS::format("%u", -1)), "4294967295");
    EXPECT_EQ(utf8(RBS::format("%-5d|", 42)), "42   |");
    EXPECT_EQ(utf8(RBS::format("%+d", 5)), "+5");
    EXPECT_EQ(utf8(RBS::format("%#x %X %o", 255u, 255u, 8u)), "0xff FF 10");
    EXPECT_EQ(utf8(RBS::format("%e", 1.5)), "1.500000e+00");
    // An integer argument is converted to a real when the conversion asks for one.
    EXPECT_EQ(utf8(RBS::format("%.2f", 2u)), "2.00");
    // 2.25 is exact in binary and lies halfway between 2.2 and 2.3. The tie goes to the even
    // digit, and width 5 adds two blanks.
    EXPECT_EQ(utf8(RBS::format("%5.1f|", 2.25f)), "  2.2|");
    EXPECT_EQ(utf8(RBS::format("%g", 0.5)), "0.5");
    EXPECT_EQ(utf8(RBS::format("%s", 12u)), "12");
    EXPECT_EQ(utf8(RBS::format("%5s|", 12u)), "   12|");
    EXPECT_EQ(utf8(RBS::format("%i", 9)), "9");
    // A missing argument prints nothing.
    EXPECT_EQ(utf8(RBS::format("[%d]")), "[]");
    // The second %d has no argument left and prints nothing, but the blank before it is ordinary
    // text and stays.
    EXPECT_EQ(utf8(RBS::format("%d %d", 1)), "1 ");
}

// The int and unsigned overloads let values up to UINT_MAX reach snprintf without first being
// converted to int. The buffer is ample, as the widest specification used here asks for 25
// characters.
std::string withSnprintf(const char* spec, int value)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, spec, value);
    return buffer;
}

std::string withSnprintf(const char* spec, unsigned value)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, spec, value);
    return buffer;
}

// Widens the specification by putting "ll" before its last character: "%-8u" becomes "%-8llu".
// This works only if the text ends with its conversion letter.
std::string withSnprintfWide(const char* spec, long long value)
{
    std::string wide(spec);
    wide.insert(wide.size() - 1, "ll");
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, wide.c_str(), value);
    return buffer;
}

TEST(Format, DecimalSpecificationsMatchSnprintf)
{
    // Every entry must end with its conversion letter, or withSnprintfWide would insert "ll" in
    // the wrong place. Some entries hold conflicting flags: in "%-0+ 8i" the minus overrides the
    // zero and the plus overrides the blank, so 42 prints as "+42" followed by five blanks.
    const char* const specs[] = {
        "%d", "%5d", "%-5d", "%05d", "%+d", "% d", "%+05d", "%-+5d", "% 05d", "%0-5d", "%u", "%+u", "% u",
        "%08u", "%-8u", "%i", "%-0+ 8i", "%1d", "%0d", "%00d", "%+ d", "%025d", "%.3d", "%5.3d", "%.0d",
        "%x", "%#o", "%-#10X",
    };
    const int ints[] = {0, 1, -1, 42, -42, 12345, INT_MIN, INT_MAX};
    const unsigned unsigneds[] = {0u, 7u, 4000000000u, UINT_MAX};
    const long long wides[] = {0, -1, 1099511627776LL, -1099511627776LL, LLONG_MIN, LLONG_MAX};
    for (const char* spec : specs) {
        for (int v : ints)
            EXPECT_EQ(utf8(RBS::format(spec, v)), withSnprintf(spec, v)) << spec << " " << v;
        for (unsigned v : unsigneds)
            EXPECT_EQ(utf8(RBS::format(spec, v)), withSnprintf(spec, v)) << spec << " " << v;
        for (long long v : wides) {
            EXPECT_EQ(utf8(RBS::format(spec, v)), withSnprintfWide(spec, v)) << spec << " " << v;
            // The unsigned copy has the same 64 bits as v, so the expected text is the same too.
            // With %d, the largest unsigned value must print as -1.
            EXPECT_EQ(utf8(RBS::format(spec, static_cast<unsigned long long>(v))), withSnprintfWide(spec, v))
                << spec << " " << v;
        }
        // Types narrower than int are expected to print as the int they promote to, here -5 and 1.
        EXPECT_EQ(utf8(RBS::format(spec, static_cast<short>(-5))), withSnprintf(spec, -5)) << spec;
        EXPECT_EQ(utf8(RBS::format(spec, true)), withSnprintf(spec, 1)) << spec;
    }
}

TEST(Format, PositionalPlaceholdersDoNotAdvanceAutomaticNumbering)
{
    // %2% picks argument 2 by number and leaves the automatic count alone, so the two %d that
    // follow still take arguments 1 and 2.
    EXPECT_EQ(utf8(RBS::format("%2% %d %d", 10u, 20u)), "20 10 20");
}

TEST(Format, SixtyFourBitIntegers)
{
    // 2^40 has only zeros in its low 32 bits, so a value cut down to int would print 0 and be
    // noticed at once.
    const int64_t big = int64_t(1) << 40;
    EXPECT_EQ(utf8(RBS::format("%d", big)), "1099511627776");
    EXPECT_EQ(utf8(RBS::format("%1%", big)), "1099511627776");
    EXPECT_EQ(utf8(RBS::format("%1%", std::numeric_limits<uint64_t>::max())), "18446744073709551615");
    EXPECT_EQ(utf8(RBS::format("%x", uint64_t(0xABCDEF012345ull))), "abcdef012345");
    EXPECT_EQ(utf8(RBS::format("%1%", std::numeric_limits<long long>::min())), "-9223372036854775808");
    EXPECT_EQ(utf8(RBS::format("%08u", 42ull)), "00000042");
}

TEST(Format, FloatArguments)
{
    // Integer conversions drop the fraction toward zero: 3.9 gives 3, -3.9 gives -3, and 65.7
    // gives unit 65, which is "A".
    EXPECT_EQ(utf8(RBS::format("%d", 3.9f)), "3");
    EXPECT_EQ(utf8(RBS::format("%d", -3.9)), "-3");
    EXPECT_EQ(utf8(RBS::format("%c", 65.7f)), "A");
    EXPECT_EQ(utf8(RBS::format("%.3f", 2.5)), "2.500");
    // Values outside int saturate instead of being undefined; NaN gives 0.
    EXPECT_EQ(utf8(RBS::format("%d", 1e20f)), "2147483647");
    EXPECT_EQ(utf8(RBS::format("%d", -1e20)), "-2147483648");
    EXPECT_EQ(utf8(RBS::format("%d", std::nan(""))), "0");
    // 1e300 has 301 digits before the point. The point and six decimals add the other 7
    // characters, so nothing was cut off.
    EXPECT_EQ(utf8(RBS::format("%1%", 1e300)).size(), 301u + 7u);
}

TEST(Format, StringArguments)
{
    // %c takes the first unit of a string and appends nothing for an empty one.
    EXPECT_EQ(utf8(RBS::format("%c", String("xyz"))), "x");
    EXPECT_EQ(utf8(RBS::format("[%c]", String())), "[]");
    EXPECT_EQ(utf8(RBS::format("%d", String("42"))), "42");
    // A numeric conversion parses the string argument, and text that does not start with a number
    // counts as 0.
    EXPECT_EQ(utf8(RBS::format("%d", String("abc"))), "0");
    EXPECT_EQ(utf8(RBS::format("%.2f", String("1.5"))), "1.50");
    EXPECT_EQ(utf8(RBS::format("<%s>", String("h\xE9llo"))), "<h\xC3\xA9llo>");
    EXPECT_EQ(utf8(RBS::format("%1%", units({0x41, 0x20AC, 0x1F600}))), "A\xE2\x82\xAC\xF0\x9F\x98\x80");
    // Widths count bytes of UTF-8: "é" takes two of the six.
    EXPECT_EQ(utf8(RBS::format("%6s|", String("\xE9"))), "    \xC3\xA9|");
    EXPECT_EQ(utf8(RBS::format("%.1s|", String("abc"))), "a|");
    // Strings go through UTF-8: a byte-order mark unit does not survive.
    const String out = RBS::format("%1%", units({'a', 0xFEFF, 'b'}));
    EXPECT_EQ(out, String("ab"));
    EXPECT_EQ(utf8(RBS::format("%1%", static_cast<const char*>(nullptr))), "");
}

TEST(Format, CharacterUnitZeroAppendsNothing)
{
    EXPECT_EQ(utf8(RBS::format("[%c]", 0u)), "[]");
    // 0x20AC must arrive as one unit, neither narrowed to a byte nor spread over the three bytes
    // it takes in UTF-8.
    const String out = RBS::format("%c", 0x20ACu);
    ASSERT_EQ(out.length(), 1u);
    EXPECT_EQ(out[0], 0x20ACu);
}

TEST(Format, EnumByName)
{
    EXPECT_EQ(utf8(RBS::format("%1%", eFormatColor::Green)), "green");
    EXPECT_EQ(utf8(RBS::format("%s and %s", eFormatColor::Red, eFormatColor::Green)), "red and green");
    // Width applies to the registered name: "green" has five letters, so two blanks go in front.
    // The numeric conversions and %c below use the enumerator's value instead.
    EXPECT_EQ(utf8(RBS::format("%7s|", eFormatColor::Green)), "  green|");
    EXPECT_EQ(utf8(RBS::format("%d", eFormatColor::Green)), "1");
    EXPECT_EQ(utf8(RBS::format("%c", eFormatColor::Letter)), "A");
    EXPECT_EQ(utf8(RBS::format("%.1f", eFormatColor::Green)), "1.0");
    // Both placeholders read argument 1, because %1% does not advance the automatic numbering that
    // %d uses.
    EXPECT_EQ(utf8(RBS::format("%1%/%d", FORMAT_UNSCOPED_A)), "seven/7");
}

TEST(Format, LongOutput)
{
    // The limit of 4095 holds for each placeholder and not for the whole result. Two full ones
    // give 8190, while a single string of 5000 characters is cut to 4095.
    EXPECT_EQ(RBS::format("%4095d", 1).length(), 4095u);
    EXPECT_EQ(RBS::format("%4095d%4095d", 1, 2).length(), 8190u);
    const String text(std::string(5000, 'x'));
    EXPECT_EQ(RBS::format("%1%", text).length(), 4095u);
}

// ---- format: specifications printf must not see are copied as text ---------------------------------

TEST(FormatUnsafe, SpecificationsAreWrittenLiterally)
{
    // Among the things that turn a specification into plain text are length modifiers, %n, star
    // widths, C-style numbered arguments and flags that do not suit the conversion, such as the
    // zero in "%05s".
    const char* const patterns[] = {
        "%n", "%hn", "%hhn", "%ln", "%p", "%C", "%S", "%lc", "%ls", "%ld", "%lld", "%lu", "%hd", "%hhd",
        "%zu", "%jd", "%td", "%Lf", "%qd", "%lf", "%*d", "%.*f", "%-*.*s", "%1$d", "%2$s", "%'d", "%Id",
        "%#s", "%05s", "%#d", "%#u", "%a d", "%A f", "%%%ls", "%-%d",
    };
    for (const char* pattern : patterns) {
        // A leading "%%" still collapses to one percent sign, so the expected text drops the first
        // character: "%%%ls" comes out as "%%ls".
        const std::string expected = std::strncmp(pattern, "%%", 2) == 0 ? std::string(pattern + 1) : pattern;
        EXPECT_EQ(utf8(RBS::format(pattern, 5u, 6u)), expected) << pattern;
        EXPECT_EQ(utf8(RBS::format(pattern, String("s"), 1.5)), expected) << pattern;
        // The result must not depend on the arguments, so the same text is expected with integers,
        // with a string and a real, and with none.
        EXPECT_EQ(utf8(RBS::format(pattern)), expected) << pattern;
    }
}

TEST(FormatUnsafe, LiteralSpecificationStillTakesItsArgumentNumber)
{
    // The rejected %ld still uses up number 1, so %u prints the second argument, 10. Otherwise one
    // bad specification would shift all the values after it.
    EXPECT_EQ(utf8(RBS::format("%ld of %u", 3u, 10u)), "%ld of 10");
    EXPECT_EQ(utf8(RBS::format("%n%d", 3u, 10u)), "%n10");
    EXPECT_EQ(utf8(RBS::format("a %p b %1%", 3u)), "a %p b 3");
}

TEST(FormatUnsafe, LongSpecificationIsWrittenLiterally)
{
    // With 40 dashes the specification is 42 characters long, well past the limit of 31 that the
    // lines below pin down.
    const std::string flags(40, '-');
    const std::string pattern = "<%" + flags + "d>";
    EXPECT_EQ(utf8(RBS::format(String(pattern), 5)), pattern);
    // 31 characters are still a specification.
    const std::string fits = "%" + std::string(29, '-') + "d";
    ASSERT_EQ(fits.size(), 31u);
    EXPECT_EQ(utf8(RBS::format(String(fits), 5)), "5");
    const std::string tooLong = "%" + std::string(30, '-') + "d";
    EXPECT_EQ(utf8(RBS::format(String(tooLong), 5)), tooLong);
}

TEST(FormatUnsafe, HugeWidthOrPrecisionIsWrittenLiterally)
{
    // 5000 is refused, whereas LongOutput shows that 4095 still works. The 20-digit width further
    // down does not even fit in 64 bits, so it must be recognized as too large and not wrap around
    // to a small number.
    EXPECT_EQ(utf8(RBS::format("%5000d", 1)), "%5000d");
    EXPECT_EQ(utf8(RBS::format("%.99999999f", 1.0)), "%.99999999f");
    EXPECT_EQ(utf8(RBS::format("%99999999999999999999s", 1u)), "%99999999999999999999s");
}

TEST(FormatUnsafe, NonAsciiUnitsInsideSpecification)
{
    // A unit above 255 whose low byte is a flag must not reach printf as that flag.
    const String pattern = units({'%', 0x12D, 'd'});   // 0x2D is '-'
    EXPECT_EQ(RBS::format(pattern, 5), pattern);
}

// ---- the walker -------------------------------------------------------------------------------------

TEST(Formatter, WalksPlaceholders)
{
    // Holds three placeholders: %2% asks for argument 2 and is reported as "%s", %05.1f takes
    // automatic number 1, and the last %s takes number 2. The "%%" pair yields a percent sign,
    // which makes the "d" after it plain text.
    RBS::Formatter f("a%2%b%05.1fc%%d%s");
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.argument(), 2);
    EXPECT_EQ(f.kind(), RBS::Formatter::KIND_STRING);
    EXPECT_STREQ(f.spec(), "%s");
    f.feed(String("X"));
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.argument(), 1);
    EXPECT_EQ(f.kind(), RBS::Formatter::KIND_REAL);
    EXPECT_STREQ(f.spec(), "%05.1f");
    // Width 5 with zero fill and one decimal turns 2.0 into "002.0".
    f.feed(2.0);
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.argument(), 2);
    EXPECT_EQ(f.kind(), RBS::Formatter::KIND_STRING);
    // The last %s was never fed, so it leaves nothing in the output. next returns false only after
    // the remaining text has been dealt with.
    EXPECT_FALSE(f.next());
    EXPECT_EQ(utf8(f.output()), "aXb002.0c%d");
    // Further calls add nothing.
    EXPECT_FALSE(f.next());
    EXPECT_EQ(utf8(f.output()), "aXb002.0c%d");
}

TEST(Formatter, FindSpecSkipsPercentPairs)
{
    // Calls findSpec directly, without next. Two percent pairs and the "x" are passed over, and
    // none of them uses up an argument number, so %c gets number 1.
    RBS::Formatter f("%%%%x%c");
    ASSERT_TRUE(f.findSpec());
    EXPECT_EQ(f.kind(), RBS::Formatter::KIND_CHARACTER);
    EXPECT_EQ(f.argument(), 1);
}

// ---- toString -----------------------------------------------------------------------------------------

TEST(ToString, Scalars)
{
    EXPECT_EQ(utf8(toString(true)), "1");
    EXPECT_EQ(utf8(toString(false)), "0");
    EXPECT_EQ(utf8(toString(-3)), "-3");
    EXPECT_EQ(utf8(toString(INT_MIN)), "-2147483648");
    // An unsigned char is printed as a number, not as the character with that code.
    EXPECT_EQ(utf8(toString(static_cast<unsigned char>(200))), "200");
    EXPECT_EQ(utf8(toString(4000000000u)), "4000000000");
    EXPECT_EQ(utf8(toString(std::numeric_limits<int64_t>::min())), "-9223372036854775808");
    EXPECT_EQ(utf8(toString(std::numeric_limits<long long>::max())), "9223372036854775807");
    EXPECT_EQ(utf8(toString(std::numeric_limits<uint64_t>::max())), "18446744073709551615");
    EXPECT_EQ(utf8(toString(std::numeric_limits<unsigned long long>::max())), "18446744073709551615");
    EXPECT_EQ(utf8(toString(1.5f)), "1.500000");
    EXPECT_EQ(utf8(toString(-0.25)), "-0.250000");
    EXPECT_EQ(utf8(toString(0.1f)), "0.100000");
    const String s("shared");
    // A String is handed back with its block shared, so converting one does not duplicate its
    // text.
    EXPECT_TRUE(toString(s).sharesBlockWith(s));
}

// ---- fromString ---------------------------------------------------------------------------------------

TEST(FromString, Int)
{
    int v = 5;
    // Reading skips leading blanks and stops at the first character that cannot continue the
    // number, so "12abc" gives 12.
    fromString(v, "12abc");
    EXPECT_EQ(v, 12);
    v = 5;
    fromString(v, "abc");
    EXPECT_EQ(v, 5);
    fromString(v, " 7");
    EXPECT_EQ(v, 7);
    // There is no number to read in an empty text, so the 7 from the previous call stays.
    fromString(v, "");
    EXPECT_EQ(v, 7);
    fromString(v, String());
    EXPECT_EQ(v, 7);
    fromString(v, "-2147483648");
    EXPECT_EQ(v, INT_MIN);
    v = 5;
    // This is INT_MAX + 1. A value out of range counts as a failed read and is not clamped, so the
    // 5 stays.
    fromString(v, "2147483648");
    EXPECT_EQ(v, 5);
    fromString(v, "-");
    EXPECT_EQ(v, 5);
    fromString(v, "+8");
    EXPECT_EQ(v, 8);
    // Units above 255 are narrowed to their low byte first.
    fromString(v, units({0x133}));
    // 0x133 loses its high part and leaves 0x33, the digit "3".
    EXPECT_EQ(v, 3);
}

TEST(FromString, Bool)
{
    bool b = true;
    fromString(b, "true");
    EXPECT_TRUE(b);
    fromString(b, "0");
    EXPECT_FALSE(b);
    // After "2" the flag is false and after "-1" it is true, in both cases the value it had before
    // the call.
    fromString(b, "2");
    EXPECT_FALSE(b);
    fromString(b, "1");
    EXPECT_TRUE(b);
    fromString(b, "-1");
    EXPECT_TRUE(b);
    fromString(b, "");
    EXPECT_TRUE(b);
    fromString(b, " 0 ");
    EXPECT_FALSE(b);
}

TEST(FromString, UnsignedChar)
{
    unsigned char c = 9;
    // The text is read as a number and then narrowed to eight bits: 300 - 256 = 44, and -1 becomes
    // 255. Text without a number leaves the target as it was.
    fromString(c, "300");
    EXPECT_EQ(c, 44);
    fromString(c, "-1");
    EXPECT_EQ(c, 255);
    c = 9;
    fromString(c, "x");
    EXPECT_EQ(c, 9);
    fromString(c, "");
    EXPECT_EQ(c, 9);
    fromString(c, "128");
    EXPECT_EQ(c, 128);
}

TEST(FromString, UnsignedAndSixtyFourBit)
{
    unsigned u = 3;
    fromString(u, "4294967295");
    EXPECT_EQ(u, 4294967295u);
    u = 3;
    fromString(u, "4294967296");
    EXPECT_EQ(u, 3u);
    // A minus sign is accepted for unsigned types and wraps around, so -1 gives 2^32 - 1. By
    // contrast, 4294967296 above does not fit and is refused.
    fromString(u, "-1");
    EXPECT_EQ(u, 4294967295u);
    long long ll = 1;
    fromString(ll, "-9223372036854775808");
    EXPECT_EQ(ll, std::numeric_limits<long long>::min());
    ll = 1;
    fromString(ll, "9223372036854775808");
    EXPECT_EQ(ll, 1);
    int64_t i64 = 2;
    fromString(i64, "123456789012");
    EXPECT_EQ(i64, 123456789012);
}

TEST(FromString, Real)
{
    float f = 2.0f;
    fromString(f, "1.5");
    EXPECT_EQ(f, 1.5f);
    fromString(f, "1e3");
    EXPECT_EQ(f, 1000.0f);
    // Only a dot separates decimals, so reading stops at the comma and the result is 1, not 1.75.
    fromString(f, "1,75");
    EXPECT_EQ(f, 1.0f);
    fromString(f, "x");
    EXPECT_EQ(f, 1.0f);
    // 1e39 is beyond the largest float, about 3.4e38, so the read fails and the target stays at 1.
    fromString(f, "1e39");
    EXPECT_EQ(f, 1.0f);
    fromString(f, "");
    EXPECT_EQ(f, 1.0f);
    double d = 2.0;
    fromString(d, " -0.125xyz");
    EXPECT_EQ(d, -0.125);
    // A number too small for a double is a successful read that gives 0, unlike 1e400 below, which
    // is too large and changes nothing.
    fromString(d, "1e-400");
    EXPECT_EQ(d, 0.0);
    d = 2.0;
    fromString(d, "1e400");
    EXPECT_EQ(d, 2.0);
    fromString(d, "inf");
    EXPECT_EQ(d, 2.0);
}

TEST(FromString, StringAndEnum)
{
    String s("old");
    // An empty text does not clear a String target; it is treated like any other text with no
    // value in it.
    fromString(s, "");
    EXPECT_EQ(utf8(s), "old");
    fromString(s, "new");
    EXPECT_EQ(utf8(s), "new");

    eFormatColor e = eFormatColor::Red;
    // Blanks around an enumerator's name are ignored.
    fromString(e, " green ");
    EXPECT_EQ(e, eFormatColor::Green);
    fromString(e, "");
    EXPECT_EQ(e, eFormatColor::Green);
    fromString(e, "Red"); // names are case-sensitive: an unknown name leaves the target
    EXPECT_EQ(e, eFormatColor::Green);
}

TEST(FromString, Shortcuts)
{
    EXPECT_EQ(toInt("42"), 42);
    EXPECT_EQ(toInt("-42x"), -42);
    EXPECT_EQ(toInt(""), 0);
    EXPECT_EQ(toInt("x"), 0);
    EXPECT_EQ(toUnsigned("17"), 17u);
    EXPECT_EQ(toUnsigned(""), 0u);
    // The second argument is the result for text without a number. It defaults to 0 and is ignored
    // when a number can be read.
    EXPECT_EQ(toUnsigned("", 7), 7u);
    EXPECT_EQ(toUnsigned("x", 7), 7u);
    EXPECT_EQ(toUnsigned("8", 7), 8u);
    EXPECT_EQ(toReal("2.5"), 2.5);
    EXPECT_EQ(toReal(""), 0.0);
}

// ---- ValueReader against std::istringstream -------------------------------------------------------

// One step of a two-number read: whether the read worked, the value it gave, whether the
// separator could be consumed, then the second read.
template <class T>
struct Steps
{
    bool firstOk = false;
    T first{};
    bool skipOk = false;
    bool secondOk = false;
    T second{};
};

template <class T>
Steps<T> withStream(const std::string& text)
{
    Steps<T> s;
    std::istringstream in(text);
    // The classic locale fixes the dot as decimal point and has no digit grouping, so the
    // reference does not change with the global locale.
    in.imbue(std::locale::classic());
    s.firstOk = static_cast<bool>(in >> s.first);
    // Takes one character, whatever it is. gcount is 0 if the stream has already failed or has
    // nothing left, which is how skipOk learns whether a separator was there.
    in.ignore();
    s.skipOk = in.gcount() == 1 && s.firstOk;
    s.secondOk = s.firstOk && static_cast<bool>(in >> s.second);
    return s;
}

template <class T>
Steps<T> withReader(const std::string& text)
{
    Steps<T> s;
    RBS::ValueReader reader{String(text)};
    s.firstOk = reader.read(s.first);
    s.skipOk = reader.skipSeparator() && s.firstOk;
    // Read without testing firstOk, unlike in withStream. The comparison therefore also shows that
    // a reader that has failed once goes on failing.
    s.secondOk = reader.read(s.second);
    return s;
}

template <class T>
bool sameValue(T a, T b)
{
    if constexpr (std::is_floating_point_v<T>)
        return std::memcmp(&a, &b, sizeof a) == 0;   // tells -0 from 0
    else
        return a == b;
}

// Runs the same steps on the stream and on the reader. Values are compared only where both reads
// worked, because a failed stream read overwrites its target while the reader does not touch it.
template <class T>
void compareWithStream(const std::string& text, const char* typeName)
{
    const Steps<T> expected = withStream<T>(text);
    const Steps<T> actual = withReader<T>(text);
    SCOPED_TRACE(std::string(typeName) + " '" + text + "'");
    EXPECT_EQ(actual.firstOk, expected.firstOk);
    if (expected.firstOk && actual.firstOk) {
        EXPECT_TRUE(sameValue(actual.first, expected.first)) << actual.first << " vs " << expected.first;
    }
    EXPECT_EQ(actual.skipOk, expected.skipOk);
    EXPECT_EQ(actual.secondOk, expected.secondOk);
    if (expected.secondOk && actual.secondOk) {
        EXPECT_TRUE(sameValue(actual.second, expected.second)) << actual.second << " vs " << expected.second;
    }
}

// Covers signs, leading zeros, hexadecimal prefixes, integer limits, unfinished exponents,
// overflow, underflow and rounding. For instance, 16777217 is 2^24 + 1, the first whole number a
// float cannot hold, and 9007199254740993 is the same for double. Literals such as "7\xA0" "8" are
// split because a hex escape would otherwise take in the digit after it.
const char* const kTrickyInputs[] = {
    "", " ", "\t\n\v\f\r 3", "12abc", "abc", " 7", "-", "+", "+5", "-5", "--5", "+-5", "- 5", "-+5",
    "0", "00", "007", "-0", "+0", "0x10", "0X1F", "08", "1 2", "3,4", "3;4", "3, 4", "3 ,4", "3,,4",
    "3,", ",3", "3", "1,-2", "1,+2", "1,-", "2147483647", "2147483648", "-2147483648", "-2147483649",
    "4294967295", "4294967296", "-1", "-4294967295", "-4294967296", "99999999999999999999",
    "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
    "18446744073709551615", "18446744073709551616", "-18446744073709551615",
    "000000000000000000000000000012", "1.5", "1.5e3", "1e", "1e+", "1e-", "1ex", "1e+5", "1E-2",
    "1e5e3", "1.2.3", ".5", "5.", ".", "-.5", "+.5", ".e5", "0e5", "e5", "-e5", "00.5e1x", "0x1p3",
    "inf", "-inf", "nan", "NaN", "infinity", "1e400", "-1e400", "1e-400", "-1e-400", "1e39", "-1e39",
    "1e38", "1e-50", "1e-40", "1e-310", "4e-324", "2e-324", "3.4028235e38", "3.4028236e38",
    "3.40282356e38", "1.7976931348623157e308", "1.7976931348623159e308", "2.2250738585072014e-308",
    "0.000000000000000000000000000000000000000000000000001",
    "123456789012345678901234567890", "123456789012345678901234567890e-20",
    "1.00000000000000011102230246251565404236316680908203125",
    "0.1", "0.30000000000000004", "16777217", "9007199254740993", "1e0000000000000000000001",
    "1e99999999999999999999", "1e-99999999999999999999", "0e99999999999999999999",
    "1.5,2.5", "1.5;-2.5e1", "7\xA0" "8", "\xA0" "7", "1\xFF", "5.5.5", "12,34,56",
};

TEST(ValueReader, MatchesInputStringStream)
{
    // Every text goes through all five types, since the outcome depends on the type: "2147483648"
    // is too large for int but fits unsigned, and "1e39" is too large for float but fits double.
    for (const char* input : kTrickyInputs) {
        compareWithStream<int>(input, "int");
        compareWithStream<unsigned>(input, "unsigned");
        compareWithStream<long long>(input, "long long");
        compareWithStream<float>(input, "float");
        compareWithStream<double>(input, "double");
    }
}

TEST(ValueReader, FailedReadLeavesTargetUnchanged)
{
    // The stream stores 0 or the limit on failure; the reader leaves the target alone.
    const char* const failing[] = {"", "abc", "-", "2147483648", "-2147483649", "."};
    for (const char* text : failing) {
        RBS::ValueReader reader{String(text)};
        int v = 42;
        EXPECT_FALSE(reader.read(v)) << text;
        EXPECT_EQ(v, 42) << text;
        EXPECT_TRUE(reader.failed());
    }
    // An unfinished exponent makes the whole read fail. "1e" does not fall back to 1, even though
    // the part before the "e" is a complete number.
    for (const char* text : {"1e400", "1e", "1e+", ".", "-.e1"}) {
        RBS::ValueReader reader{String(text)};
        double d = 3.0;
        EXPECT_FALSE(reader.read(d)) << text;
        EXPECT_EQ(d, 3.0) << text;
    }
}

TEST(ValueReader, OnceFailedEveryReadFails)
{
    // The first read stops at "x" and marks the reader as failed, so the 5 and 6 behind it are
    // never reached.
    RBS::ValueReader reader{String("x 5 6")};
    int v = 0;
    EXPECT_FALSE(reader.read(v));
    EXPECT_FALSE(reader.skipSeparator());
    EXPECT_FALSE(reader.read(v));
    EXPECT_EQ(v, 0);
}

TEST(ValueReader, SeparatorsBetweenNumbers)
{
    struct Case
    {
        const char* text;
        bool xRead, yRead;
        float x, y;
    };
    // skipSeparator takes exactly one character, while read skips blanks before a number. "3, 4"
    // therefore works, but in "3 ,4" the blank is taken as the separator and the comma stops the
    // second read. A failed read leaves y at its initial 0.
    const Case cases[] = {
        {"3,4", true, true, 3, 4},
        {"3;4", true, true, 3, 4},
        {"3, 4", true, true, 3, 4},
        {"3 ,4", true, false, 3, 0},
        {"3", true, false, 3, 0},
        {"3,", true, false, 3, 0},
    };
    for (const Case& c : cases) {
        RBS::ValueReader reader{String(c.text)};
        float x = 0, y = 0;
        EXPECT_EQ(reader.read(x), c.xRead) << c.text;
        reader.skipSeparator();
        EXPECT_EQ(reader.read(y), c.yRead) << c.text;
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
    }
    // Reading the only digit brings the reader to its end, where there is no separator left to
    // skip.
    RBS::ValueReader reader{String("7")};
    int v = 0;
    EXPECT_FALSE(reader.atEnd());
    EXPECT_TRUE(reader.read(v));
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.skipSeparator());
}

// ---- split ------------------------------------------------------------------------------------------

std::vector<std::string> texts(const std::vector<String>& pieces)
{
    std::vector<std::string> out;
    for (const String& s : pieces)
        out.push_back(utf8(s));
    return out;
}

TEST(Split, Strings)
{
    using V = std::vector<std::string>;
    std::vector<String> out;
    // The first flag trims each piece and the second drops empty ones. Without them the gap
    // between two commas is kept as a piece, but the end of the text after the last comma adds
    // none.
    split("a,,b,", ",", out, false, false);
    EXPECT_EQ(texts(out), (V{"a", "", "b"}));
    out.clear();
    split("a,,b,", ",", out, false, true);
    EXPECT_EQ(texts(out), (V{"a", "b"}));
    out.clear();
    split(" a , b ", ",", out, true, true);
    EXPECT_EQ(texts(out), (V{"a", "b"}));
    out.clear();
    split(" a , b ", ",", out, false, false);
    EXPECT_EQ(texts(out), (V{" a ", " b "}));
    out.clear();
    // An empty text gives no pieces, whereas a lone separator gives one empty piece, the one in
    // front of it.
    split("", ",", out, false, false);
    EXPECT_TRUE(out.empty());
    split(",", ",", out, false, false);
    EXPECT_EQ(texts(out), (V{""}));
    out.clear();
    // Trimming comes before the test for emptiness: the middle piece is a single blank, becomes
    // empty and is dropped.
    split("a , ,b", ",", out, true, true);
    EXPECT_EQ(texts(out), (V{"a", "b"}));
    out.clear();
    split("a , ,b", ",", out, true, false);
    EXPECT_EQ(texts(out), (V{"a", "", "b"}));
    out.clear();
    // A longer separator must match as a whole, so the single colon in "b:c" does not cut.
    split("a::b:c::", "::", out, false, false);
    EXPECT_EQ(texts(out), (V{"a", "b:c"}));
    out.clear();
    // Pieces are appended to what the vector holds.
    out.push_back("z");
    split("q", ",", out, false, false);
    EXPECT_EQ(texts(out), (V{"z", "q"}));
    out.clear();
    // An empty separator does not cut.
    split("a,b", "", out, false, false);
    EXPECT_EQ(texts(out), (V{"a,b"}));
}

TEST(Split, ListAndSet)
{
    std::list<String> list;
    // The same call fills other containers. A list keeps order, duplicates and the empty piece,
    // giving four entries, while the set further down merges the two "b" and sorts "a" first.
    split("b,a,,b", ",", list, false, false);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(utf8(list.front()), "b");
    EXPECT_EQ(utf8(list.back()), "b");
    std::set<String> set;
    split("b, a,,b", ",", set, true, true);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(utf8(*set.begin()), "a");
}

TEST(Split, TypedValues)
{
    std::vector<unsigned> u;
    // The typed form drops empty pieces, but a piece that cannot be read still gets an element,
    // with value 0. That is why "x" appears as the 0 between 2 and 3.
    split("1,,2,x,3,", ",", u);
    EXPECT_EQ(u, (std::vector<unsigned>{1, 2, 0, 3}));
    std::vector<unsigned char> c;
    split("300;7", ";", c);
    EXPECT_EQ(c, (std::vector<unsigned char>{44, 7}));
    std::vector<float> f;
    split("1.5, -2,", ",", f);
    EXPECT_EQ(f, (std::vector<float>{1.5f, -2.0f}));
    std::vector<float> none;
    split("", ",", none);
    EXPECT_TRUE(none.empty());
}

} // namespace

// A value type of another module with a reader of its own: the typed split finds it.
namespace formatTestTypes {
// The members start at -1, so one that was not read can be told from one read as 0.
struct Pair
{
    int a = -1;
    int b = -1;
};
// Declared in the namespace of Pair so that argument-dependent lookup can find it from inside the
// split template. The chain of reads stops at the first failure, and the members not reached keep
// their defaults.
void fromString(Pair& target, const RBS::String& text)
{
    RBS::ValueReader reader(text);
    (void)(reader.read(target.a) && reader.skipSeparator() && reader.read(target.b));
}
} // namespace formatTestTypes

namespace {

TEST(Split, TypedValuesOfOwnType)
{
    std::vector<formatTestTypes::Pair> pairs;
    // The last piece has only one number: a becomes 5, the separator is missing, and b stays at
    // -1.
    split("1 2;3 4;5", ";", pairs);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].a, 1);
    EXPECT_EQ(pairs[0].b, 2);
    EXPECT_EQ(pairs[1].b, 4);
    EXPECT_EQ(pairs[2].a, 5);
    EXPECT_EQ(pairs[2].b, -1);
}

// ---- localized texts ----------------------------------------------------------------------------------

TEST(LocalizedText, FallsBackToKeyWithoutStringManager)
{
    // The fallback can be tested only while no manager exists, so the test stops here if one does.
    // The key itself then serves as text and as pattern: "%1% items" with 5 gives "5 items".
    ASSERT_EQ(iStringManager::getInstance(), nullptr);
    EXPECT_EQ(utf8(getLocalizedText("KEY")), "KEY");
    EXPECT_EQ(utf8(getLocalizedText("%1% items", 5)), "5 items");
    EXPECT_EQ(utf8(formatLocalizedText("%1% of %2%", 3u, 10u)), "3 of 10");
}

TEST(LocalizedText, UsesStringManager)
{
    // Nothing is registered by hand: once this object exists, the lookups below find its strings.
    test::FakeStringManager manager;
    // The literal is split before "ck" because "c" is a hex digit and would otherwise become part
    // of the escape.
    manager.strings["ITEMS"] = "%1% St\xC3\xBC" "ck";
    manager.strings["OF"] = "%1% von %2%";
    manager.strings["PLAIN"] = "Text";
    EXPECT_EQ(utf8(getLocalizedText("PLAIN")), "Text");
    // A key the manager does not know comes back as the text, just as it does without a manager.
    EXPECT_EQ(utf8(getLocalizedText("MISSING")), "MISSING");
    EXPECT_EQ(utf8(getLocalizedText("ITEMS", 5)), "5 St\xC3\xBC" "ck");
    EXPECT_EQ(utf8(formatLocalizedText("OF", 3u, 10u)), "3 von 10");
    // The missing second argument prints nothing, as with format, so the translated pattern ends
    // in a blank.
    EXPECT_EQ(utf8(formatLocalizedText("OF", String("a"))), "a von ");
}

} // namespace
