// Loads arbitrary bytes as the string table. The first byte picks the language (its low two bits)
// and whether the same bytes are then added again as an overlay file (bit 2); the rest is the file.
#include "engine/base/Exception.h"
#include "engine/base/Language.h"
#include "engine/files/StringManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    if (size == 0)
        return 0;
    static const char* const kLanguages[] = {"en", "de", "fr", ""};
    Language::setLanguages(kLanguages[data[0] & 3]);
    const bool addOverlay = (data[0] & 4) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    test::FakeFileManager files;
    files.setFile(cStringManager::kMainFile, bytes);
    files.setFile("overlay.xml", bytes);
    std::unique_ptr<cStringManager> strings;
    try {
        strings = std::make_unique<cStringManager>();
    } catch (const Debug::Exception&) {
        if (iStringManager::getInstance())
            std::abort();
        return 0;
    }
    if (!strings->hasString("") || !strings->getString("").isEmpty())
        std::abort();
    // Files that loaded once load again, also as an overlay of themselves.
    try {
        if (addOverlay)
            strings->addFile("overlay.xml", true);
        strings->reload();
    } catch (const Debug::Exception&) {
        std::abort();
    }
    return 0;
}
