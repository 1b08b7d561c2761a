/*
 * Takes a lock on a file in a temporary folder and checks the result, the file's mode and the user
 * id written into it. The lock decides whether acquiring succeeds; the recorded id is consulted
 * when it is already held, to tell the same user from another one.
 */
#include "engine/os/LockFile.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using eResult = os::cLockFile::eResult;

const std::string kOwnUid = std::to_string(getuid()) + "\n";

// Permission bits including set-id and sticky, without the file type; 0 when the file cannot be
// examined.
unsigned modeOf(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? unsigned(status.st_mode & 07777) : 0u;
}

class LockFile : public testing::Test
{
protected:
    test::TempFolder folder;
    std::string path = folder / "game.lock";
};

TEST_F(LockFile, ANewLockRecordsItsOwnerWithTheGivenModeWhateverTheUmask)
{
    // This mask would turn 0666 into 0644 at creation, so the lock has to set the mode itself. It
    // applies to the whole process and is put back at the end.
    const mode_t oldMask = umask(022);
    for (const unsigned mode : {0666u, 0600u})
    {
        const std::string file = folder / ("lock" + std::to_string(mode));
        os::cLockFile lock;
        EXPECT_EQ(lock.acquire(file, mode), eResult::Acquired);
        EXPECT_TRUE(lock.isHeld());
        EXPECT_EQ(test::readFile(file), kOwnUid);
        EXPECT_EQ(modeOf(file), mode);
    }
    umask(oldMask);
}

TEST_F(LockFile, OneHolderAtATimeAndTheFileStaysAfterRelease)
{
    os::cLockFile first;
    os::cLockFile second;
    ASSERT_EQ(first.acquire(path, 0600), eResult::Acquired);
    // Both locks live in one process and still exclude each other, which per-process fcntl record
    // locks would not do.
    EXPECT_EQ(second.acquire(path, 0600), eResult::HeldBySameUser);
    EXPECT_FALSE(second.isHeld());
    first.release();
    EXPECT_FALSE(first.isHeld());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(second.acquire(path, 0600), eResult::Acquired);
}

TEST_F(LockFile, TheRecordedUidTellsWhoHoldsIt)
{
    struct Case
    {
        std::string recorded;
        eResult expected;
    };
    // The newline is optional, but the rest must be a plain number in range: the last entry is too
    // large even for 64 bits.
    const Case cases[] = {
        {std::to_string(getuid() + 1000) + "\n", eResult::HeldByOtherUser},
        {std::to_string(getuid() + 1000), eResult::HeldByOtherUser},
        {kOwnUid, eResult::HeldBySameUser},
        // Not readable (yet): not taken for another account.
        {"", eResult::HeldBySameUser},
        {"12x\n", eResult::HeldBySameUser},
        {"-5\n", eResult::HeldBySameUser},
        {"99999999999999999999\n", eResult::HeldBySameUser},
    };
    for (const Case& c : cases)
    {
        os::cLockFile holder;
        ASSERT_EQ(holder.acquire(path, 0600), eResult::Acquired);
        // Replaces the record while the holder keeps its lock, so the refusal stays and its reason
        // changes.
        test::writeFile(path, c.recorded);
        os::cLockFile other;
        EXPECT_EQ(other.acquire(path, 0600), c.expected) << c.recorded;
    }
}

TEST_F(LockFile, AnExistingFileOfAnotherAccountInAStickyFolderIsOpenedAndTakenOver)
{
    // A shared folder like /tmp: the system may refuse O_CREAT on another account's file there.
    const std::string shared = folder / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string file = shared + "/game.lock";
    test::writeFile(file, "4242\n");
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    if (chown(file.c_str(), getuid() + 1000, getgid()) != 0)
        GTEST_SKIP() << "handing a file to another account needs privileges";

    os::cLockFile lock;
    EXPECT_EQ(lock.acquire(file, 0666), eResult::Acquired);
    // The old record has to go completely: user 0 writes "0\n", shorter than "4242\n", and
    // leftover bytes would spoil it.
    EXPECT_EQ(test::readFile(file), kOwnUid);
}

TEST_F(LockFile, WhatIsNotAPlainFileIsUnavailableAndLeftAlone)
{
    const std::string target = folder / "target";
    test::writeFile(target, "precious");
    const std::string link = folder / "link.lock";
    fs::create_symlink(target, link);
    // Opening a FIFO for reading or writing alone normally waits for the other end, so acquiring
    // has to avoid blocking here.
    const std::string fifo = folder / "fifo.lock";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string directory = folder / "directory.lock";
    fs::create_directory(directory);

    for (const std::string& name : {link, fifo, directory, folder / "missing/game.lock"})
    {
        os::cLockFile lock;
        EXPECT_EQ(lock.acquire(name, 0666), eResult::Unavailable) << name;
        EXPECT_FALSE(lock.isHeld());
    }
    EXPECT_EQ(test::readFile(target), "precious");
}

} // namespace
