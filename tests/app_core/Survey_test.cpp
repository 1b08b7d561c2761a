/*
 * Checks when openSurveyIfBeta hands an address to the platform and when it logs a warning
 * instead. Fakes take the place of the platform, the resources, the strings and the log, so a test
 * puts an ini text in and reads the opened addresses and the log lines back. The first test runs a
 * table of inis through one set of fakes; the second pins the full wording of one warning.
 */
#include "app/Survey.h"

#include "tests/common/FakePlatform.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/RecordingLogManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Survey, OpensTheConfiguredPageOnlyInABetaRun)
{
    test::RecordingLogManager logs;
    test::FakePlatform platform;
    test::FakeResourceManager resources;
    test::FakeStringManager strings{{"error_resource_not_loaded", "Resource '#name#' is not loaded."}};
    const struct
    {
        const char* name;
        bool beta;
        const char* ini; // null: no file
        std::vector<std::string> opened;
        // How many "No survey page is opened" warnings the run logs. The run outside the beta
        // expects 0 although it opens nothing: it ends silently.
        size_t warnings;
    } cases[] = {
        {"beta", true, "[Survey]\nurl = \"https://example.org/survey\"\n", {"https://example.org/survey"}, 0},
        {"not beta", false, "[Survey]\nurl = \"https://example.org/survey\"\n", {}, 0},
        {"no file", true, nullptr, {}, 1},
        {"no address", true, "[Survey]\n", {}, 1},
        {"empty address", true, "[Survey]\nurl =\n", {}, 1},
        {"cut by a comment", true, "[Survey]\nurl = https://example.org/survey\n", {}, 1},
        {"no web address", true, "[Survey]\nurl = \"file:///etc/passwd\"\n", {}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        platform.openedUrls.clear();
        logs.clear();
        // The fakes outlive a case, so the ini of the case before has to go: otherwise "no file"
        // would still find the address left by "not beta".
        resources.removeIni("config/survey.ini");
        if (c.ini)
            resources.addIni("config/survey.ini", c.ini);
        openSurveyIfBeta(c.beta);
        EXPECT_EQ(platform.openedUrls, c.opened);
        size_t warnings = 0;
        for (const auto& [level, text] : logs.lines("game"))
            warnings += level == eLogLevel::Warning && text.rfind("No survey page is opened", 0) == 0;
        EXPECT_EQ(warnings, c.warnings);
    }
}

// An unquoted address is cut at its "//": the warning quotes what was read and names the cause.
TEST(Survey, TheWarningOfAnAddressCutByACommentQuotesWhatWasRead)
{
    test::RecordingLogManager logs;
    test::FakePlatform platform;
    test::FakeResourceManager resources;
    resources.addIni("config/survey.ini", "[Survey]\nurl = https://example.org/survey\n");
    openSurveyIfBeta(true);
    EXPECT_EQ(logs.warnings("game"),
              std::vector<std::string>{"WARNING No survey page is opened: \"config/survey.ini\" Survey/url reads "
                                       "\"https:\", which is no web address (\"//\" starts a comment in an ini "
                                       "file: write the address in quotes)."});
    EXPECT_TRUE(platform.openedUrls.empty());
}

} // namespace
