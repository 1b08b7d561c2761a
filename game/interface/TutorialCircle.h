#pragma once

#include "game/interface/TutorialMarker.h"

namespace Game {

// The tutorial's circle round something (config/game/interface/tutorial_circle.ini: "COMMON",
// "CIRCLE_PANEL", "CIRCLE").
class TutorialCircle : public TutorialMarker
{
public:
    explicit TutorialCircle(UI::cControl* parent);

    // The base position, the holder's scale and the count of referring targets.
    void setup(const Vector2& position, const Vector2& scale, int count);
};

} // namespace Game
