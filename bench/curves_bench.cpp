// 500 curve controllers driving 500 pictures through one frame: the update pass that advances
// every controller and applies its curves (position, scale, alpha), then the draw pass. The goal is
// 0.3 ms of the frame's 2 ms CPU budget. The renderer records the sprites, as a cheap stand-in for
// the sprite batch. No well-known library animates controls, so this stands alone.

#include "bench/LiveTree.h"
#include "engine/base/ManualTime.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/Picture.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/RecordingGraphics.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPictures = 500;

struct sScene
{
    test::RecordingGraphics graphics;
    test::FakeResourceManager resources;
    cManualTime clock;
    bench::sLiveTree live;

    sScene()
    {
        resources.addTexture("bench.png", 16, 16);
        // A one-second pulse that loops: a sway, a swell and a blink.
        resources.addCurveSet("bench.curve", test::curveFile({{"pulse",
                                                               {{"pos_x", {{0, 0}, {0.25f, 8}, {0.75f, -8}, {1, 0}}},
                                                                {"scale", {{0, 100}, {0.5f, 120}, {1, 100}}},
                                                                {"alpha", {{0, 255}, {0.5f, 128}, {1, 255}}}}}}));
        graphics.sprites.reserve(kPictures);
        for (int i = 0; i < kPictures; ++i)
        {
            auto* picture = UI::createControl<UI::cPicture>(live.root);
            bench::switchOn(picture);
            picture->setPicture("bench.png");
            picture->setPosition(Vector2(float(i % 50) * 20, float(i / 50) * 20));
            auto* controller = UI::createControl<cCurveController>(picture, uint32_t(cCurveController::FLAG_LOOPED));
            controller->setCurves("bench.curve", "pulse");
            controller->setPhase(float(i) / kPictures);
        }
    }
};

void BM_CurveControllersOneFrame(benchmark::State& state)
{
    sScene scene;
    for (auto _ : state)
    {
        scene.clock.step(16);
        bench::sLiveTree::updatePass();
        scene.graphics.clear();
        bench::sLiveTree::drawPass();
        benchmark::DoNotOptimize(scene.graphics.sprites.data());
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_CurveControllersOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
