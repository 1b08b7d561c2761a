/*
 * Checks that pictures decoded ahead by workers come out the same as those decoded on the calling
 * thread. A test puts files into a fake file manager, passes their names to start() and then
 * collects each result with take(). What take() hands over is compared with a fresh decode by
 * cImageDecoder. When take() returns false, the caller is expected to decode the file itself, so
 * the tests also check that the workers have logged nothing by then.
 */
#include "engine/graphics/DecodeAhead.h"
#include "engine/graphics/ImageDecoder.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/engine/graphics/TextureFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The result of one decode, whichever way it was made, so that both ways can be compared field by
// field.
struct sDecoded
{
    // False when nothing was decoded or handed over; the other fields are then not compared.
    bool made = false;
    cTexelBuffer texels;
    sTextureSize imageSize;
    sTextureSize textureSize;
};

// What a plain decode on the calling thread makes of the file.
sDecoded decodePlainly(const RBS::String& name, bool colorBits16)
{
    // A decoder of its own for each call, so nothing carries over from an earlier picture.
    cImageDecoder decoder(colorBits16, false);
    sDecoded decoded;
    decoded.made = decoder.decodeFile(name, TEXTURE_LOAD_FORMAT_AUTO, decoded.imageSize, decoded.textureSize);
    // The texels are fetched after decodeFile, which fills them; the sizes come back through its
    // reference arguments.
    decoded.texels = decoder.takeTexels();
    return decoded;
}

// Each call counts as a request: the tests expect a second one for the same name to fail, even if
// the first failed because of its format.
sDecoded take(cDecodeAhead& ahead, const RBS::String& name, eTextureLoadFormat format = TEXTURE_LOAD_FORMAT_AUTO)
{
    sDecoded decoded;
    decoded.made = ahead.take(name, format, decoded.texels, decoded.imageSize, decoded.textureSize);
    return decoded;
}

// A failed assertion here leaves this function, not the test that called it. The byte sizes are
// asserted before the memory is compared, since memcmp reads that many bytes from both buffers.
void expectSame(const sDecoded& actual, const sDecoded& expected, const std::string& what)
{
    ASSERT_TRUE(actual.made) << what;
    EXPECT_EQ(actual.imageSize.width, expected.imageSize.width) << what;
    EXPECT_EQ(actual.imageSize.height, expected.imageSize.height) << what;
    EXPECT_EQ(actual.textureSize.width, expected.textureSize.width) << what;
    EXPECT_EQ(actual.textureSize.height, expected.textureSize.height) << what;
    EXPECT_EQ(actual.texels.getFormat(), expected.texels.getFormat()) << what;
    ASSERT_EQ(actual.texels.getByteSize(), expected.texels.getByteSize()) << what;
    EXPECT_EQ(std::memcmp(actual.texels.getData(), expected.texels.getData(), expected.texels.getByteSize()), 0)
        << what;
}

// Red differs for each column and green for each row, as 7 and 11 are odd and the values wrap at
// 256 without repeating sooner. A shifted or swapped texel therefore shows. Alpha falls from 255
// at the corner to 160 at (59, 36), the last pixel of the largest picture.
test::sRgba gradient(unsigned x, unsigned y)
{
    return {uint8_t(x * 7), uint8_t(y * 11), uint8_t(x ^ y), uint8_t(255 - x - y)};
}

// Pictures of every decoder and of many sizes, more than the workers, so that they share them out.
std::vector<RBS::String> addPictures(test::FakeFileManager& files)
{
    std::vector<RBS::String> names = {"pictures/photo.jpg", "pictures/red.pvr"};
    files.setFile(names[0], test::jpegOf(24, 16, gradient));
    files.setFile(names[1], test::redPvr());
    for (unsigned i = 1; i <= 12; ++i)
    {
        // The sizes run from 5 x 4 to 60 x 37, so no two pictures are alike.
        names.push_back(RBS::String::printf("pictures/picture_%u.png", i));
        files.setFile(names.back(), test::pngOf(5 * i, 3 * i + 1, gradient));
    }
    return names;
}

TEST(DecodeAhead, HandsOverTheTexelsOfAPlainDecodeInAnyOrder)
{
    test::FakeFileManager files;
    test::RecordingLogManager logs;
    const std::vector<RBS::String> names = addPictures(files);
    for (const bool colorBits16 : {false, true})
    {
        cDecodeAhead ahead(colorBits16, false);
        ahead.start(names);
        // Taken from the last name to the first, against the order in which they were given to
        // start().
        for (auto name = names.rbegin(); name != names.rend(); ++name)
        {
            const std::string what = name->toUtf8() + (colorBits16 ? " in 16 bits" : "");
            // The name is asked for in capitals although it was started in lower case: take() must
            // find it regardless of case.
            expectSame(take(ahead, name->toUpper()), decodePlainly(*name, colorBits16), what);
            EXPECT_FALSE(take(ahead, *name).made) << what << ": handed over twice";
        }
    }
    EXPECT_TRUE(logs.lines("game").empty());
}

