// Opens arbitrary bytes as a pack archive. A pack that opens must hold only names inside its
// folder and entries no larger than the pack, and must read each entry inside the pack the same
// whole and in pieces; an entry that reaches past the pack's end must fail on read.
// The seeds in corpus/pack were written by tests/engine/files/PackWriter.h with kFuzzPackKey, but
// entry_past_the_end.arf, which the fuzzer found.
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
    std::string whole;
    for (const RBS::String& name : pack->getNames()) {
        if (!staysInItsFolder(name))
            std::abort();
        cPackedFile file(name, *pack);
        if (file.getSize() > size)
            std::abort();
        const sPackEntry& entry = pack->findEntry(name);
        const bool pastTheEnd = entry.size != 0 && uint64_t(entry.offset) + entry.size > size;
        // The pack's own error is the one answer to an entry past the end; any other exception ends the run.
        try
        {
            whole.resize(file.getSize());
            if (file.read(whole.data(), file.getSize()) != file.getSize() || !file.isEof())
                std::abort();
            file.seek(0, 0);
            if (readInPieces(file) != whole)
                std::abort();
        }
        catch (const Debug::Exception&)
        {
            if (!pastTheEnd)
                std::abort();
            continue;
        }
        if (pastTheEnd)
            std::abort();
    }
    return 0;
}
