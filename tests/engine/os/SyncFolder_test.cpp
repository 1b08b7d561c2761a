/*
 * Checks that syncFolder succeeds for an existing folder and returns false for a file, a missing
 * path and an empty one.
 */
#include "engine/os/SyncFolder.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(SyncFolder, FlushesFoldersOnly)
{
    test::TempFolder temp;
    test::writeFile(temp / "file", "x");
    EXPECT_TRUE(os::syncFolder(temp.path().string()));
    EXPECT_FALSE(os::syncFolder(temp / "file"));
    EXPECT_FALSE(os::syncFolder(temp / "missing"));
    EXPECT_FALSE(os::syncFolder(""));
}

} // namespace
