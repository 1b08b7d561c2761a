#pragma once

#include <functional>
#include <memory>

namespace Game {
class GoalPanel;
class Level;
} // namespace Game

namespace UI {
class cControl;
}

// The goal panel over the level (its goals and medal times from the level file), shown at its place,
// whose time starts at `elapsed` seconds and runs 1/60 s a frame; both live as long as the stage.
class GoalPanelStage
{
public:
    GoalPanelStage(UI::cControl& root, float elapsed);
    ~GoalPanelStage();
    GoalPanelStage(const GoalPanelStage&) = delete;
    GoalPanelStage& operator=(const GoalPanelStage&) = delete;

    Game::Level& getLevel() const;
    Game::GoalPanel& getPanel() const;

private:
    struct sParts;
    std::unique_ptr<sParts> m_parts;
};

// --panels: the goal panel's stage. Runs the frames, then prints the level and time texts, the goals
// title, the medals' places and each goal's line place or "waiting"; `after` runs after the last
// frame while the level and the panel live (to show more or save it).
void runGoalPanel(UI::cControl& root, float elapsed, unsigned frames,
                  const std::function<void(Game::Level&, Game::GoalPanel&)>& after);
