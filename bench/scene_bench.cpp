// A cut-scene stage of 1,000 pictures whose parents run against the name order of their sections,
// so that each pass over the sections makes one picture only (the worst case of the passes): loading
// the stage file (budget 100 ms).

#include "app/scene/SceneStage.h"
#include "bench/LiveTree.h"
#include "engine/ui/ControlFactory.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/RecordingLogManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kPictures = 1000;

// Each section's parent is the section after it in name order; the last one hangs under the panel.
std::string chainedStage()
{
    std::vector<std::string> names;
    for (int number = 1; number <= kPictures; ++number)
        names.push_back("PICTURE_" + std::to_string(number));
    std::sort(names.begin(), names.end());
    std::string text = "[COMMON]\nstage_time = 1\n[PANEL_PICTURES]\nposition = 512, 384\n";
    for (size_t index = 0; index < names.size(); ++index)
    {
        text += "[" + names[index] + "]\npicture = p.png\nposition = 1, 1\n";
        if (index + 1 < names.size())
            text += "parent = " + names[index + 1] + "\n";
    }
    return text;
}

void BM_LoadChainedStage(benchmark::State& state)
{
    test::RecordingLogManager logs;
    test::FakeSettings settings;
    test::FakeResourceManager resources;
    resources.addTexture("p.png", 16, 16);
    resources.addIni("stage.ini", chainedStage());
    bench::sLiveTree live;
    for (auto _ : state)
    {
        auto* stage = UI::createControl<Scene::Stage>(live.root);
        stage->loadFile("stage.ini");
        benchmark::DoNotOptimize(stage);
        state.PauseTiming();
        UI::deleteControl(stage);
        UI::flushDeletedControls();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadChainedStage)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
