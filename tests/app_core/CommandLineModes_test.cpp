/*
 * Checks how the text of a command-line option becomes a number or a test level, and how a refused
 * value is reported. The first two tests walk tables of input and expected answer, so a new case
 * is one more row. The campaigns come from a fake list built in the test, so no level files are
 * needed.
 */
#include "app/CommandLineModes.h"

#include "tests/common/FakeCampaigns.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(CommandLineModes, ReadsDecimalDigitsAloneBelowTwoToThe32)
{
    const struct
    {
        // A row with an empty optional must be refused. 4294967295 is the largest 32-bit value,
        // and one more must not wrap around to 0.
        const char* text;
        std::optional<unsigned> value;
    } cases[] = {{"0", 0u},          {"7", 7u},           {"007", 7u},     {"4294967295", 4294967295u},
                 {"4294967296", {}}, {"99999999999", {}}, {"", {}},        {" 7", {}},
                 {"7 ", {}},         {"-1", {}},          {"+1", {}},      {"1e3", {}},
                 {"0x10", {}},       {"12abc", {}},       {"\xd9\xa3", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(readUnsigned(RBS::String::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

TEST(CommandLineModes, TakesATestLevelOfAKnownCampaignWithinItsCount)
{
    const test::FakeCampaigns campaigns({{"normal", 4}, {"extra", 2}});
    const struct
    {
        const char* value;
        bool accepted;
        // The campaign is an index from 0 in the order of the fake list, so "extra" is 1, while
        // levels count from 1. Refused rows hold zeros that are not compared.
        unsigned campaign, level;
    } cases[] = {
        {"1", true, 0, 1},           {"4", true, 0, 4},        {" 3 ", true, 0, 3},       {"extra:2", true, 1, 2},
        {" extra : 1 ", true, 1, 1}, {"normal:4", true, 0, 4}, {"extra:2:x", true, 1, 2}, {"0", false, 0, 0},
        {"5", false, 0, 0},          {"extra:3", false, 0, 0}, {"abc", false, 0, 0},      {"", false, 0, 0},
        {":", false, 0, 0},          {"bogus:1", false, 0, 0}, {"extra:", false, 0, 0},   {":1", false, 0, 0},
        {"Extra:1", false, 0, 0},    {"-1", false, 0, 0},      {"99", false, 0, 0},
    };
    for (const auto& c : cases)
    {
        const std::optional<sTestLevel> level = parseTestLevel(RBS::String::fromUtf8(c.value), campaigns);
        ASSERT_EQ(level.has_value(), c.accepted) << '"' << c.value << '"';
        if (level)
        {
            EXPECT_EQ(level->campaign, c.campaign) << c.value;
            EXPECT_EQ(level->level, c.level) << c.value;
        }
    }
}

TEST(CommandLineModes, NamesTheOptionAndTheValueItRefuses)
{
    EXPECT_EQ(test::messageOf([] { throwBadOptionValue("-test", "bogus:1"); }),
              "The command-line option \"-test\" cannot take the value \"bogus:1\".");
}

} // namespace
