/*
 * Feeds play scripts as text to readPlayScript and checks the steps, their order and the source
 * line each one keeps. A step holds a time in milliseconds, an action and, for a click, one of
 * four targets: a name, a creation number, a level point or a screen point. The tests go from
 * accepted input, through steps written by formatPlayStep and read again, to refused input, where
 * the message is checked. Each test builds its own text and steps, so they share no state and can
 * run in any order.
 */
#include "tools/play_level/PlayScript.h"

#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eAction = sPlayStep::eAction;
using eTarget = sPlayStep::eTarget;

// Comments, blank lines, tabs and CR LF are skipped; each target kind reads; equal times are kept.
TEST(PlayScript, ReadsEveryStepKindInOrder)
{
    // The last line has no line end, so this also checks that a final step is not lost without
    // one.
    const std::vector<sPlayStep> steps = readPlayScript("# wins the village\r\n"
                                                        "\n"
                                                        "0.5 click Oak1\r\n"
                                                        "  \t# indented comment\n"
                                                        "1.25\tclick\t#12\n"
                                                        "1.25 click 512.5, -3\n"
                                                        "2 undo  \n"
                                                        "3 click North Pine\n"
                                                        "3.0004 click Store",
                                                        "a.script");
    // An assertion and not an expectation: with fewer steps the indexing below would run past the
    // vector's end.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].milliseconds, 500u);
    EXPECT_EQ(steps[0].line, 3u);
    EXPECT_EQ(steps[0].action, eAction::Click);
    EXPECT_EQ(steps[0].target, eTarget::Name);
    EXPECT_EQ(steps[0].name, "Oak1");
    EXPECT_EQ(steps[1].milliseconds, 1250u);
    EXPECT_EQ(steps[1].target, eTarget::Number);
    EXPECT_EQ(steps[1].number, 12u);
    EXPECT_EQ(steps[2].target, eTarget::Point);
    EXPECT_FLOAT_EQ(steps[2].point.x, 512.5f);
    EXPECT_FLOAT_EQ(steps[2].point.y, -3.0f);
    EXPECT_EQ(steps[3].action, eAction::Undo);
    EXPECT_EQ(steps[3].milliseconds, 2000u);
    EXPECT_EQ(steps[3].line, 7u);
    // A name keeps its inner blanks; times round to the millisecond.
    EXPECT_EQ(steps[4].name, "North Pine");
    // 3.0004 s is 3000.4 ms and rounds to 3000, the same time as the step before it, so the order
    // check must accept equal times.
    EXPECT_EQ(steps[5].milliseconds, 3000u);
    EXPECT_EQ(steps[5].line, 9u);
    // A script without steps is valid and gives an empty list, not an error.
    EXPECT_TRUE(readPlayScript("", "empty.script").empty());
    EXPECT_TRUE(readPlayScript("# only a comment\n\n", "empty.script").empty());
}

// A screen point reads apart from a level point; "screen" alone is an object's name.
TEST(PlayScript, ReadsScreenPoints)
{
    const std::vector<sPlayStep> steps = readPlayScript("1 click screen 884, 658\n2 click screen\n", "a.script");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].target, eTarget::Screen);
    EXPECT_FLOAT_EQ(steps[0].point.x, 884.0f);
    EXPECT_FLOAT_EQ(steps[0].point.y, 658.0f);
    EXPECT_EQ(steps[1].target, eTarget::Name);
    EXPECT_EQ(steps[1].name, "screen");
}

// A carriage return left before the line's end is no part of a name.
TEST(PlayScript, ACarriageReturnBeforeTheLineEndIsBlank)
{
    // The first line ends in one carriage return more than CR LF; the second ends in a blank and a
    // carriage return with no line feed at all.
    const std::vector<sPlayStep> steps = readPlayScript("0.5\tclick\tStore\r\r\n1 click Well \r", "a.script");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].name, "Store");
    EXPECT_EQ(steps[1].name, "Well");
}

