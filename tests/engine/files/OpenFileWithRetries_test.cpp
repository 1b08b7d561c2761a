#include "engine/files/OpenFileWithRetries.h"

#include "tests/common/FakeFileManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

// Fails the first `failures` opening attempts, as a file another program holds for a moment.
class BusyFileManager : public test::FakeFileManager
{
public:
    iFile* open(const RBS::String& name, eFileMode mode) override
    {
        ++attempts;
        if (attempts <= failures)
            throw Debug::Exception("busy");
        return FakeFileManager::open(name, mode);
    }

    int failures = 0;
    int attempts = 0;
};

using Clock = std::chrono::steady_clock;

long long millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(OpenFileWithRetries, AMissingFileIsNotWaitedForUnlessItIsWritten)
{
    BusyFileManager files;
    for (eFileMode mode : {FILE_MODE_READ, FILE_MODE_APPEND}) {
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(openFileWithRetries("user:missing.dat", mode), nullptr) << mode;
        EXPECT_LT(millisecondsSince(start), 200) << mode;
    }
    EXPECT_EQ(files.attempts, 0);
    const std::unique_ptr<iFile> file(openFileWithRetries("user:new.dat", FILE_MODE_WRITE));
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(files.attempts, 1);
}

TEST(OpenFileWithRetries, RetriesUntilTheFileOpens)
{
    BusyFileManager files;
    files.setFile("user:data.plsv", "data");
    files.failures = 2;
    const Clock::time_point start = Clock::now();
    const std::unique_ptr<iFile> file(openFileWithRetries("user:data.plsv", FILE_MODE_READ));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getSize(), 4u);
    EXPECT_EQ(files.attempts, 3);
    EXPECT_GE(millisecondsSince(start), 500);
}

TEST(OpenFileWithRetries, GivesUpAfterElevenAttempts)
{
    BusyFileManager files;
    files.setFile("user:data.plsv", "data");
    files.failures = 1000;
    EXPECT_EQ(openFileWithRetries("user:data.plsv", FILE_MODE_WRITE), nullptr);
    EXPECT_EQ(files.attempts, 11);
}

TEST(OpenFileWithRetries, NoFileManagerOpensNothing)
{
    EXPECT_EQ(openFileWithRetries("user:data.plsv", FILE_MODE_WRITE), nullptr);
}

} // namespace
