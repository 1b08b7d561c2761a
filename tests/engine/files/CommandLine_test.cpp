/*
 * Checks that a command line, given either as one text or as an argv array, becomes a map from
 * lower-case option names to values. Tables of inputs go through helpers that build a
 * cCommandLine, copy its options out and destroy it again, which is needed because only one may
 * exist at a time. The argv table also carries equivalent texts, so the two ways of parsing are
 * compared with each other. The remaining tests cover the argument count, lookups by name and the
 * singleton's life.
 */
#include "engine/files/CommandLine.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Options = std::map<std::string, std::string>;

// The copy owns its strings, so it stays valid after the command line is gone, and the standard
// types can be compared and printed by the test macros.
Options toOptions(const cCommandLine& commandLine)
{
    Options result;
    for (const auto& [name, value] : commandLine.getOptions())
        result[name.toUtf8()] = value.toUtf8();
    return result;
}

Options parseText(const std::string& text)
{
    // The local object ends when the function returns, after its options are copied, so the next
    // call can make a new one.
    cCommandLine commandLine(RBS::String::fromUtf8(text));
    return toOptions(commandLine);
}

// main's arguments: a program name, then the words.
Options parseArgv(const std::vector<std::string>& words)
{
    // The array holds pointers into the caller's strings, which outlive this call. Its first entry
    // is the program name, which is not parsed.
    std::vector<const char*> argv{"/usr/games/settlement"};
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    // A null pointer ends the array as it does for main. The count passed below includes the
    // program name but not this null.
    argv.push_back(nullptr);
    cCommandLine commandLine(int(words.size() + 1), argv.data());
    return toOptions(commandLine);
}

// Brackets around each word keep empty words and blanks visible in a failure message.
std::string describe(const std::vector<std::string>& words)
{
    std::string result = "argv {";
    for (const std::string& word : words)
        result += " [" + word + "]";
    return result + " }";
}

// ---------------------------------------------------------------- the text parser

struct TextCase
{
    std::string text;
    Options expected;
};

