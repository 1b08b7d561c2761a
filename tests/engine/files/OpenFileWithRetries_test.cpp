/*
 * Checks how openFileWithRetries() deals with a file that can't be opened at once. A fake file
 * manager refuses a set number of attempts and counts them, while a replaced pause function
 * records each wait instead of sleeping, so the tests compare attempts and pauses without taking
 * real time.
 */
#include "engine/files/OpenFileWithRetries.h"

#include "engine/files/RetryPause.h"
#include "tests/common/FakeFileManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Fails the first `failures` opening attempts, as a file another program holds for a moment.
class BusyFileManager : public test::FakeFileManager
{
public:
    iFile* open(const RBS::String& name, eFileMode mode) override
    {
        ++attempts;
        // The attempt is counted first: with 2 failures, attempts 1 and 2 throw and the third
        // opens the file.
        if (attempts <= failures)
            throw Debug::Exception("busy");
        return FakeFileManager::open(name, mode);
    }

    int failures = 0;
    int attempts = 0;
};

// The pauses between attempts, on a fake clock.
class OpenFileWithRetries : public ::testing::Test
{
protected:
    std::vector<unsigned> pauses;
    const cScopedRetryPause fakeClock{[this](unsigned milliseconds) { pauses.push_back(milliseconds); }};
};

TEST_F(OpenFileWithRetries, AMissingFileIsNotWaitedForUnlessItIsWritten)
{
    BusyFileManager files;
    for (eFileMode mode : {FILE_MODE_READ, FILE_MODE_APPEND})
        EXPECT_EQ(openFileWithRetries("user:missing.dat", mode), nullptr) << mode;
    EXPECT_TRUE(pauses.empty());
    // For reading and appending, a missing file is noticed before open() is even called.
    EXPECT_EQ(files.attempts, 0);
    const std::unique_ptr<iFile> file(openFileWithRetries("user:new.dat", FILE_MODE_WRITE));
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(files.attempts, 1);
}

TEST_F(OpenFileWithRetries, RetriesUntilTheFileOpens)
{
    BusyFileManager files;
    files.setFile("user:data.plsv", "data");
    files.failures = 2;
    const std::unique_ptr<iFile> file(openFileWithRetries("user:data.plsv", FILE_MODE_READ));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getSize(), 4u);
    EXPECT_EQ(files.attempts, 3);
    EXPECT_EQ(pauses, (std::vector<unsigned>{250, 250}));
}

TEST_F(OpenFileWithRetries, GivesUpAfterElevenAttempts)
{
    BusyFileManager files;
    files.setFile("user:data.plsv", "data");
    files.failures = 1000;
    EXPECT_EQ(openFileWithRetries("user:data.plsv", FILE_MODE_WRITE), nullptr);
    EXPECT_EQ(files.attempts, 11);
    // A pause follows the last failed attempt too, so giving up takes 11 * 250 = 2750 ms.
    EXPECT_EQ(pauses, std::vector<unsigned>(11, 250));
}

TEST_F(OpenFileWithRetries, NoFileManagerOpensNothing)
{
    // No file manager is built in this test; the result is null rather than an exception.
    EXPECT_EQ(openFileWithRetries("user:data.plsv", FILE_MODE_WRITE), nullptr);
}

} // namespace
