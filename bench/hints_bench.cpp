// The hint clouds' costs per frame: a shown cloud of a resource hint of a title and three lines
// (seven counts) whose counts stay as they are (budget 5 us a frame), and the same cloud with a
// count changing every frame, so its text is composed and laid out again (budget 60 us); beside
// them, composing the hint's rich text alone and building the same text with snprintf into a
// std::string. A frame is the update pass over the holder's subtree (the cloud's nine pieces and
// its glyph pictures). The font is the tests' font (tests/common/TestFont.h).

#include "bench/LiveTree.h"
#include "engine/base/ManualTime.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/Text.h"
#include "game/interface/HintDataResource.h"
#include "game/interface/HintHolder.h"
#include "game/interface/HintPopup.h"
#include "game/world/Storage.h"
#include "tests/common/CountingGraphics.h"
#include "tests/common/FakeFontManager.h"
#include "tests/common/FakeLocation.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/HintFiles.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TestFont.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using Game::HintDataResource;

// The hint: title, a build line of a worker and three resources, a repair line of two resources
// with the warehouse bonus, an upkeep line of one resource.
void fillHint(HintDataResource& hint)
{
    hint.setTitle("Sawmill");
    hint.addLine("Build:", {1, 0, 0}, {0, 5, 2, 3}, HintDataResource::LINE_RED_WHEN_LACKING);
    hint.addLine("Repair:", {0, 0, 0}, {0, 2, 1, 0},
                 HintDataResource::LINE_RED_WHEN_LACKING | HintDataResource::LINE_WAREHOUSE_BONUS);
    hint.addLine("Upkeep:", {0, 0, 0}, {1, 0, 0, 0}, 0);
}

// What the hint stands on: the files of HintFiles.h, the tests' font, a store of food 9, wood 6,
// stone 0, money 4 and one worker.
class cHintStage
{
public:
    cHintStage()
    {
        test::addHintFiles(m_resources);
        test::addTestFonts(m_resources, m_fonts);
        m_resources.addTexture("regular.png", test::kRegularWidth, test::kRegularHeight);
        m_resources.addTexture("bold.png", 400, 100);
        m_resources.addXml("levels/01/level.xml", "<level/>");
        store = std::make_unique<Game::Storage>();
        store->stock = {9, 6, 0, 4};
        m_world.characters = {1, 0, 0};
    }
    cHintStage(const cHintStage&) = delete;
    cHintStage& operator=(const cHintStage&) = delete;

    std::unique_ptr<Game::Storage> store;

private:
    test::SilentLogManager m_logs;
    test::FakeStringManager m_strings;
    test::FakeResourceManager m_resources;
    test::FakeFontManager m_fonts;
    test::FakeLocation m_world;
};

// A holder whose hover cloud shows the hint, on a live tree.
class cShownCloud
{
public:
    cShownCloud()
    {
        fillHint(hint);
        holder = new Game::HintHolder(m_tree.root);
        holder->init();
        holder->setPosition(Vector2(512, 400));
        holder->setHint(&hint);
        holder->setHovered(true);
        // The show delay of 0.5 s passes.
        for (int frame = 0; frame < 10; ++frame)
        {
            m_clock.step(100);
            bench::sLiveTree::updatePass();
        }
    }

    bool isShown() const { return holder->getHoverPopup()->isVisibleInTree(); }
    UI::cText& caption() const { return *holder->getHoverPopup()->getBackground()->getCaption(); }
    unsigned measureCount() const { return caption().getMeasureCount(); }

    cHintStage stage;
    HintDataResource hint;
    Game::HintHolder* holder = nullptr;

private:
    cManualTime m_clock;
    test::CountingGraphics m_graphics;
    bench::sLiveTree m_tree;
};

void BM_ShownCloudUnchanged(benchmark::State& state)
{
    cShownCloud cloud;
    const unsigned measured = cloud.measureCount();
    for (auto _ : state)
        bench::sLiveTree::updatePass();
    if (!cloud.isShown() || cloud.measureCount() != measured)
        state.SkipWithError("the cloud was not shown, or its text was laid out again");
    state.counters["glyphs"] = double(cloud.caption().getGlyphsUsed());
}

void BM_ShownCloudWithACountChanging(benchmark::State& state)
{
    cShownCloud cloud;
    const unsigned measured = cloud.measureCount();
    uint32_t& wood = cloud.stage.store->stock[RESOURCE_WOOD];
    for (auto _ : state)
    {
        wood = wood == 6 ? 4 : 6;
        bench::sLiveTree::updatePass();
    }
    if (!cloud.isShown() || cloud.measureCount() - measured != state.iterations())
        state.SkipWithError("the cloud was not shown, or not laid out every frame");
}

void BM_ComposeTheHint(benchmark::State& state)
{
    cHintStage stage;
    HintDataResource hint;
    fillHint(hint);
    uint32_t& wood = stage.store->stock[RESOURCE_WOOD];
    for (auto _ : state)
    {
        wood = wood == 6 ? 4 : 6;
        benchmark::DoNotOptimize(hint.getText());
    }
}

// The same text with snprintf into a std::string, from the same counts.
void BM_ComposeWithSnprintf(benchmark::State& state)
{
    struct sPiece
    {
        const char* icon;
        bool red;
        int count;
    };
    const char* const labels[] = {"Build:", "Repair:", "Upkeep:"};
    const sPiece lines[3][4] = {{{"iw", false, 1}, {"iwood", true, 5}, {"is", true, 2}, {"im", false, 3}},
                                {{"iwood", false, 2}, {"is", true, 1}, {nullptr, false, 0}, {nullptr, false, 0}},
                                {{"if", false, 1}, {nullptr, false, 0}, {nullptr, false, 0}, {nullptr, false, 0}}};
    int turn = 0;
    for (auto _ : state)
    {
        std::string text = "<color 127,0,0>Sawmill";
        char piece[96];
        for (size_t line = 0; line < 3; ++line)
        {
            text += "\n<color 0,0,0>";
            text += labels[line];
            for (const sPiece& count : lines[line])
            {
                if (!count.icon)
                    break;
                std::snprintf(piece, sizeof piece, "  <img src=%s valign=center><color %g,%g,%g>%d</color>", count.icon,
                              count.red ? 255.0 : 0.0, 0.0, 0.0, count.count + (turn & 1));
                text += piece;
            }
        }
        ++turn;
        benchmark::DoNotOptimize(text);
    }
}

} // namespace

BENCHMARK(BM_ShownCloudUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShownCloudWithACountChanging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeTheHint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeWithSnprintf)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
