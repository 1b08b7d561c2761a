#pragma once

#include <functional>

namespace UI {
class cControl;
}

// --scene <cut-scene> <stage>: that stage of the cut-scene (its file named by cutscenes/cutscenes.ini)
// on its own under the root, with the fade the game draws over it, started and stepped `frames`
// frames of 1/60 s; prints the stage's time and state, then runs `shown` while it lives. Throws
// Debug::Exception when the cut-scene has no such stage.
void runSceneStage(UI::cControl& root, unsigned cutscene, unsigned stage, unsigned frames,
                   const std::function<void()>& shown);