// For example, in -Stage = "a b" the name is lowered, the blanks around "=" are skipped and the
// quotes are dropped, giving "-stage" with "a b". Only the first "=" separates, so -a==b has the
// value "=b". A word that begins with "=" where a name is expected ends the parsing, and what was
// read before it is kept.
const TextCase kTextCases[] = {
    {"", {}},
    {" \t\r\n  ", {}},
    {"-test", {{"-test", ""}}},
    {"-test 5", {{"-test", ""}, {"5", ""}}}, // a value must be joined with "="
    {R"(-test=2:5 -Stage = "a b")", {{"-test", "2:5"}, {"-stage", "a b"}}},
    {"-x=1 -X=2", {{"-x", "1"}}}, // the first occurrence wins
    {"-x -x=2", {{"-x", ""}}},
    {"=a -b", {}},                           // the first argument begins with "="
    {R"(-a= "x" =y -b)", {{"-a", "x"}}},     // parsing stops at "=y"
    {"a = =b", {{"a", "=b"}}},               // "=" inside a bare value stays
    {"-a==b", {{"-a", "=b"}}},
    {R"(-a="x y)", {{"-a", "x y"}}},         // unclosed quote: to the end of the text
    {R"(-a = ")", {{"-a", ""}}},
    {"-a=", {{"-a", ""}}},
    {"-a = ", {{"-a", ""}}},
    {"-a= word", {{"-a", "word"}}},
    {"-a= word more", {{"-a", "word"}, {"more", ""}}},
    {R"(-a="")", {{"-a", ""}}},
    {R"(-a="x"y)", {{"-a", "x"}, {"y", ""}}},
    {R"(-a=\"x y\")", {{"-a", "x y"}}},              // escaped quotes act as plain quotes
    {R"(-a=\"x\" -b)", {{"-a", "x"}, {"-b", ""}}},
    {R"(-a=\\"x")", {{"-a", R"(\"x")"}}},           // only the backslash right before the quote goes
    {R"(-a=C:\games\x)", {{"-a", R"(C:\games\x)"}}}, // other backslashes stay
    {"-USE-CHEATS -No-Tutorial", {{"-use-cheats", ""}, {"-no-tutorial", ""}}},
    {"-stage=Map01", {{"-stage", "Map01"}}}, // values keep their case
    {"\t-test\n-stage=x\r\n", {{"-test", ""}, {"-stage", "x"}}},
    {"-a=1 x = -b=2", {{"-a", "1"}, {"x", "-b=2"}}},
    {"-a\x01-b=\x02x", {{"-a", ""}, {"-b", "x"}}}, // control codes count as blanks
    {"-test -test-scene=intro -stage=map_2 -use-cheats -no-cheat-beep -no-tutorial -no-trophy-fx -no-auto-pause",
     {{"-test", ""},
      {"-test-scene", "intro"},
      {"-stage", "map_2"},
      {"-use-cheats", ""},
      {"-no-cheat-beep", ""},
      {"-no-tutorial", ""},
      {"-no-trophy-fx", ""},
      {"-no-auto-pause", ""}}},
};

// ---------------------------------------------------------------- argv (Linux)

// argv words, and the Windows text that gives the same map through the text parser.
struct ArgvCase
{
    std::vector<std::string> words;
    std::string equivalentText;
    Options expected;
};

// A "=" may stand at the end of a word, at the start of the next or alone, and the value is then
// taken from the following word. In {"-a", "=", "=", "x"} the first "=" joins, the second is the
// value, and "x" becomes a name of its own.
const ArgvCase kArgvCases[] = {
    {{}, "", {}},
    {{"-test"}, "-test", {{"-test", ""}}},
    {{"-test", "5"}, "-test 5", {{"-test", ""}, {"5", ""}}},
    // shell: -test=2:5 -Stage = "a b"
    {{"-test=2:5", "-Stage", "=", "a b"}, R"(-test=2:5 -Stage = "a b")", {{"-test", "2:5"}, {"-stage", "a b"}}},
    // shell: -stage="a b"
    {{"-stage=a b"}, R"(-stage="a b")", {{"-stage", "a b"}}},
    {{"-a=", "x y"}, R"(-a= "x y")", {{"-a", "x y"}}},
    {{"-a=", "  x"}, R"(-a= "  x")", {{"-a", "  x"}}},
    {{"-a=", ""}, R"(-a= "")", {{"-a", ""}}},
    {{"-x=1", "-X=2"}, "-x=1 -X=2", {{"-x", "1"}}},
    {{"=a", "-b"}, "=a -b", {}},
    {{"-a=", "x", "=y", "-b"}, R"(-a= "x" =y -b)", {{"-a", "x"}}},
    {{"a", "=", "=b"}, "a = =b", {{"a", "=b"}}},
    {{"-a==b"}, "-a==b", {{"-a", "=b"}}},
    {{"-a", "=", "=", "x"}, "-a = = x", {{"-a", "="}, {"x", ""}}},
    {{"-a", "=x"}, "-a =x", {{"-a", "x"}}},
    {{"-a", "="}, "-a =", {{"-a", ""}}},
    {{"-a="}, "-a=", {{"-a", ""}}},
    {{"-a=", "word"}, "-a= word", {{"-a", "word"}}},
    {{"-a=", "-b"}, "-a= -b", {{"-a", "-b"}}},
    {{"-a b=c"}, "-a b=c", {{"-a", ""}, {"b", "c"}}}, // a blank inside a word separates as in the text
    {{"-a=1", "x", "=", "-b=2"}, "-a=1 x = -b=2", {{"-a", "1"}, {"x", "-b=2"}}},
    {{"-USE-CHEATS", "-No-Tutorial"}, "-USE-CHEATS -No-Tutorial", {{"-use-cheats", ""}, {"-no-tutorial", ""}}},
    {{"-stage=Map01"}, "-stage=Map01", {{"-stage", "Map01"}}},
    {{"-stage=Ünïcødé"}, "-stage=Ünïcødé", {{"-stage", "Ünïcødé"}}},
    {{"-test", "-test-scene=intro", "-stage=map_2", "-use-cheats", "-no-cheat-beep", "-no-tutorial", "-no-trophy-fx",
      "-no-auto-pause"},
     "-test -test-scene=intro -stage=map_2 -use-cheats -no-cheat-beep -no-tutorial -no-trophy-fx -no-auto-pause",
     {{"-test", ""},
      {"-test-scene", "intro"},
      {"-stage", "map_2"},
      {"-use-cheats", ""},
      {"-no-cheat-beep", ""},
      {"-no-tutorial", ""},
      {"-no-trophy-fx", ""},
      {"-no-auto-pause", ""}}},
};

// argv words that no Windows text gives the same way.
struct ArgvOnlyCase
{
    std::vector<std::string> words;
    Options expected;
};

// The shell has already dealt with quotes and escapes, so here they are ordinary characters. A
// value inside a word also keeps its blanks: "-a=x y" gives "x y", where the unquoted text would
// give "x" and a second option "y".
const ArgvOnlyCase kArgvOnlyCases[] = {
    {{"", "-a", ""}, {{"-a", ""}}},                 // empty words are nothing
    {{" ", "\t"}, {}},
    {{"-a= x"}, {{"-a", "x"}}},                     // blanks after "=" inside the word are skipped
    {{"-a =x"}, {{"-a", "x"}}},
    {{"-a=\"x y\""}, {{"-a", "\"x y\""}}},          // quotes the shell left are plain characters
    {{"-a=x y", "-b"}, {{"-a", "x y"}, {"-b", ""}}}, // a word's value runs to its end
    {{"-a=", "x y", "z"}, {{"-a", "x y"}, {"z", ""}}},
    {{"-a=\\\"x\\\""}, {{"-a", "\\\"x\\\""}}},      // no escape processing either
};

} // namespace

TEST(CommandLineText, TableOfCommandLines)
{
    // EXPECT lets the loop go on after a mismatch, so one run reports all failing rows, each with
    // its input.
    for (const TextCase& row : kTextCases)
        EXPECT_EQ(parseText(row.text), row.expected) << "text [" << row.text << "]";
}

TEST(CommandLineArgv, TableOfArgumentVectors)
{
    for (const ArgvCase& row : kArgvCases)
        EXPECT_EQ(parseArgv(row.words), row.expected) << describe(row.words);
    for (const ArgvOnlyCase& row : kArgvOnlyCases)
        EXPECT_EQ(parseArgv(row.words), row.expected) << describe(row.words);
}

TEST(CommandLineArgv, GivesTheSameMapAsTheEquivalentText)
{
    // Each helper destroys its command line before returning, so both can be called in one
    // expression, in either order, without two existing at once.
    for (const ArgvCase& row : kArgvCases)
        EXPECT_EQ(parseArgv(row.words), parseText(row.equivalentText))
            << describe(row.words) << " vs text [" << row.equivalentText << "]";
}

TEST(CommandLineArgv, ProgramNameIsNotAnOption)
{
    // The first word looks like an option on purpose: it is skipped for its position, not for its
    // form.
    const char* argv[] = {"-test", "-stage=x", nullptr};
    cCommandLine commandLine(2, argv);
    EXPECT_FALSE(commandLine.hasOption("-test"));
    EXPECT_TRUE(commandLine.hasOption("-stage"));
    EXPECT_EQ(commandLine.getOptions().size(), 1u);
}

TEST(CommandLineArgv, ReadsOnlyArgcWords)
{
    const char* argv[] = {"prog", "-a", "-b", nullptr};
    // The count of 2 covers "prog" and "-a"; "-b" is in the array but must not be read.
    cCommandLine commandLine(2, argv);
    EXPECT_TRUE(commandLine.hasOption("-a"));
    EXPECT_FALSE(commandLine.hasOption("-b"));
}

TEST(CommandLineArgv, NoArgumentsAtAll)
{
    {
        // With a count of zero there is not even a program name, and the null array must not be
        // read.
        cCommandLine commandLine(0, nullptr);
        EXPECT_TRUE(commandLine.getOptions().empty());
    }
    {
        const char* argv[] = {"prog", nullptr};
        cCommandLine commandLine(1, argv);
        EXPECT_TRUE(commandLine.getOptions().empty());
    }
    {
        const char* argv[] = {"prog", nullptr, "-a"}; // stops at a null word
        cCommandLine commandLine(3, argv);
        EXPECT_TRUE(commandLine.getOptions().empty());
    }
}

TEST(CommandLine, QueriesAreCaseBlindInTheName)
{
    // Stored names are lower-case and the query is matched without regard to case, while the value
    // "Map_B" keeps its capitals.
    const char* argv[] = {"prog", "-use-cheats", "-Stage=Map_B", "-no-tutorial", nullptr};
    cCommandLine commandLine(4, argv);
    EXPECT_TRUE(commandLine.hasOption("-use-cheats"));
    EXPECT_TRUE(commandLine.hasOption("-USE-CHEATS"));
    EXPECT_TRUE(commandLine.hasOption("-Use-Cheats"));
    EXPECT_EQ(commandLine.getOption("-STAGE"), "Map_B");
    EXPECT_EQ(commandLine.getOption("-stage"), "Map_B");
}

TEST(CommandLine, OptionWithoutValueIsPresentWithAnEmptyValue)
{
    cCommandLine commandLine(RBS::String("-no-tutorial -stage=x"));
    // getOption gives an empty text both for an option without a value and for an absent one, so
    // only hasOption tells them apart.
    EXPECT_TRUE(commandLine.hasOption("-no-tutorial"));
    EXPECT_TRUE(commandLine.getOption("-no-tutorial").isEmpty());
}

TEST(CommandLine, AbsentOptionIsEmpty)
{
    cCommandLine commandLine(RBS::String("-test"));
    EXPECT_FALSE(commandLine.hasOption("-stage"));
    EXPECT_TRUE(commandLine.getOption("-stage").isEmpty());
    EXPECT_FALSE(commandLine.hasOption("test")); // the minus sign is part of the name
    EXPECT_FALSE(commandLine.hasOption(""));
}

TEST(CommandLine, IsASingleton)
{
    // This holds only if earlier tests in the same run have destroyed their command lines.
    EXPECT_EQ(cCommandLine::getInstance(), nullptr);
    {
        cCommandLine first(RBS::String("-a"));
        EXPECT_EQ(cCommandLine::getInstance(), &first);
        testing::internal::CaptureStderr(); // the exception logs itself
        try {
            cCommandLine second(RBS::String("-b"));
            ADD_FAILURE() << "a second command line was made";
        } catch (const Debug::Exception& e) {
            EXPECT_EQ(e.getMessage(), "Object already exists.");
        }
        // Ends the capture begun before the second construction; the text itself is not checked.
        testing::internal::GetCapturedStderr();
        // The failed second construction must leave the first one registered.
        EXPECT_EQ(cCommandLine::getInstance(), &first);
    }
    // The destructor clears the registration, which is what allows the new object below.
    EXPECT_EQ(cCommandLine::getInstance(), nullptr);
    const char* argv[] = {"prog", "-b", nullptr};
    cCommandLine again(2, argv);
    EXPECT_EQ(cCommandLine::getInstance(), &again);
    EXPECT_TRUE(again.hasOption("-b"));
}
