/*
 * Checks which addresses count as web addresses and how an accepted one is handed to an external
 * opener. A small script stands in for the opener and records its arguments in a file, which the
 * tests wait for because the script runs in a process of its own.
 */
#include "engine/os/OpenUrl.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// The scheme may be in either case but needs something after it, and spaces and control
// characters, 0x7F included, are refused.
TEST(WebAddress, OnlyHttpAndHttpsAddressesAreHandedOn)
{
    struct Case
    {
        const char* address;
        bool web;
    };
    const Case cases[] = {
        {"https://example.org/survey?id=1&x=2", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--option", false},
        {"https://example.org/\x7f", false},
        {"file:///etc/passwd", false},
        {"/home/player/readme.txt", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::isWebAddress(c.address), c.web) << c.address;
}

class OpenUrl : public testing::Test
{
protected:
    // An opener on PATH that writes its arguments, one per line, to a file.
    OpenUrl()
    {
        test::writeFile(folder / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out\"\n");
        std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
        // The folder is the whole PATH, so a real opener on the machine is not started.
        environment.set("PATH", folder.path().string());
    }

    // What the opener received, once it has written it (empty when it never ran).
    std::string received()
    {
        // Gives the script up to 500 x 10 ms, about five seconds, to create the file.
        for (int i = 0; i < 500 && !std::filesystem::exists(folder / "xdg-open.out"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The shell creates the file before the loop writes into it, so its existence alone does
        // not mean the arguments are there.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return test::readFile(folder / "xdg-open.out");
    }

    test::TempFolder folder;
    test::EnvironmentOverride environment;
};

TEST_F(OpenUrl, TheAddressReachesTheOpenerAsOneArgument)
{
    // A shell would split this at the semicolon and the ampersand and run id twice.
    ASSERT_TRUE(os::openUrl("https://example.org/page?a=1;b=$(id)&c=`id`"));
    EXPECT_EQ(received(), "https://example.org/page?a=1;b=$(id)&c=`id`\n");
}

TEST_F(OpenUrl, ARefusedAddressStartsNothing)
{
    EXPECT_FALSE(os::openUrl("file:///etc/passwd"));
    // An opener started by mistake would need a moment to leave its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(folder / "xdg-open.out"));
}

TEST_F(OpenUrl, AMissingOpenerIsAFailure)
{
    environment.set("PATH", (folder / "nothing-here"));
    EXPECT_FALSE(os::openUrl("https://example.org"));
}

} // namespace
