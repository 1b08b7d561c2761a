#pragma once

namespace Game {
class GoalPanel;
class Level;
class Location;
} // namespace Game

// --effects --panels, after the panels: the interface effects over the level's panels, each
// stepped at 1/60 s by the panel's clock. The goal trail of the level's first goal runs from its
// first blink object (the terrain's centre when it names none the world has) to the goal's line;
// its paths are printed, then every 0.25 s its state, emission point and live particles, until it
// deletes itself (at most 20 s). Then the fly trail of the first skill charger (the terrain's centre
// when the world has none) into the skill panel's visible slots: its main and branch paths, then
// every 0.25 s its stage, running branches, emission point and live particles, until it deletes
// itself (at most 20 s).
void runInterfaceEffects(Game::Location& world, Game::Level& level, Game::GoalPanel& panel);
