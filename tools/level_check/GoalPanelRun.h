#pragma once

#include <functional>

class iXml;

namespace UI {
class cControl;
}

// --panels: the goal panel over a stand-in level that owns the level file's goals, with the params'
// medal times and a level time that starts at `elapsed` seconds and runs 1/60 s a frame. Runs the
// frames, then prints the level and time texts, the goals title, the medals' places and each goal's
// line place or "waiting"; `drawn` runs after the last frame (to save it).
void runGoalPanel(const iXml& level, UI::cControl& root, float elapsed, unsigned frames,
                  const std::function<void()>& drawn);
