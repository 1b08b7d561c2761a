/*
 * Checks that an identity belongs to the folder and not to the spelling of its path, and that a
 * missing or empty path has none.
 */
#include "engine/os/FileIdentity.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FileIdentity, OneFolderUnderTwoPathsIsOne)
{
    test::TempFolder temp;
    std::filesystem::create_directory(temp / "real");
    std::filesystem::create_directory(temp / "other");
    // The target is relative to the link's own folder, so it leads to temp/real.
    std::filesystem::create_directory_symlink("real", temp / "link");
    const auto real = os::getFileIdentity(temp / "real");
    ASSERT_TRUE(real.has_value());
    EXPECT_EQ(os::getFileIdentity(temp / "link"), real);
    EXPECT_EQ(os::getFileIdentity(temp / "real/"), real);
    EXPECT_NE(os::getFileIdentity(temp / "other"), real);
    EXPECT_FALSE(os::getFileIdentity(temp / "missing").has_value());
    EXPECT_FALSE(os::getFileIdentity("").has_value());
}

} // namespace
