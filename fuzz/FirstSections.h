#pragma once

#include "engine/base/Random.h"
#include "engine/base/iIni.h"
#include "engine/ui/ControlTree.h"
#include "tests/common/LevelHost.h"

#include <list>

namespace fuzz {

// Runs the ini's first sections (at most `most`), each as run(section, place) with its place 1, 2,
// ..., on the random source seeded with 1; true when every control the runs made is gone afterwards.
template <class Run>
bool runFirstSections(test::LevelHost& level, const iIni& ini, size_t most, const Run& run)
{
    std::list<RBS::String> sections;
    ini.getSections(sections);
    const size_t before = level.liveControls();
    Math::seedRandom(1);
    size_t taken = 0;
    for (const RBS::String& section : sections)
        if (taken++ < most)
            run(section, taken);
    UI::flushDeletedControls();
    return level.liveControls() == before;
}

} // namespace fuzz
