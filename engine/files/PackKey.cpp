/*
 * Turns a key into the process-wide mask and a flag telling whether one is set. Loading from a
 * file goes through the same setter, so the mask and the flag change together.
 */
#include "engine/files/PackKey.h"

#include "engine/base/Md5.h"
#include "engine/os/File.h"

#include <cstring>
#include <string>

namespace {

// md5Digest fills g_mask directly, so the sizes must match.
static_assert(kPackMaskSize == kMd5DigestSize);

// A key is a short line of text; anything longer is not a key file.
constexpr int64_t kMaxKeyFileSize = 1024;

uint8_t g_mask[kPackMaskSize] = {};
bool g_hasKey = false;

} // namespace

void setPackKey(const RBS::String& key)
{
    const std::string bytes = key.toUtf8();
    g_hasKey = !bytes.empty();
    if (g_hasKey)
        md5Digest(bytes.data(), bytes.size(), g_mask);
    else
        std::memset(g_mask, 0, sizeof g_mask);
}

bool hasPackKey()
{
    return g_hasKey;
}

const uint8_t* getPackMask()
{
    return g_mask;
}

bool loadPackKey(const RBS::String& folder)
{
    std::string text;
    os::File file;
    if (file.open((folder + kPackKeyFileName).toUtf8(), os::File::Mode::Read))
    {
        const int64_t size = file.getSize();
        // When the size is refused, the text stays empty and setPackKey below clears any earlier
        // key.
        if (size > 0 && size <= kMaxKeyFileSize)
        {
            text.resize(size_t(size));
            text.resize(file.read(text.data(), text.size()));
        }
    }
    // LF is dropped before CR, so "\r\n" goes as one break, while of "\n\n" only the last is
    // removed.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    setPackKey(RBS::String::fromUtf8(text));
    return hasPackKey();
}
