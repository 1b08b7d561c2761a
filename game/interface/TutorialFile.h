#pragma once

#include "engine/base/String.h"
#include "game/interface/TutorialStep.h"

#include <vector>

class iIni;

namespace Game {

// The steps of a tutorial file: sections STEP_1, STEP_2, ... up to the first missing number.
// Absent or empty keys keep the defaults. start_object is kept only when the world (if any) has a
// workplace of that name. A data error (an unknown event, direction or command name, a step number
// outside 1..n, a target's arrow or circle outside its step, a target without event) drops its
// entry and is described in `errors`, naming the file, the section and the key.
struct TutorialFile
{
    static constexpr const char* kPattern = "levels/%02d/tutorial.ini";

    std::vector<TutorialStep> steps;
    std::vector<RBS::String> errors;
};

TutorialFile readTutorialFile(const iIni& ini);

// The window text of a step: the string table's text with the player's name for "%1%", the name's
// tags escaped so that it shows as written; no key, no text.
RBS::String formatTutorialText(const RBS::String& key, const RBS::String& playerName);

} // namespace Game
