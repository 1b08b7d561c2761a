// A list box of 2,000 items scrolled one row per frame: the update pass that lays the grid out
// again (every item switched off, the shown ones placed and switched on). The frame's CPU goal
// is 2 ms; this step's budget is 0.5 ms in a Release build. No library offers this layout to
// compare with.

#include "bench/LiveTree.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ListBox.h"
#include "engine/ui/ScrollBar.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/SelectableItem.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 2000;

// Ten columns of 40 x 20 cells, eight rows shown, a downward scroll bar.
constexpr const char* kListIni = "[LIST]\ncontainer_size = 400, 160\nitem_size = 40, 20\nscroll_section = SCROLL\n"
                                 "[SCROLL]\nposition = 420, 80\n"
                                 "[COMMON]\nmode = trackbar\n"
                                 "[BUTTON_SLIDER]\nposition_begin = 0, -70\nposition_end = 0, 70\n";

struct sListScene
{
    test::FakeResourceManager resources;
    bench::sLiveTree live;
    UI::cListBox* list = UI::createControl<UI::cListBox>(live.root);

    sListScene()
    {
        resources.addIni("list.ini", kListIni);
        list->load(*resources.getIni("list.ini"), "LIST");
        for (int i = 0; i < kItems; ++i)
            list->addItem(UI::createControl<test::SelectableItem>(live.root));
        // Moves the items under the list and lays them out.
        bench::sLiveTree::updatePass();
    }
};

void BM_ListBoxScrollStep(benchmark::State& state)
{
    sListScene scene;
    UI::cScrollBar* bar = scene.list->getScrollBar();
    const int last = bar->getRange().max;
    int value = 0;
    for (auto _ : state)
    {
        value = value == last ? 0 : value + 1;
        bar->setValue(value);
        bench::sLiveTree::updatePass();
    }
    benchmark::DoNotOptimize(scene.list->getFirstVisible());
}
BENCHMARK(BM_ListBoxScrollStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
