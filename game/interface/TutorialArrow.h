#pragma once

#include "game/interface/TutorialMarker.h"
#include "game/world/Vocabulary.h"

namespace Game {

// The tutorial's arrow (config/game/interface/tutorial_arrow.ini: "COMMON", "ARROW_PANEL",
// "ARROW"), pointing from one of four sides.
class TutorialArrow : public TutorialMarker
{
public:
    explicit TutorialArrow(UI::cControl* parent);

    // The base position, the holder turned for the direction (left 90, right 270, up 180, down 0
    // degrees) and the count of referring targets.
    void setup(const Vector2& position, eDirection direction, int count);
};

} // namespace Game
