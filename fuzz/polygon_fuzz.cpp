// Parses arbitrary bytes as an ini document and loads a polygon from each of its sections. The
// polygon holds the points "v1", "v2", ... up to the first missing one, and its bounds hold every
// point it has.
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Polygon.h"
#include "engine/files/Ini.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <list>

namespace {

// How many numbered points the section has before the first gap.
size_t countPoints(const cIni& ini, const RBS::String& section)
{
    size_t count = 0;
    while (!ini.getValue(section, "v" + toString(count + 1)).isEmpty())
        ++count;
    return count;
}

bool isInside(const Vector2& point, const Vector2& min, const Vector2& max)
{
    // A coordinate that is no number is outside every bound.
    const auto within = [](float value, float low, float high) {
        return value != value || (low <= value && value <= high);
    };
    return within(point.x, min.x, max.x) && within(point.y, min.y, max.y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    cIni ini("fuzz.ini", false);
    try
    {
        ini.parse(reinterpret_cast<const char*>(data), uint32_t(size));
    }
    catch (const Debug::Exception&)
    {
        return 0;
    }
    std::list<RBS::String> sections;
    ini.getSections(sections);
    for (const RBS::String& section : sections)
    {
        Polygon polygon;
        polygon.addPoint(Vector2(1.0f, 2.0f));
        polygon.load(ini, section);
        fuzz::check(polygon.size() == countPoints(ini, section));
        for (size_t i = 0; i < polygon.size(); ++i)
            fuzz::check(isInside(polygon[i], polygon.min(), polygon.max()));
    }
    return 0;
}
