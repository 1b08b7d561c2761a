/*
 * Checks that a private folder is created with owner access only, and that an existing folder or a
 * missing parent is reported.
 */
#include "engine/os/PrivateFolder.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(PrivateFolder, OnlyTheOwnerMayEnterIt)
{
    test::TempFolder temp;
    const mode_t old = umask(022);
    EXPECT_EQ(os::createPrivateDirectory(temp / "Private"), os::CreateResult::Created);
    umask(old);
    struct stat info;
    ASSERT_EQ(stat((temp / "Private").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // A umask of 022 alone would leave 0755, so 0700 must come from the creation itself.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(os::createPrivateDirectory(temp / "Private"), os::CreateResult::AlreadyExists);
    EXPECT_EQ(os::createPrivateDirectory(temp / "a/b"), os::CreateResult::Failed);
}

} // namespace
