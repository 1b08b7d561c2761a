/*
 * Drives replaceFileAtomically over a fake file manager whose renames fail a set number of times,
 * and checks when it tries again and when it gives up. Each case sets the refusals and the errno,
 * lets the callback fill the scratch file, then compares the result, the renames, the pauses, the
 * reported error and the files left behind. Pauses go to a recording function, so the test does
 * not wait.
 */
#include "engine/files/ReplaceFileAtomically.h"

#include "engine/files/RetryPause.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace {

// Refuses the first `refusals` renames with the error another program's hold gives.
class HeldFileManager : public test::FakeFileManager
{
public:
    bool rename(const RBS::String& from, const RBS::String& to) override
    {
        // Counted before the check, so refused calls count too: with refusals = 3, calls 1 to 3
        // fail and call 4 reaches the base class.
        ++attempts;
        if (attempts <= refusals)
        {
            errno = error;
            return false;
        }
        return FakeFileManager::rename(from, to);
    }

    int refusals = 0;
    int error = EBUSY;
    int attempts = 0;
};

TEST(ReplaceFileAtomically, AHeldFileIsTriedAgainForAWhile)
{
    const struct
    {
        const char* name;
        int refusals;
        int error;
        eReplaceResult result;
        // Renames in total, the first included: 11 means ten pauses of 250 ms, so 2.5 seconds
        // before giving up.
        int attempts;
    } cases[] = {
        {"let go after three tries", 3, EBUSY, eReplaceResult::Replaced, 4},
        {"access denied for a moment", 2, EACCES, eReplaceResult::Replaced, 3},
        {"held all the while", 1000, EBUSY, eReplaceResult::NotRenamed, 11},
        {"another failure is not waited for", 1000, ENOENT, eReplaceResult::NotRenamed, 1},
    };
    const test::TempFolder folder;
    for (const auto& c : cases)
    {
        HeldFileManager files;
        files.setUserFolder(RBS::String::fromUtf8(folder.path().string() + "/"));
        files.setFile("user:data.plsv", "old");
        files.refusals = c.refusals;
        files.error = c.error;
        std::vector<unsigned> pauses;
        const cScopedRetryPause fakeClock([&](unsigned milliseconds) { pauses.push_back(milliseconds); });
        int renameError = 0;
        const eReplaceResult result = replaceFileAtomically(
            files, "user:data.plsv.new", "user:data.plsv",
            [&](const RBS::String& scratch) {
                files.setFile(scratch, "new");
                return true;
            },
            &renameError);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(files.attempts, c.attempts) << c.name;
        EXPECT_EQ(pauses, std::vector<unsigned>(size_t(c.attempts - 1), 250u)) << c.name;
        EXPECT_EQ(files.getBytes("user:data.plsv"), c.result == eReplaceResult::Replaced ? "new" : "old") << c.name;
        EXPECT_EQ(files.getFile("user:data.plsv.new"), nullptr) << c.name;
        // Reads 0 after a success even when earlier tries were refused.
        EXPECT_EQ(renameError, c.result == eReplaceResult::Replaced ? 0 : c.error) << c.name;
    }
}

} // namespace