// What the automatic player writes reads back to the same steps.
TEST(PlayScript, FormattedStepsReadBack)
{
    // Action and target stay at their defaults here; the expected text shows that these are a
    // click and a name.
    sPlayStep name;
    name.milliseconds = 4400;
    name.name = "North Pine";
    sPlayStep number;
    number.milliseconds = 5000;
    number.target = eTarget::Number;
    number.number = 1803;
    sPlayStep point;
    point.milliseconds = 5020;
    point.target = eTarget::Point;
    point.point = Vector2(200.5f, -3.0f);
    sPlayStep screen;
    screen.milliseconds = 61001;
    screen.target = eTarget::Screen;
    screen.point = Vector2(884.0f, 658.0f);
    sPlayStep undo;
    undo.milliseconds = 61001;
    undo.action = eAction::Undo;
    const std::vector<sPlayStep> written{name, number, point, screen, undo};
    std::string text;
    for (const sPlayStep& step : written)
        text += formatPlayStep(step) + "\n";
    // Times are written in seconds without trailing zeros, yet keep the millisecond: 5000 gives 5,
    // 5020 gives 5.02 and 61001 gives 61.001.
    EXPECT_EQ(text, "4.4 click North Pine\n5 click #1803\n5.02 click 200.5,-3\n61.001 click screen 884,658\n"
                    "61.001 undo\n");
    const std::vector<sPlayStep> read = readPlayScript(text, "w.script");
    ASSERT_EQ(read.size(), written.size());
    for (size_t index = 0; index < read.size(); ++index)
    {
        // All fields but the line are compared, even those a step's target does not use, so the
        // reader has to leave unused fields at their defaults.
        EXPECT_EQ(read[index].milliseconds, written[index].milliseconds) << index;
        EXPECT_EQ(read[index].action, written[index].action) << index;
        EXPECT_EQ(read[index].target, written[index].target) << index;
        EXPECT_EQ(read[index].name, written[index].name) << index;
        EXPECT_EQ(read[index].number, written[index].number) << index;
        EXPECT_EQ(read[index].point, written[index].point) << index;
    }
}

// Every error names the file and the line, and says what is wrong.
TEST(PlayScript, RefusesWhatDoesNotReadNamingFileAndLine)
{
    const struct
    {
        const char* text;
        // The beginning of the expected message; many cases leave off the end that an earlier case
        // already spells out.
        const char* message;
    } cases[] = {
        {"1 click Oak1\nsoon click Oak2\n", "s.script:2: the time 'soon' is no number of seconds from 0 to 4294967"},
        {"-1 click Oak1", "s.script:1: the time '-1' is no number"},
        {"nan click Oak1", "s.script:1: the time 'nan' is no number"},
        {"inf click Oak1", "s.script:1: the time 'inf' is no number"},
        {"5000000 click Oak1", "s.script:1: the time '5000000' is no number"},
        {"1x click Oak1", "s.script:1: the time '1x' is no number"},
        {"1 jump Oak1", "s.script:1: 'jump' is no action: click or undo"},
        {"1", "s.script:1: '' is no action: click or undo"},
        {"1 Click Oak1", "s.script:1: 'Click' is no action"},
        {"1 click", "s.script:1: a click needs an object's name, #number, a point x,y or screen x,y"},
        {"1 click   \t", "s.script:1: a click needs an object's name"},
        {"1 undo Oak1", "s.script:1: undo takes nothing after it"},
        {"1 click #", "s.script:1: '#' is no creation number #n"},
        {"1 click #-2", "s.script:1: '#-2' is no creation number #n"},
        {"1 click #99999999999", "s.script:1: '#99999999999' is no creation number #n"},
        {"1 click 3,", "s.script:1: '3,' is no point x,y"},
        {"1 click 3,4,5", "s.script:1: '3,4,5' is no point x,y"},
        {"1 click 1e39,4", "s.script:1: '1e39,4' is no point x,y"},
        {"1 click screen 3", "s.script:1: '3' is no point x,y"},
        {"1 click screen 3,y", "s.script:1: '3,y' is no point x,y"},
        {"2 click Oak1\r\n# later\r\n1.999 click Oak2\r\n",
         "s.script:3: the time goes back: 1999 ms after line 1's 2000 ms"},
    };
    for (const auto& entry : cases)
    {
        // Searching backwards from position 0 can match only at the very start, so the check below
        // is a prefix test.
        const std::string message = test::messageOf([&] { readPlayScript(entry.text, "s.script"); });
        EXPECT_EQ(message.rfind(entry.message, 0), 0u) << entry.text << " gave: " << message;
    }
}

} // namespace
