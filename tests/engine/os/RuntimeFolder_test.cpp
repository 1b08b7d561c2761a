/*
 * Runs a table of environment settings through the runtime folder lookup, which takes an absolute
 * XDG_RUNTIME_DIR without its trailing slashes and otherwise falls back to the state folder.
 */
#include "engine/os/RuntimeFolder.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(RuntimeFolder, IsTheAbsoluteXdgRuntimeFolderElseTheStateFolder)
{
    struct Case
    {
        std::optional<std::string> runtime;
        std::optional<std::string> state;
        std::string expected;
    };
    const Case cases[] = {
        {"/run/user/1000", std::nullopt, "/run/user/1000"},
        {"/run/user/1000//", std::nullopt, "/run/user/1000"},
        {std::nullopt, std::nullopt, "/home/player/.local/state"},
        {"", std::nullopt, "/home/player/.local/state"},
        {"relative/run", std::nullopt, "/home/player/.local/state"},
        {std::nullopt, "/var/state", "/var/state"},
    };
    for (const Case& c : cases)
    {
        // A new override for each case keeps one case's variables out of the next; std::nullopt
        // stands for a variable that is not set.
        test::EnvironmentOverride environment;
        environment.set("HOME", "/home/player");
        environment.set("XDG_RUNTIME_DIR", c.runtime);
        environment.set("XDG_STATE_HOME", c.state);
        EXPECT_EQ(os::getRuntimeFolder(), c.expected) << c.runtime.value_or("(unset)");
    }
}

} // namespace
