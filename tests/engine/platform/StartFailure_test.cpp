/*
 * Covers what the player gets to read when the program fails early: text made fit for a terminal,
 * messages available before a string table exists, and the single line printed for a fatal error.
 * The fallback texts and the switch for unlogged errors are global state, so the tests that change
 * them put them back.
 */
#include "engine/platform/StartFailure.h"

#include "engine/base/Exception.h"
#include "engine/os/MessageBox.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

RBS::String utf8(const std::string& text) { return RBS::String::fromUtf8(text); }

TEST(MakePrintable, EscapesControlCharactersAndKeepsTheRest)
{
    // A control character becomes its code point in hex, so the two bytes C2 85 give one \x85,
    // while ß and € pass unchanged. The split literals stop a hex escape from swallowing a
    // following letter: "\x07b" would be read as the single value 7B.
    const std::pair<std::string, std::string> cases[] = {
        {"File 'x' is not found.", "File 'x' is not found."},
        {"a\x1b[2J\x07" "b", "a\\x1B[2J\\x07b"},
        {"tab\there\r\nnext", "tab\\x09here\\x0D\\x0Anext"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7F"},
        {"\xC2\x85 next line, \xC2\x9F", "\\x85 next line, \\x9F"},
        {"Stra\xC3\x9F" "e \xE2\x82\xAC", "Stra\xC3\x9F" "e \xE2\x82\xAC"},
    };
    for (const auto& [text, printable] : cases)
        EXPECT_EQ(makePrintable(utf8(text)).toUtf8(), printable) << printable;
}

// The start-up texts stand in while no string table exists, and only then.
class StartupTexts : public testing::Test
{
protected:
    StartupTexts() { setFallbackTexts(getStartupTexts()); }
    // Clears the global texts so that later tests do not see them.
    ~StartupTexts() override { setFallbackTexts({}); }
};

TEST_F(StartupTexts, NameTheFileBeforeTheStringTableExists)
{
    EXPECT_EQ(getLocalizedText("error_pack_no_key").replace("#pack#", "data.arf").toUtf8(),
              "The pack 'data.arf' cannot be opened without its key.");
    EXPECT_EQ(getLocalizedText("error_file_not_found").replace("#name#", "config/app.path").toUtf8(),
              "File 'config/app.path' is not found.");
    EXPECT_EQ(getLocalizedText("no_such_key").toUtf8(), "no_such_key");
    {
        // While this table lives, its text wins over the fallback; after the block the fallback
        // would apply again, so it is cleared before the last check.
        const test::FakeStringManager strings{{"error_file_not_found", "Datei '#name#' fehlt."}};
        EXPECT_EQ(getLocalizedText("error_file_not_found").toUtf8(), "Datei '#name#' fehlt.");
    }
    setFallbackTexts({});
    EXPECT_EQ(getLocalizedText("error_file_not_found").toUtf8(), "error_file_not_found");
}

TEST(ReportFatalError, PrintsOneLineAndShowsNoBoxWhenBoxesAreOff)
{
    test::EnvironmentOverride environment;
    environment.set(os::kNoMessageBoxesVariable, "1");
    testing::internal::CaptureStderr();
    reportFatalError("settlement", utf8("Key 'a\x1b[2J' stands before any section."));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "settlement: Key 'a\\x1B[2J' stands before any section.\n");
}

TEST(UnloggedErrors, GoNowhereWhenTheProgramReportsThemItself)
{
    // The switch must be off before the exception is constructed, as that is when it would be
    // written.
    Debug::setUnloggedErrorsToStderr(false);
    testing::internal::CaptureStderr();
    const Debug::Exception error("not written");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    Debug::setUnloggedErrorsToStderr(true);
    EXPECT_EQ(error.getMessage().toUtf8(), "not written");
}

} // namespace
