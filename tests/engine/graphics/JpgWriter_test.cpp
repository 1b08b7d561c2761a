/*
 * Checks writeJpeg, for raw texel rows and for an sImage, by saving into a fake file manager and
 * decoding the stored bytes again with JpgHelper. The functions take no file manager argument:
 * they use the fake one that is alive at the time, so it must be created before the save and
 * outlive the read back. The remaining tests compare the messages for refused arguments, a file
 * that cannot be created, a full disk and an absent file manager.
 */
#include "engine/graphics/JpgWriter.h"

#include "engine/graphics/JpgHelper.h"
#include "tests/engine/graphics/DecodeSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test::DecodeTarget;
using test::messageOf;
using test::texelAt;

namespace {

// 16 x 8 texels: two flat 8 x 8 blocks, so they come back exactly.
std::vector<uint8_t> twoBlocksA8R8G8B8(unsigned pitch, uint32_t left, uint32_t right)
{
    // Bytes past the 64 of a row keep the filler 0xEE. With a pitch of 80 there are 16 of them per
    // row, and a writer that ignored the pitch would take them for pixels.
    std::vector<uint8_t> texels(size_t(pitch) * 8, 0xEE);
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 16; ++x) {
            const uint32_t value = x < 8 ? left : right;
            // Lowest byte first, so 0x80C8C8C8 is stored as C8 C8 C8 80: blue, green, red, alpha.
            for (unsigned b = 0; b < 4; ++b)
                texels[y * pitch + x * 4 + b] = uint8_t(value >> (8 * b));
        }
    return texels;
}

// The file read back through the JPEG decoder as A8R8G8B8.
cTexelBuffer readBack(const test::FakeFileManager& files, const std::string& name)
{
    DecodeTarget target;
    JpgHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
    const std::string bytes = files.getBytes(name.c_str());
    // Recognition needs a JFIF signature, so this also checks the header that the writer produced.
    EXPECT_TRUE(test::canLoad(helper, bytes)) << name;
    test::load(helper, bytes, TEXTURE_LOAD_FORMAT_A8R8G8B8);
    // The move is needed because a member of a local object is not moved implicitly on return;
    // without it the buffer would be copied.
    return std::move(target.texels);
}

} // namespace

TEST(JpgWriter, SavedTexelsReadBack)
{
    struct sCase
    {
        const char* what;
        eTextureLoadFormat format;
        unsigned pitch;
        std::vector<uint8_t> texels;
        uint32_t left, right; // read back as A8R8G8B8
    };
    std::vector<uint8_t> r5g6b5(16 * 8 * 2);
    // i / 2 is the texel and % 16 its column: i = 16 is texel 8, the first black one. Both bytes
    // of a texel are equal, so byte order plays no part.
    for (size_t i = 0; i < r5g6b5.size(); i += 2)
        r5g6b5[i] = r5g6b5[i + 1] = (i / 2) % 16 < 8 ? 0xFF : 0x00;
    // Alpha values 0x00 and 0x80 come back as 0xFF, since JPEG stores none. The R5G6B5 case
    // demands that the 5-bit maximum 31 widens to 255; a plain shift would give 31 << 3 = 248 and
    // a greyish white.
    const sCase cases[] = {
        {"A8R8G8B8, alpha ignored", TEXTURE_LOAD_FORMAT_A8R8G8B8, 64, twoBlocksA8R8G8B8(64, 0x00606060, 0x80C8C8C8),
         0xFF606060, 0xFFC8C8C8},
        {"rows farther apart than they are long", TEXTURE_LOAD_FORMAT_A8R8G8B8, 80,
         twoBlocksA8R8G8B8(80, 0xFF313131, 0xFF9A9A9A), 0xFF313131, 0xFF9A9A9A},
        {"R5G6B5 white stays white", TEXTURE_LOAD_FORMAT_R5G6B5, 32, r5g6b5, 0xFFFFFFFF, 0xFF000000},
    };
    for (const sCase& c : cases) {
        test::FakeFileManager files;
        writeJpeg("user:shots/shot.jpg", c.format, 16, 8, c.pitch, c.texels.data());
        const cTexelBuffer back = readBack(files, "user:shots/shot.jpg");
        ASSERT_EQ(back.getWidth(), 16u) << c.what;
        ASSERT_EQ(back.getHeight(), 8u) << c.what;
        for (unsigned y = 0; y < 8; ++y)
            for (unsigned x = 0; x < 16; ++x)
                EXPECT_EQ(texelAt(back, x, y), x < 8 ? c.left : c.right) << c.what << ", pixel " << x << "," << y;
    }
}

TEST(JpgWriter, SavedImagesReadBack)
{
    std::vector<uint8_t> pixels = twoBlocksA8R8G8B8(64, 0xFF202020, 0xFFE0E0E0);
    test::FakeFileManager files;
    // This overload gets the size in bytes, 16 x 8 x 4 = 512, and no pitch, so the rows must be
    // packed without gaps.
    writeJpeg("capture.jpg", sImage{IMAGE_FORMAT_A8R8G8B8, 16, 8, unsigned(pixels.size()), pixels.data()});
    const cTexelBuffer back = readBack(files, "capture.jpg");
    // The two pixels lie on either side of the border between the blocks, one in the last row and
    // one in the first.
    EXPECT_EQ(texelAt(back, 7, 7), 0xFF202020u);
    EXPECT_EQ(texelAt(back, 8, 0), 0xFFE0E0E0u);
}

