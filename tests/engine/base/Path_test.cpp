/*
 * Pins the results of the path helpers on literal inputs, converting each String to UTF-8 for the
 * comparison in most checks. Slash, backslash and colon count as separators when a path is split.
 * Normalizing lower-cases ASCII and turns backslashes into single slashes, so differently written
 * paths compare equal as keys.
 */
#include "engine/base/Path.h"

#include "tests/common/StringText.h"
#include <gtest/gtest.h>

using RBS::String;

namespace {

using test::utf8;

TEST(Path, FolderIsTheTextBeforeTheLastSeparator)
{
    EXPECT_EQ(utf8(getPathFolder("levels/03/level.xml")), "levels/03");
    EXPECT_EQ(utf8(getPathFolder("level.xml")), "");
    EXPECT_EQ(utf8(getPathFolder("user:data.plsv")), "user");
    EXPECT_EQ(utf8(getPathFolder("a\\b\\c.txt")), "a\\b");
    EXPECT_EQ(utf8(getPathFolder("/tmp/x/")), "/tmp/x");
    EXPECT_EQ(utf8(getPathFolder("")), "");
}

TEST(Path, FileNameIsTheTextAfterTheLastSeparator)
{
    EXPECT_EQ(utf8(getPathFileName("config/game/objects/objects_a.ini")), "objects_a.ini");
    // Without a separator the file name is empty, not the whole text, so a caller holding a bare
    // name has to handle that itself.
    EXPECT_EQ(utf8(getPathFileName("level.xml")), "");
    EXPECT_EQ(utf8(getPathFileName("user:data.plsv")), "data.plsv");
    EXPECT_EQ(utf8(getPathFileName("folder/")), "");
}

TEST(Path, ExtensionFollowsTheLastDotWithoutASeparatorAfterIt)
{
    // The last dot belongs to a folder here, because a slash follows it, so there is no extension.
    EXPECT_EQ(utf8(getPathExtension("a/b.c/d")), "");
    EXPECT_EQ(utf8(getPathExtension("x.tar.gz")), "gz");
    EXPECT_EQ(utf8(getPathExtension("name.")), "");
    EXPECT_EQ(utf8(getPathExtension("config/config.ini")), "ini");
    EXPECT_EQ(utf8(getPathExtension("noext")), "");
    EXPECT_EQ(utf8(getPathExtension("c:file.txt")), "txt");
}

TEST(Path, ChangeExtensionReplacesOrRemovesIt)
{
    EXPECT_EQ(utf8(changePathExtension("a/b.png", "jpg")), "a/b.jpg");
    EXPECT_EQ(utf8(changePathExtension("a/b.png", "")), "a/b");
    EXPECT_EQ(utf8(changePathExtension("a.b/c", "jpg")), "a.b/c");
    EXPECT_EQ(utf8(changePathExtension("a/b", "jpg")), "a/b");
    // A trailing dot counts as an empty extension and can be filled, while a name without a dot
    // stays as it is.
    EXPECT_EQ(utf8(changePathExtension("name.", "txt")), "name.txt");
    EXPECT_EQ(utf8(changePathExtension("x.tar.gz", "bz2")), "x.tar.bz2");
}

TEST(Path, NormalizeMakesOneKeyOfEveryWrittenForm)
{
    EXPECT_EQ(utf8(normalizePath("C:\\Data\\\\Config/X.INI")), "c:/data/config/x.ini");
    // Two or more leading separators vanish entirely, while a single one is kept as the root
    // slash.
    EXPECT_EQ(utf8(normalizePath("\\\\server\\share")), "server/share");
    EXPECT_EQ(utf8(normalizePath("a//b/")), "a/b/");
    EXPECT_EQ(utf8(normalizePath("Config\\Config.INI")), "config/config.ini");
    EXPECT_EQ(utf8(normalizePath("config//config.ini")), "config/config.ini");
    EXPECT_EQ(utf8(normalizePath("config/config.ini")), "config/config.ini");
    const RBS::String key("config/config.ini");
    // A path already in normal form comes back on the same block, without a copy.
    EXPECT_TRUE(normalizePath(key).sharesBlockWith(key));
    EXPECT_EQ(utf8(normalizePath("/Home/User")), "/home/user");
    EXPECT_EQ(utf8(normalizePath("\\x")), "/x");
    EXPECT_EQ(utf8(normalizePath("\\\\\\x")), "x");
    EXPECT_EQ(utf8(normalizePath("User:Data.PLSV")), "user:data.plsv");
    EXPECT_EQ(utf8(normalizePath("")), "");
}

TEST(Path, NormalizeLowerCasesAsciiOnly)
{
    EXPECT_EQ(normalizePath(String::fromUtf8("\xC3\x89T\xC3\x89/A")), String::fromUtf8("\xC3\x89t\xC3\x89/a"));
}

} // namespace
