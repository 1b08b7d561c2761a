/*
 * Knocks on a channel through a socket file in a temporary folder and checks when the listener
 * notices and what becomes of the file. A knock succeeds once some channel listens at the path,
 * and the listener collects knocks by asking, without blocking.
 */
#include "engine/os/InstanceChannel.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class InstanceChannel : public testing::Test
{
protected:
    test::TempFolder folder;
    // Built from the folder, so it has to be declared after it.
    std::string path = folder / "game.sock";
};

TEST_F(InstanceChannel, AKnockWithNobodyListeningFails)
{
    EXPECT_FALSE(os::cInstanceChannel::knock(path));
    EXPECT_FALSE(os::cInstanceChannel::knock(""));
}

TEST_F(InstanceChannel, KnocksAreTakenOnceWithoutWaiting)
{
    os::cInstanceChannel channel;
    ASSERT_TRUE(channel.listen(path));
    EXPECT_FALSE(channel.takeKnocks());
    EXPECT_TRUE(os::cInstanceChannel::knock(path));
    EXPECT_TRUE(os::cInstanceChannel::knock(path));
    // Both knocks are taken together, which is why the next call finds none.
    EXPECT_TRUE(channel.takeKnocks());
    EXPECT_FALSE(channel.takeKnocks());
}

TEST_F(InstanceChannel, ASocketLeftByAnEarlierRunIsReplacedAndRemovedAtTheEnd)
{
    {
        os::cInstanceChannel earlier;
        ASSERT_TRUE(earlier.listen(path));
        // Takes the path over while the earlier channel is still open, so new knocks reach this
        // one. It is also destroyed first, and the file must be gone after both.
        os::cInstanceChannel next;
        ASSERT_TRUE(next.listen(path)) << "the stale socket file is replaced";
        EXPECT_TRUE(os::cInstanceChannel::knock(path));
        EXPECT_TRUE(next.takeKnocks());
        EXPECT_FALSE(earlier.takeKnocks());
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
}

TEST_F(InstanceChannel, AnythingElseAtThePathIsLeftAlone)
{
    test::writeFile(path, "not a socket");
    os::cInstanceChannel channel;
    EXPECT_FALSE(channel.listen(path));
    EXPECT_FALSE(channel.takeKnocks());
    EXPECT_EQ(test::readFile(path), "not a socket");
}

TEST_F(InstanceChannel, APathTooLongForASocketAddressIsRefused)
{
    // A Unix socket address on Linux holds 108 bytes of path, fewer than this name alone.
    const std::string longPath = folder / std::string(200, 'x');
    os::cInstanceChannel channel;
    EXPECT_FALSE(channel.listen(longPath));
    EXPECT_FALSE(os::cInstanceChannel::knock(longPath));
}

} // namespace
