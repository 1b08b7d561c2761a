#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "game/world/Vocabulary.h"

#include <vector>

namespace Game {

// A game event that helps end a step without button; markers are indices into the step's lists.
struct TutorialTarget
{
    eEvent event = EVENT_COUNT;
    RBS::String name;  // the event key; "*" accepts any key
    RBS::String param; // an entry of the event's parameters to check; empty: no check
    RBS::String value; // the value that entry must have (absent reads as empty)
    bool done = false;
    int arrow = -1;
    int circle = -1;
};

struct TutorialArrowSpec
{
    Vector2 position;
    eDirection direction = DIRECTION_DOWN;
    // How many targets name the arrow: it goes when the last of them is met.
    int references = 0;
};

struct TutorialCircleSpec
{
    Vector2 position;
    Vector2 scale{1.0f, 1.0f};
    int references = 0;
};

// One STEP_n section of a tutorial file; step numbers are stored 0-based.
struct TutorialStep
{
    float startDelay = 0.0f;
    // The name of a workplace of the level that must be ready to be ordered; empty: none.
    RBS::String startObject;
    bool eventCame = false;
    eEvent startEvent = EVENT_COUNT;
    RBS::String startEventName;
    std::vector<int> nextSteps;
    std::vector<int> canceledSteps;
    std::vector<eScriptAction> startCommands;
    std::vector<eScriptAction> finishCommands;
    std::vector<TutorialTarget> targets;
    RBS::String lockedObjects;
    RBS::String unlockedObjects;
    Vector2 windowPosition;
    RBS::String windowText;
    bool windowButton = true;
    std::vector<TutorialArrowSpec> arrows;
    std::vector<TutorialCircleSpec> circles;
};

} // namespace Game
