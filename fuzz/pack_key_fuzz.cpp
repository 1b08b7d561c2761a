// Reads arbitrary bytes as the file pack.key. A file of 1 to 1024 bytes gives its text, one final
// line break ("\n", then "\r") dropped, as the key; the mask is then the MD5 digest of the key's
// UTF-8 form. Any other file, or an empty text, leaves no key and a zero mask.
#include "engine/base/Md5.h"
#include "engine/files/PackKey.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/TempFolder.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const test::TempFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    test::writeFile(folder / kPackKeyFileName, bytes);
    setPackKey("a key left from before");
    const bool loaded = loadPackKey(RBS::String::fromUtf8(folder.path().string() + "/"));

    std::string text = size <= 1024 ? bytes : std::string();
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    const std::string key = RBS::String::fromUtf8(text).toUtf8();
    uint8_t mask[kPackMaskSize] = {};
    if (!key.empty())
        md5Digest(key.data(), key.size(), mask);
    fuzz::check(loaded == !key.empty() && hasPackKey() == loaded);
    fuzz::check(std::memcmp(getPackMask(), mask, kPackMaskSize) == 0);
    return 0;
}
