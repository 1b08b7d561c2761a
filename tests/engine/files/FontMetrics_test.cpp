/*
 * Checks how a binary font file is read into glyph boxes, advances, offsets and kerning pairs. A
 * builder assembles the bytes in file order: header, glyph records, a skipped block, offset
 * records, kerning records. The fixture stores them in the fake file manager under one fixed name
 * and constructs the metrics from that name. Variations on this path cover files cut short,
 * repeated records, missing codes, reloading and loading through the resource manager.
 */
#include "engine/files/FontMetrics.h"

#include "engine/files/ResourceManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/MessageOf.h"
#include "tests/common/RbfBuilder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

using RBS::String;
using test::RbfBuilder;

namespace {

// Two glyphs with offsets and kerning: "A" (65) and "V" (86).
RbfBuilder twoGlyphs()
{
    // The number goes into the header as the glyph count and is not derived from the records
    // added, so other tests can build files whose count is wrong.
    RbfBuilder file(2);
    // After the code come left, top, right, bottom and advance. The skipped block has to follow
    // the glyphs, because offsets are read only behind it.
    file.glyph(65, 0.0f, 0.0f, 0.25f, 0.5f, 0.3f).glyph(86, 0.25f, 0.0f, 0.5f, 0.5f, 0.28f).skippedBlock();
    file.offset(65, 0.01f, 0.02f).offset(86, -0.01f, 0.03f);
    file.kerning(65, 86, -0.05f, 0.0f).kerning(86, 65, -0.04f, 0.01f);
    return file;
}

using test::messageOf;

// Floats are compared exactly: the file holds the same bit patterns as the literals and no
// arithmetic is done on them, so a tolerance would only hide errors.
void expectGlyph(const sGlyph& glyph, const sGlyph& expected)
{
    EXPECT_EQ(glyph.left, expected.left);
    EXPECT_EQ(glyph.top, expected.top);
    EXPECT_EQ(glyph.right, expected.right);
    EXPECT_EQ(glyph.bottom, expected.bottom);
    EXPECT_EQ(glyph.advance, expected.advance);
    EXPECT_EQ(glyph.offsetX, expected.offsetX);
    EXPECT_EQ(glyph.offsetY, expected.offsetY);
}

class FontMetricsTest : public testing::Test
{
protected:
    // The metrics of a file holding the bytes.
    cFontMetrics load(const std::string& bytes)
    {
        // Storing under the same name replaces the bytes of an earlier load in the same test.
        files.setFile("fonts/test.rbf", bytes);
        return cFontMetrics("fonts/test.rbf");
    }
    // The message loading the bytes throws.
    std::string loadError(const std::string& bytes)
    {
        return messageOf([&] { load(bytes); });
    }

