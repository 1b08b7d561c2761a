// Reads arbitrary bytes as the tips workbook through TipManager::loadTips (the constructor) over
// four levels, then asks each level and the ones beside them for tips. A workbook that loads gives
// tip numbers 1..999 only, and every tip a level offers is one the counters cover.
#include "app/TipManager.h"
#include "engine/base/Exception.h"
#include "engine/files/ResourceManager.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/FakeCampaigns.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    test::FakeFileManager files;
    files.setFile("xml/tips.xml", std::string(reinterpret_cast<const char*>(data), size));
    const test::FakeCampaigns campaigns({{"normal", 4}, {"extra", 2}});
    cResourceManager resources;
    try
    {
        TipManager tips;
        fuzz::check(tips.getTipCount() <= TipManager::kMaxTip);
        for (int level = -1; level <= 6; ++level)
            for (int call = 0; call < 3; ++call)
            {
                const unsigned tip = tips.peekTip(level);
                fuzz::check(tip <= tips.getTipCount());
                fuzz::check((tip == 0) == tips.getTip(level).isEmpty());
            }
    }
    catch (const Debug::Exception&)
    {}
    return 0;
}
