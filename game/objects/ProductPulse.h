#pragma once

class cCurveController;

namespace UI {
class cControl;
} // namespace UI

namespace Game {

// The swell of goods waiting to be taken (a factory's pile, a market's stall): every "period"
// seconds of game time the curve of the shared look's [PRODUCT_PULSE] plays once on the pictures.
class ProductPulse
{
public:
    // The controller under the pictures, loaded from [PRODUCT_PULSE] of the shared look, still.
    explicit ProductPulse(UI::cControl& pictures);

    // The next swell a whole period away.
    void restart() { m_countdown = m_period; }
    // The frame's game time passes; once the period is over the swell plays and the next is a period away.
    void update(float seconds);

    cCurveController* getController() const { return m_controller; }
    float getCountdown() const { return m_countdown; }

private:
    cCurveController* m_controller = nullptr;
    float m_period = 10.0f;
    float m_countdown = 10.0f;
};

} // namespace Game
