// A frame of the goal panel with eight still goal lines (update and draw passes): no line lays its
// text out again (budget 20 us). Pictures are textures of a nominal size without pixels; the texts in
// the tests' font.

#include "bench/LiveTree.h"
#include "bench/PanelServices.h"
#include "engine/base/ManualTime.h"
#include "engine/files/Xml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Text.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/interface/GoalPanel.h"
#include "game/interface/GoalSlot.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeLevel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLines = 8;
// A frame lasts 17 whole milliseconds, close to 60 frames a second.
constexpr uint32_t kFrameMs = 17;

// A goal whose counter stands still.
class StillGoal : public Game::Goal
{
public:
    StillGoal(const iXml& node, int index) : Game::Goal(node), m_index(index) {}
    // Empty, so the list's update in each frame leaves the goal as it was.
    void update() override {}
    // Formats a new string on every call, but the same index gives equal content ("Goal 3 3/10"
    // for index 3), so a line has no changed text to lay out.
    RBS::String getText(bool) const override { return RBS::format("Goal %1% 3/10", m_index); }

private:
    int m_index;
};

class cPanelHost : public bench::sPanelServices
{
public:
    cPanelHost()
    {
        // Each picture named in panel_goal.ini below needs a texture added here under the same
        // name.
        for (const char* picture : {"panel.png", "bar.png", "medal.png", "mark.png"})
            resources.addTexture(picture, 40, 20);
        // The file name and the folders "progress" and "fade" have to match curve_file,
        // progress_folder and fade_folder in [SLOT_COMMON] below.
        resources.addCurveSet("goal.curve", test::curveFile({{"progress", {{"scale", {{0, 100}, {0.3f, 110}}}}},
                                                             {"fade", {{"alpha", {{0, 255}, {0.5f, 0}}}}}}));
        resources.addIni("config/game/common.ini", "[SOUND]\n");
        resources.addIni("config/game/interface/panel_goal.ini",
                         "[PANEL]\npicture = panel.png\n[TEXT_LEVEL]\nfont = test\n"
                         "[PROGRESS_TIMER]\npic_background = bar.png\npic_progress = bar.png\nrect = 0,0,40,20\n"
                         "[TEXT_TIME]\nfont = test\n[TEXT_GOALS_TITLE]\nfont = test\n"
                         "[PICTURE_MEDAL_GOLD]\npicture = medal.png\n[PICTURE_MEDAL_SILVER]\npicture = medal.png\n"
                         "[PICTURE_MEDAL_BRONZE]\npicture = medal.png\n"
                         "[SLOT_COMMON]\nfirst_position = 0, 30\ninterval_width = 10\nplace_width = 2000\n"
                         "curve_file = goal.curve\nprogress_folder = progress\nfade_folder = fade\n"
                         "[SLOT_MARK]\npicture = mark.png\n[SLOT_TEXT]\nfont = test\nposition = 14, -10\n");
        level.medalTimes = {600.0f, 900.0f, 1200.0f};
        // Indices 1 to 8 give every line a text of its own.
        for (int index = 1; index <= kLines; ++index)
            level.goals.add(new StillGoal(node, index));
        level.goals.update();
    }
    // Runs before the members are destroyed, so controls waiting for deletion go while the clock,
    // level and tree still exist.
    ~cPanelHost() { UI::flushDeletedControls(); }
    cPanelHost(const cPanelHost&) = delete;
    cPanelHost& operator=(const cPanelHost&) = delete;

    void frame()
    {
        // The clock moves first, so the goals and both passes of this frame see the new time.
        clock.step(kFrameMs);
        level.goals.update();
        // The cast makes this a float division: 17 ms adds 0.017 s, where whole numbers would add
        // 0.
        level.elapsed += float(kFrameMs) / 1000;
        bench::sLiveTree::updatePass();
        bench::sLiveTree::drawPass();
    }
    // How many times the lines' texts were measured so far.
    unsigned measured(const Game::GoalPanel& panel) const
    {
        // The sum runs from each text's creation and covers shown slots only, so just the
        // difference of two readings over the same slots means anything.
        unsigned count = 0;
        for (const Game::GoalSlot* slot : panel.getShownSlots())
            count += slot->getText()->getMeasureCount();
        return count;
    }

    cManualTime clock;
    cXml node;
    test::FakeLevel level;
    bench::sLiveTree live;
};

void BM_GoalPanelStillLines(benchmark::State& state)
{
    cPanelHost host;
    auto* panel = UI::createControl<Game::GoalPanel>(host.live.root);
    bench::switchOn(panel);
    // Warm-up outside the timing: 60 frames of 17 ms are 1020 ms of game time, so the lines appear
    // and have their first layouts before the count is read.
    for (int frame = 0; frame < 60; ++frame)
        host.frame();
    // With a line missing, the measurement would cover less than the eight lines. An error set
    // before the loop keeps its body from running, so no return is needed.
    if (panel->getShownSlots().size() != size_t(kLines))
        state.SkipWithError("not every line is shown");
    const unsigned before = host.measured(*panel);
    for (auto _ : state)
        host.frame();
    // Layouts summed over all timed frames, not per frame; a good run reports 0.
    state.counters["layouts"] = double(host.measured(*panel) - before);
    if (host.measured(*panel) != before)
        state.SkipWithError("a still line laid its text out again");
}
BENCHMARK(BM_GoalPanelStillLines)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