// Each call breaks one rule and keeps the other arguments valid, so the message shows which check
// refused it. The extension has to be exactly ".jpg": upper case, "jpeg" and a bare "jpg" without
// a dot are all refused.
TEST(JpgWriter, RefusesOtherNamesFormatsAndBadPixels)
{
    std::vector<uint8_t> pixels(16 * 8 * 4, 0x40);
    const auto save = [&](const char* name, eTextureLoadFormat format, unsigned pitch, const uint8_t* data) {
        return messageOf([&] { writeJpeg(name, format, 16, 8, pitch, data); });
    };
    const auto saveImage = [&](int format, unsigned size) {
        return messageOf([&] { writeJpeg("image.jpg", sImage{format, 16, 8, size, pixels.data()}); });
    };
    test::FakeFileManager files;
    files.failOpening("locked.jpg");
    const std::string wrongName = "Incorrect file format for texture saving";
    const std::string wrongFormat = "Incorrect pixel format for texture saving";
    EXPECT_EQ(save("shot.JPG", TEXTURE_LOAD_FORMAT_A8R8G8B8, 64, pixels.data()), wrongName);
    EXPECT_EQ(save("shot.jpeg", TEXTURE_LOAD_FORMAT_A8R8G8B8, 64, pixels.data()), wrongName);
    EXPECT_EQ(save("shot.png", TEXTURE_LOAD_FORMAT_A8R8G8B8, 64, pixels.data()), wrongName);
    EXPECT_EQ(save("jpg", TEXTURE_LOAD_FORMAT_A8R8G8B8, 64, pixels.data()), wrongName);
    EXPECT_EQ(save("shot.jpg", TEXTURE_LOAD_FORMAT_A4R4G4B4, 64, pixels.data()), wrongFormat);
    EXPECT_EQ(save("shot.jpg", TEXTURE_LOAD_FORMAT_R8G8B8, 64, pixels.data()), wrongFormat);
    EXPECT_EQ(save("shot.jpg", TEXTURE_LOAD_FORMAT_AUTO, 64, pixels.data()), wrongFormat);
    // A row needs 16 x 4 = 64 bytes, so 63 is the largest pitch that is too short. Null pixels are
    // reported with the same message.
    EXPECT_EQ(save("shot.jpg", TEXTURE_LOAD_FORMAT_A8R8G8B8, 63, pixels.data()),
              "Can't write JPEG file \"shot.jpg\": the rows are shorter than the image is wide");
    EXPECT_EQ(save("shot.jpg", TEXTURE_LOAD_FORMAT_A8R8G8B8, 64, nullptr),
              "Can't write JPEG file \"shot.jpg\": the rows are shorter than the image is wide");
    // 384 bytes is the right size for 24-bit pixels, so only the format can be the reason.
    EXPECT_EQ(saveImage(IMAGE_FORMAT_R8G8B8, 16 * 8 * 3), wrongFormat);
    EXPECT_EQ(saveImage(IMAGE_FORMAT_A8R8G8B8, 100), "An image of 16 x 8 pixels needs 512 bytes, not 100.");
    EXPECT_EQ(save("locked.jpg", TEXTURE_LOAD_FORMAT_A8R8G8B8, 64, pixels.data()),
              "error_file_cannot_create");
    // The arguments are checked before the file is opened, so a refused save leaves no file
    // behind.
    EXPECT_FALSE(files.getFile("shot.jpg"));
}

TEST(JpgWriter, FailuresToWriteTheFileThrowAndNameIt)
{
    // Every write after the first `room` bytes writes nothing, as on a full disk.
    class FullDisk : public test::FakeFileManager
    {
    public:
        iFile* open(const RBS::String& name, eFileMode mode) override
        {
            class File : public test::FakeFile
            {
            public:
                using FakeFile::FakeFile;
                uint32_t write(const void* buffer, uint32_t count) override
                {
                    // A write goes through whole or not at all: at position 4096 another 4096
                    // bytes would end at 8192, past 5000, and 0 is returned.
                    return tell() + count > 5000 ? 0 : FakeFile::write(buffer, count);
                }
            };
            // The caller owns what open returns, so the file made by the base class is deleted
            // before a limited one takes its place.
            delete FakeFileManager::open(name, mode);
            return new File(std::make_shared<test::FakeFileData>(), mode);
        }
    };
    std::vector<uint8_t> noise(256 * 256 * 4);
    // Varied bytes compress badly, which makes the output exceed the 5000 bytes; a flat image
    // could fit and never reach the failure. For example, i = 1 gives 7919 >> 3 = 989, stored as
    // 221.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = uint8_t(i * 7919 >> 3);
    {
        FullDisk files;
        EXPECT_EQ(messageOf([&] { writeJpeg("big.jpg", TEXTURE_LOAD_FORMAT_A8R8G8B8, 256, 256, 1024, noise.data()); }),
                  "Can't write JPEG file \"big.jpg\": Output file write error --- out of disk space?");
    }
    // The block above has ended and destroyed its file manager, so this save finds none.
    EXPECT_EQ(messageOf([&] { writeJpeg("big.jpg", TEXTURE_LOAD_FORMAT_A8R8G8B8, 256, 256, 1024, noise.data()); }),
              "Can't write JPEG file \"big.jpg\": there is no file manager");
}
