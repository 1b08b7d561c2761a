/*
 * Pins how log text is made printable: control characters turn into \xNN, while line ends that
 * close the text stay as they are.
 */
#include "engine/base/LogText.h"

#include "engine/base/iLogManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RBS::String;
using namespace std::string_literals;

namespace {

String units(const std::vector<uint32_t>& text) { return String::fromUnits(text.data(), uint32_t(text.size())); }

TEST(LogText, ControlCharactersAreEscapedAndTheLineEndKept)
{
    struct sCase
    {
        // One unit per character. The bytes form writes 0xA0 as one byte, the UTF-8 form as two.
        // 0x80 to 0x9F count as controls, 0xA0 does not.
        std::vector<uint32_t> text;
        std::string bytes, utf8;
    };
    const sCase cases[] = {
        {{'k', 'e', 'y'}, "key", "key"},
        {{'a', 0, 'b', 0x1B, '[', '2', 'J'}, "a\\x00b\\x1B[2J", "a\\x00b\\x1B[2J"},
        {{'a', '\t', 'b', 0x7F, 0x85, 0x9F, 0xA0}, "a\\x09b\\x7F\\x85\\x9F\xA0"s, "a\\x09b\\x7F\\x85\\x9F\u00A0"},
        {{'a', '\r', '\n', 'b', '\r', '\n', '\r', '\n'}, "a\\x0D\\x0Ab\r\n\r\n", "a\\x0D\\x0Ab\r\n\r\n"},
        {{'\n'}, "\n", "\n"},
        // A unit past Latin-1 is cut to its low byte in the file: escaped when that byte is a control.
        {{0x100, 0x141, 0x1F600, 0x20AC}, "\\x00A\\x00\xAC"s, "\u0100\u0141\U0001F600\u20AC"},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(toLogBytes(units(c.text)), c.bytes) << c.bytes;
        EXPECT_EQ(toLogUtf8(units(c.text)), c.utf8) << c.utf8;
    }
}

TEST(LogText, TheStderrFallbackEscapesToo)
{
    testing::internal::CaptureStderr();
    // The line feed is followed by z, so it is escaped like the bell; the one real line end is
    // added after the text.
    writeStderrLogLine("game", eLogLevel::Warning, units({'k', 0x07, 'y', '\n', 'z'}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[game] WARNING\tk\\x07y\\x0Az\n");
}

} // namespace
