/*
 * Exercises the file wrapper on real files in a temporary folder: its three open modes, positions,
 * truncation, permissions and reopening. A failed call shows in its return value (false, 0 or -1),
 * and getError then gives the errno value. Written contents are read back by a separate helper
 * once the file is closed.
 */
#include "engine/os/File.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

TEST(OsFile, ReadOfAMissingFileFailsWithItsErrorNumber)
{
    test::TempFolder temp;
    os::File file;
    EXPECT_FALSE(file.open(temp / "missing", os::File::Mode::Read));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.getError(), ENOENT);
    EXPECT_FALSE(std::filesystem::exists(temp / "missing"));
}

TEST(OsFile, AFolderDoesNotOpen)
{
    test::TempFolder temp;
    os::File file;
    EXPECT_FALSE(file.open(temp.path().string(), os::File::Mode::Read));
    // On Linux a plain open() of a folder for reading succeeds, so the refusal cannot be left to
    // that call alone.
    EXPECT_EQ(file.getError(), EISDIR);
    EXPECT_FALSE(file.open(temp.path().string(), os::File::Mode::Write));
    EXPECT_FALSE(file.open(temp.path().string(), os::File::Mode::Append));
}

TEST(OsFile, WriteCreatesOrEmptiesAndReadsBack)
{
    test::TempFolder temp;
    const std::string path = temp / "data.bin";
    test::writeFile(path, "old content");
    os::File file;
    ASSERT_TRUE(file.open(path, os::File::Mode::Write));
    EXPECT_EQ(file.getSize(), 0);
    EXPECT_EQ(file.write("hello", 5), 5u);
    EXPECT_EQ(file.tell(), 5);
    // Write mode can read too. From position 1 only four of the five bytes are left, so a request
    // for 8 returns 4.
    EXPECT_EQ(file.seek(1, os::File::Origin::Begin), 1);
    char buffer[8] = {};
    EXPECT_EQ(file.read(buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "ello");
    // Two back from the end of five bytes is 3, and one further is 4. Ten back from there would
    // lie before the start, so the seek fails and the position stays at 4.
    EXPECT_EQ(file.seek(-2, os::File::Origin::End), 3);
    EXPECT_EQ(file.seek(1, os::File::Origin::Current), 4);
    EXPECT_EQ(file.seek(-10, os::File::Origin::Current), -1);
    EXPECT_EQ(file.getError(), EINVAL);
    EXPECT_EQ(file.tell(), 4);
    // The position, 4, now lies past the new end, yet the size is 2.
    EXPECT_TRUE(file.truncate(2));
    EXPECT_EQ(file.getSize(), 2);
    EXPECT_TRUE(file.sync());
    file.close();
    EXPECT_EQ(test::readFile(path), "he");
}

TEST(OsFile, AppendCreatesAndStartsAtTheEnd)
{
    test::TempFolder temp;
    const std::string path = temp / "log.txt";
    {
        os::File file;
        ASSERT_TRUE(file.open(path, os::File::Mode::Append));
        EXPECT_EQ(file.tell(), 0);
        EXPECT_EQ(file.write("one", 3), 3u);
    }
    {
        os::File file;
        ASSERT_TRUE(file.open(path, os::File::Mode::Append));
        EXPECT_EQ(file.tell(), 3);
        EXPECT_EQ(file.write("two", 3), 3u);
        // Not O_APPEND: a seek back writes in place.
        EXPECT_EQ(file.seek(0, os::File::Origin::Begin), 0);
        // Replaces the first byte only. With O_APPEND the result would be "onetwoO".
        EXPECT_EQ(file.write("O", 1), 1u);
    }
    EXPECT_EQ(test::readFile(path), "Onetwo");
}

TEST(OsFile, ReadModeCannotWrite)
{
    test::TempFolder temp;
    const std::string path = temp / "ro.txt";
    test::writeFile(path, "abc");
    os::File file;
    ASSERT_TRUE(file.open(path, os::File::Mode::Read));
    EXPECT_EQ(file.write("x", 1), 0u);
    EXPECT_EQ(file.getError(), EBADF);
    EXPECT_EQ(test::readFile(path), "abc");
}

TEST(OsFile, NewFilesGetTheDefaultPermissions)
{
    test::TempFolder temp;
    // The umask belongs to the whole process, so it is put back before an assertion can leave the
    // test. With 022 the usual 0666 for new files becomes 0644.
    const mode_t old = umask(022);
    os::File file;
    const bool opened = file.open(temp / "perm", os::File::Mode::Write);
    umask(old);
    ASSERT_TRUE(opened);
    struct stat info;
    ASSERT_EQ(stat((temp / "perm").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(OsFile, ReopeningClosesTheOldFile)
{
    test::TempFolder temp;
    test::writeFile(temp / "a", "A");
    test::writeFile(temp / "b", "BB");
    os::File file;
    ASSERT_TRUE(file.open(temp / "a", os::File::Mode::Read));
    ASSERT_TRUE(file.open(temp / "b", os::File::Mode::Read));
    // The size 2 can only come from "b", as "a" holds one byte.
    EXPECT_EQ(file.getSize(), 2);
}

} // namespace
