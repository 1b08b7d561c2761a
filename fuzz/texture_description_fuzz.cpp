// Reads arbitrary bytes as config/texture.description. Whatever the bytes, every name (described or
// not) gets one of the five load formats, and a second read of the same file changes nothing.
#include "engine/base/Path.h"
#include "engine/files/TextureDescriptions.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

bool isLoadFormat(eTextureLoadFormat format)
{
    return format >= TEXTURE_LOAD_FORMAT_AUTO && format <= TEXTURE_LOAD_FORMAT_R5G6B5;
}

// The lines of the file as names a described texture could have.
std::vector<RBS::String> candidateNames(const std::string& bytes)
{
    std::vector<RBS::String> names{"never/described.png"};
    size_t start = 0;
    while (start <= bytes.size() && names.size() < 64)
    {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        names.push_back(normalizePath(RBS::String::fromUtf8(bytes.data() + start, uint32_t(end - start)).trim()));
        start = end + 1;
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    test::FakeFileManager files;
    files.setFile("config/texture.description", bytes);
    cTextureDescriptions once;
    once.read("config/texture.description");
    cTextureDescriptions twice;
    twice.read("config/texture.description");
    twice.read("config/texture.description");
    for (const RBS::String& name : candidateNames(bytes))
    {
        const eTextureLoadFormat format = once.getFormat(name);
        fuzz::check(isLoadFormat(format) && twice.getFormat(name) == format);
    }
    return 0;
}
