// A frame of the storage panel after a burst of 1,000 storage_changed and 100 score_changed events
// (update and draw passes): each counter and the score text is laid out at most once (budget 50 us).
// Pictures are textures of a nominal size without pixels; the texts in the tests' font.

#include "bench/LiveTree.h"
#include "bench/PanelServices.h"
#include "engine/base/ManualTime.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Text.h"
#include "game/interface/StoragePanel.h"
#include "game/interface/StoragePanelPart.h"
#include "game/world/Artifacts.h"
#include "game/world/EventManager.h"
#include "game/world/Storage.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeUserData.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr uint32_t kFrameMs = 17;
constexpr int kStockEvents = 1000;
constexpr int kScoreEvents = 100;

// Holds what the panel needs to live outside the game. The constructor registers the pictures and
// settings first, and only then creates the storage and the artifacts.
class cPanelHost : public bench::sPanelServices
{
public:
    cPanelHost()
    {
        for (const char* picture : {"part.png", "icon.png", "button.png"})
            resources.addTexture(picture, 40, 20);
        resources.addCurveSet("blink.curve", test::curveFile({{"", {{"once", {{0, 255}, {0.5f, 0}}}}}}));
        resources.addIni("config/game/objects/common.ini", "[BLINKING]\ncurve_file = blink.curve\n");
        resources.addIni("config/game/artifacts.ini", "[SWORD]\nappear_levels = 1\nlast_level = 3\n");
        resources.addXml("levels/01/level.xml", "<level/>");
        resources.addIni("config/game/interface/panel_storage.ini",
                         "[PANEL]\n[BUTTON_MENU]\nbutton_type = button\ntexture_normal = button.png\n"
                         "[SLOT_SCORE]\npicture = part.png\nborders = 0, 40\n"
                         "[SLOT_SCORE_TEXT]\nfont = test\nstring = score\n"
                         "[PANEL_SLOT]\npicture = part.png\nborders = 0, 40\n[SLOT_ICON]\nicon_food = icon.png\n"
                         "[SLOT_COUNTER]\nfont = test\n[SLOT_BLINKER]\npicture = part.png\n"
                         "[PANEL_RIGHT]\npicture = part.png\nborders = 0, 10\n");
        // Held by pointer so that they are built here, after the files above are registered; plain
        // members would be built before this body runs.
        storage = std::make_unique<Game::Storage>();
        artifacts = std::make_unique<Game::Artifacts>();
    }
    // Runs before any member is destroyed, so controls waiting for deletion go while the tree and
    // the services still exist.
    ~cPanelHost() { UI::flushDeletedControls(); }
    cPanelHost(const cPanelHost&) = delete;
    cPanelHost& operator=(const cPanelHost&) = delete;

    // The clock moves first, so the update pass sees the new time and the draw pass shows its
    // result.
    void frame()
    {
        clock.step(kFrameMs);
        bench::sLiveTree::updatePass();
        bench::sLiveTree::drawPass();
    }
    // Spreads the stock events over the resources in turn: with four of them, each gets 250. The
    // score is raised in full before its events are fired, so their handlers find the final value.
    void burst()
    {
        for (int event = 0; event < kStockEvents; ++event)
            storage->giveResource(eResource(event % RESOURCE_COUNT), 1);
        for (int event = 0; event < kScoreEvents; ++event)
            level.addScore(1);
        for (int event = 0; event < kScoreEvents; ++event)
            bus.fire(EVENT_SCORE_CHANGED, "", Game::ParamList());
    }
    // How many times the panel's texts were laid out so far.
    static unsigned measured(const Game::StoragePanel& panel)
    {
        // Relies on the score being the panel's first part; the cast to a reference throws
        // std::bad_cast for a part of another type.
        unsigned count =
            dynamic_cast<const Game::StorageScore&>(*panel.getParts().front()).getText()->getMeasureCount();
        for (const Game::StorageSlot* slot : panel.getSlots())
            count += slot->getCounter()->getMeasureCount();
        return count;
    }

    test::FakeUserData user{0, 1};
    test::FakeLevel level;
    cManualTime clock;
    Game::EventManager bus;
    std::unique_ptr<Game::Storage> storage;
    std::unique_ptr<Game::Artifacts> artifacts;
    // Declared last and so destroyed first among these members, before the storage, the bus and
    // the clock.
    bench::sLiveTree live;
};

void BM_StoragePanelFrameAfterBurst(benchmark::State& state)
{
    cPanelHost host;
    auto* panel = UI::createControl<Game::StoragePanel>(host.live.root);
    bench::switchOn(panel);
    panel->appear(false);
    // A few frames outside the timing let the first layouts happen before anything is counted.
    for (int frame = 0; frame < 3; ++frame)
        host.frame();
    // Four counters and the score change with each burst; the artifact's stands still.
    const unsigned texts = RESOURCE_COUNT + 1;
    // Keeps the highest count of any iteration, as an average could hide a single frame with too
    // many layouts.
    unsigned worst = 0;
    for (auto _ : state)
    {
        // The burst and the counting are kept out of the timing. The first count is taken after
        // the burst, so the difference covers the layouts of the frame alone.
        state.PauseTiming();
        host.burst();
        const unsigned before = cPanelHost::measured(*panel);
        state.ResumeTiming();
        host.frame();
        state.PauseTiming();
        const unsigned layouts = cPanelHost::measured(*panel) - before;
        worst = layouts > worst ? layouts : worst;
        state.ResumeTiming();
    }
    state.counters["layouts"] = double(worst);
    // With four resources the limit is five layouts, one for each text that changed; a sixth marks
    // the run as failed.
    if (worst > texts)
        state.SkipWithError("a text was laid out more than once in a frame");
}
BENCHMARK(BM_StoragePanelFrameAfterBurst)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
