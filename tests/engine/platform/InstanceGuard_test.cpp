/*
 * Puts the single-instance guard through real lock files in a temporary folder, one machine-wide
 * and one per account. The fixture hands the same two folders to each guard it makes, so several
 * guards in one process act as several copies of the program. cForeignHolder plays a process of a
 * chosen account by holding the machine-wide lock with that account's uid written in it. The cases
 * then check who may start, what the lock files contain and how a refused copy's request reaches
 * the one already running.
 */
#include "engine/platform/InstanceGuard.h"

#include "engine/os/MessageBox.h"
#include "engine/os/PosixFileSystem.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/common/StringText.h"
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using test::str;

// Built from the path of the running test program, the same source the guard uses, so the lock
// paths below match the guard's files.
std::string instanceName() { return cInstanceGuard::makeInstanceName(str(os::getExecutablePath())).toUtf8(); }

// Holds the lock file at the path as a process of the given account would: locked, uid recorded.
class cForeignHolder
{
public:
    cForeignHolder(const std::string& path, const std::string& uid)
    {
        // The folder must exist already, since O_CREAT makes the file but no folders.
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // flock ties the lock to this open file and not to the process, so another open of the
        // same path within this test still finds it taken.
        flock(m_fd, LOCK_EX);
        const std::string text = uid + "\n";
        EXPECT_EQ(write(m_fd, text.data(), text.size()), ssize_t(text.size()));
    }
    // Closing the descriptor gives up the lock; the file and its uid stay behind.
    ~cForeignHolder() { close(m_fd); }

private:
    int m_fd;
};

class InstanceGuard : public testing::Test
{
protected:
    InstanceGuard()
    {
        fs::create_directory(machine);
        // Keeps a refusal from waiting on a message box; the text is then read from stderr.
        environment.set(os::kNoMessageBoxesVariable, "1");
    }

    std::string machineLock() const { return machine + "/" + instanceName() + ".lock"; }
    std::string userLock() const { return user + "/lc_" + instanceName() + ".lock"; }
    cInstanceGuard makeGuard() const { return cInstanceGuard(str(machine), str(user)); }

    // Must be declared before the two paths, which are built from it during construction.
    test::TempFolder folder;
    std::string machine = folder / "machine";
    // Missing at first: the guard makes it.
    std::string user = folder / "run/user";
    test::EnvironmentOverride environment;
};

TEST(InstanceName, IsTheMakersPrefixAndTheLowerCaseFileName)
{
    struct Case
    {
        const char* path;
        const char* name;
    };
    // The name is what follows the last slash, lower-cased with its extension kept: "/a/Game.EXE"
    // gives "Velmora-game.exe". Without a slash, or with nothing after it, the name is empty.
    const Case cases[] = {
        {"/opt/game/Settlement", "Velmora-settlement"},
        {"/a/Game.EXE", "Velmora-game.exe"},
        {"/settlement", "Velmora-settlement"},
        {"settlement", ""},
        {"/opt/game/", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cInstanceGuard::makeInstanceName(c.path), c.name) << c.path;
}

TEST_F(InstanceGuard, TheFirstCopyRunsAndHoldsBothLocks)
{
    cInstanceGuard first = makeGuard();
    ASSERT_TRUE(first.checkSingleInstance(true));
    EXPECT_EQ(first.getInstanceName(), str(instanceName()));
    EXPECT_EQ(test::readFile(machineLock()), std::to_string(getuid()) + "\n");
    EXPECT_EQ(test::readFile(userLock()), std::to_string(getuid()) + "\n");
    EXPECT_FALSE(first.takeRaiseRequests());
}

TEST_F(InstanceGuard, ASecondCopyOfTheSameAccountEndsAndBringsTheFirstForward)
{
    cInstanceGuard first = makeGuard();
    ASSERT_TRUE(first.checkSingleInstance(true));
    {
        // The second guard is gone before the request is read, so a request must outlive its
        // sender.
        cInstanceGuard second = makeGuard();
        EXPECT_FALSE(second.checkSingleInstance(true));
    }
    EXPECT_TRUE(first.takeRaiseRequests());
    EXPECT_FALSE(first.takeRaiseRequests()) << "one request, taken once";
}

TEST_F(InstanceGuard, TheLocksGoWithTheGuardAndTheirFilesStay)
{
    {
        cInstanceGuard first = makeGuard();
        ASSERT_TRUE(first.checkSingleInstance(true));
    }
    EXPECT_TRUE(fs::exists(machineLock()));
    EXPECT_TRUE(fs::exists(userLock()));
    // The leftover files do not block a new start: the lock decides, not the presence of the file.
    cInstanceGuard next = makeGuard();
    EXPECT_TRUE(next.checkSingleInstance(true));
}

TEST_F(InstanceGuard, ACopyOfAnotherAccountRefusesThisOneWithAMessage)
{
    // Adding 1000 just makes the recorded uid differ from the current one.
    const cForeignHolder other(machineLock(), std::to_string(getuid() + 1000));
    cInstanceGuard guard = makeGuard();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(guard.checkSingleInstance(true));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(cInstanceGuard::kOtherUserMessage), std::string::npos);
    EXPECT_FALSE(fs::exists(userLock())) << "the account's own lock is not even looked at";
}

TEST_F(InstanceGuard, TheMachineWideLockOfThisAccountLeavesTheDecisionToItsOwnLock)
{
    // The recorded uid is our own, so the guard goes on to the user lock, which is free here.
    const cForeignHolder sameAccount(machineLock(), std::to_string(getuid()));
    cInstanceGuard guard = makeGuard();
    EXPECT_TRUE(guard.checkSingleInstance(true));
}

TEST_F(InstanceGuard, WithoutTheCheckOfOtherAccountsOnlyTheOwnLockCounts)
{
    const cForeignHolder other(machineLock(), std::to_string(getuid() + 1000));
    cInstanceGuard guard = makeGuard();
    EXPECT_TRUE(guard.checkSingleInstance(false));
}

TEST_F(InstanceGuard, ALockThatCannotBeTakenStopsNobodyAndIsAWarning)
{
    fs::create_directories(machineLock()); // a folder where the lock file belongs
    fs::create_directories(userLock());
    cInstanceGuard guard = makeGuard();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(guard.checkSingleInstance(true));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(guard.holdsOwnLock());
    ASSERT_EQ(guard.getWarnings().size(), 2u);
    for (const std::string& lock : {machineLock(), userLock()})
        EXPECT_NE(printed.find("WARNING\tThe lock file \"" + lock + "\" cannot be taken"), std::string::npos)
            << printed;
    EXPECT_NE(guard.getWarnings()[1].toUtf8().find(userLock()), std::string::npos);

    cInstanceGuard working = makeGuard();
    // The machine-wide path is still a folder, but with false passed it causes no warning, so the
    // list stays empty.
    fs::remove(userLock());
    EXPECT_TRUE(working.checkSingleInstance(false));
    EXPECT_TRUE(working.holdsOwnLock());
    EXPECT_TRUE(working.getWarnings().empty());
}

TEST_F(InstanceGuard, TheDefaultOwnFolderFallsBackToTheStateFolderWithoutARuntimeFolder)
{
    environment.set("HOME", folder.path().string());
    environment.set("XDG_RUNTIME_DIR", std::nullopt);
    environment.set("XDG_STATE_HOME", std::nullopt);
    cInstanceGuard guard;
    ASSERT_TRUE(guard.checkSingleInstance(false));
    EXPECT_TRUE(fs::exists(folder / (".local/state/lc_" + instanceName() + ".lock")));
}

} // namespace
