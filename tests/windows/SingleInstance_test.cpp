#include "engine/os/LockFile.h"
#include "engine/platform/InstanceGuard.h"
#include "tests/windows/WindowsTest.h"

#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>

namespace {

// The guard's folders only name the mutexes: the folders themselves are never written but for the
// user's, which the guard makes.
struct GuardFolders
{
    test::WideTempFolder user;
    RBS::String machine = "C:/machine";
    RBS::String userFolder() const { return RBS::String::fromUtf8(user.utf8() + "/runtime"); }
};

TEST(WindowsSingleInstance, ASecondCopyOfTheSameAccountStopsAndRaisesTheFirst)
{
    const GuardFolders folders;
    cInstanceGuard first(folders.machine, folders.userFolder());
    ASSERT_TRUE(first.checkSingleInstance(true));
    EXPECT_TRUE(first.holdsOwnLock());
    EXPECT_TRUE(first.getWarnings().empty());
    EXPECT_FALSE(first.takeRaiseRequests());
    {
        cInstanceGuard second(folders.machine, folders.userFolder());
        EXPECT_FALSE(second.checkSingleInstance(true));
        EXPECT_FALSE(second.holdsOwnLock());
    }
    EXPECT_TRUE(first.takeRaiseRequests());
    EXPECT_FALSE(first.takeRaiseRequests());
}

TEST(WindowsSingleInstance, TheMutexesGoWithTheirHolder)
{
    const GuardFolders folders;
    {
        cInstanceGuard first(folders.machine, folders.userFolder());
        ASSERT_TRUE(first.checkSingleInstance(true));
    }
    cInstanceGuard next(folders.machine, folders.userFolder());
    EXPECT_TRUE(next.checkSingleInstance(true));
}

// A machine-wide mutex that this account may not open is another account's: the copy is refused.
TEST(WindowsSingleInstance, AMutexOfAnotherAccountRefusesThisCopy)
{
    const std::string path = "C:/machine/settlement-test-other-account.lock";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Everyone is denied all access: as a mutex of another account's session looks from here.
    ASSERT_TRUE(
        ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(D;;GA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr));
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    const HANDLE other = CreateMutexW(&attributes, FALSE, L"Global\\settlement-test-other-account.lock");
    ASSERT_NE(other, nullptr);
    os::cLockFile lock;
    EXPECT_EQ(lock.acquire(path, 0666), os::cLockFile::eResult::HeldByOtherUser);
    EXPECT_FALSE(lock.isHeld());
    CloseHandle(other);
    LocalFree(descriptor);
    EXPECT_EQ(lock.acquire(path, 0666), os::cLockFile::eResult::Acquired);
}

} // namespace
