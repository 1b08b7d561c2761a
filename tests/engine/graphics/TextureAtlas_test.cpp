/*
 * Checks how the text of an atlas file becomes named texture regions. Each test stores atlas text
 * in an in-memory file manager, then calls readTextureAtlas with the name of the image. The reader
 * looks for the same name with the extension .atlas, and each section of that file yields one
 * entry.
 */
#include "engine/graphics/TextureAtlas.h"

#include "tests/common/FakeFileManager.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the order of the entries, so comparing the result checks the order as well as the names.
std::vector<std::string> namesOf(const std::vector<sAtlasEntry>& entries)
{
    std::vector<std::string> names;
    for (const sAtlasEntry& entry : entries)
        names.push_back(entry.name.toUtf8());
    return names;
}

class TextureAtlas : public testing::Test
{
protected:
    test::FakeFileManager files;
};

TEST_F(TextureAtlas, SectionsBecomeSubTexturesNamedAfterTheImagesFolder)
{
    struct sCase
    {
        const char* image;
        const char* atlas;
        std::vector<std::string> names;
    };
    // The names come back sorted, cancel before ok, although the file lists ok first. The prefix
    // is the image's folder, not its file name, and an image without a folder gives bare names.
    const sCase cases[] = {
        {"gui/buttons.png", "gui/buttons.atlas", {"gui/cancel", "gui/ok"}},
        {"logo.png", "logo.atlas", {"cancel", "ok"}},
        {"a/b/c.jpg", "a/b/c.atlas", {"a/b/cancel", "a/b/ok"}},
    };
    for (const sCase& c : cases)
    {
        files.setFile(c.atlas, "[ok]\norigin = 1, 2\n[cancel]\nsize = 3, 4\n");
        EXPECT_EQ(namesOf(readTextureAtlas(c.image)), c.names) << c.image;
    }
}

TEST_F(TextureAtlas, NoAtlasFileMeansNoSubTextures)
{
    // Same folder, other base name: this atlas must not be picked up for buttons.png.
    files.setFile("gui/other.atlas", "[ok]\n");
    EXPECT_TRUE(readTextureAtlas("gui/buttons.png").empty());
}

TEST_F(TextureAtlas, ReadsEveryKeyOfARegion)
{
    files.setFile("gui/buttons.atlas", "[turned]\norigin = 10, 20\nsize = 30, 40\nlogical_origin = -2.5, 3\n"
                                       "logical_size = 35.9, 44.2\nrotated = 1\n");
    const std::vector<sAtlasEntry> entries = readTextureAtlas("gui/buttons.png");
    ASSERT_EQ(entries.size(), 1u);
    const sTextureRegion& region = entries[0].region;
    EXPECT_EQ(region.origin, Vector2(10, 20));
    EXPECT_EQ(region.size, Vector2(30, 40));
    EXPECT_EQ(region.logicalOrigin, Vector2(-2.5f, 3));
    EXPECT_EQ(region.logicalSize, Vector2(35.9f, 44.2f));
    // Rounded toward zero.
    EXPECT_EQ(region.logicalWidth, 35u);
    EXPECT_EQ(region.logicalHeight, 44u);
    EXPECT_TRUE(region.rotated);
}

TEST_F(TextureAtlas, MissingKeysReadAsZeroAndNotRotated)
{
    // A section without keys still yields an entry.
    files.setFile("gui/buttons.atlas", "[empty]\n");
    const std::vector<sAtlasEntry> entries = readTextureAtlas("gui/buttons.png");
    ASSERT_EQ(entries.size(), 1u);
    const sTextureRegion& region = entries[0].region;
    EXPECT_EQ(region.origin, Vector2(0, 0));
    EXPECT_EQ(region.size, Vector2(0, 0));
    EXPECT_EQ(region.logicalOrigin, Vector2(0, 0));
    EXPECT_EQ(region.logicalSize, Vector2(0, 0));
    EXPECT_EQ(region.logicalWidth, 0u);
    EXPECT_EQ(region.logicalHeight, 0u);
    EXPECT_FALSE(region.rotated);
}

TEST_F(TextureAtlas, LogicalSizesAnUnsignedCannotHoldAreCutToItsRange)
{
    // Converting a float outside the range of unsigned is undefined in C++, so the values must be
    // limited first: 1e30 and 5e9 end at 4294967295, -5 at 0. -0.5 also gives 0. Sorting puts huge
    // before negative.
    files.setFile("pic.atlas", "[negative]\nlogical_size = -5, -0.5\n[huge]\nlogical_size = 1e30, 5e9\n");
    const std::vector<sAtlasEntry> entries = readTextureAtlas("pic.png");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "huge");
    EXPECT_EQ(entries[0].region.logicalWidth, 4294967295u);
    EXPECT_EQ(entries[0].region.logicalHeight, 4294967295u);
    EXPECT_EQ(entries[1].name, "negative");
    EXPECT_EQ(entries[1].region.logicalWidth, 0u);
    EXPECT_EQ(entries[1].region.logicalHeight, 0u);
}

TEST_F(TextureAtlas, AnAtlasThatIsNotAnIniFileThrows)
{
    // Only the throw is checked, not its text.
    files.setFile("gui/buttons.atlas", "[unclosed\n");
    EXPECT_NE(test::messageOf([] { readTextureAtlas("gui/buttons.png"); }), "no exception");
}

} // namespace
