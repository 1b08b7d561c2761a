#pragma once

namespace UI {
class cControl;
}

// The debug keys that change the clock's speeds while cheats are on: PgUp slows the game clock to
// 0.05 and PgDown speeds it to 20; Insert and Del do the same to the application clock. Each key
// toggles its own speed: pressed again, that clock goes back to 1.
class cDebugSpeedKeys
{
public:
    // Subscribes the four keys through the control when cheats are enabled now; else nothing, and
    // enabling cheats later does not subscribe them.
    void subscribe(UI::cControl& owner);
    // Removes the keys when subscribe added them.
    void unsubscribe(UI::cControl& owner);

    void toggleGameSpeedSlow();
    void toggleGameSpeedFast();
    void toggleAppSpeedSlow();
    void toggleAppSpeedFast();

private:
    // Flips the flag; the game or the application clock then runs at the speed or at 1.
    static void toggle(bool& flag, bool gameClock, float speed);

    bool m_subscribed = false;
    bool m_gameSlow = false;
    bool m_gameFast = false;
    bool m_appSlow = false;
    bool m_appFast = false;
};
