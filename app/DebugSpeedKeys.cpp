/*
 * Links four keys to clock speeds through one table that both subscribing and unsubscribing walk.
 * A key press runs a toggle method, which flips its flag and sets one of the two clocks.
 */
#include "app/DebugSpeedKeys.h"

#include "engine/base/Delegate.h"
#include "engine/base/Time.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/Control.h"

namespace {

using Key = MethodDelegate0<cDebugSpeedKeys, void>;

struct sSpeedKey
{
    eControl code;
    void (cDebugSpeedKeys::*toggle)();
};

constexpr sSpeedKey kKeys[] = {
    {eControl::PgUp, &cDebugSpeedKeys::toggleGameSpeedSlow},
    {eControl::PgDown, &cDebugSpeedKeys::toggleGameSpeedFast},
    {eControl::Insert, &cDebugSpeedKeys::toggleAppSpeedSlow},
    {eControl::Del, &cDebugSpeedKeys::toggleAppSpeedFast},
};

constexpr float kSlow = 0.05f;
constexpr float kFast = 20.0f;

} // namespace

void cDebugSpeedKeys::subscribe(UI::cControl& owner)
{
    const cCheatManager* cheats = cCheatManager::getInstance();
    // The flag keeps a second call from adding the listeners twice.
    if (m_subscribed || !cheats || !cheats->isEnabled())
        return;
    for (const sSpeedKey& key : kKeys)
        owner.addKeyListener(key.code, new Key(this, key.toggle));
    m_subscribed = true;
}

void cDebugSpeedKeys::unsubscribe(UI::cControl& owner)
{
    // Tests the flag and not the cheat manager, so the keys also go when cheats were switched off
    // after subscribing.
    if (!m_subscribed)
        return;
    for (const sSpeedKey& key : kKeys)
        owner.removeKeyListener(key.code, new Key(this, key.toggle));
    m_subscribed = false;
}

void cDebugSpeedKeys::toggleGameSpeedSlow() { toggle(m_gameSlow, true, kSlow); }
void cDebugSpeedKeys::toggleGameSpeedFast() { toggle(m_gameFast, true, kFast); }
void cDebugSpeedKeys::toggleAppSpeedSlow() { toggle(m_appSlow, false, kSlow); }
void cDebugSpeedKeys::toggleAppSpeedFast() { toggle(m_appFast, false, kFast); }

void cDebugSpeedKeys::toggle(bool& flag, bool gameClock, float speed)
{
    flag = !flag;
    // Speeds replace each other and do not multiply: PgUp gives 0.05, and PgDown after it gives
    // 20.
    const float value = flag ? speed : 1.0f;
    iTime& clock = *iTime::getInstance();
    gameClock ? clock.setGameSpeed(value) : clock.setAppSpeed(value);
}
