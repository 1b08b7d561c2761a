/*
 * Builds a level and a goal panel under a given root control, steps them by a fixed time and
 * prints what the panel then shows. The stage's constructor makes the level first and then the
 * panel, and its destructor takes them down in the reverse order. runGoalPanel keeps one stage on
 * its stack, updates the control tree once a frame, prints the panel and hands both objects to the
 * callback before the stage goes.
 */
#include "tools/level_check/GoalPanelRun.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/ManualTime.h"
#include "engine/base/Time.h"
#include "engine/files/FontManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/interface/GoalPanel.h"
#include "game/interface/GoalSlot.h"
#include "game/world/Level.h"
#include "game/world/iLevelClock.h"
#include "tools/level_check/FixedStep.h"

#include <cstdio>
#include <string>

namespace {

// Game and application steps of exactly 1/60 s.
class PanelStep : public Timer
{
public:
    explicit PanelStep(const iTime& clock) : Timer(clock) {}
    float getGameDelta() const override { return FixedStep::kStep; }
    float getAppDelta() const override { return FixedStep::kStep; }
};

// The level loop's clock as the level reads it: 1/60 s a frame.
class PanelClock : public Game::iLevelClock
{
public:
    float getLevelTimeStep() const override { return FixedStep::kStep; }
};

std::string textOf(const UI::cText& text) { return text.getText().toUtf8(); }

void printPanel(const Game::GoalPanel& panel, Game::GoalList& goals)
{
    std::printf("level text \"%s\", time text \"%s\", title \"%s\", timer %.3f%s\n",
                textOf(*panel.getLevelText()).c_str(), textOf(*panel.getTimeText()).c_str(),
                textOf(*panel.getTitleText()).c_str(), double(panel.getTimerBar()->getProgress()),
                panel.isTimerHidden() ? " (hidden)" : "");
    // The casts take the medals to be the eMedal values 0, 1 and 2.
    for (int medal = 0; medal < 3; ++medal)
    {
        const Vector2 place = panel.getMedalPicture(eMedal(medal))->getPosition();
        std::printf("  medal %-6s at %.1f,%.1f%s\n", EnumRegistry<eMedal>::get().toName(eMedal(medal)).toUtf8().c_str(),
                    double(place.x), double(place.y), panel.isMedalDropped(eMedal(medal)) ? " dropped" : "");
    }
    size_t index = 0;
    for (const Game::Goal* goal : goals.getGoals())
    {
        std::printf("  line %zu \"%s\" ", ++index, goal->getName().toUtf8().c_str());
        // A goal with a slot prints its place and text even when it is completed. Only without a
        // slot does the completed flag matter, to tell "gone" from "waiting".
        if (const Game::GoalSlot* slot = panel.findSlot(goal))
            std::printf("at %.1f,%.1f: \"%s\"\n", double(slot->getPosition().x), double(slot->getPosition().y),
                        textOf(*slot->getText()).c_str());
        else
            std::printf("%s\n", goal->isCompleted() ? "gone" : "waiting");
    }
}

} // namespace

// Members are made in the order declared, so the fonts and the level clock stand before the level
// is created, and clock stands before timer, which is built on it. Keep that order when adding
// members. The level and the panel are plain pointers: the stage's destructor deletes them, not
// this struct.
struct GoalPanelStage::sParts
{
    explicit sParts(UI::cControl& root) : level(UI::createControl<Game::Level>(&root)), timer(clock) {}

    const cFontManager fonts;
    const PanelClock levelClock;
    Game::Level* level;
    cManualTime clock;
    PanelStep timer;
    Game::GoalPanel* panel = nullptr;
};

GoalPanelStage::GoalPanelStage(UI::cControl& root, float elapsed) : m_parts(std::make_unique<sParts>(root))
{
    m_parts->level->setElapsed(elapsed);
    auto* panel = new Game::GoalPanel(&root);
    m_parts->panel = panel;
    // The panel borrows the timer by address, so m_parts has to outlive the panel.
    panel->setTimer(&m_parts->timer);
    panel->init();
    panel->show();
    panel->enable();
    panel->activate();
}

GoalPanelStage::~GoalPanelStage()
{
    // The panel goes before the level whose goals it shows. The flush runs in this body because
    // m_parts, with the timer, the clocks and the fonts, is destroyed only after it.
    UI::deleteControl(m_parts->panel);
    UI::deleteControl(m_parts->level);
    UI::flushDeletedControls();
}

Game::Level& GoalPanelStage::getLevel() const { return *m_parts->level; }

Game::GoalPanel& GoalPanelStage::getPanel() const { return *m_parts->panel; }

void runGoalPanel(UI::cControl& root, float elapsed, unsigned frames,
                  const std::function<void(Game::Level&, Game::GoalPanel&)>& after)
{
    const GoalPanelStage stage(root, elapsed);
    std::printf("goal panel at %g s, then %u frames of 1/60 s:\n", double(elapsed), frames);
    // With 90 frames the panel is printed 1.5 s after its start; with 0 it is printed as activate
    // left it.
    for (unsigned frame = 0; frame < frames; ++frame)
        UI::updateAll([](UI::cControl* control) { control->update(); });
    printPanel(stage.getPanel(), stage.getLevel().getGoals());
    // An empty callback is skipped, since calling an empty std::function throws.
    if (after)
        after(stage.getLevel(), stage.getPanel());
}
