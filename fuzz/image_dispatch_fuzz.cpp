// Decodes arbitrary bytes through the image decoder, which hands a file to the first reader (PNG,
// JPEG, PVRTC) that recognises its first bytes. A decode ends in a Debug::Exception, in false with
// no texels, or in true with texels of the texture size that hold the image; decoding the same
// bytes again gives the same texels. The seeds are those of the three readers.
#include "engine/base/Exception.h"
#include "engine/graphics/ImageDecoder.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// The texels of one decode; empty when the bytes were no image.
std::vector<uint8_t> decode(cImageDecoder& decoder, const uint8_t* data, size_t size, eTextureLoadFormat format)
{
    auto bytes = std::make_shared<test::FakeFileData>();
    bytes->bytes.assign(reinterpret_cast<const char*>(data), size);
    test::FakeFile file(bytes, FILE_MODE_READ);
    sTextureSize image;
    sTextureSize texture;
    if (!decoder.decode(&file, format, image, texture))
    {
        fuzz::check(decoder.getTexels().getWidth() == 0 && decoder.getTexels().getHeight() == 0);
        return {};
    }
    const cTexelBuffer& texels = decoder.getTexels();
    fuzz::check(texels.getWidth() == texture.width && texels.getHeight() == texture.height);
    fuzz::check(image.width >= 1 && image.height >= 1 && image.width <= texture.width &&
                image.height <= texture.height);
    fuzz::check(format == TEXTURE_LOAD_FORMAT_AUTO || texels.getFormat() == format ||
                (format == TEXTURE_LOAD_FORMAT_R8G8B8 && texels.getFormat() == TEXTURE_LOAD_FORMAT_A8R8G8B8));
    const uint8_t* first = texels.getData();
    return std::vector<uint8_t>(first, first + size_t(texels.getPitch()) * texels.getHeight());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    static const eTextureLoadFormat kFormats[] = {TEXTURE_LOAD_FORMAT_AUTO, TEXTURE_LOAD_FORMAT_A8R8G8B8,
                                                  TEXTURE_LOAD_FORMAT_A4R4G4B4, TEXTURE_LOAD_FORMAT_R8G8B8,
                                                  TEXTURE_LOAD_FORMAT_R5G6B5};
    const eTextureLoadFormat format = kFormats[size % 5];
    cImageDecoder decoder(size % 2 == 0, size % 3 == 0);
    std::vector<uint8_t> first;
    try
    {
        first = decode(decoder, data, size, format);
    }
    catch (const Debug::Exception&)
    {
        fuzz::check(decoder.getTexels().getWidth() == 0);
        return 0;
    }
    fuzz::check(decode(decoder, data, size, format) == first);
    return 0;
}
