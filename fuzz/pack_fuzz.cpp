// Opens arbitrary bytes as a pack archive. A pack that opens must hold only names inside its
// folder and entries inside the pack, and must read each entry the same whole and in pieces.
// The seeds in corpus/pack were written by tests/engine/files/PackWriter.h with kFuzzPackKey.
#include "engine/base/Exception.h"
#include "engine/files/PackArchive.h"
#include "engine/files/PackKey.h"
#include "engine/files/PackedFile.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const char* const kFuzzPackKey = "fuzz pack key 17!";

bool staysInItsFolder(const RBS::String& name)
{
    return name.startsWith("fuzz/") && name.find(RBS::String::Unit(':')) == RBS::String::npos &&
           (name + "/").find("/../") == RBS::String::npos;
}

// The entry read one byte at a time at first (through the masked head), then in larger pieces.
std::string readInPieces(iFile& file)
{
    std::string bytes;
    char piece[4096];
    while (const uint32_t got = file.read(piece, bytes.size() < 64 ? 1 : sizeof piece))
        bytes.append(piece, got);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    static const bool keySet = (setPackKey(kFuzzPackKey), true);
    (void)keySet;
    auto bytes = std::make_shared<test::FakeFileData>();
    bytes->bytes.assign(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<cPackArchive> pack;
    try {
        pack = std::make_unique<cPackArchive>(std::make_unique<test::FakeFile>(bytes, FILE_MODE_READ), "fuzz/pack.arf");
    } catch (const Debug::Exception&) {
        return 0;
    }
    // Reading an opened pack from unchanged bytes cannot fail: an exception ends the run.
    std::string whole;
    for (const RBS::String& name : pack->getNames()) {
        if (!staysInItsFolder(name))
            std::abort();
        cPackedFile file(name, *pack);
        if (file.getSize() > size)
            std::abort();
        whole.resize(file.getSize());
        if (file.read(whole.data(), file.getSize()) != file.getSize() || !file.isEof())
            std::abort();
        file.seek(0, 0);
        if (readInPieces(file) != whole)
            std::abort();
    }
    return 0;
}
