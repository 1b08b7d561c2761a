// Reads arbitrary bytes as the atlas beside an image. A file that is no valid ini throws
// Debug::Exception; any other gives one entry per section, in name order, each named by the image's
// folder and the section, with a logical width and height that are the logical size rounded
// toward zero and kept within unsigned.
#include "engine/base/Exception.h"
#include "engine/files/Ini.h"
#include "engine/graphics/TextureAtlas.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <string>
#include <vector>

namespace {

bool isRoundedSide(unsigned side, float logical)
{
    if (!(logical > 0.0f))
        return side == 0;
    if (logical >= float(std::numeric_limits<unsigned>::max()))
        return side == std::numeric_limits<unsigned>::max();
    return double(side) <= logical && logical < double(side) + 1.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    test::FakeFileManager files;
    files.setFile("pictures/sheet.atlas", std::string(reinterpret_cast<const char*>(data), size));
    std::vector<sAtlasEntry> entries;
    try
    {
        entries = readTextureAtlas("pictures/sheet.png");
    }
    catch (const Debug::Exception&)
    {
        return 0;
    }
    const cIni ini("pictures/sheet.atlas");
    std::list<RBS::String> sections;
    ini.getSections(sections);
    fuzz::check(entries.size() == sections.size());
    auto section = sections.begin();
    for (const sAtlasEntry& entry : entries)
    {
        fuzz::check(entry.name == "pictures/" + *section++);
        fuzz::check(isRoundedSide(entry.region.logicalWidth, entry.region.logicalSize.x));
        fuzz::check(isRoundedSide(entry.region.logicalHeight, entry.region.logicalSize.y));
    }
    return 0;
}
