// The stage switch's group difference (what to release and what to load between two sorted file
// lists of the engine's strings) beside two std::set_difference calls on sorted std::string lists.
// The groups share half their files, as a level's group and the map's do. Budget at 20,000 names:
// 1.5 times the peer and 10 ms.
#include "app/LoadList.h"
#include "engine/base/Format.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Data-folder-like names: a few folders deep, numbered so that the old and new groups overlap by half.
std::vector<std::string> groupNames(int count, int first)
{
    std::vector<std::string> names;
    for (int i = first; i < first + count; ++i)
        names.push_back(RBS::format("game/objects/kind_%02d/frames/frame_%06d.png", i % 37, i).toUtf8());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<RBS::String> toEngineStrings(const std::vector<std::string>& names)
{
    std::vector<RBS::String> result;
    for (const std::string& name : names)
        result.push_back(RBS::String::fromUtf8(name));
    std::sort(result.begin(), result.end());
    return result;
}

void GroupDifference_diffGroups(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::vector<RBS::String> oldFiles = toEngineStrings(groupNames(count, 0));
    const std::vector<RBS::String> newFiles = toEngineStrings(groupNames(count, count / 2));
    for (auto _ : state)
    {
        sGroupChange change = diffGroups(oldFiles, newFiles);
        benchmark::DoNotOptimize(change);
    }
    state.SetItemsProcessed(state.iterations() * 2 * count);
}
BENCHMARK(GroupDifference_diffGroups)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void GroupDifference_stdSetDifference(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::vector<std::string> oldFiles = groupNames(count, 0);
    const std::vector<std::string> newFiles = groupNames(count, count / 2);
    for (auto _ : state)
    {
        std::vector<std::string> toRelease;
        std::vector<std::string> toLoad;
        std::set_difference(oldFiles.begin(), oldFiles.end(), newFiles.begin(), newFiles.end(),
                            std::back_inserter(toRelease));
        std::set_difference(newFiles.begin(), newFiles.end(), oldFiles.begin(), oldFiles.end(),
                            std::back_inserter(toLoad));
        benchmark::DoNotOptimize(toRelease);
        benchmark::DoNotOptimize(toLoad);
    }
    state.SetItemsProcessed(state.iterations() * 2 * count);
}
BENCHMARK(GroupDifference_stdSetDifference)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
