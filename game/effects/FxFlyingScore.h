#pragma once

#include "engine/ui/Control.h"

#include <cstdint>

class cCurveController;

namespace UI {
class cText;
}

namespace Game {

// A score number ("counter_add" of the string table) that floats away from where it was earned
// along the "CURVE" of config/game/effects/flying_score.ini, then deletes itself. Nobody keeps it.
class FxFlyingScore : public UI::cControl
{
public:
    FxFlyingScore(UI::cControl* parent, const Vector2& position, uint32_t value);

    // The position, the text and the flight, from the ini's "COMMON", "TEXT" and "CURVE".
    void init() override;

    UI::cText* getText() const { return m_text; }

private:
    void onFlown(cCurveController* controller);

    UI::cText* m_text = nullptr;
    Vector2 m_start;
    uint32_t m_value;
};

} // namespace Game
