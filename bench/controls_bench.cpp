// The control tree's frame work for 2,000 controls: an update and a draw pass with nothing
// changed and with every control moved, 2,000 depth changes, and the deletion of a 2,000-control
// subtree. The renderer records the sprites, as a cheap stand-in for the sprite batch. Then 10,000
// children of one control switched off and on, each a change of whether the update walk must
// reach the child.

#include "bench/LiveTree.h"
#include "engine/base/Sprite.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/RecordingGraphics.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPanels = 20;
constexpr int kPerPanel = 100;

// Draws its texture as one sprite, as picture-like controls do.
class cSpriteControl : public UI::cControl
{
public:
    cSpriteControl(UI::cControl* parent, iTexture* texture) : UI::cControl(parent) { setTexture(texture); }
    void draw() override
    {
        sSprite sprite;
        sprite.texture = getTexture();
        sprite.rect = Rect(Vector2(), Vector2(16, 16));
        sprite.world = &getWorldMatrix();
        sprite.color = getFinalColor();
        sprite.flags = getBlendFlags();
        sprite.addressU = getAddressModeU();
        sprite.addressV = getAddressModeV();
        iGraphics::getInstance()->drawSprite(sprite);
    }
};

// A root with 20 panels of 100 sprite controls each, all shown and active.
struct sScene
{
    test::RecordingGraphics graphics;
    test::FakeTexture texture{"bench", 16, 16};
    bench::sLiveTree live;
    std::vector<UI::cControl*> controls;

    sScene()
    {
        graphics.sprites.reserve(kPanels * kPerPanel);
        for (int p = 0; p < kPanels; ++p)
        {
            UI::cControl* panel = new UI::cControl(live.root);
            bench::switchOn(panel);
            panel->setDepth(float(p));
            for (int i = 0; i < kPerPanel; ++i)
            {
                UI::cControl* control = new cSpriteControl(panel, &texture);
                bench::switchOn(control);
                control->setPosition(Vector2(float(i), float(p)));
                controls.push_back(control);
            }
        }
    }
    void frame()
    {
        graphics.sprites.clear();
        bench::sLiveTree::updatePass();
        bench::sLiveTree::drawPass();
    }
};

void BM_UpdateAndDrawUnchanged(benchmark::State& state)
{
    sScene scene;
    scene.frame();
    for (auto _ : state)
        scene.frame();
    state.counters["sprites"] = double(scene.graphics.sprites.size());
}
BENCHMARK(BM_UpdateAndDrawUnchanged)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndDrawAllMoved(benchmark::State& state)
{
    sScene scene;
    float offset = 0;
    for (auto _ : state)
    {
        offset += 1;
        for (UI::cControl* control : scene.controls)
            control->setPosition(Vector2(offset, offset));
        scene.frame();
    }
}
BENCHMARK(BM_UpdateAndDrawAllMoved)->Unit(benchmark::kMicrosecond);

void BM_DepthChanges(benchmark::State& state)
{
    sScene scene;
    float depth = 0;
    for (auto _ : state)
    {
        depth = depth == 0 ? 50.0f : 0.0f;
        for (UI::cControl* control : scene.controls)
            control->setDepth(depth);
    }
}
BENCHMARK(BM_DepthChanges)->Unit(benchmark::kMicrosecond);

void BM_DeleteSubtree(benchmark::State& state)
{
    sScene scene;
    for (auto _ : state)
    {
        state.PauseTiming();
        UI::cControl* subtree = new UI::cControl(scene.live.root);
        bench::switchOn(subtree);
        for (int p = 0; p < kPanels; ++p)
        {
            UI::cControl* panel = new UI::cControl(subtree);
            bench::switchOn(panel);
            for (int i = 1; i < kPerPanel; ++i)
                bench::switchOn(new cSpriteControl(panel, &scene.texture));
        }
        state.ResumeTiming();
        UI::deleteControl(subtree);
        UI::flushDeletedControls();
    }
}
BENCHMARK(BM_DeleteSubtree)->Unit(benchmark::kMicrosecond);

// Every child deactivated, then activated again: 20,000 changes of the update-due state.
void BM_ManyChildrenSwitchUpdateDue(benchmark::State& state)
{
    constexpr int kChildren = 10000;
    bench::sLiveTree live;
    UI::cControl* parent = new UI::cControl(live.root);
    bench::switchOn(parent);
    std::vector<UI::cControl*> children;
    children.reserve(kChildren);
    for (int i = 0; i < kChildren; ++i)
    {
        children.push_back(new UI::cControl(parent));
        bench::switchOn(children.back());
    }
    for (auto _ : state)
    {
        for (UI::cControl* child : children)
            child->deactivate();
        for (UI::cControl* child : children)
            child->activate();
    }
    state.SetItemsProcessed(state.iterations() * 2 * kChildren);
}
BENCHMARK(BM_ManyChildrenSwitchUpdateDue)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
