#pragma once

#include "engine/ui/Control.h"

class cCurveController;

namespace UI {
class cPicture;
}

namespace Game {

// A ship with a waving flag that flies off along the "CURVES" of
// config/game/effects/flying_ship.ini on the game clock, playing the "sound" of "COMMON" as it
// starts, then deletes itself. While it flies it counts in the level's flying ships, which keep the
// level from ending; it gives its count back once, when its curves end or when it is deleted first.
class FxFlyingShip : public UI::cControl
{
public:
    FxFlyingShip(UI::cControl* parent, const Vector2& position);

    // The position, depth 4900, the ship and the flag, the sound and the flight; one more ship in
    // flight.
    void init() override;
    // The ship in flight no more, if it still counts.
    void deinit() override;
    // The children, then the flag's animation by the game time.
    void update() override;

    UI::cPicture* getShip() const { return m_ship; }
    UI::cPicture* getFlag() const { return m_flag; }

private:
    static constexpr float kDepth = 4900.0f;

    void onFlown(cCurveController* controller);
    void land();

    UI::cPicture* m_ship = nullptr;
    UI::cPicture* m_flag = nullptr;
    Vector2 m_start;
    bool m_counted = false;
};

} // namespace Game