    // Every text is its key with a visible name placeholder, so a test sees whether it was replaced.
    test::EchoStringManager strings;
    test::FakeFileManager files;
};

TEST_F(FontMetricsTest, ReadsGlyphsOffsetsAndKerning)
{
    const cFontMetrics metrics = load(twoGlyphs().bytes());
    EXPECT_EQ(metrics.getName(), "fonts/test.rbf");
    EXPECT_EQ(metrics.getType(), RESOURCE_TYPE_FONT_METRICS);
    ASSERT_TRUE(metrics.hasGlyph(65));
    ASSERT_TRUE(metrics.hasGlyph(86));
    expectGlyph(metrics.getGlyph(65), {0.0f, 0.0f, 0.25f, 0.5f, 0.3f, 0.01f, 0.02f});
    expectGlyph(metrics.getGlyph(86), {0.25f, 0.0f, 0.5f, 0.5f, 0.28f, -0.01f, 0.03f});
    // Pairs are ordered: (A, V) and (V, A) are different pairs.
    EXPECT_EQ(metrics.getKerningX(65, 86), -0.05f);
    EXPECT_EQ(metrics.getKerningY(65, 86), 0.0f);
    EXPECT_EQ(metrics.getKerningX(86, 65), -0.04f);
    EXPECT_EQ(metrics.getKerningY(86, 65), 0.01f);
}

// One glyph gives a file of 6 + 22 = 28 bytes, the shortest valid form for n = 1. A remainder too
// short for the skipped block or for a 12-byte kerning record is ignored, and what is absent reads
// as zero. Glyph and offset records cut short are errors instead, as the next test shows.
TEST_F(FontMetricsTest, AFileMayEndAfterTheGlyphsOrAfterTheOffsets)
{
    RbfBuilder glyphsOnly(1);
    glyphsOnly.glyph(65, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f);
    // Copied before the skipped block is added, so glyphsOnly keeps its 28 bytes.
    RbfBuilder offsetsNoKerning = glyphsOnly;
    offsetsNoKerning.skippedBlock().offset(65, 0.6f, 0.7f);
    const struct
    {
        const char* name;
        std::string bytes;
        float offsetX;
        float offsetY;
    } cases[] = {
        {"exactly 6 + 22n bytes", glyphsOnly.bytes(), 0.0f, 0.0f},
        {"part of the skipped block", glyphsOnly.bytes() + std::string(7, '\x01'), 0.0f, 0.0f},
        {"no kerning records", offsetsNoKerning.bytes(), 0.6f, 0.7f},
        {"part of a kerning record", offsetsNoKerning.bytes() + std::string(11, '\x01'), 0.6f, 0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cFontMetrics metrics = load(c.bytes);
        expectGlyph(metrics.getGlyph(65), {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, c.offsetX, c.offsetY});
        EXPECT_EQ(metrics.getKerningX(65, 65), 0.0f);
    }
}

TEST_F(FontMetricsTest, RefusesBrokenFilesWithTheirTexts)
{
    RbfBuilder oneOfTwo(2);
    oneOfTwo.glyph(65, 0, 0, 0, 0, 0);
    // The sizes follow from the records: 6 + 22 + 21 bytes end one byte before the second glyph is
    // complete. Cutting 2 * 12 + 1 removes both kerning records and the last byte of the second
    // offset. Cutting 2 * 12 + 10 removes that whole offset, so the file ends on a record boundary
    // and still fails: once offsets begin, there must be as many as the header's glyph count.
    const struct
    {
        const char* name;
        std::string bytes;
        const char* key;
    } cases[] = {
        {"empty", "", "error_font_bad_header"},
        {"five bytes", twoGlyphs().bytes().substr(0, 5), "error_font_bad_header"},
        {"magic RBFT", RbfBuilder(0, "RBFT").bytes(), "error_font_bad_format"},
        {"n = 2 with one glyph record", oneOfTwo.bytes(), "error_font_bad_symbol"},
        {"a glyph record cut short", twoGlyphs().bytes().substr(0, 6 + 22 + 21), "error_font_bad_symbol"},
        {"an offset record cut short", twoGlyphs().cut(2 * 12 + 1), "error_font_bad_format"},
        {"one of two offset records", twoGlyphs().cut(2 * 12 + 10), "error_font_bad_format"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadError(c.bytes), std::string(c.key) + " [fonts/test.rbf]") << c.name;
}

TEST_F(FontMetricsTest, RepeatedRecordsFollowTheirRules)
{
    // The count covers records, not distinct codes: 65 appears twice, so three glyph records and
    // three offset records are needed for only two different glyph codes.
    RbfBuilder file(3);
    // A repeated glyph code overwrites; an offset of a code without a glyph record makes a glyph.
    file.glyph(65, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f).glyph(65, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f).glyph(0xFFFF, 0, 0, 0, 0, 0.4f);
    file.skippedBlock().offset(65, 0.3f, 0.3f).offset(66, 0.5f, 0.6f).offset(0xFFFF, 0, 0);
    // Of two records of a pair the first stays.
    file.kerning(65, 66, 1.0f, 2.0f).kerning(65, 66, 3.0f, 4.0f);
    const cFontMetrics metrics = load(file.bytes());
    // The box comes from the second glyph record, and the offset is added to it without resetting
    // it.
    expectGlyph(metrics.getGlyph(65), {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.3f, 0.3f});
    EXPECT_TRUE(metrics.hasGlyph(66));
    expectGlyph(metrics.getGlyph(66), {0, 0, 0, 0, 0, 0.5f, 0.6f});
    // Codes are unsigned 16-bit.
    EXPECT_TRUE(metrics.hasGlyph(0xFFFF));
    // Narrowed to 16 bits, -1 would become 0xFFFF, which is present here, so the range must be
    // checked before the code is narrowed.
    EXPECT_FALSE(metrics.hasGlyph(-1));
    EXPECT_EQ(metrics.getKerningX(65, 66), 1.0f);
    EXPECT_EQ(metrics.getKerningY(65, 66), 2.0f);
}

TEST_F(FontMetricsTest, AskingForAMissingGlyphOrPairAddsNothing)
{
    const cFontMetrics metrics = load(twoGlyphs().bytes());
    // A missing code yields an all-zero glyph. The second hasGlyph call shows that the lookup did
    // not insert one, as a map's index operator would. 0x10000 lies just past the 16-bit range and
    // would turn into 0 if narrowed.
    for (const int code : {66, 0, -5, 0x10000}) {
        EXPECT_FALSE(metrics.hasGlyph(code)) << code;
        expectGlyph(metrics.getGlyph(code), sGlyph());
        EXPECT_FALSE(metrics.hasGlyph(code)) << code;
    }
    EXPECT_EQ(metrics.getKerningX(65, 65), 0.0f);
    EXPECT_EQ(metrics.getKerningY(65, 66), 0.0f);
    // Cut to 16 bits the second code would be 86, and the kerning of the real pair, -0.05, would
    // come back.
    EXPECT_EQ(metrics.getKerningX(65, 86 + 0x10000), 0.0f);
}

TEST_F(FontMetricsTest, ReloadReadsTheFileAgainAndKeepsTheOldMetricsOnFailure)
{
    cFontMetrics metrics = load(twoGlyphs().bytes());
    RbfBuilder other(1);
    other.glyph(66, 0.5f, 0.5f, 0.75f, 0.75f, 0.2f);
    files.setFile("fonts/test.rbf", other.bytes());
    // Reloading replaces everything and merges nothing: glyph 65 and its kerning must be gone.
    metrics.reload();
    EXPECT_FALSE(metrics.hasGlyph(65));
    EXPECT_TRUE(metrics.hasGlyph(66));
    EXPECT_EQ(metrics.getKerningX(65, 86), 0.0f);

    // The header promises three glyphs and only one follows. The record of 67 is complete, yet it
    // must not show up after the failure, so new data may replace the old only once the whole file
    // has been read.
    files.setFile("fonts/test.rbf", RbfBuilder(3).glyph(67, 0, 0, 0, 0, 0).bytes());
    EXPECT_EQ(messageOf([&] { metrics.reload(); }), "error_font_bad_symbol [fonts/test.rbf]");
    EXPECT_TRUE(metrics.hasGlyph(66));
    EXPECT_FALSE(metrics.hasGlyph(67));
}

TEST_F(FontMetricsTest, AMissingFileIsTheFileManagersError)
{
    EXPECT_EQ(messageOf([] { cFontMetrics("fonts/none.rbf"); }), "error_file_not_found [fonts/none.rbf]");
}

TEST_F(FontMetricsTest, TheResourceManagerLoadsThemAsFontMetrics)
{
    cResourceManager resources;
    // Registration ties the type to the class to construct and has to come before the font is
    // loaded.
    resources.registerType<cFontMetrics>(RESOURCE_TYPE_FONT_METRICS);
    files.setFile("fonts/big.rbf", twoGlyphs().bytes());
    files.setFile("config/big.ini", "[S]\n");
    // Loaded with capitals and a backslash, then found below in lower case with a slash: both
    // spellings must lead to the same resource.
    resources.load("Fonts\\Big.rbf");
    // Provides a resource that is loaded but of another type, so the type check can fail for a
    // name that exists.
    resources.load("config/big.ini");

    iFontMetrics* metrics = resources.getFontMetrics("fonts/big.rbf");
    ASSERT_NE(metrics, nullptr);
    EXPECT_EQ(metrics->getName(), "fonts/big.rbf");
    EXPECT_TRUE(metrics->hasGlyph(86));
    EXPECT_EQ(messageOf([&] { resources.getFontMetrics("config/big.ini"); }), "error_resource_wrong_type [#name#]");
    EXPECT_EQ(messageOf([&] { resources.getFontMetrics("fonts/small.rbf"); }),
              "error_resource_not_loaded [fonts/small.rbf]");
}

} // namespace
