/*
 * Checks the class byte that CharClassTable holds for a 16-bit unit, the isLetter, isDigit and
 * isPunctuation queries, and the mapping of capitals to small letters. The table tests fix exact
 * byte values, so changing the meaning of a bit means changing them as well. The queries are
 * tested separately, including units too large for 16 bits.
 */
#include "engine/base/CharClass.h"

#include <gtest/gtest.h>

namespace {

TEST(CharClass, TypicalEntries)
{
    for (uint32_t unit : {0x09u, 0x0Au, 0x0Bu, 0x0Cu, 0x0Du, 0x20u, 0xA0u, 0x3000u, 0x2003u})
        EXPECT_EQ(CharClassTable[unit], 0x01) << std::hex << unit;
    for (uint32_t unit = '0'; unit <= '9'; ++unit)
        EXPECT_EQ(CharClassTable[unit], 0x86) << std::hex << unit;
    EXPECT_EQ(CharClassTable[0x0660], 0x86);
    EXPECT_EQ(CharClassTable[0xFF10], 0x86);
    for (uint32_t unit = 'A'; unit <= 'Z'; ++unit)
        EXPECT_EQ(CharClassTable[unit], 0x36) << std::hex << unit;
    // Small letters differ from capitals in two bits: 0x36 has 0x20 set and 0x56 has 0x40. Letters
    // without case have neither (0x16), and the title case letter below has both (0x76).
    for (uint32_t unit = 'a'; unit <= 'z'; ++unit)
        EXPECT_EQ(CharClassTable[unit], 0x56) << std::hex << unit;
    EXPECT_EQ(CharClassTable[0x00C9], 0x36);
    EXPECT_EQ(CharClassTable[0x00E9], 0x56);
    EXPECT_EQ(CharClassTable[0x4E00], 0x16);
    EXPECT_EQ(CharClassTable[0x3042], 0x16); // hiragana a
    EXPECT_EQ(CharClassTable[0x01C5], 0x76); // title case DZ with caron
    for (uint32_t unit = 0x21; unit <= 0x7E; ++unit)
    {
        const bool alphanumeric = (unit >= '0' && unit <= '9') || (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z');
        // Letters and digits are compared with their own entry because the loops above already fix
        // their values. The other units in the range must be 0x0C.
        EXPECT_EQ(CharClassTable[unit], alphanumeric ? CharClassTable[unit] : 0x0C) << std::hex << unit;
    }
    // The exceptions are the superscripts two, three and one. Their 0x8E combines the bits of a
    // digit (0x86) with those of punctuation (0x0C).
    for (uint32_t unit = 0xA1; unit <= 0xBF; ++unit)
        EXPECT_EQ(CharClassTable[unit], unit == 0xB2 || unit == 0xB3 || unit == 0xB9 ? 0x8E : 0x0C) << std::hex << unit;
    // The multiplication and division signs sit among the accented Latin letters, so a plain range
    // check would class them wrongly.
    EXPECT_EQ(CharClassTable[0xD7], 0x0C);
    EXPECT_EQ(CharClassTable[0xF7], 0x0C);
    EXPECT_EQ(CharClassTable[0x2014], 0x0C); // em dash
    EXPECT_EQ(CharClassTable[0x3002], 0x0C); // ideographic full stop
    // Control characters, surrogates, private use, a combining mark, a symbol and unassigned units
    // have no class at all.
    for (uint32_t unit : {0x00u, 0x1Fu, 0x7Fu, 0x9Fu, 0xD800u, 0xDFFFu, 0xE000u, 0xF8FFu, 0x0301u, 0x2603u, 0x0378u, 0xFFFFu})
        EXPECT_EQ(CharClassTable[unit], 0x00) << std::hex << unit;
}

TEST(CharClass, Queries)
{
    EXPECT_TRUE(isLetter(0x00E9));
    EXPECT_TRUE(isLetter(0x4E00));
    EXPECT_TRUE(isDigit(0x0660));
    EXPECT_TRUE(isPunctuation('!'));
    EXPECT_TRUE(isPunctuation('$'));
    EXPECT_FALSE(isPunctuation('A'));
    EXPECT_TRUE(isLetter('A'));
    EXPECT_FALSE(isDigit('A'));
    EXPECT_FALSE(isLetter('5'));
    for (uint32_t unit : {0x0000u, 0x0378u, 0xFFFEu})
    {
        EXPECT_FALSE(isLetter(unit));
        EXPECT_FALSE(isDigit(unit));
        EXPECT_FALSE(isPunctuation(unit));
    }
}

TEST(CharClass, UnitsAboveTheBasicPlaneUseTheirLow16Bits)
{
    // 0x10041 & 0xFFFF is 0x41. A full code point above 0xFFFF therefore gets the class of an
    // unrelated unit.
    EXPECT_TRUE(isLetter(0x10041));     // low bits 'A'
    EXPECT_TRUE(isDigit(0x20030));      // low bits '0'
    EXPECT_TRUE(isPunctuation(0x30021)); // low bits '!'
    EXPECT_FALSE(isLetter(0x1F600));    // low bits 0xF600: private use
}

} // namespace

TEST(CharClass, CapitalsOfEveryCasedScriptHaveTheirSmallLetters)
{
    const struct
    {
        uint32_t capital;
        uint32_t small;
    } pairs[] = {
        {'A', 'a'},     {'Z', 'z'},     {0xC4, 0xE4},   {0xC9, 0xE9},     {0x141, 0x142}, // Ł ł
        {0x15A, 0x15B}, {0x179, 0x17A}, {0x17B, 0x17C}, {0x158, 0x159},   {0x152, 0x153}, // Ř ř, Œ œ
        {0x1C5, 0x1C6}, {0x391, 0x3B1}, {0x3A9, 0x3C9}, {0x410, 0x430},   {0x42F, 0x44F}, // Dž, Α, Ω, А, Я
        {0x401, 0x451}, {0x404, 0x454}, {0x490, 0x491}, {0xFF21, 0xFF41},                 // Ё, Є, Ґ, Ａ
    };
    // Each pair is checked twice: the capital maps to the small letter, and the small letter maps
    // to itself, so applying the mapping again changes nothing.
    for (const auto& pair : pairs)
    {
        EXPECT_EQ(toSmallLetter(pair.capital), pair.small) << std::hex << pair.capital;
        EXPECT_EQ(toSmallLetter(pair.small), pair.small) << std::hex << pair.small;
    }
    // No small letter of one unit: kept. Not letters: kept.
    for (uint32_t unit : {0x130u, 0xDFu, uint32_t('1'), uint32_t('-'), 0x2014u, 0x0u})
        EXPECT_EQ(toSmallLetter(unit), unit) << std::hex << unit;
}
