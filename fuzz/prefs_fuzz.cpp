// Loads arbitrary bytes as a user-data store image, as a store file is loaded after its checksum.
// A store that loads must save to an image that loads, and from then on loading and saving must
// give the same image again. (The first image may differ from the second: strings pass through
// UTF-8 decoding, which turns malformed bytes and units without a UTF-8 form into others, and so
// may change a string, the key order or which keys are working values.)
#include "engine/base/ByteStream.h"
#include "engine/files/Prefs.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Loads the image into a new store and appends that store's image to out; false when rejected.
bool loadAndSerialize(ByteStream& image, ByteStream& out)
{
    cPrefs prefs(true);
    if (!prefs.load(image))
        return false;
    prefs.serialize(out);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    if (size > 0xFFFFFFFFu)
        return 0;
    ByteStream image;
    image.write(data, uint32_t(size));
    ByteStream first;
    if (!loadAndSerialize(image, first))
        return 0;
    ByteStream second;
    ByteStream third;
    if (!loadAndSerialize(first, second) || !loadAndSerialize(second, third))
        std::abort();
    if (second.getSize() != third.getSize() || std::memcmp(second.getData(), third.getData(), second.getSize()) != 0)
        std::abort();
    return 0;
}
