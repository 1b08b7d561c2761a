/*
 * Exercises a copy-on-write string of 32-bit units: construction, comparison, search, editing, and
 * conversion to and from UTF-8 and UTF-16. Copies share one counted block until a write detaches
 * them, so many checks compare block identity as well as text. The later cases cover
 * cStringShares, which hands out copies of a held text, and cBatchedReleases, which spans a scope
 * in which handles are let go. Both must leave exact reference counts, and writesInPlace shows
 * this by telling whether a handle is the sole owner of its block.
 */
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using RBS::String;

namespace {

// Builds a text from raw unit values, including ones no character literal can give, such as
// 0x110000.
String units(std::initializer_list<uint32_t> list)
{
    std::vector<uint32_t> v(list);
    return String::fromUnits(v.data(), uint32_t(v.size()));
}

// Copies by length rather than up to a terminator, so zero units inside a text stay visible.
std::vector<uint32_t> unitsOf(const String& s)
{
    return std::vector<uint32_t>(s.units(), s.units() + s.length());
}

// Taking unsigned char lets values above 0x7F be listed without a narrowing error, and zero bytes
// are kept.
std::string bytes(std::initializer_list<unsigned char> list) { return std::string(list.begin(), list.end()); }

// True when a write to s changes its block in place, which copy-on-write allows only to the one
// handle of a block whose count is exactly 1. s needs room for one more unit.
bool writesInPlace(String& s)
{
    // The address is taken before the write, because a shared block makes the append move s to a
    // block of its own.
    const uint32_t* before = s.units();
    s += 'x';
    const bool inPlace = s.units() == before;
    // Takes the 'x' off again, so the text is as before. A handle that was shared stays detached,
    // however, so a second call on it can answer differently.
    s.erase(s.length() - 1);
    return inPlace;
}

TEST(String, NullAndEmptyBlockAreTheSameEmptyString)
{
    const String null;
    const String empty("");
    // The braces matter: with parentheses this line would declare a function.
    const String fromStd{std::string()};
    for (const String* s : {&null, &empty, &fromStd}) {
        EXPECT_TRUE(s->isEmpty());
        EXPECT_EQ(s->length(), 0u);
        EXPECT_EQ(s->toUtf8(), "");
        // Even a string without a block must give a readable zero terminator, so units() can be
        // read without a check for empty.
        EXPECT_EQ(s->units()[0], 0u);
    }
    EXPECT_EQ(null.compare(empty), 0);
    EXPECT_EQ(empty.compare(null), 0);
    // The cast picks the constructor for char pointers; a null pointer gives the empty string.
    EXPECT_TRUE(String(static_cast<const char*>(nullptr)).isEmpty());
}

TEST(String, WideningConstructorsKeepEveryUnit)
{
    // The literal is split because the hex escape would otherwise take the 'a' as another digit.
    // Bytes above 0x7F must widen without sign extension, to 0xE9 and not 0xFFFFFFE9.
    EXPECT_EQ(unitsOf(String("\xE9\xFF" "a")), (std::vector<uint32_t>{0xE9, 0xFF, 'a'}));
    // With an explicit length the zero byte is an ordinary unit and does not end the text.
    EXPECT_EQ(unitsOf(String("ab\0cd", 5)), (std::vector<uint32_t>{'a', 'b', 0, 'c', 'd'}));
    // A surrogate pair is not joined: each 16-bit unit becomes one 32-bit unit.
    EXPECT_EQ(unitsOf(String(u"\u20AC\xD83D\xDE00")), (std::vector<uint32_t>{0x20AC, 0xD83D, 0xDE00}));
}

TEST(String, Compare)
{
    struct Case
    {
        String a, b;
        bool ignoreCase;
        int expected;
    };
    // The result is exactly -1, 0 or 1, and a text that is a prefix of the other sorts first.
    // Ignoring case folds ASCII letters only, so units 196 and 228 stay different although they
    // are the two cases of one Latin-1 letter.
    const Case cases[] = {
        {"abc", "abd", false, -1}, {"abd", "abc", false, 1},  {"ab", "abc", false, -1},
        {"abc", "ab", false, 1},   {"ABC", "abc", true, 0},   {"ABC", "abc", false, -1},
        {units({196}), units({228}), true, -1}, {"", "a", false, -1}, {"a", String(), false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.compare(c.b, c.ignoreCase), c.expected) << c.a.toUtf8() << " vs " << c.b.toUtf8();
}

// The first difference behind a long shared prefix, at an even or an odd unit, a later unit
// ordered the other way, units above a byte.
TEST(String, CompareFindsTheFirstDifferingUnit)
{
    struct Case
    {
        String a, b;
        int expected;
    };
    // In the third case 1 against 2 must decide, although the next units, 9 and 0, point the other
    // way. A comparison loading two units as one little-endian 64-bit word would weigh the later
    // pair first. In the fourth, comparing byte by byte in little-endian order would put 0x100
    // before 0xFF.
    const Case cases[] = {
        {"game/frame_0001.png", "game/frame_0002.png", -1},
        {"abcdefgh2", "abcdefgh1", 1},
        {units({1, 9, 'a'}), units({2, 0, 'a'}), -1},
        {units({'a', 'b', 0x100}), units({'a', 'b', 0xFF}), 1},
        {units({'a', 0x10000, 'c', 'd'}), units({'a', 0x10000, 'c', 'd'}), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.compare(c.b), c.expected) << c.a.toUtf8() << " vs " << c.b.toUtf8();
}

TEST(String, EqualsLatin1Text)
{
    EXPECT_TRUE(String("abc") == "abc");
    EXPECT_FALSE(String("abc") == "ab");
    EXPECT_FALSE(String("ab") == "abc");
    EXPECT_TRUE(String() == "");
    // A null pointer equals the empty string and nothing longer.
    EXPECT_TRUE(String() == static_cast<const char*>(nullptr));
    EXPECT_FALSE(String("a") == static_cast<const char*>(nullptr));
    EXPECT_TRUE(units({0xE9}) == "\xE9");
    // The units are compared at full width: cutting 0x1E9 down to a byte would make it match 0xE9.
    EXPECT_FALSE(units({0x1E9}) == "\xE9");
    // The lengths must agree too, so text after an embedded zero is not overlooked.
    EXPECT_FALSE(String("a\0b", 3) == "a");
}

TEST(String, Orders)
{
    EXPECT_TRUE(String("ab") < String("abc"));
    EXPECT_TRUE(String("abc") < String("b"));
    EXPECT_TRUE(String("B") < String("a"));
    EXPECT_FALSE(String("a") < String("a"));
    // lengthLess puts the shorter text first whatever its letters, and falls back to unit order
    // when the lengths are equal.
    EXPECT_TRUE(String::lengthLess("zz", "aaa"));
    EXPECT_TRUE(String::lengthLess("ab", "ac"));
    EXPECT_FALSE(String::lengthLess("aaa", "zz"));
}

TEST(String, StartsAndEndsWith)
{
    const String text("Hello");
    // The empty text is a prefix and a suffix of each string, including the empty one.
    EXPECT_TRUE(text.startsWith(""));
    EXPECT_TRUE(text.startsWith(text));
    EXPECT_TRUE(text.startsWith("He"));
    EXPECT_FALSE(text.startsWith("he"));
    EXPECT_TRUE(text.startsWith("he", true));
    EXPECT_FALSE(text.startsWith("Hello!"));
    EXPECT_FALSE(String().startsWith("a"));
    EXPECT_TRUE(text.endsWith("LLO", true));
    EXPECT_FALSE(text.endsWith("LLO"));
    EXPECT_TRUE(String().endsWith(""));
}

TEST(String, Search)
{
    const String abc("abc");
    // An empty needle is found at the start position as long as that lies inside the text; at the
    // end, position 3 here, the answer is npos.
    EXPECT_EQ(abc.find(String(""), 1), 1u);
    EXPECT_EQ(abc.find(String(""), 3), String::npos);
    EXPECT_EQ(abc.find(String("B"), 0, true), 1u);
    EXPECT_EQ(abc.find(String("B"), 0, false), String::npos);
    EXPECT_EQ(abc.find(String("bc"), 0), 1u);
    EXPECT_EQ(abc.find(String("bcd"), 0), String::npos);
    // A start position past the end means a search from the last unit, and position 2 in the next
    // line skips the final 'a' and finds the one at 0.
    EXPECT_EQ(String("abca").rfind('a', String::npos), 3u);
    EXPECT_EQ(String("abca").rfind('a', 2), 0u);
    EXPECT_EQ(String("abca").find('A', 1, true), 3u);
    EXPECT_EQ(String().find('a'), String::npos);
    EXPECT_EQ(String().rfind('a'), String::npos);
    EXPECT_EQ(String("a/b\\c").findFirstOf("\\/"), 1u);
    EXPECT_EQ(String("a/b\\c").findLastOf("\\/"), 3u);
    EXPECT_EQ(String("a/b\\c").findLastOf("\\/", 2), 1u);
    EXPECT_EQ(String("abc").findFirstOf(""), String::npos);
    // A null set of characters acts like an empty one and matches nothing.
    EXPECT_EQ(String("abc").findFirstOf(nullptr), String::npos);
}

TEST(String, FindsTextCaseSensitively)
{
    struct Case
    {
        const char* text;
        const char* needle;
        uint32_t pos;
        uint32_t expected;
    };
    // In the first case the match at 0 fails on its third letter and the real one overlaps it at
    // 1, so the search may advance by one unit only. In the third and sixth, the needle no longer
    // fits behind the start position.
    const Case cases[] = {
        {"aaab", "aab", 0, 1},
        {"abcabc", "abc", 1, 3},
        {"abcab", "abc", 1, String::npos},
        {"abc", "abc", 0, 0},
        {"abc", "c", 2, 2},
        {"abc", "bc", 2, String::npos},
        {"abcd", "bd", 0, String::npos},
        {"xAx", "a", 0, String::npos},
    };
    for (const Case& c : cases)
        EXPECT_EQ(String(c.text).find(String(c.needle), c.pos), c.expected) << c.needle << " in " << c.text;
    const String high = units({0x1F600, 0x41, 0x1F600, 0x42});
    // The first 0x1F600 is followed by the wrong unit, so the search must go on to the second at
    // index 2.
    EXPECT_EQ(high.find(units({0x1F600, 0x42})), 2u);
}

TEST(String, AppendingAndCopyOnWrite)
{
    String a("a");
    // Appending a zero unit leaves the text unchanged, so += cannot place a zero inside it.
    a += 0u;
    EXPECT_EQ(a, "a");
    const String before = a;
    a += String();
    // Appending nothing must not detach the block.
    EXPECT_TRUE(a.sharesBlockWith(before));

    String empty;
    const String b("b");
    empty += b;
    // An empty string that receives a text takes over its block instead of copying the units.
    EXPECT_TRUE(empty.sharesBlockWith(b));

    String copy = a;
    copy += 'x';
    EXPECT_EQ(a, "a");
    EXPECT_EQ(copy, "ax");

    String self("ab");
    // Source and target are the same buffer here, so growing it must not lose the units still to
    // be copied.
    self += self;
    EXPECT_EQ(self, "abab");

    EXPECT_EQ("x" + String("y"), "xy");
    EXPECT_EQ(String("x") + 'y', "xy");
    const String shared("long enough text");
    EXPECT_TRUE((shared + String()).sharesBlockWith(shared));
}

TEST(String, GrowsPastInlineStorage)
{
    String s;
    std::vector<uint32_t> expected;
    // Counts from 1 because a zero unit would not be appended. One append at a time takes the text
    // through each growth step up to 100 units.
    for (uint32_t i = 1; i <= 100; ++i) {
        s += i;
        expected.push_back(i);
    }
    EXPECT_EQ(unitsOf(s), expected);
    // The terminator must follow the last unit after growing as well.
    EXPECT_EQ(s.units()[100], 0u);
}

TEST(String, TextsOfEveryLengthKeepTheirUnitsSideBySide)
{
    // Buffers of several sizes are cut from shared blocks: a text written past its own buffer
    // would show up in a neighbour.
    std::vector<String> built;
    std::vector<String> made;
    for (uint32_t length = 0; length <= 140; ++length)
    {
        String s;
        std::vector<uint32_t> units;
        for (uint32_t i = 0; i < length; ++i)
        {
            // Each value names its text and position: length 7, index 2 gives 7003. No two texts
            // share a value, so a stray write shows, and none is zero, which the append would
            // drop.
            s += length * 1000 + i + 1;
            units.push_back(length * 1000 + i + 1);
        }
        built.push_back(s);
        made.push_back(String::fromUnits(units.data(), length));
        String copy = s;
        // Writing to the copy detaches it, so the text just stored in built must not gain the 'x'.
        copy += 'x';
        built.push_back(copy);
    }
    // The check waits until all texts exist, since a later one could have overwritten an earlier
    // one. The original of each length sits at 2 * length in built and its longer copy right
    // behind it.
    for (uint32_t length = 0; length <= 140; ++length)
    {
        std::vector<uint32_t> expected;
        for (uint32_t i = 0; i < length; ++i)
            expected.push_back(length * 1000 + i + 1);
        ASSERT_EQ(unitsOf(built[2 * length]), expected) << length;
        ASSERT_EQ(unitsOf(made[length]), expected) << length;
        ASSERT_EQ(built[2 * length].units()[length], 0u) << length;
        expected.push_back('x');
        ASSERT_EQ(unitsOf(built[2 * length + 1]), expected) << length;
    }
}

TEST(String, EraseAndReserve)
{
    String s("abcdef");
    // A second handle makes the erase detach first, so keep still reads the full text.
    const String keep = s;
    s.erase(1, 2);
    EXPECT_EQ(s, "adef");
    EXPECT_EQ(keep, "abcdef");
    // A count of npos erases up to the end, and a start beyond the end erases nothing.
    s.erase(2, String::npos);
    EXPECT_EQ(s, "ad");
    s.erase(5, 1);
    EXPECT_EQ(s, "ad");
    // Reserving less than the current length must not shorten the text.
    s.reserve(1);
    EXPECT_EQ(s, "ad");
    String null;
    null.reserve(10);
    EXPECT_TRUE(null.isEmpty());
}

TEST(String, Substr)
{
    EXPECT_TRUE(String("abc").substr(5).isEmpty());
    // The count is clipped to what is left of the text.
    EXPECT_EQ(String("abc").substr(1, 100), "bc");
    EXPECT_EQ(String("abc").substr(1, 1), "b");
    const String abc("abc");
    // Taking the whole text hands back the same block instead of a copy.
    EXPECT_TRUE(abc.substr(0).sharesBlockWith(abc));
}

TEST(String, Replace)
{
    // Matches do not overlap: four letters hold two of "aa", not three.
    EXPECT_EQ(String("aaaa").replace("aa", "b", 0, false), "bb");
    EXPECT_TRUE(String("aAa").replace("A", String(), 0, true).isEmpty());
    // Replacing starts at index 2, and the units before it are carried over unchanged.
    EXPECT_EQ(String("aaa").replace("a", "x", 2, false), "aax");
    EXPECT_EQ(String("a#name#b").replace("#NAME#", "file", 0, true), "afileb");
    const String abc("abc");
    // With nothing to search or nothing found, the original block is returned.
    EXPECT_TRUE(abc.replace("a", "x", 3).sharesBlockWith(abc));
    EXPECT_TRUE(abc.replace("z", "x").sharesBlockWith(abc));
    // Inserted text is not searched again, or replacing "x" with "xx" would never end.
    EXPECT_EQ(String("xax").replace("x", "xx"), "xxaxx");
}

TEST(String, Trim)
{
    EXPECT_EQ(String(" \t a b\r\n").trim(), "a b");
    EXPECT_TRUE(String("   ").trim().isEmpty());
    const String ab("ab");
    EXPECT_TRUE(ab.trim().sharesBlockWith(ab));
}

TEST(String, CaseChangesOnlyAsciiLetters)
{
    // Only A to Z change: 0xC4 is an upper-case letter in Latin-1 but stays as it is.
    EXPECT_EQ(unitsOf(units({'A', 0xC4, 'z', 0x100}).toLower()), (std::vector<uint32_t>{'a', 0xC4, 'z', 0x100}));
    EXPECT_EQ(String("MiXed").toUpper(), "MIXED");
    const String lower("abc");
    // A text already in the wanted case is returned on its own block.
    EXPECT_TRUE(lower.toLower().sharesBlockWith(lower));
    const String upper("ABC");
    EXPECT_TRUE(upper.toUpper().sharesBlockWith(upper));
    // The source is the sole owner of its block, and still the conversion must not rewrite that
    // block in place.
    String source("AbC");
    const String lowered = source.toLower();
    EXPECT_EQ(source, "AbC");
    EXPECT_EQ(lowered, "abc");
}

TEST(String, Utf8Encoding)
{
    // One unit for each encoded length, from one to four bytes. For 0xE9 the low six bits, 0x29,
    // go into 0xA9 and the remaining 3 into 0xC3.
    EXPECT_EQ(units({0x41, 0xE9, 0x20AC, 0x1F600}).toUtf8(),
              bytes({0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}));
    // These three units are left out of the output altogether.
    EXPECT_EQ(units({0xFEFF, 0xFFFE, 0xFFFF}).toUtf8(), "");
    // Zero and units above 0x10FFFF are written as the replacement character U+FFFD, so the output
    // holds no zero byte.
    EXPECT_EQ(units({0}).toUtf8(), bytes({0xEF, 0xBF, 0xBD}));
    EXPECT_EQ(units({0x110000}).toUtf8(), bytes({0xEF, 0xBF, 0xBD}));
    EXPECT_EQ(units({0xFFFFFFFFu}).toUtf8(), bytes({0xEF, 0xBF, 0xBD}));
    // A lone surrogate is encoded as plain three bytes, a form strict UTF-8 decoders refuse.
    EXPECT_EQ(units({0xD800}).toUtf8(), bytes({0xED, 0xA0, 0x80}));
}

TEST(String, Utf8Decoding)
{
    const std::string text = bytes({0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80});
    EXPECT_EQ(unitsOf(String::fromUtf8(text)), (std::vector<uint32_t>{0x41, 0xE9, 0x20AC, 0x1F600}));
    EXPECT_TRUE(String::fromUtf8("", 0).isEmpty());
    EXPECT_TRUE(String::fromUtf8(nullptr).isEmpty());
}

TEST(String, MalformedUtf8IsConsumedWithoutOverrun)
{
    struct Case
    {
        std::string input;
        std::vector<uint32_t> expected;
    };
    // A stray or impossible lead byte gives one 0xFFFD each, while a sequence cut off by the end
    // gives one for all of its bytes, so E2 82 becomes a single unit.
    const Case cases[] = {
        {bytes({0x80, 'a'}), {0xFFFD, 'a'}},
        {bytes({0xF8, 0xFF}), {0xFFFD, 0xFFFD}},
        {bytes({'a', 0xE2, 0x82}), {'a', 0xFFFD}},
        {bytes({0xF0}), {0xFFFD}},
        // Right inside and right after longer ASCII runs.
        {bytes({'a', 'b', 'c', 'd', 'e', 'f', 'g', 0x80, 'h'}), {'a', 'b', 'c', 'd', 'e', 'f', 'g', 0xFFFD, 'h'}},
        {bytes({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0xE2, 0x82}), {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0xFFFD}},
    };
    for (const Case& c : cases) {
        // Exact-size heap copy so a read past the end trips AddressSanitizer.
        std::vector<char> exact(c.input.begin(), c.input.end());
        EXPECT_EQ(unitsOf(String::fromUtf8(exact.data(), uint32_t(exact.size()))), c.expected);
    }
}

TEST(String, Utf8RoundTripsWhateverTheLengthAndWhereverTheWideUnits)
{
    // Short and long texts, around the length from which the encoder measures the text first.
    const uint32_t wide[] = {0xE9, 0x20AC, 0x1F600};
    const size_t wideBytes[] = {2, 3, 4};
    for (const uint32_t length : {1u, 7u, 8u, 9u, 17u, 255u, 256u, 257u, 1000u})
    {
        // The wide unit goes first, at 7 or 8, or last. The position also picks its kind: 0 takes
        // two bytes, 7 takes three and 8 takes four.
        for (const uint32_t at : {0u, 7u, 8u, length - 1})
        {
            // Short texts lack the later positions; length 1 keeps just position 0, which is
            // tested twice.
            if (at >= length)
                continue;
            std::vector<uint32_t> text(length);
            for (uint32_t i = 0; i < length; ++i)
                text[i] = 'a' + i % 26;
            text[at] = wide[at % 3];
            const String original = String::fromUnits(text.data(), length);
            const std::string encoded = original.toUtf8();
            // Each other unit takes one byte: length 8 with the wide unit at 7 gives 7 + 3 = 10
            // bytes.
            EXPECT_EQ(encoded.size(), length - 1 + wideBytes[at % 3]) << length << " units, wide at " << at;
            EXPECT_EQ(unitsOf(String::fromUtf8(encoded)), text) << length << " units, wide at " << at;
        }
    }
}

TEST(String, NarrowAndWideConversionsKeepLowBits)
{
    // Both conversions cut each unit down without a replacement mark, so 0x20AC keeps 0xAC and
    // 0x1F600 keeps 0xF600. toUtf16 is the one that preserves units past 0xFFFF.
    EXPECT_EQ(units({0x20AC}).toStdString(), bytes({0xAC}));
    EXPECT_EQ(units({0x1F600}).toWString(), std::u16string(1, char16_t(0xF600)));
    EXPECT_EQ(String(u"h\u00e9").toWString(), u"h\u00e9");
}

TEST(String, Utf16WritesSurrogatePairsPastTheBasicPlane)
{
    EXPECT_EQ(units({'h', 0xE9, 0xFFFF}).toUtf16(), u"h\u00e9\uffff");
    // For 0x1D11E, subtracting 0x10000 leaves 0xD11E. Its upper ten bits, 0x34, give 0xD834 and
    // its lower ten, 0x11E, give 0xDD1E.
    EXPECT_EQ(units({0x10000, 0x1D11E, 0x10FFFF}).toUtf16(),
              std::u16string({0xD800, 0xDC00, 0xD834, 0xDD1E, 0xDBFF, 0xDFFF}));
    // A unit beyond 0x10FFFF has no surrogate pair and becomes U+FFFD.
    EXPECT_EQ(units({'a', 0x110000, 'b'}).toUtf16(), u"a\ufffdb");
    EXPECT_EQ(String::fromUtf8("x\U0001F600").toUtf16(), u"x\U0001F600");
}

TEST(String, PrintfCutsAt4095Bytes)
{
    EXPECT_EQ(String::printf("%02u:%02u", 5u, 7u), "05:07");
    // Asks for 5000 columns, more than the formatted result may hold; the cut keeps the front,
    // which is padding.
    const String big = String::printf("%5000d", 1);
    EXPECT_EQ(big.length(), 4095u);
    EXPECT_EQ(big[0], uint32_t(' '));
}

TEST(String, PrintfUtf8CountsBytesAndDecodes)
{
    // The argument goes in as the two bytes of its UTF-8 form, and the result is decoded back to a
    // single unit.
    EXPECT_EQ(unitsOf(String::printfUtf8("[%s]", units({0xE9}))), (std::vector<uint32_t>{'[', 0xE9, ']'}));
    // Width counts UTF-8 bytes: the two-byte letter fills two of the four columns.
    EXPECT_EQ(unitsOf(String::printfUtf8("%4s", units({0xE9}))), (std::vector<uint32_t>{' ', ' ', 0xE9}));
}

TEST(String, SharedAcrossThreads)
{
    const String shared("a text long enough to live in a heap buffer");
    constexpr int kThreads = 4;
    constexpr int kRounds = 5000;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // All threads copy and release the same block at once, so a count that is not atomic could
        // free it early or leak it. The append must detach each time, and the short text made and
        // cleared keeps blocks being taken and given back meanwhile.
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                String copy = shared;
                String other;
                other = copy;
                copy += 'x';
                if (other != shared || copy.length() != shared.length() + 1)
                    ++mismatches;
                String made("pooled");
                made.clear();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // The counter is read after the joins, when no thread can still add to it.
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(shared, "a text long enough to live in a heap buffer");
}

TEST(StringShares, CopiesShareTheHeldBlockAndLeaveAnExactCount)
{
    // Around the batch of references taken at once.
    for (const int copies : {1, 63, 64, 65, 200})
    {
        RBS::cStringShares shares;
        EXPECT_FALSE(shares.isHolding());
        // Sharing while nothing is held yields the empty string.
        EXPECT_TRUE(shares.share().isEmpty());
        shares.hold(String("shared text"));
        ASSERT_TRUE(shares.isHolding());
        std::vector<String> handed;
        for (int i = 0; i < copies; ++i)
            handed.push_back(shares.share());
        for (const String& copy : handed)
            ASSERT_TRUE(copy.sharesBlockWith(handed.front())) << copies;

        String written = shares.share();
        written += '!';
        EXPECT_EQ(written, "shared text!") << "a write detaches while the block is held";
        EXPECT_EQ(handed.front(), "shared text");

        // One handed copy is left, and reset must also return references taken in advance but not
        // handed out. If one stayed counted, the last write would detach instead of working in
        // place.
        handed.resize(1);
        shares.reset();
        EXPECT_FALSE(shares.isHolding());
        EXPECT_EQ(handed.front(), "shared text");
        EXPECT_TRUE(writesInPlace(handed.front())) << copies << ": the last copy is the block's only reference";
    }
}

TEST(StringShares, HoldingAnotherTextLetsGoOfTheFirst)
{
    RBS::cStringShares shares;
    shares.hold(String("first text"));
    String first = shares.share();
    const String alsoShared("second text");
    // The argument is a copy on the same block as alsoShared, so holding it must not make a new
    // block.
    shares.hold(String(alsoShared));
    String second = shares.share();
    EXPECT_TRUE(writesInPlace(first));
    EXPECT_TRUE(second.sharesBlockWith(alsoShared)) << "a text already shared is held as it is";
    // After the reset, second and alsoShared still own the block, so a write to second has to
    // detach.
    shares.reset();
    EXPECT_FALSE(writesInPlace(second)) << "the block still has two handles";
    EXPECT_EQ(second, "second text");
}

TEST(StringShares, CopiesMayBeLetGoOnOtherThreads)
{
    RBS::cStringShares shares;
    shares.hold(String("text for threads"));
    constexpr int kThreads = 4;
    constexpr int kCopies = 1000;
    std::vector<std::vector<String>> perThread(kThreads);
    // All calls to share() stay on this thread; the others merely drop the copies they were given.
    for (auto& copies : perThread)
        for (int i = 0; i < kCopies; ++i)
            copies.push_back(shares.share());
    std::vector<std::thread> threads;
    for (auto& copies : perThread)
        threads.emplace_back([&copies] { copies.clear(); });
    std::vector<String> mine;
    // Keeps sharing while the other threads release, so both sides change the count of one block
    // at the same time.
    for (int i = 0; i < kCopies; ++i)
        mine.push_back(shares.share());
    for (auto& thread : threads)
        thread.join();
    // Of the 5000 copies one is left. With the held references returned, its count must be exactly
    // 1.
    mine.resize(1);
    shares.reset();
    EXPECT_EQ(mine.front(), "text for threads");
    EXPECT_TRUE(writesInPlace(mine.front()));
}

TEST(StringBatchedReleases, CountsEndExactWhateverHowManyBlocksAndCopies)
{
    struct sCase
    {
        const char* what;
        int blocks;
        int copiesEach;
    };
    // The first case piles many releases onto one block; the second spreads 9000 over 3000 blocks.
    const sCase cases[] = {
        {"one block, many copies", 1, 500},
        {"more blocks than the batch keeps apart", 3000, 3},
    };
    for (const sCase& c : cases)
    {
        std::vector<String> survivors;
        std::vector<String> released;
        for (int b = 0; b < c.blocks; ++b)
        {
            survivors.push_back(String::printf("block %d", b));
            for (int i = 0; i < c.copiesEach; ++i)
                released.push_back(survivors.back());
        }
        {
            const RBS::cBatchedReleases outer;
            {
                // Batches may nest: half the copies go while both are open, the rest after the
                // inner one has ended.
                const RBS::cBatchedReleases inner;
                released.resize(released.size() / 2);
            }
            released.clear();
            // This text has no other owner, so its last reference goes inside the batch.
            String gone("made and let go in the batch");
            gone.clear();
        }
        // The counts are checked after the outer batch has closed. Each survivor must then be the
        // sole owner: a lost release would make the write detach, and one too many could free the
        // text early.
        for (int b = 0; b < c.blocks; ++b)
        {
            ASSERT_EQ(survivors[size_t(b)], String::printf("block %d", b)) << c.what;
            ASSERT_TRUE(writesInPlace(survivors[size_t(b)])) << c.what << ", block " << b;
        }
    }
}

TEST(StringBatchedReleases, BlocksLetGoWithinABatchGoBackToThePoolOnce)
{
    {
        const RBS::cBatchedReleases batch;
        for (int b = 0; b < 300; ++b)
        {
            // The temporary ends with this statement, so the three copies are the only owners, and
            // they go at the end of each round while the batch is still open.
            std::vector<String> copies(3, String::printf("let go %d", b));
            EXPECT_EQ(copies.back(), String::printf("let go %d", b)) << "readable until the last copy goes";
        }
    }
    // A block given back twice would be handed out twice: two of these would then share it.
    std::vector<String> fresh;
    // Each round above made two texts, 600 in all, so asking for as many gives reused blocks a
    // chance to turn up.
    for (int i = 0; i < 600; ++i)
        fresh.push_back(String::printf("fresh %d", i));
    // Checked once all are made, because a block handed out twice would show the later text in the
    // earlier string.
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(fresh[size_t(i)], String::printf("fresh %d", i));
}

} // namespace