// A file the workers could not open, could not decode or that made a decoder warn is left to its
// plain decode, and the workers write nothing: the lines come from that decode, in its place.
TEST(DecodeAhead, LeavesWhatFailedOrWarnedToThePlainDecodeAndLogsNothing)
{
    test::FakeFileManager files;
    test::RecordingLogManager logs;
    const std::string png = test::pngOf(8, 8, gradient);
    // Half of the file keeps the PNG signature, so it is recognised as a picture and fails later,
    // in its data.
    files.setFile("cut.png", png.substr(0, png.size() / 2));
    test::sPngSpec warning;
    warning.data = {1, 2, 3, 4};
    warning.damagedTextChunk = true;
    files.setFile("warns.png", test::encodePng(warning));
    files.setFile("notes.txt", "no picture");
    files.setFile("locked.png", png);
    // This file exists but cannot be opened, unlike missing.png, which was never added.
    files.failOpening("locked.png");
    files.setFile("good.png", png);

    cDecodeAhead ahead(false, false);
    ahead.start({"cut.png", "warns.png", "notes.txt", "locked.png", "missing.png", "good.png"});
    for (const char* name : {"cut.png", "warns.png", "notes.txt", "locked.png", "missing.png"})
        EXPECT_FALSE(take(ahead, name).made) << name;
    // The good file comes last in the list: the failures before it must not keep the workers from
    // reaching it.
    expectSame(take(ahead, "good.png"), decodePlainly("good.png", false), "good.png");
    EXPECT_TRUE(logs.lines("game").empty());
}

// Files of the same bytes under other names are decoded once; each name is handed the texels once,
// whichever is taken first, also after one of them was asked for in another format. A content that
// does not decode is left to each name's plain decode.
TEST(DecodeAhead, DecodesTheSameBytesOnceAndHandsThemToEachName)
{
    test::FakeFileManager files;
    test::RecordingLogManager logs;
    const std::string png = test::pngOf(6, 5, gradient);
    // The same number of pixels as the first picture but other bytes, so it needs a decode of its
    // own.
    const std::string other = test::pngOf(5, 6, gradient);
    for (const char* name : {"a/walk.png", "b/walk.png", "c/attack.png", "d/odd.png"})
        files.setFile(name, png);
    files.setFile("e/other.png", other);
    files.setFile("cut_1.png", png.substr(0, png.size() / 2));
    files.setFile("cut_2.png", png.substr(0, png.size() / 2));
    const std::vector<RBS::String> names = {"a/walk.png",  "b/walk.png", "c/attack.png", "d/odd.png",
                                            "e/other.png", "cut_1.png",  "cut_2.png"};

    cDecodeAhead ahead(false, false);
    ahead.start(names);
    // Seven names but three contents: the picture shared by four names, the other picture, and the
    // cut file shared by two.
    EXPECT_EQ(ahead.getDecodeCount(), 3u) << "one decode for each content";
    const sDecoded plain = decodePlainly("a/walk.png", false);
    // The wrong format uses up this name alone. The three other names of the same content must
    // still get their texels.
    EXPECT_FALSE(take(ahead, "d/odd.png", TEXTURE_LOAD_FORMAT_A4R4G4B4).made) << "another format";
    for (const char* name : {"c/attack.png", "a/walk.png", "b/walk.png"})
    {
        expectSame(take(ahead, name), plain, name);
        EXPECT_FALSE(take(ahead, name).made) << name << ": handed over twice";
    }
    expectSame(take(ahead, "e/other.png"), decodePlainly("e/other.png", false), "e/other.png");
    EXPECT_FALSE(take(ahead, "cut_2.png").made);
    EXPECT_FALSE(take(ahead, "cut_1.png").made);
    EXPECT_TRUE(logs.lines("game").empty());

    // a/walk.png was handed over before, but a new start makes it available again.
    ahead.start({"a/walk.png", "e/other.png"});
    EXPECT_EQ(ahead.getDecodeCount(), 2u) << "a new start counts anew";
    expectSame(take(ahead, "a/walk.png"), plain, "a/walk.png after a new start");
}

TEST(DecodeAhead, AnotherFormatOrANewStartDropsTheTexels)
{
    test::FakeFileManager files;
    test::RecordingLogManager logs;
    for (const char* name : {"a.png", "b.png", "c.png"})
        files.setFile(name, test::pngOf(4, 4, gradient));
    cDecodeAhead ahead(false, false);
    ahead.start({"a.png", "b.png"});
    EXPECT_FALSE(take(ahead, "a.png", TEXTURE_LOAD_FORMAT_A4R4G4B4).made);
    // The right format comes too late: the request before it has already dropped the texels.
    EXPECT_FALSE(take(ahead, "a.png").made);
    ahead.start({"c.png"});
    // b.png was decoded by the first start but not taken before the second, which discards it.
    EXPECT_FALSE(take(ahead, "b.png").made);
    expectSame(take(ahead, "c.png"), decodePlainly("c.png", false), "c.png");
}

} // namespace
