#pragma once

#include <functional>

namespace Game {
class GoalPanel;
class Level;
} // namespace Game

namespace UI {
class cControl;
}

// --panels: the goal panel over the level (its goals and medal times from the level file), whose
// time starts at `elapsed` seconds and runs 1/60 s a frame. Runs the frames, then prints the level
// and time texts, the goals title, the medals' places and each goal's line place or "waiting";
// `after` runs after the last frame while the level and the panel live (to show more or save it).
void runGoalPanel(UI::cControl& root, float elapsed, unsigned frames,
                  const std::function<void(Game::Level&, Game::GoalPanel&)>& after);
