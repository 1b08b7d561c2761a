/*
 * Checks when message boxes are interactive and what a non-interactive one writes to stderr
 * instead. An environment variable and a switch in the program both feed the decision, and either
 * one is enough to turn interaction off.
 */
#include "engine/os/MessageBox.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Unset, empty and "0" leave boxes interactive, while "1" and "yes" turn them off.
TEST(MessageBox, TheEnvironmentVariableMakesBoxesNonInteractive)
{
    struct Case
    {
        std::optional<std::string> value;
        bool interactive;
    };
    const Case cases[] = {{std::nullopt, true}, {"", true}, {"0", true}, {"1", false}, {"yes", false}};
    for (const Case& c : cases)
    {
        test::EnvironmentOverride environment;
        environment.set(os::kNoMessageBoxesVariable, c.value);
        EXPECT_EQ(os::areMessageBoxesInteractive(), c.interactive) << c.value.value_or("(unset)");
    }
}

TEST(MessageBox, TheSwitchMakesBoxesNonInteractiveAndTheVariableOverridesItsOff)
{
    test::EnvironmentOverride environment;
    environment.set(os::kNoMessageBoxesVariable, std::nullopt);
    os::setMessageBoxesInteractive(false);
    EXPECT_FALSE(os::areMessageBoxesInteractive());
    // The switch is shared by the whole process, so leaving it on here also puts it back for later
    // tests.
    os::setMessageBoxesInteractive(true);
    EXPECT_TRUE(os::areMessageBoxesInteractive());
    environment.set(os::kNoMessageBoxesVariable, "1");
    EXPECT_FALSE(os::areMessageBoxesInteractive());
}

TEST(MessageBox, ANonInteractiveBoxLogsItsCaptionAndTextAtTheLevelOfItsIcon)
{
    struct Case
    {
        os::eMessageBoxIcon icon;
        const char* line;
    };
    const Case cases[] = {
        {os::eMessageBoxIcon::Error, "[game] ERROR\tError: Something went wrong\n"},
        {os::eMessageBoxIcon::Warning, "[game] WARNING\tError: Something went wrong\n"},
        {os::eMessageBoxIcon::Information, "[game] NOTICE\tError: Something went wrong\n"},
    };
    // Set before the first box, which could otherwise wait for somebody to close it.
    test::EnvironmentOverride environment;
    environment.set(os::kNoMessageBoxesVariable, "1");
    for (const Case& c : cases)
    {
        testing::internal::CaptureStderr();
        // The text is passed first and the caption second, but the logged line puts the caption in
        // front.
        os::showMessageBox("Something went wrong", "Error", c.icon);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

} // namespace
